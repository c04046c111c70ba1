/*
 * Supplies the rough lumber grid with its columns, its rows and a copy for printing, which has its
 * own columns and no host.
 */
#include "materials_window/CRLSCGDM.h"

#include "materials_window/PrintingCopy.h"

CRLSCGDM::CRLSCGDM(IRawMaterialsHost* host) : MilledStockRowGDM(host)
{
    TakeColumns(MakeRoughLumberColumns(&GetUnitChoices()));
}

std::unique_ptr<CRLSCGDM> CRLSCGDM::CloneForPrinting() const
{
    auto copy = std::make_unique<CRLSCGDM>(nullptr);
    copy->SetUnitChoices(GetUnitChoices());
    CopyViewStateForPrinting(*this, *copy);
    return copy;
}

void CRLSCGDM::ResortByNominalSize(bool resort)
{
    if (!resort || !IsCurrentSource())
        return;
    SortByDefaultColumn();
    // The grid control can be null, in which case the rows are sorted but nothing is redrawn.
    if (IGridControl* grid = GetGridControl())
        grid->RedrawGrid();
}

std::shared_ptr<IRLSC> CRLSCGDM::MakeDefaultRow() const
{
    return CreateDefaultRLSC();
}

std::shared_ptr<IRLSC> CRLSCGDM::MakeNewRow() const
{
    MaterialsBase* db = GetMaterialsDatabase();
    // Null means no row can be made: the thickness comes from the first nominal size, so the list
    // must not be empty.
    if (!db || db->GetNominalSizeList().empty())
        return nullptr;
    const std::shared_ptr<CNominalSize> size = db->GetNominalSizeList().front();
    std::shared_ptr<IRLSC> row = CreateRLSC(size->GetActualThickness());
    row->SetNominalSize(size);
    return row;
}
