/*
 * Builds the update information for dimensioned-lumber rows by picking the
 * OptimizableSizeCostUpdateInfo constructor and kind that fit one new row, a set of rows or an
 * edit.
 */
#include "materials/DLSCUpdateInfo.h"

#include "materials/CDimLumber.h"
#include "materials/IDLSC.h"
#include "materials/StockRowChangeHints.h"

std::shared_ptr<OptimizableSizeCostUpdateInfo>
MakeDLSCNewRowUpdateInfo(const std::shared_ptr<CDimLumber>& material, const std::shared_ptr<IDLSC>& row)
{
    return std::make_shared<OptimizableSizeCostUpdateInfo>(material, row,
                                                           OptimizableSizeCostUpdateInfo::DimLumberRows);
}

std::shared_ptr<OptimizableSizeCostUpdateInfo>
MakeDLSCRowsUpdateInfo(const std::shared_ptr<CDimLumber>& material,
                       const std::vector<std::shared_ptr<IDLSC>>& rows)
{
    // Rows is filled from the vector's range, so the caller's vector may change afterwards; the
    // row objects themselves stay shared.
    return std::make_shared<OptimizableSizeCostUpdateInfo>(
        material, OptimizableSizeCostUpdateInfo::Rows(rows.begin(), rows.end()),
        OptimizableSizeCostUpdateInfo::DimLumberRows);
}

std::shared_ptr<OptimizableSizeCostUpdateInfo>
MakeDLSCEditUpdateInfo(const std::shared_ptr<CDimLumber>& material, const IDLSC& before,
                       const std::shared_ptr<IDLSC>& after)
{
    // The three comparisons run now, so their answers stay fixed even if the row changes later.
    // The after row is dereferenced and must not be null.
    return std::make_shared<OptimizableSizeCostUpdateInfo>(
        material, before, after, OptimizableSizeCostUpdateInfo::DimLumberEdit, HasDLSCChanged(before, *after),
        HasDLSCPriceTermsChanged(before, *after), HasDLSCSizeChanged(before, *after));
}
