/*
 * Supplies the component grid's rows, its columns and the rules for editing them. Before a row is
 * read, OnBeforeReadRow notes whether it is the current project's, and the columns look at that
 * flag by reference as they fill cells. Typed text goes through SetFromText into a private copy of
 * the row, and CommitRowEdit writes the copy back over the stored component with its ID made
 * unique. In setup mode the current project sits at row 0 outside m_listed, so row numbers and
 * list indexes differ by one there.
 */
#include "grids/CCombineProjGDM.h"

#include "foundation/NumberFormat.h"
#include "foundation/ResourceText.h"
#include "grids/CellLooks.h"
#include "platform/core/Prompt.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace
{
using Column = CCombineProjGDM::Column;
using Row = CCombineProjGDM::Row;

namespace Field
{
constexpr int FileName = 24;
constexpr int ProjectName = 25;
constexpr int Component = 3;
constexpr int Quantity = 4;
} // namespace Field

namespace Heading
{
constexpr int FileName = 4141;
constexpr int ProjectName = 4146;
constexpr int Component = 4135;
constexpr int Quantity = 4147;
} // namespace Heading

// The C runtime's reading of a count: leading blanks, a sign, digits; 0 when there are none.
long long LeadingInteger(const CString& text)
{
    const wchar_t* begin = text;
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(begin, &end, 10);
    // The clamp keeps a later cast from wrapping a huge number into range: 4294967297 becomes
    // 2147483647 here, where a plain cast to unsigned would make it 1. Text after the digits is
    // ignored, so "12abc" reads as 12.
    return end == begin ? 0 : std::clamp<long long>(value, INT_MIN, INT_MAX);
}

// One class serves every column: m_index picks the field id, heading, text and edit rule. It holds
// references to the manager and its row flag, so neither a column nor its clone may outlive the
// manager.
class ComponentColumn : public Column
{
public:
    ComponentColumn(int index, const CCombineProjGDM& grid, const bool& fillingCurrentRow)
        : Column(&grid), m_index(index), m_grid(grid), m_fillingCurrentRow(fillingCurrentRow)
    {
    }

    int GetFieldId() const override
    {
        // Subscripted by m_index, so the entries must stay in ColumnIndex order, as must those of
        // the heading table below.
        constexpr int ids[] = {Field::FileName, Field::ProjectName, Field::Component, Field::Quantity};
        return ids[m_index];
    }
    CString GetHeaderText() const override
    {
        constexpr int ids[] = {Heading::FileName, Heading::ProjectName, Heading::Component,
                               Heading::Quantity};
        return GetResourceText(ids[m_index]);
    }
    CString Text(const CComponent& component) const
    {
        switch (m_index)
        {
        case CCombineProjGDM::FileNameCol:
            return component.GetFileName();
        case CCombineProjGDM::ProjectNameCol:
            return component.GetProjectName();
        case CCombineProjGDM::ComponentCol:
            return component.GetComponentId();
        default:
            return component.GetQuantityText();
        }
    }
    // Whether the cell of this column may be typed into, on the current-project row or another.
    bool IsEditableOn(bool currentRow) const
    {
        if (!m_grid.IsSetup() || m_index == CCombineProjGDM::FileNameCol)
            return false;
        return m_index != CCombineProjGDM::ProjectNameCol || currentRow;
    }
    void FillCell(const Row& row, CUGCell* cell) const override
    {
        cell->SetText(Text(*row));
        cell->SetAlignment(CellLooks::TextAlignment);
        cell->SetCellTypeEx(UGCT_NORMALELLIPSIS);
        // Right only within the grid's reading of a row, after OnBeforeReadRow; at any other time
        // the flag still describes the last row read.
        const bool currentRow = m_fillingCurrentRow;
        if (IsEditableOn(currentRow))
            return;
        cell->SetReadOnly(TRUE);
        // Needs a cell type set by SetEllipsisCellType. While that is still -1, the cell falls
        // through and gets the read-only colour instead.
        if (m_index == CCombineProjGDM::FileNameCol && m_grid.IsSetup() && !currentRow &&
            m_grid.GetEllipsisCellType() >= 0)
        {
            // The button browses for another file; the name itself is not typed.
            cell->SetCellType(m_grid.GetEllipsisCellType());
            cell->SetCellTypeEx(UGCT_ELLIPSISHIDEBUTTON);
            return;
        }
        // The colour tells locked cells from editable ones; outside setup mode every cell is
        // locked and none is coloured.
        if (m_grid.IsSetup())
            cell->SetBackColor(CellLooks::ReadOnlyColour);
    }
    void GetFieldValue(const Row& row, CParseField& field) const override
    {
        field.Reset();
        field.m_text = Text(*row);
        field.m_flags = CParseField::TextFlag;
    }
    int Compare(const Row& a, const Row& b) const override
    {
        // Compared as numbers so that 9 sorts before 10; as text, "10" would come first.
        if (m_index == CCombineProjGDM::QuantityCol)
            return CellLooks::CompareNumbers(a->GetQuantity(), b->GetQuantity());
        return CellLooks::CompareTexts(Text(*a), Text(*b));
    }
    int SetFromText(const Row& copy, const CString& text, CWnd* editor, const Row& stored) override
    {
        // The stored row is asked, not the copy: the test compares pointers, and the copy is never
        // the current project's own object.
        if (!IsEditableOn(m_grid.IsCurrentProjectRow(stored.get())))
            return CellResultCode::Invalid;
        switch (m_index)
        {
        case CCombineProjGDM::ProjectNameCol:
            if (text == copy->GetProjectName())
                return CellResultCode::Unchanged;
            copy->SetProjectName(text);
            return CellResultCode::Changed;
        case CCombineProjGDM::ComponentCol:
            if (text == copy->GetComponentId())
                return CellResultCode::Unchanged;
            copy->SetComponentId(text);
            return CellResultCode::Changed;
        default:
            return SetQuantity(m_grid, copy, text, editor, stored);
        }
    }
    // Values enter by typing only; a parsed field is refused for every column.
    bool SetFromField(const Row&, const CParseField&, unsigned) override { return false; }

private:
    static int SetQuantity(const CCombineProjGDM& grid, const Row& copy, const CString& text, CWnd* editor,
                           const Row& stored)
    {
        // Read as unsigned, so a negative count is above the limit too.
        const auto value = static_cast<unsigned>(LeadingInteger(text));
        // A typed -1 has become 4294967295 and is refused just as 5001 is. Text without digits has
        // become 0 and passes.
        if (value > static_cast<unsigned>(CCombineProjGDM::MaxQuantity))
        {
            CString message;
            message.FormatMessage(GetResourceText(CombineText::QuantityLimit),
                                  static_cast<LPCTSTR>(FormatInteger(CCombineProjGDM::MaxQuantity)));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            // The editor gets the copy's quantity, which can differ from the stored one after an
            // earlier edit of the same row.
            grid.PutEditorText(editor, copy->GetQuantityText());
            return CellResultCode::Invalid;
        }
        const int quantity = static_cast<int>(value);
        if (quantity == copy->GetQuantity())
            return CellResultCode::Unchanged;
        // Measured against the stored quantity, not the copy's: with 3 stored and 6 typed earlier
        // in this row edit, 4 is accepted but 2 is refused. The copy keeps its quantity, and
        // OnCellEditResult acts on the special result.
        if (stored->HasPinnedParts() && quantity < stored->GetQuantity())
            return CCombineProjGDM::PinnedQuantityResult;
        copy->SetQuantity(quantity);
        return CellResultCode::Changed;
    }

protected:
    int m_index;
    const CCombineProjGDM& m_grid;
    const bool& m_fillingCurrentRow;
};

// The four columns of the component list, each at its own index of the shared column.
template <int Index>
class CColInfoCP : public ComponentColumn
{
public:
    CColInfoCP(const CCombineProjGDM& grid, const bool& fillingCurrentRow)
        : ComponentColumn(Index, grid, fillingCurrentRow)
    {
    }
    std::unique_ptr<Column> Clone() const override
    {
        // Sorting needs clones because a comparer list owns its columns, while the grid's own stay
        // in m_ownedColumns.
        return std::make_unique<CColInfoCP>(m_grid, m_fillingCurrentRow);
    }
};
using CColInfoCPFileName = CColInfoCP<CCombineProjGDM::FileNameCol>;
using CColInfoCPProjName = CColInfoCP<CCombineProjGDM::ProjectNameCol>;
using CColInfoCPComponent = CColInfoCP<CCombineProjGDM::ComponentCol>;
using CColInfoCPQty = CColInfoCP<CCombineProjGDM::QuantityCol>;
} // namespace

// Outside setup mode the pointer stays null even if a project is passed, which makes
// IsCurrentProjectRow false for every row.
CCombineProjGDM::CCombineProjGDM(int mode, std::shared_ptr<CComponent> currentProject)
    : m_mode(mode), m_currentProject(mode == CombineMode::Setup ? std::move(currentProject) : nullptr)
{
    // Made in ColumnIndex order, because GetColumn takes those values as positions. The vector
    // keeps ownership and InitColumns is given plain pointers.
    m_ownedColumns.push_back(std::make_unique<CColInfoCPFileName>(*this, m_fillingCurrentRow));
    m_ownedColumns.push_back(std::make_unique<CColInfoCPProjName>(*this, m_fillingCurrentRow));
    m_ownedColumns.push_back(std::make_unique<CColInfoCPComponent>(*this, m_fillingCurrentRow));
    m_ownedColumns.push_back(std::make_unique<CColInfoCPQty>(*this, m_fillingCurrentRow));
    std::vector<Column*> columns;
    for (const auto& column : m_ownedColumns)
        columns.push_back(column.get());
    InitColumns(columns);
    SetNewRowShown(false);
    SetHeadingMenu(false);
}

CCombineProjGDM::~CCombineProjGDM() = default;

CCombineProjGDM::Row CCombineProjGDM::GetRow(long index) const
{
    // In setup mode row 1 is m_listed[0]. The index is not checked, so callers keep it from 0 to
    // GetRowCount() - 1.
    if (IsSetup())
        return index == 0 ? m_currentProject : m_listed[static_cast<size_t>(index - 1)];
    return m_listed[static_cast<size_t>(index)];
}

long CCombineProjGDM::FindRow(const Row& row) const
{
    if (!row)
        return -1;
    if (IsCurrentProjectRow(row.get()))
        return 0;
    // Found by identity, so a copy with equal fields gives -1. The second listed component is row
    // 2 in setup mode, row 1 otherwise.
    const auto it = std::find(m_listed.begin(), m_listed.end(), row);
    if (it == m_listed.end())
        return -1;
    return static_cast<long>(it - m_listed.begin()) + (IsSetup() ? 1 : 0);
}

long CCombineProjGDM::GetRowCount() const
{
    return static_cast<long>(m_listed.size()) + (IsSetup() ? 1 : 0);
}

bool CCombineProjGDM::CommitRowEdit()
{
    if (!IsRowEditOpen())
        return true;
    // Fetched before TakeEditCopy, which closes the row edit and with it the number of the edited
    // row.
    const Row row = GetRow(GetEditedRow());
    const Row copy = TakeEditCopy();
    copy->SetComponentId(MakeUniqueComponentId(row.get(), copy->GetComponentId()));
    // Copying into the stored component keeps the object itself, so pointers to it held in the
    // list or by others stay valid.
    row->CopyFrom(*copy);
    return true;
}

void CCombineProjGDM::SortRows(const Comparers& comparers, bool ascending)
{
    // The current project stays first: only the listed components are sorted.
    StableSortRows(m_listed, comparers, ascending);
}

void CCombineProjGDM::SortByFirstColumn()
{
    Comparers comparers;
    comparers.push_back(GetColumn(FileNameCol)->Clone());
    SortRows(comparers, true);
    // SortRows only reorders m_listed; the grid shows the new order once redrawn.
    if (IGridControl* grid = GetGridControl())
        grid->RedrawGrid();
}

void CCombineProjGDM::AddComponentRow(const std::shared_ptr<CComponent>& component)
{
    m_listed.push_back(component);
    RefreshRowCount();
}

void CCombineProjGDM::RemoveAllRows()
{
    // Dropped first, because an open edit knows its row by number, which would no longer fit the
    // emptied list. The current project's row remains.
    AbandonRowEdit();
    m_listed.clear();
    if (IGridControl* grid = GetGridControl())
        grid->ClearRowSelection();
    RefreshRowCount();
}

void CCombineProjGDM::RemoveComponent(const std::shared_ptr<CComponent>& component)
{
    // The current project is not in m_listed, so passing it changes nothing. The row count is not
    // refreshed here; that is left to the caller, which can do it once after several removals.
    const auto it = std::find(m_listed.begin(), m_listed.end(), component);
    if (it != m_listed.end())
        m_listed.erase(it);
}

void CCombineProjGDM::RemoveSelectedRows()
{
    AbandonRowEdit();
    // The selection is turned into components before the first removal, so rows moving up cannot
    // make a later removal hit the wrong one.
    for (const auto& component : GetSelectedComponents())
        RemoveComponent(component);
    if (IGridControl* grid = GetGridControl())
        grid->ClearRowSelection();
    RefreshRowCount();
}

std::vector<std::shared_ptr<CComponent>> CCombineProjGDM::GetSelectedComponents() const
{
    std::vector<std::shared_ptr<CComponent>> selected;
    // In setup mode the result can include the current project, from row 0. Without a grid it is
    // empty.
    if (const IGridControl* grid = GetGridControl())
        for (const long row : grid->SelectedRows())
            if (row >= 0 && row < GetRowCount())
                selected.push_back(GetRow(row));
    return selected;
}

CString CCombineProjGDM::MakeUniqueComponentId(const CComponent* component, const CString& wanted) const
{
    const auto takenByOther = [&](const CString& candidate) {
        return std::any_of(m_listed.begin(), m_listed.end(), [&](const std::shared_ptr<CComponent>& other) {
            // The component itself is passed over, so committing a row with its ID unchanged adds
            // no suffix.
            return other.get() != component && other->GetComponentId().CompareNoCase(candidate) == 0;
        });
    };
    CString candidate = wanted;
    // Each try starts again from the wanted ID: with "A" and "a (1)" taken, "A" becomes "A (2)",
    // not "A (1) (2)".
    for (int n = 1; takenByOther(candidate); ++n)
        candidate.Format(L"%s (%d)", static_cast<LPCTSTR>(wanted), n);
    return candidate;
}

void CCombineProjGDM::OnBeforeReadRow(long row)
{
    m_fillingCurrentRow = IsSetup() && row == 0;
}

void CCombineProjGDM::OnCellEditResult(int result)
{
    if (result != PinnedQuantityResult)
        return;
    // The row edit is closed before the message box opens. Other changes made in the row are kept,
    // and the quantity stays as the copy had it.
    CommitRowEdit();
    AfxMessageBox(GetResourceText(CombineText::PinnedQuantity), MB_OK | MB_ICONINFORMATION);
}

void CCombineProjGDM::OnEllipsisButton(int column, long row)
{
    // Row 0 is left out because the current project's file is not browsed for.
    if (column == FileNameCol && IsSetup() && row > 0 && row < GetRowCount() && m_browse)
        m_browse(row);
}

void CCombineProjGDM::OnSelectionChanged(long /*first*/, long /*last*/)
{
    if (m_selectionListener)
        m_selectionListener();
}
