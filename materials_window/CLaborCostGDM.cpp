/*
 * Connects the labor materials of the database to the grid: it hands out the list, adds rows and
 * builds the commands that change it. The Make...Command methods only create a command; AddNewRow
 * also runs its own through the command history, so the addition can be undone.
 */
#include "materials_window/CLaborCostGDM.h"

#include "materials/LaborCommands.h"
#include "materials/MaterialsBase.h"
#include "materials_window/PrintingCopy.h"

CLaborCostGDM::CLaborCostGDM(IRawMaterialsHost* host) : MaterialRowGDM(host)
{
    TakeColumns(MakeLaborCostColumns());
}

std::unique_ptr<CLaborCostGDM> CLaborCostGDM::CloneForPrinting() const
{
    auto copy = std::make_unique<CLaborCostGDM>(nullptr);
    CopyViewStateForPrinting(*this, *copy);
    return copy;
}

CLaborCostGDM::Rows* CLaborCostGDM::GetSequence() const
{
    // The address of the database's own list, not a copy, so reordering it reorders the database's
    // list. Null when there is no database.
    MaterialsBase* db = GetMaterialsDatabase();
    return db ? &db->GetLaborList() : nullptr;
}

void CLaborCostGDM::AddNewRow(long index)
{
    ClearSortColumn();
    // No existing row owns this name yet, hence the null self.
    auto labor = std::make_shared<CLaborMaterial>(UniqueName(NewMaterialName(), nullptr));
    // The material is completed before the command gets it. With no row above, it keeps the values
    // it was constructed with.
    if (const Row above = RowAbove(index))
        CopyPurchasingTerms(*above, *labor, false);
    GetCmdHistory().Execute(MakeNewCommand(labor));
}

CLaborCostGDM::Row CLaborCostGDM::MakeRowForRecord(int /*tag*/)
{
    // Starts with an empty name and joins neither the list nor the history here; that is left to
    // the caller.
    return std::make_shared<CLaborMaterial>(CString());
}

CString CLaborCostGDM::UniqueName(const CString& text, const CLaborMaterial* self) const
{
    return MakeUniqueLaborName(text, self);
}

std::shared_ptr<CommandBase> CLaborCostGDM::MakeNewCommand(const std::shared_ptr<CLaborMaterial>& m) const
{
    return std::make_shared<CLaborMaterialNew>(m);
}

std::shared_ptr<CommandBase> CLaborCostGDM::MakeEditCommand(const std::shared_ptr<CLaborMaterial>& m,
                                                            const std::shared_ptr<CLaborMaterial>& copy) const
{
    return CreateLaborEditCmd(m, copy);
}

std::shared_ptr<CommandBase> CLaborCostGDM::MakeDeleteCommand(const std::shared_ptr<CLaborMaterial>& m) const
{
    return CreateLaborDeleteCmd(m);
}
