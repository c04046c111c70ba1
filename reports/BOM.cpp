/*
 * Creates the six bills of a project and adds up their costs. The bills are made once and the
 * getters share them, so work done on a bill through a getter shows in the next total.
 */
#include "reports/BOM.h"

#include "reports/BandingBOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/StockBOMs.h"

BOM::BOM()
    : m_sheetGoods(std::make_shared<SheetGoodsBOM>()), m_dimLumber(std::make_shared<DimLumberBOM>()),
      m_roughLumber(std::make_shared<RoughLumberBOM>()), m_banding(std::make_shared<BandingBOM>()),
      m_labor(std::make_shared<LaborBOM>()), m_nonMilled(std::make_shared<NonMilledBOM>())
{
}

// Const covers only the pointers held here: asking a bill for its record re-totals it, so the
// totals inside the bills do change.
CMoney BOM::GetTotalCost() const
{
    const auto nonMilled = m_nonMilled->GetCostPriceDTO();
    const auto labor = m_labor->GetCostPriceDTO();
    const auto banding = m_banding->GetCostPriceDTO();
    const auto roughLumber = m_roughLumber->GetCostPriceDTO();
    const auto dimLumber = m_dimLumber->GetCostPriceDTO();
    const auto sheetGoods = m_sheetGoods->GetCostPriceDTO();
    return sheetGoods->Cost + dimLumber->Cost + roughLumber->Cost + banding->Cost + labor->Cost +
           nonMilled->Cost;
}
