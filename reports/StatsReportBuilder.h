#pragma once

#include "reports/SimpleReportDTO.h"

#include <memory>
#include <vector>

class BOM;
class CMilledPart;

// The statistics reports as plain rows: "Materials Details" (per material, thickness and stock
// size), "Materials Summary" (one line per kind) and "Parts Summary". Builders keep no state; the
// only change they make is sorting the stock bills by name.
namespace StatsReportBuilder
{
std::shared_ptr<SimpleReportMetaDTO> MakeDetailedMeta();
std::shared_ptr<SimpleReportMetaDTO> MakeSummaryMeta();
std::shared_ptr<SimpleReportMetaDTO> MakePartsMeta();

std::shared_ptr<SimpleReportDTO> BuildMaterialsDetails(BOM& bom);
std::shared_ptr<SimpleReportDTO> BuildMaterialsSummary(BOM& bom);
std::shared_ptr<SimpleReportDTO> BuildMaterialsReport(BOM& bom, bool detailed);
std::shared_ptr<SimpleReportDTO> BuildPartsReport(const std::vector<CMilledPart*>& parts);
}
