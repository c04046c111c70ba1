/*
 * Shows the database's nominal sizes as working copies in a three-column grid and turns changes
 * into queued commands. LoadWorkingRows fills m_rows with the copies and m_database with a map
 * from each copy's address to the database object it stands for. Commits and deletes look that
 * object up to name it in their command. The grid shows a change at once through m_rows, while the
 * commands wait in the queue. They are appended in the order of the changes, so a new size comes
 * before any edit of it.
 */
#include "materials_edit/ui/CNomSizesGDM.h"

#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "document/IOptimizationBlock.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/ResourceText.h"
#include "grids/FieldColumn.h"
#include "materials/CNSCommands.h"
#include "materials/MaterialsBase.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/QuarterThickness.h"
#include "platform/core/Prompt.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int FieldActual = 27;
constexpr int FieldNominal = 28;
constexpr int FieldDisplay = 29;
constexpr int HeadingActual = 4592;
constexpr int HeadingNominal = 4600;
constexpr int HeadingDisplay = 4594;
constexpr int TextDelete = 4541;
constexpr UINT MessagePinnedDelete = 225;
constexpr UINT MessagePinnedActual = 226;
constexpr UINT MessageDuplicate = 4596;
constexpr UINT MessageNotPositive = 4604;

// Formats of CDimension::Format.
constexpr int FractionalInches = 1;
constexpr int Millimetres = 5;
constexpr int QuarterStyle = 1;
constexpr int QuartersPerInch = 4;
// Measured in quarters, not inches: 0.00001 of a quarter is 0.0000025 inch, which leaves room for
// floating-point rounding.
constexpr double QuarterTolerance = 0.00001;
constexpr double NewActualInches = 1.0;
constexpr double NewNominalInches = 1.25;

using Size = CNominalSize;
using Access = FieldAccess<Size>;

// A thickness typed into a cell: a length above zero, or the message and a refusal.
bool ParseThickness(const CString& text, CDimension& value)
{
    // An empty cell is read as 0, so the test below refuses it with the same message as a typed 0
    // or a text that cannot be read.
    const CString typed = text.IsEmpty() ? CString(L"0") : text;
    value = CDimension::Parse(typed, false, false);
    if (value.IsValid() && value.GetFixedValue() > 0)
        return true;
    AfxMessageBox(MessageNotPositive, MB_OK);
    return false;
}

// The names of a size are built from its nominal thickness, so setting the actual thickness leaves
// them alone. A refused text returns before the copy is touched.
Access ActualAccess()
{
    Access a;
    a.text = [](const Size& s) { return s.GetActualThickness().Format(); };
    a.number = [](const Size& s) { return s.GetActualThickness().GetInches(); };
    a.set = [](Size& copy, const CString& text, const Size&) {
        CDimension value;
        if (!ParseThickness(text, value))
            return CellResultCode::Invalid;
        copy.SetActualThickness(value);
        return CellResultCode::Changed;
    };
    return a;
}

Access NominalAccess()
{
    Access a;
    a.text = [](const Size& s) { return s.GetNominalThickness().Format(); };
    a.number = [](const Size& s) { return s.GetNominalThickness().GetInches(); };
    a.set = [](Size& copy, const CString& text, const Size&) {
        CDimension value;
        if (!ParseThickness(text, value))
            return CellResultCode::Invalid;
        copy.SetNominalThickness(value);
        // The names derive from the nominal thickness, so they are rebuilt in the same copy;
        // otherwise the display column would go on showing the old size.
        CNomSizesGDM::BuildTexts(copy, 1);
        return CellResultCode::Changed;
    };
    return a;
}

// There is no setter, because this text follows from the nominal thickness. The number is that
// thickness too, so it does not depend on which name is shown.
Access DisplayAccess()
{
    Access a;
    a.text = [](const Size& s) { return s.GetName(0); };
    a.number = [](const Size& s) { return s.GetNominalThickness().GetInches(); };
    return a;
}

// Centred cells; the actual thickness of a size a pinned diagram uses stays as it is.
class NominalSizeColumn : public FieldColumn<Size, GDMStorageSP<Size>>
{
public:
    using Base = FieldColumn<Size, GDMStorageSP<Size>>;

    NominalSizeColumn(int field, int heading, Access access, bool editableWhenPinned, const void* owner)
        : Base(field, heading, FieldKind::Length, std::move(access), owner),
          m_editableWhenPinned(editableWhenPinned)
    {
    }
    bool IsEditableWhenPinned() const override { return m_editableWhenPinned; }
    short GetAlignment() const override { return CellLooks::MarkAlignment; }
    void FillCell(const Row& row, CUGCell* cell) const override
    {
        Base::FillCell(row, cell);
        // Set after the base has filled the cell, so that this alignment is the one that stays.
        cell->SetAlignment(CellLooks::MarkAlignment);
    }

private:
    bool m_editableWhenPinned;
};
} // namespace

CNomSizesGDM::CNomSizesGDM(Queue& queue, CPKRDoc* doc, MayEditMaterials mayEdit)
    : WorkingCopiesGDM(queue, std::move(mayEdit), TextDelete), m_doc(doc)
{
    // The columns must be added in the order of ColumnIndex, because AddNewRow uses ActualCol as a
    // grid column number.
    m_columnsOwned.push_back(
        std::make_unique<NominalSizeColumn>(FieldActual, HeadingActual, ActualAccess(), false, this));
    m_columnsOwned.push_back(
        std::make_unique<NominalSizeColumn>(FieldNominal, HeadingNominal, NominalAccess(), true, this));
    m_columnsOwned.push_back(
        std::make_unique<NominalSizeColumn>(FieldDisplay, HeadingDisplay, DisplayAccess(), true, this));
    // InitColumns gets bare pointers; m_columnsOwned keeps the columns themselves alive.
    std::vector<Column*> columns;
    for (const auto& column : m_columnsOwned)
        columns.push_back(column.get());
    InitColumns(columns);
    SetNewRowShown(true);
    LoadWorkingRows();
}

void CNomSizesGDM::LoadWorkingRows()
{
    // The map goes together with the rows, since its keys are the addresses of the old copies.
    // Commands already in the queue are not touched, and without a database the list stays empty.
    m_rows.clear();
    m_database.clear();
    if (MaterialsBase* database = GetMaterialsDatabase())
        for (const auto& size : database->GetNominalSizeList())
        {
            auto copy = std::make_shared<Size>(*size);
            m_database[copy.get()] = size;
            m_rows.push_back(copy);
        }
    RefreshRowCount();
}

// A nominal thickness of 1.25 inches gives 5 quarters, so the difference from the whole number is
// 0 and the pure fraction name is made from 5. With 1.3 inches the 5.2 quarters differ from 5 by
// 0.2, and that name is left empty.
void CNomSizesGDM::BuildTexts(CNominalSize& size, int metricDecimals)
{
    const CDimension& nominal = size.GetNominalThickness();
    size.SetMixedFractionName(nominal.Format(FractionalInches));
    size.SetMetricName(nominal.FormatText(Millimetres, 0, metricDecimals, true, false));
    const double quarters = nominal.GetInches() * QuartersPerInch;
    const double whole = std::trunc(quarters);
    size.SetPureFractionName(std::fabs(quarters - whole) <= QuarterTolerance
                                 ? FormatQuarterThickness(static_cast<int>(whole), QuarterStyle)
                                 : CString());
}

bool CNomSizesGDM::IsLocked() const
{
    return m_doc && m_doc->IsLocked();
}

std::shared_ptr<CNominalSize> CNomSizesGDM::DatabaseEntry(const std::shared_ptr<CNominalSize>& row) const
{
    const auto found = m_database.find(row.get());
    return found == m_database.end() ? nullptr : found->second;
}

bool CNomSizesGDM::IsPinned(const std::shared_ptr<CNominalSize>& row) const
{
    if (!m_doc)
        return false;
    const PinnedItemsRegistry* registry = m_doc->GetOptMgr().GetPinnedItemsRegistry();
    // The registry is asked about the database's object, not about the working copy shown in the
    // grid.
    const auto entry = DatabaseEntry(row);
    return registry && entry && registry->IsNominalSizePinned(entry);
}

// Permission comes first. A locked project skips the pin test, and so does a row number outside
// the list, which has no size to look up. Otherwise a pinned size refuses only its actual
// thickness, with a message.
bool CNomSizesGDM::CanEditCell(int column, long row)
{
    if (!MayEdit(m_mayEdit))
        return false;
    if (IsLocked() || row < 0 || row >= GetRowCount())
        return true;
    if (!IsPinned(GetRow(row)) || GetColumn(column)->IsEditableWhenPinned())
        return true;
    AfxMessageBox(MessagePinnedActual, MB_OK);
    return false;
}

bool CNomSizesGDM::CommitRowEdit()
{
    if (!IsRowEditOpen())
        return true;
    // Moving back to the refused row asks the grid to leave the current one, which commits again.
    if (m_refusing)
        return false;
    const auto row = GetRow(GetEditedRow());
    const auto& copy = GetEditCopy();
    // The test reads the edit copy without taking it, so a refusal leaves the queue and the row as
    // they were. The edited row is passed over, or an edit that keeps its actual thickness would
    // clash with itself.
    for (const auto& other : m_rows)
        if (other != row && CNominalSize::HasSameActualThickness(*other, *copy))
        {
            // Raised around both the message and the move back, so that a nested commit returns
            // false instead of showing the message again.
            m_refusing = true;
            AfxMessageBox(MessageDuplicate, MB_OK);
            if (IGridControl* grid = GetGridControl())
                grid->MoveCurrentCell(0, GetEditedRow(), GridMove::CtrlClick, 0);
            m_refusing = false;
            return false;
        }
    const auto values = TakeEditCopy();
    if (const auto entry = DatabaseEntry(row))
        m_queue.push_back(std::make_shared<CNSEdit>(entry, values));
    // The working row takes the new values now, so that the grid and later duplicate tests see
    // them before the command has run.
    row->Assign(*values);
    return true;
}

void CNomSizesGDM::AddNewRow(long)
{
    auto size = std::make_shared<CNominalSize>();
    size->SetActualThickness(CDimension::FromInches(NewActualInches));
    size->SetNominalThickness(CDimension::FromInches(NewNominalInches));
    BuildTexts(*size, DimensionDisplayFormat::GetDecimals());
    m_queue.push_back(std::make_shared<CNSNew>(size));
    // A new size has no separate copy: it is its own entry in the map, so a later edit or delete
    // names the same object that the queued CNSNew holds.
    m_database[size.get()] = size;
    m_rows.push_back(size);
    RefreshRowCount();
    if (IGridControl* grid = GetGridControl())
    {
        grid->MoveCurrentCell(ActualCol, GetRowCount() - 1, GridMove::CtrlClick, 0);
        grid->ApplyColumnSizing();
    }
}

void CNomSizesGDM::DeleteCurrentRow()
{
    if (!HasCurrentRow())
        return;
    const long row = GetGridControl()->CurrentRow();
    // The open edit is dropped rather than committed, so it queues no command for a row about to
    // go and raises no duplicate message.
    AbandonRowEdit();
    if (!MayEdit(m_mayEdit))
        return;
    const auto copy = GetRow(row);
    if (!IsLocked() && IsPinned(copy))
    {
        AfxMessageBox(MessagePinnedDelete, MB_OK);
        return;
    }
    if (const auto entry = DatabaseEntry(copy))
        m_queue.push_back(std::make_shared<CNSDelete>(entry));
    // The local pointer keeps the size alive while the map and the list let go of it.
    m_database.erase(copy.get());
    copy->SetDeleted(true);
    m_rows.erase(m_rows.begin() + row);
    RefreshRowCount();
    if (IGridControl* grid = GetGridControl())
    {
        grid->ApplyColumnSizing();
        grid->RedrawGrid();
    }
}

uint64_t CNomSizesGDM::GetUpdateFlags() const
{
    return HintFlags::RawMaterials;
}
