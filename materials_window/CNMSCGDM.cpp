/*
 * Shows the part of the database's other-items list that belongs to one category, and adds to it.
 * GetRowCount, GetRow and FindRow walk the whole list and number only the rows InCategory accepts,
 * so the three must keep the same test to agree on row numbers. New materials receive the shown
 * category before they reach the command history, otherwise they would not appear here.
 */
#include "materials_window/CNMSCGDM.h"

#include "materials/MaterialsBase.h"
#include "materials/OtherItemCommands.h"
#include "materials_window/PrintingCopy.h"

namespace
{
constexpr int EachText = 4569;
} // namespace

// Also names new rows in CLaborCostGDM.
CString NewMaterialName()
{
    return GetResourceText(MaterialRowText::NewName);
}

CNMSCGDM::CNMSCGDM(IRawMaterialsHost* host) : MaterialRowGDM(host)
{
    TakeColumns(MakeOtherItemColumns(&m_unitChoices));
}

std::unique_ptr<CNMSCGDM> CNMSCGDM::CloneForPrinting() const
{
    auto copy = std::make_unique<CNMSCGDM>(nullptr);
    copy->SetUnitChoices(m_unitChoices);
    CopyViewStateForPrinting(*this, *copy);
    return copy;
}

CNMSCGDM::Rows* CNMSCGDM::GetSequence() const
{
    MaterialsBase* db = GetMaterialsDatabase();
    return db ? &db->GetNonMilledList() : nullptr;
}

long CNMSCGDM::GetRowCount() const
{
    const Rows* rows = GetSequence();
    if (!rows)
        return 0;
    // With no category shown, InCategory rejects each row and the count is 0.
    long n = 0;
    for (const Row& row : *rows)
        n += InCategory(row) ? 1 : 0;
    return n;
}

CNMSCGDM::Row CNMSCGDM::GetRow(long index) const
{
    const Rows* rows = GetSequence();
    if (!rows || index < 0)
        return Row();
    long n = 0;
    // The counter moves only on rows of the category, because && stops at the others. With A and C
    // in the category and B outside it, index 1 passes A at 0, skips B and returns C. An index
    // past the end gives an empty Row.
    for (const Row& row : *rows)
        if (InCategory(row) && n++ == index)
            return row;
    return Row();
}

long CNMSCGDM::FindRow(const Row& wanted) const
{
    const Rows* rows = GetSequence();
    if (!rows)
        return -1;
    long n = 0;
    for (const Row& row : *rows)
    {
        // Skipped before the comparison, so a row of another category, or a null one, gives -1
        // even if it is in the list.
        if (!InCategory(row))
            continue;
        if (row == wanted)
            return n;
        ++n;
    }
    return -1;
}

void CNMSCGDM::AddNewRow(long index)
{
    ClearSortColumn();
    if (!m_category)
        return;
    auto material = std::make_shared<CNonMilledMaterial>(UniqueName(NewMaterialName(), nullptr));
    material->SetCategory(m_category);
    if (const Row above = RowAbove(index))
        CopyPurchasingTerms(*above, *material, true);
    // Set after the terms are copied, so this unit stands whatever the row above passed on.
    material->SetUnits(GetResourceText(EachText));
    GetCmdHistory().Execute(MakeNewCommand(material));
}

CNMSCGDM::Row CNMSCGDM::MakeRowForRecord(int /*tag*/)
{
    auto material = std::make_shared<CNonMilledMaterial>(CString());
    // Unlike AddNewRow, this still makes a material when no category is shown; it just has none.
    if (m_category)
        material->SetCategory(m_category);
    material->SetUnits(GetResourceText(EachText));
    return material;
}

CString CNMSCGDM::UniqueName(const CString& text, const CNonMilledMaterial* self) const
{
    return MakeUniqueNonMilledName(text, self);
}

std::shared_ptr<CommandBase> CNMSCGDM::MakeNewCommand(const std::shared_ptr<CNonMilledMaterial>& m) const
{
    return std::make_shared<CNonMilledMaterialNew>(m);
}

std::shared_ptr<CommandBase> CNMSCGDM::MakeEditCommand(const std::shared_ptr<CNonMilledMaterial>& m,
                                                       const std::shared_ptr<CNonMilledMaterial>& copy) const
{
    return CreateNonMilledMaterialEditCmd(m, copy);
}

std::shared_ptr<CommandBase> CNMSCGDM::MakeDeleteCommand(const std::shared_ptr<CNonMilledMaterial>& m) const
{
    return CreateNonMilledMaterialDeleteCmd(m);
}
