/*
 * Supplies the dimensioned lumber grid with its columns, its rows and a copy for printing. The
 * clone builds its own columns in the constructor, then takes over the unit choices and view
 * state.
 */
#include "materials_window/CDLSCGDM.h"

#include "materials_window/PrintingCopy.h"

CDLSCGDM::CDLSCGDM(IRawMaterialsHost* host) : MilledStockRowGDM(host)
{
    TakeColumns(MakeDimLumberColumns(&GetUnitChoices()));
}

std::unique_ptr<CDLSCGDM> CDLSCGDM::CloneForPrinting() const
{
    auto copy = std::make_unique<CDLSCGDM>(nullptr);
    copy->SetUnitChoices(GetUnitChoices());
    CopyViewStateForPrinting(*this, *copy);
    return copy;
}

void CDLSCGDM::ResortByNominalSize(bool resort)
{
    // Does nothing unless a resort is asked for and this grid is the one showing.
    if (!resort || !IsCurrentSource())
        return;
    SortByDefaultColumn();
    RefreshRowCount();
}

std::shared_ptr<IDLSC> CDLSCGDM::MakeDefaultRow() const
{
    return CreateDefaultDLSC();
}

std::shared_ptr<IDLSC> CDLSCGDM::MakeNewRow() const
{
    // A new row needs a nominal size, so without a database or with an empty size list the answer
    // is null. Otherwise the first size in the list gives both the actual thickness and the link
    // to the size.
    MaterialsBase* db = GetMaterialsDatabase();
    if (!db || db->GetNominalSizeList().empty())
        return nullptr;
    const std::shared_ptr<CNominalSize> size = db->GetNominalSizeList().front();
    std::shared_ptr<IDLSC> row = CreateDLSC(size->GetActualThickness());
    row->SetNominalSize(size);
    return row;
}
