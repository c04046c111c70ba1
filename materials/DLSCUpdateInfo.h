#pragma once

#include "materials/OptimizableSizeCostUpdateInfo.h"

#include <memory>
#include <vector>

class CDimLumber;
class IDLSC;

// DLSC: dimensioned-lumber size-cost row (a stock row of dimensioned lumber).
// The update information of the dimensioned-lumber row commands.
std::shared_ptr<OptimizableSizeCostUpdateInfo>
MakeDLSCNewRowUpdateInfo(const std::shared_ptr<CDimLumber>& material, const std::shared_ptr<IDLSC>& row);
std::shared_ptr<OptimizableSizeCostUpdateInfo>
MakeDLSCRowsUpdateInfo(const std::shared_ptr<CDimLumber>& material,
                       const std::vector<std::shared_ptr<IDLSC>>& rows);
std::shared_ptr<OptimizableSizeCostUpdateInfo>
MakeDLSCEditUpdateInfo(const std::shared_ptr<CDimLumber>& material, const IDLSC& before,
                       const std::shared_ptr<IDLSC>& after);
