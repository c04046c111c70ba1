/*
 * Supplies the sheet good grid with its columns, its rows and a copy for printing.
 */
#include "materials_window/CSGSCGDM.h"

#include "materials_window/PrintingCopy.h"

CSGSCGDM::CSGSCGDM(IRawMaterialsHost* host) : MilledStockRowGDM(host)
{
    TakeColumns(MakeSheetGoodColumns(&GetUnitChoices()));
}

std::unique_ptr<CSGSCGDM> CSGSCGDM::CloneForPrinting() const
{
    auto copy = std::make_unique<CSGSCGDM>(nullptr);
    copy->SetUnitChoices(GetUnitChoices());
    CopyViewStateForPrinting(*this, *copy);
    return copy;
}

std::shared_ptr<ISGSC> CSGSCGDM::MakeDefaultRow() const
{
    return CreateDefaultSGSC();
}

std::shared_ptr<ISGSC> CSGSCGDM::MakeNewRow() const
{
    // Sheet goods take no nominal size here, so a new row is simply the default row.
    return CreateDefaultSGSC();
}
