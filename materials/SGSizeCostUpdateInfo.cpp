/*
 * Packs a sheet good and its size-cost rows into the shared update record, in one of two kinds:
 * SheetGoodEdit for a changed row, SheetGoodRows for one or several rows.
 */
#include "materials/SGSizeCostUpdateInfo.h"

#include "materials/CSheetGoodEx.h"
#include "materials/ISGSC.h"
#include "materials/StockRowChangeHints.h"

std::shared_ptr<OptimizableSizeCostUpdateInfo>
SGSizeCostUpdateInfo::ForEdit(const std::shared_ptr<CSheetGoodEx>& material, const ISGSC& before,
                              const std::shared_ptr<ISGSC>& after)
{
    // Both change flags are worked out here, by comparing the old values in before with the row as
    // it now stands; after is dereferenced for that, so it must not be null.
    return std::make_shared<OptimizableSizeCostUpdateInfo>(
        material, before, after, OptimizableSizeCostUpdateInfo::SheetGoodEdit, HasSGSCChanged(before, *after),
        HasSGSCPriceTermsChanged(before, *after), false);
}

std::shared_ptr<OptimizableSizeCostUpdateInfo>
SGSizeCostUpdateInfo::ForNewRow(const std::shared_ptr<CSheetGoodEx>& material,
                                const std::shared_ptr<ISGSC>& row)
{
    return std::make_shared<OptimizableSizeCostUpdateInfo>(material, row,
                                                           OptimizableSizeCostUpdateInfo::SheetGoodRows);
}

std::shared_ptr<OptimizableSizeCostUpdateInfo>
SGSizeCostUpdateInfo::ForRows(const std::shared_ptr<CSheetGoodEx>& material,
                              const std::vector<std::shared_ptr<ISGSC>>& rows)
{
    return std::make_shared<OptimizableSizeCostUpdateInfo>(
        material, OptimizableSizeCostUpdateInfo::Rows(rows.begin(), rows.end()),
        OptimizableSizeCostUpdateInfo::SheetGoodRows);
}
