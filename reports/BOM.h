#pragma once

#include "foundation/CMoney.h"

#include <memory>

class BandingBOM;
class DimLumberBOM;
class LaborBOM;
class NonMilledBOM;
class RoughLumberBOM;
class SheetGoodsBOM;

// BOM: bill of materials. The project's bills, one per kind of goods.
class BOM
{
public:
    BOM();

    std::shared_ptr<SheetGoodsBOM> GetSheetGoodsBOM() const { return m_sheetGoods; }
    std::shared_ptr<DimLumberBOM> GetDimLumberBOM() const { return m_dimLumber; }
    std::shared_ptr<RoughLumberBOM> GetRoughLumberBOM() const { return m_roughLumber; }
    std::shared_ptr<BandingBOM> GetBandingBOM() const { return m_banding; }
    std::shared_ptr<LaborBOM> GetLaborBOM() const { return m_labor; }
    std::shared_ptr<NonMilledBOM> GetNonMilledBOM() const { return m_nonMilled; }

    // Every bill re-totals; the sum of their costs (prices and taxable parts left out).
    CMoney GetTotalCost() const;

private:
    std::shared_ptr<SheetGoodsBOM> m_sheetGoods;
    std::shared_ptr<DimLumberBOM> m_dimLumber;
    std::shared_ptr<RoughLumberBOM> m_roughLumber;
    std::shared_ptr<BandingBOM> m_banding;
    std::shared_ptr<LaborBOM> m_labor;
    std::shared_ptr<NonMilledBOM> m_nonMilled;
};
