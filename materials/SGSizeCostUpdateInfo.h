/*
 * Declares the factories that the sheet-good row commands use to describe an edit, a single row or
 * several rows; they are static and keep no state, so no SGSizeCostUpdateInfo object is needed to
 * call them.
 */
#pragma once

#include "materials/OptimizableSizeCostUpdateInfo.h"

#include <memory>
#include <vector>

class CSheetGoodEx;
class ISGSC;

// SG: sheet good.
// The update information of the sheet-good row commands.
struct SGSizeCostUpdateInfo
{
    static std::shared_ptr<OptimizableSizeCostUpdateInfo>
    ForEdit(const std::shared_ptr<CSheetGoodEx>& material, const ISGSC& before,
            const std::shared_ptr<ISGSC>& after);
    static std::shared_ptr<OptimizableSizeCostUpdateInfo>
    ForNewRow(const std::shared_ptr<CSheetGoodEx>& material, const std::shared_ptr<ISGSC>& row);
    static std::shared_ptr<OptimizableSizeCostUpdateInfo>
    ForRows(const std::shared_ptr<CSheetGoodEx>& material, const std::vector<std::shared_ptr<ISGSC>>& rows);
};
