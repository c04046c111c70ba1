#include "reports/SGBOMLineItem.h"

#include "materials/CSheetGoodPS.h"
#include "materials/ISGSC.h"
#include "materials/MaterialTexts.h"
#include "materials/SizeCostFactories.h"
#include "project/CMilledPart.h"

SGBOMLineItem::SGBOMLineItem() : SGBOMLineItem(CreateDefaultSGSC()) {}

SGBOMLineItem::SGBOMLineItem(std::shared_ptr<ISGSC> stockRow)
    : StockBOMLineItem(stockRow), m_stockRow(std::move(stockRow))
{
}

std::shared_ptr<IAdjustableInventory> SGBOMLineItem::GetAdjustableInventory() const
{
    return m_stockRow;
}

CString SGBOMLineItem::GetSizeText() const
{
    return m_stockRow->GetThickness().Format();
}

double SGBOMLineItem::GetPartQuantity(const CMilledPart& part) const
{
    const CSheetGoodPS* scheme = m_stockRow->GetPricingScheme();
    if (!scheme)
        return 0;
    return scheme->GetPartQuantity(part.GetRoughCutWidth().GetInches(), part.GetRoughCutLength().GetInches(),
                                   static_cast<const ISheetPriceable&>(*m_stockRow));
}

CMoney SGBOMLineItem::GetRowUnitCost() const
{
    return m_stockRow->GetUnitCost();
}

CMoney SGBOMLineItem::GetRowUnitPrice() const
{
    return m_stockRow->GetUnitPrice();
}

CMoney SGBOMLineItem::GetPieceCost() const
{
    const CSheetGoodPS* scheme = m_stockRow->GetPricingScheme();
    return scheme ? scheme->GetStockCost(*m_stockRow) : CMoney();
}

CMoney SGBOMLineItem::GetPiecePrice() const
{
    const CSheetGoodPS* scheme = m_stockRow->GetPricingScheme();
    return scheme ? scheme->GetStockPrice(*m_stockRow) : CMoney();
}

CString SGBOMLineItem::GetSchemeUnitText() const
{
    const CSheetGoodPS* scheme = m_stockRow->GetPricingScheme();
    return scheme ? scheme->GetUnitText() : CString();
}

CString SGBOMLineItem::GetPieceUnitText() const
{
    return MaterialText(TextId::UnitSheets);
}

std::shared_ptr<IOptimizableSize> SGBOMLineItem::CreateDefaultRow() const
{
    return CreateDefaultSGSC();
}

bool SGBOMLineItem::TakeRow(const std::shared_ptr<IOptimizableSize>& row)
{
    auto typed = std::dynamic_pointer_cast<ISGSC>(row);
    if (!typed)
        return false;
    m_stockRow = typed;
    SetRow(typed);
    return true;
}
