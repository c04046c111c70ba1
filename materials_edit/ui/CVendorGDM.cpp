/*
 * Shows the database's vendors as working copies in a one-column grid and turns changes into
 * queued commands. The constructor fills m_rows with the copies and m_database with a map from
 * each copy's address to the vendor it stands for, which edits and deletes use to name the vendor
 * in their command. Clashing names are numbered instead of refused. The listener is told after a
 * row is added or deleted and when the selection changes.
 */
#include "materials_edit/ui/CVendorGDM.h"

#include "commands/UpdateHint.h"
#include "foundation/ResourceText.h"
#include "grids/FieldColumn.h"
#include "materials/CVendorCommands.h"
#include "materials/MaterialsBase.h"

#include <algorithm>

namespace
{
constexpr int TextHeading = 4456;
constexpr int TextNew = 4546;
constexpr int TextDeleteVendor = 5077;

FieldAccess<CVendor> NameAccess()
{
    FieldAccess<CVendor> access;
    access.text = [](const CVendor& vendor) { return vendor.GetDisplayName(); };
    // A cleared name keeps the old one; the edit is always taken.
    access.set = [](CVendor& copy, const CString& text, const CVendor&) {
        if (!text.IsEmpty())
            copy.SetName(text);
        return CellResultCode::Changed;
    };
    return access;
}

// The name shown centred, as the dialog's one column.
class CColInfoVendorName : public FieldColumn<CVendor, GDMStorageSP<CVendor>>
{
public:
    using Base = FieldColumn<CVendor, GDMStorageSP<CVendor>>;

    explicit CColInfoVendorName(const void* owner)
        : Base(CVendorGDM::NameField, TextHeading, FieldKind::Text, NameAccess(), owner)
    {
    }
    short GetAlignment() const override { return CellLooks::MarkAlignment; }
    void FillCell(const Row& row, CUGCell* cell) const override
    {
        Base::FillCell(row, cell);
        cell->SetAlignment(CellLooks::MarkAlignment);
    }
};
} // namespace

CVendorGDM::CVendorGDM(Queue& queue, MayEditMaterials mayEdit)
    : WorkingCopiesGDM(queue, std::move(mayEdit), TextDeleteVendor)
{
    m_columnsOwned.push_back(std::make_unique<CColInfoVendorName>(this));
    InitColumns({m_columnsOwned.front().get()});
    // The row count is not refreshed here; the dialog does that once the grid is attached.
    if (MaterialsBase* database = GetMaterialsDatabase())
        for (const auto& vendor : database->GetVendorList())
        {
            auto copy = std::make_shared<CVendor>(*vendor);
            m_database[copy.get()] = vendor;
            m_rows.push_back(copy);
        }
    SetNewRowShown(true);
}

// The number goes after the name as given, not after the last try: with other rows showing "Mill"
// and "MILL (1)", the name "Mill" becomes "Mill (2)". With a null row, as for a new vendor, every
// row counts as another one.
CString CVendorGDM::MakeUniqueVendorName(const CString& name, const CVendor* row) const
{
    const auto takenByOther = [&](const CString& candidate) {
        for (const auto& other : m_rows)
            if (other->GetDisplayName().CollateNoCase(candidate) == 0)
                return other.get() != row;
        return false;
    };
    CString candidate = name;
    for (int n = 1; takenByOther(candidate); ++n)
        candidate.Format(L"%s (%d)", static_cast<LPCTSTR>(name), n);
    return candidate;
}

bool CVendorGDM::CanEditCell(int, long)
{
    return MayEdit(m_mayEdit);
}

// Returns true on both paths, since a clashing name is changed rather than refused. The name is
// settled before the copy is queued, so the command and the working row carry the same one.
bool CVendorGDM::CommitRowEdit()
{
    if (!IsRowEditOpen())
        return true;
    const auto row = GetRow(GetEditedRow());
    const auto copy = TakeEditCopy();
    copy->SetName(MakeUniqueVendorName(copy->GetDisplayName(), row.get()));
    const auto found = m_database.find(row.get());
    if (found != m_database.end())
        m_queue.push_back(std::make_shared<CVendorEdit>(found->second, copy));
    row->Assign(*copy);
    return true;
}

void CVendorGDM::AddNewRow(long)
{
    auto vendor = std::make_shared<CVendor>();
    vendor->SetName(MakeUniqueVendorName(GetResourceText(TextNew), nullptr));
    m_queue.push_back(std::make_shared<CVendorNew>(vendor));
    // A new vendor is its own entry in the map, so a later edit or delete names the same object
    // that the queued CVendorNew holds.
    m_database[vendor.get()] = vendor;
    m_rows.push_back(vendor);
    RefreshRowCount();
    if (IGridControl* grid = GetGridControl())
    {
        grid->MoveCurrentCell(0, GetRowCount() - 1, GridMove::CtrlClick, 0);
        grid->ApplyColumnSizing();
    }
    if (m_listener)
        m_listener();
}

void CVendorGDM::DeleteCurrentRow()
{
    if (!HasCurrentRow())
        return;
    const long row = GetGridControl()->CurrentRow();
    AbandonRowEdit();
    if (!MayEdit(m_mayEdit))
        return;
    const auto copy = GetRow(row);
    const auto found = m_database.find(copy.get());
    if (found != m_database.end())
    {
        m_queue.push_back(std::make_shared<CVendorDelete>(found->second));
        // Erased only after the command has been given the vendor, because the iterator is no
        // longer valid afterwards.
        m_database.erase(found);
    }
    m_rows.erase(m_rows.begin() + row);
    RefreshRowCount();
    if (IGridControl* grid = GetGridControl())
    {
        grid->ApplyColumnSizing();
        // The last row becomes the current one; an empty list has no cell to move to.
        if (GetRowCount() > 0)
            grid->MoveCurrentCell(0, GetRowCount() - 1, GridMove::CtrlClick, 0);
        grid->RedrawGrid();
    }
    // Called last, so that the listener sees the list and the current cell as the delete left
    // them.
    if (m_listener)
        m_listener();
}

uint64_t CVendorGDM::GetUpdateFlags() const
{
    return HintFlags::Vendors;
}

void CVendorGDM::OnSelectionChanged(long, long)
{
    if (m_listener)
        m_listener();
}
