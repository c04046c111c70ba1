#include "reports/DLBOMLineItem.h"

#include "materials/CDimLumberPS.h"
#include "materials/CNominalSize.h"
#include "materials/IDLSC.h"
#include "materials/MaterialTexts.h"
#include "materials/SizeCostFactories.h"
#include "project/CMilledPart.h"

DLBOMLineItem::DLBOMLineItem() : DLBOMLineItem(CreateDefaultDLSC()) {}

DLBOMLineItem::DLBOMLineItem(std::shared_ptr<IDLSC> stockRow)
    : StockBOMLineItem(stockRow), m_stockRow(std::move(stockRow))
{
}

std::shared_ptr<IAdjustableInventory> DLBOMLineItem::GetAdjustableInventory() const
{
    return m_stockRow;
}

CString DLBOMLineItem::GetSizeText() const
{
    const auto& size = m_stockRow->GetNominalSize();
    return size ? size->GetName() : CString();
}

double DLBOMLineItem::GetPartQuantity(const CMilledPart& part) const
{
    const CDimLumberPS* scheme = m_stockRow->GetPricingScheme();
    if (!scheme)
        return 0;
    return scheme->GetPartQuantity(part.GetRoughCutWidth().GetInches(), part.GetRoughCutLength().GetInches(),
                                   *m_stockRow);
}

CMoney DLBOMLineItem::GetRowUnitCost() const
{
    return m_stockRow->GetUnitCost();
}

CMoney DLBOMLineItem::GetRowUnitPrice() const
{
    return m_stockRow->GetUnitPrice();
}

CMoney DLBOMLineItem::GetPieceCost() const
{
    const CDimLumberPS* scheme = m_stockRow->GetPricingScheme();
    return scheme ? scheme->GetStockCost(*m_stockRow) : CMoney();
}

CMoney DLBOMLineItem::GetPiecePrice() const
{
    const CDimLumberPS* scheme = m_stockRow->GetPricingScheme();
    return scheme ? scheme->GetStockPrice(*m_stockRow) : CMoney();
}

CString DLBOMLineItem::GetSchemeUnitText() const
{
    const CDimLumberPS* scheme = m_stockRow->GetPricingScheme();
    return scheme ? scheme->GetUnitText() : CString();
}

CString DLBOMLineItem::GetPieceUnitText() const
{
    return MaterialText(TextId::UnitBoards);
}

std::shared_ptr<IOptimizableSize> DLBOMLineItem::CreateDefaultRow() const
{
    return CreateDefaultDLSC();
}

bool DLBOMLineItem::TakeRow(const std::shared_ptr<IOptimizableSize>& row)
{
    auto typed = std::dynamic_pointer_cast<IDLSC>(row);
    if (!typed)
        return false;
    m_stockRow = typed;
    SetRow(typed);
    return true;
}
