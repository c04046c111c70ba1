/*
 * Turns the stock bills and the part list into rows of formatted texts for the statistics reports.
 * A materials report sorts the three bills, then appends rough lumber, dimensioned lumber and
 * sheet goods in that order. Each section also adds its kind to one shared project sum, so the
 * project line and the footnote can only follow the last section. The detailed and summary reports
 * run the same loops over the same figures and differ in which rows they push. The parts report
 * uses no bill and sums the statistics of the parts by material kind.
 */
#include "reports/StatsReportBuilder.h"

#include "diagrams/DiagramStats.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/LengthTexts.h"
#include "foundation/NumberFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "materials/IOptimizableSize.h"
#include "materials/IRLSC.h"
#include "materials/MaterialPrefs.h"
#include "optimize_manager/IOptimizedBOMLineItem.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CMilledPart.h"
#include "project/PartStatistics.h"
#include "reports/BOM.h"
#include "reports/IOptimizedMaterialBOM.h"
#include "reports/RLBOMLineItem.h"
#include "reports/StockBOMs.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace
{
namespace Text
{
// Ids of texts in the resources, resolved through GetResourceText; the header lists below pass
// them on unresolved in HeaderTextIds.
constexpr int DetailedTitle = 66;
constexpr int SheetGoods = 67;
constexpr int MaterialNameAndSize = 68;
constexpr int Waste = 69;
constexpr int Total = 70;
constexpr int ProjectTotal = 71;
constexpr int DimLumber = 76;
constexpr int PartsRoughArea = 80;
constexpr int MaterialType = 83;
constexpr int SummaryTitle = 84;
constexpr int TotalCuts = 85;
constexpr int CutLength = 86;
constexpr int PartsRoughPerimeter = 87;
constexpr int PartsTitle = 95;
constexpr int TotalQty = 96;
constexpr int SkippedQty = 97;
constexpr int TotalFinishedArea = 98;
constexpr int TotalFinishedPerimeter = 99;
constexpr int PartsMaterialType = 100;
constexpr int RoughLumber = 101;
constexpr int LinealStock = 191;
constexpr int ManualFootnote = 274;
constexpr int NotApplicable = 4545;
}

// The label plus the six texts of StatsValues or RoughValues. It has to match the header lists of
// both materials reports, because blank and title rows are padded to this width while value rows
// take theirs from the values.
constexpr int MaterialsColumns = 7;
// The label plus the four texts of PartValues, matching the header list of the parts report.
constexpr int PartsColumns = 5;
constexpr int DetailIndent = 2;
// Column 0 holds the label, so the rule above a total starts at the first value.
constexpr int RuleFromValues = 1;
// A gross area up to this counts as none, which keeps WasteFraction from dividing by zero.
constexpr double NoArea = 0.00001;
constexpr double PercentScale = 100.0;
constexpr int WasteDecimals = 1;

using Row = SimpleReportRow;
using Values = std::vector<CString>;

// Rough-lumber statistics: there are no cuts and no lineal stock.
struct RoughStats
{
    double partsArea = 0;
    double perimeter = 0;
    double wasteArea = 0;
    double grossArea = 0;

    // The order is fixed by position: parts area, perimeter, waste area, gross area. GetYieldStats
    // has to deliver its four numbers in this same order.
    void Add(const std::array<double, 4>& s)
    {
        partsArea += s[0];
        perimeter += s[1];
        wasteArea += s[2];
        grossArea += s[3];
    }
    void Add(const RoughStats& o)
    {
        Add(std::array<double, 4>{o.partsArea, o.perimeter, o.wasteArea, o.grossArea});
    }
    // The share of the gross area that is wasted: 3 wasted out of 12 gives 0.25. With no gross
    // area, or with more waste than gross area, the answer is 1, so the report never shows more
    // than 100 percent.
    double WasteFraction() const
    {
        if (grossArea <= NoArea || grossArea < wasteArea)
            return 1;
        return wasteArea / grossArea;
    }
};

// Every cell exists from the start, empty except the first. At least one column is required, since
// the first cell is written without a check.
Row MakeRow(int columns, const CString& first = CString())
{
    Row row;
    row.Cells.assign(static_cast<size_t>(columns), CString());
    row.Cells[0] = first;
    return row;
}

Row Blank(int columns)
{
    return MakeRow(columns);
}

Row KindTitle(int columns, int textId)
{
    Row row = MakeRow(columns, GetResourceText(textId));
    row.NoShading = 0;
    row.NoBold = 0;
    return row;
}

Row MaterialName(int columns, const CString& name)
{
    Row row = MakeRow(columns, name);
    row.NoBold = 0;
    row.Indent = 1;
    return row;
}

// The row is as wide as its values plus the label, so a caller must pass one value for each
// remaining column of its report.
Row WithValues(const CString& label, const Values& values)
{
    Row row;
    row.Cells.push_back(label);
    row.Cells.insert(row.Cells.end(), values.begin(), values.end());
    return row;
}

Row Detail(const CString& label, const Values& values)
{
    Row row = WithValues(label, values);
    row.Indent = DetailIndent;
    return row;
}

Row MaterialTotal(const Values& values)
{
    Row row = Detail(GetResourceText(Text::Total), values);
    row.RuleFromColumn = RuleFromValues;
    return row;
}

Row ProjectTotal(const Values& values)
{
    Row row = WithValues(GetResourceText(Text::ProjectTotal), values);
    row.NoShading = 0;
    row.NoBold = 0;
    return row;
}

// Takes a fraction, not a percentage: 0.125 is scaled to 12.5 before formatting.
CString WasteText(double fraction)
{
    return FormatPercent(fraction * PercentScale, WasteDecimals);
}

bool CountsPadding()
{
    return MaterialPrefs::GetBool(PrefId::ReportsCountPadding, false);
}

// Gives the texts in the order of the materials headers after the label column. The padding choice
// affects the number of cuts and the cut length; waste, areas, perimeter and lineal stock are the
// same either way.
Values StatsValues(const DiagramStats& stats, bool withPadding)
{
    const GeometryBasedStats& cuts = stats.GetGeometryStats();
    const auto& count = withPadding ? cuts.GetNumCutsWithPadding() : cuts.GetNumCutsWithoutPadding();
    const auto& length = withPadding ? cuts.GetCutLengthWithPadding() : cuts.GetCutLengthWithoutPadding();
    // A cut count or cut length that is not present goes to the formatter as an empty optional,
    // which keeps it distinct from a real zero.
    return {WasteText(stats.GetWasteRatio()),
            FormatAreaText(stats.GetPartsArea()),
            FormatOptionalNumber(count.IsPresent() ? std::optional<int64_t>(count.GetValue()) : std::nullopt),
            FormatOptionalLengthText(length.IsPresent() ? std::optional<double>(length.GetValue())
                                                        : std::nullopt),
            FormatLengthText(stats.GetPerimeter()),
            FormatLengthText(stats.GetLinealStock())};
}

// The waste is passed in because a stock line takes it from its yield and a total from its areas.
// The three columns that do not apply to rough lumber still get a text, so the later values stay
// under their headers.
Values RoughValues(const RoughStats& stats, double wasteFraction)
{
    const CString na = GetResourceText(Text::NotApplicable);
    return {WasteText(wasteFraction),
            FormatAreaText(stats.partsArea),
            na,
            na,
            FormatLengthText(stats.perimeter),
            na};
}

// The results' stock lines: each stock row with the statistics of the stacks cut from it.
std::vector<std::pair<std::shared_ptr<IOptimizableSize>, DiagramStats>>
StockLinesOf(const OptimizationResults& results)
{
    // Null items are dropped here, but the stock row in a pair may still be null and the caller
    // has to check it.
    std::vector<std::pair<std::shared_ptr<IOptimizableSize>, DiagramStats>> lines;
    for (const auto& item : results.GetBOMLineItems())
        if (item)
            lines.emplace_back(item->GetSizeRow(), item->GetStats());
    return lines;
}

void AddRoughLumberSection(SimpleReportDTO& report, RoughLumberBOM& bill, bool detailed,
                           DiagramStats& project)
{
    RoughStats kind;
    // Set once a material with content has been met. The first such material brings the kind's
    // title, later ones a blank row, and a kind without content leaves no rows at all.
    bool any = false;
    for (size_t m = 0; m < bill.GetCount(); ++m)
    {
        const auto entry = bill.GetLineItemAt(m);
        if (!entry->HasContent())
            continue;
        if (!any && detailed)
            report.Rows.push_back(KindTitle(MaterialsColumns, Text::RoughLumber));
        else if (any && detailed)
            report.Rows.push_back(Blank(MaterialsColumns));
        any = true;
        if (detailed)
            report.Rows.push_back(MaterialName(MaterialsColumns, entry->GetName()));
        RoughStats material;
        for (size_t i = 0; i < entry->GetLineItemCount(); ++i)
        {
            const auto line = std::dynamic_pointer_cast<RLBOMLineItem>(entry->GetLineItemAt(i));
            if (!line)
                continue;
            // The yield is kept from 1 to 100 by the editors; a damaged one shows at the nearest end.
            const int yield =
                std::clamp(line->GetYieldPercent(), RLBOMLineItem::MinYield, RLBOMLineItem::MaxYield);
            RoughStats stats;
            stats.Add(line->GetYieldStats());
            material.Add(stats);
            // A line's waste is what its yield leaves over: a yield of 80 gives 1 - 80 / 100 =
            // 0.2, shown as 20 percent.
            if (detailed)
                report.Rows.push_back(Detail(line->GetStockRow()->GetNominalSizeNameWithActual(),
                                             RoughValues(stats, 1 - yield / PercentScale)));
        }
        // The total is weighted by area and is not an average of the line percentages: 2 wasted of
        // 10 and 12 wasted of 30 give 14 / 40, which is 35 percent.
        if (detailed)
            report.Rows.push_back(MaterialTotal(RoughValues(material, material.WasteFraction())));
        kind.Add(material);
    }
    if (!detailed && any)
        report.Rows.push_back(
            WithValues(GetResourceText(Text::RoughLumber), RoughValues(kind, kind.WasteFraction())));
    // Done in both modes, after all materials are summed. Only parts area, gross area and
    // perimeter are handed on; there are no cut figures to add, so the geometry statistics are
    // default ones.
    project.Add(
        DiagramStats(FixedStats{kind.partsArea, kind.grossArea, kind.perimeter, 0}, GeometryBasedStats()));
}

// Works through materials, then the results of each material, then the stock lines of each result.
// The sums grow on the same path: line into thickness, thickness into kind, kind into project.
void AddOptimizedKindSection(SimpleReportDTO& report, const IOptimizedTopLevelBOM& bill, int kindText,
                             bool blankBeforeTitle, bool detailed, DiagramStats& project)
{
    const bool withPadding = CountsPadding();
    DiagramStats kind;
    bool any = false;
    for (size_t m = 0; m < bill.GetCount(); ++m)
    {
        const auto entry = bill.GetMaterialBOM(m);
        if (!entry->HasLineItems())
            continue;
        if (!any)
        {
            if (blankBeforeTitle)
                report.Rows.push_back(Blank(MaterialsColumns));
            if (detailed)
                report.Rows.push_back(KindTitle(MaterialsColumns, kindText));
        }
        else if (detailed)
            report.Rows.push_back(Blank(MaterialsColumns));
        any = true;
        if (detailed)
            report.Rows.push_back(MaterialName(MaterialsColumns, entry->GetName()));
        // This is a copy of the list, so sorting it leaves the order inside the bill's entry
        // alone.
        auto results = entry->GetResults();
        std::sort(results.begin(), results.end(), ResultsCriteriaLess);
        for (const auto& result : results)
        {
            // A result without stock lines is passed over, otherwise the detailed report would
            // show a total with nothing above it.
            const auto lines = StockLinesOf(*result);
            if (lines.empty())
                continue;
            // Starts empty for each result, so a material with three results that have lines gets
            // three total rows, each covering only the lines directly above it.
            DiagramStats thickness;
            for (const auto& [row, stats] : lines)
            {
                thickness.Add(stats);
                // Only the pushing of rows depends on the mode; the adding must stay outside the
                // condition or the summary would lose its figures. A line without a stock row
                // keeps its values under an empty label.
                if (detailed)
                    report.Rows.push_back(
                        Detail(row ? row->GetDescription() : CString(), StatsValues(stats, withPadding)));
            }
            if (detailed)
                report.Rows.push_back(MaterialTotal(StatsValues(thickness, withPadding)));
            kind.Add(thickness);
        }
    }
    if (!detailed && any)
        report.Rows.push_back(WithValues(GetResourceText(kindText), StatsValues(kind, withPadding)));
    project.Add(kind);
}

// The column count follows the header list, which must not be empty because the first alignment is
// overwritten: labels stand left, all values right.
std::shared_ptr<SimpleReportMetaDTO> MakeMeta(int title, const std::vector<int32_t>& headers)
{
    auto meta = std::make_shared<SimpleReportMetaDTO>();
    meta->ColumnCount = static_cast<int32_t>(headers.size());
    meta->HeaderTextIds = headers;
    meta->ColumnAlignments.assign(headers.size(), SimpleReportMetaDTO::AlignRight);
    meta->ColumnAlignments[0] = SimpleReportMetaDTO::AlignLeft;
    meta->Title = GetResourceText(title);
    return meta;
}

// Clamps before narrowing, so a count above the int range shows as 2147483647 instead of wrapping
// to an unrelated number.
int ToInt(PartCount count)
{
    return static_cast<int>(
        std::clamp<PartCount>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The order follows the parts headers after the label: total copies, copies not placed, finished
// area, finished perimeter.
Values PartValues(const PartStatistics& stats)
{
    return {FormatInteger(ToInt(stats.totalCopies)), FormatInteger(ToInt(stats.unplacedCopies)),
            FormatAreaText(stats.totalArea), FormatLengthText(stats.totalPerimeter)};
}
}

namespace StatsReportBuilder
{
std::shared_ptr<SimpleReportMetaDTO> MakeDetailedMeta()
{
    return MakeMeta(Text::DetailedTitle,
                    {Text::MaterialNameAndSize, Text::Waste, Text::PartsRoughArea, Text::TotalCuts,
                     Text::CutLength, Text::PartsRoughPerimeter, Text::LinealStock});
}

std::shared_ptr<SimpleReportMetaDTO> MakeSummaryMeta()
{
    return MakeMeta(Text::SummaryTitle,
                    {Text::MaterialType, Text::Waste, Text::PartsRoughArea, Text::TotalCuts, Text::CutLength,
                     Text::PartsRoughPerimeter, Text::LinealStock});
}

std::shared_ptr<SimpleReportMetaDTO> MakePartsMeta()
{
    return MakeMeta(Text::PartsTitle, {Text::PartsMaterialType, Text::TotalQty, Text::SkippedQty,
                                       Text::TotalFinishedArea, Text::TotalFinishedPerimeter});
}

std::shared_ptr<SimpleReportDTO> BuildMaterialsDetails(BOM& bom)
{
    return BuildMaterialsReport(bom, true);
}

std::shared_ptr<SimpleReportDTO> BuildMaterialsSummary(BOM& bom)
{
    return BuildMaterialsReport(bom, false);
}

std::shared_ptr<SimpleReportDTO> BuildMaterialsReport(BOM& bom, bool detailed)
{
    auto report = std::make_shared<SimpleReportDTO>();
    auto rough = bom.GetRoughLumberBOM();
    auto lumber = bom.GetDimLumberBOM();
    auto sheets = bom.GetSheetGoodsBOM();
    // Sorting has to come before the sections, which walk the bills by index and write rows in
    // that order.
    rough->Sort();
    lumber->Sort();
    sheets->Sort();
    DiagramStats project;
    AddRoughLumberSection(*report, *rough, detailed, project);
    // The mode is passed twice: first as the wish for a blank row before the kind, then as the
    // mode itself. The summary therefore lists its kinds without gaps.
    AddOptimizedKindSection(*report, *lumber, Text::DimLumber, detailed, detailed, project);
    AddOptimizedKindSection(*report, *sheets, Text::SheetGoods, detailed, detailed, project);
    // Without any parts area there is no project line, and the blank row above it is left out too.
    if (project.GetPartsArea() > 0)
    {
        report->Rows.push_back(Blank(MaterialsColumns));
        report->Rows.push_back(ProjectTotal(StatsValues(project, CountsPadding())));
    }
    // Asked of the project sum, so the footnote appears at most once, below everything else and
    // whether or not a project line was written.
    if (project.IsIncomplete())
    {
        report->Rows.push_back(Blank(MaterialsColumns));
        report->Rows.push_back(Blank(MaterialsColumns));
        report->Rows.push_back(MakeRow(MaterialsColumns, GetResourceText(Text::ManualFootnote)));
    }
    return report;
}

std::shared_ptr<SimpleReportDTO> BuildPartsReport(const std::vector<CMilledPart*>& parts)
{
    MaterialKindStatistics kinds{};
    // Null parts are skipped. Each call takes the sums so far and returns them with one more part
    // added.
    for (const CMilledPart* part : parts)
        if (part)
            kinds = AddPartStatistics(kinds, *part);
    auto report = std::make_shared<SimpleReportDTO>();
    // Indexed with the same k as the kinds, so the order and number of labels must match the
    // entries of MaterialKindStatistics.
    const int labels[] = {Text::RoughLumber, Text::DimLumber, Text::SheetGoods};
    PartStatistics total;
    for (size_t k = 0; k < kinds.size(); ++k)
    {
        total += kinds[k];
        if (kinds[k].totalCopies != 0)
            report->Rows.push_back(WithValues(GetResourceText(labels[k]), PartValues(kinds[k])));
    }
    // Kinds without copies get no line, and if that holds for all of them the report stays empty,
    // with no project line either.
    if (total.totalCopies != 0)
    {
        report->Rows.push_back(Blank(PartsColumns));
        report->Rows.push_back(ProjectTotal(PartValues(total)));
    }
    return report;
}
}
