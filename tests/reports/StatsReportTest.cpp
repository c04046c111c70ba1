/*
 * Builds the material and parts reports from small hand-made projects and compares them cell by
 * cell. The Project fixture fills a BOM with one rough lumber row, and the tests add sheet results
 * to it as layouts, stacks, a target and a line item. StatsReportBuilder then turns the BOM into
 * rows of text. Units and cut padding come from the preferences at the time of building, so they
 * must be set before a report is built or an expected text is formatted.
 */
#include "StockRowFixtures.h"

#include "foundation/LengthTexts.h"
#include "foundation/NumberFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "materials/CRoughLumber.h"
#include "materials/IRLSC.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/SizeCostFactories.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "reports/BOM.h"
#include "reports/RLBOMLineItem.h"
#include "reports/SGBOMLineItem.h"
#include "reports/StatsReportBuilder.h"
#include "reports/StockBOMs.h"

#include <gtest/gtest.h>

using namespace stock_rows;

namespace
{
constexpr int AreaSquareFeet = 1;
constexpr int AreaSquareMeters = 2;
constexpr int LengthInches = 3;

// What a row of a report shows: its texts and marks.
struct Expected
{
    std::vector<CString> cells;
    int noShading = 1, noBold = 1, indent = 0, rule = -1;
};

void ExpectRows(const SimpleReportDTO& report, const std::vector<Expected>& expected)
{
    // A wrong row count leaves this helper before the loop can index past the end of the report,
    // but the calling test carries on.
    ASSERT_EQ(report.Rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& row = report.Rows[i];
        EXPECT_EQ(row.Cells, expected[i].cells) << "row " << i << " " << row.Cells[0].GetString();
        EXPECT_EQ(row.NoShading, expected[i].noShading) << "row " << i;
        EXPECT_EQ(row.NoBold, expected[i].noBold) << "row " << i;
        EXPECT_EQ(row.Indent, expected[i].indent) << "row " << i;
        EXPECT_EQ(row.RuleFromColumn, expected[i].rule) << "row " << i;
    }
}

CString T(int id)
{
    return GetResourceText(id);
}

// Blank cells as wide as the report; such rows separate the groups.
std::vector<CString> Empty(size_t n)
{
    return std::vector<CString>(n);
}

// Heading and footnote rows carry text in the first column only. n must be at least 1.
std::vector<CString> First(const CString& text, size_t n)
{
    auto cells = Empty(n);
    cells[0] = text;
    return cells;
}

// The two marks behave differently in totals: a column that is N/A for one material still adds up
// over the others, while a star makes each total over it a star too.
const CString NA = CString(L"N/A");
const CString Star = CString(L"*");

// A project's bills: Oak rough lumber estimated at 80 % yield, Birch sheets cut in two layouts.
struct Project
{
    ScopedPrefs prefs;
    PinnedItemsRegistry registry;
    BOM bom;
    std::shared_ptr<CSheetGoodEx> birch = std::make_shared<CSheetGoodEx>(CString(L"Birch"));
    std::shared_ptr<SheetGoodSizeCost> sheet = SquareFootSheet(1);
    std::shared_ptr<IRLSC> roughRow = CreateDefaultRLSC();
    // Layouts and targets hold the address of this part, so it is a member rather than a local of
    // the helpers. A copied Project would have a bill that still points at the panel of the first
    // one.
    CMilledPart panel = MakePart(1, 24, 48);

    Project()
    {
        prefs.Set(PrefId::ReportsAreaUnits, AreaSquareFeet);
        prefs.Set(PrefId::ReportsLinealUnits, LengthInches);
        roughRow->SetYield(80);
        auto rough =
            bom.GetRoughLumberBOM()->FindOrAddLineItem(std::make_shared<CRoughLumber>(CString(L"Oak")));
        auto line = std::make_shared<RLBOMLineItem>(roughRow);
        // With the 80 % yield, 800 in2 of parts means 1000 in2 of stock, so 20 % waste. The 120
        // shows up in the perimeter column.
        line->AddUsage(1, 800, 120);
        std::dynamic_pointer_cast<NamedRoughLumberBOM>(rough)->AddLineItems({line});
    }

    // Copies of a layout of one 24 x 48 panel on the 48 x 96 sheet; a hand-edited layout has no cuts.
    std::shared_ptr<IdenticalDiagramStack> Layout(int copies, bool handEdited)
    {
        auto geometries = std::make_shared<Diagram::Geometries>();
        (*geometries)[Diagram::StdLayout] = DrawParts({{&panel, 0, 0, 48, 24}});
        // The four numbers are two pairs of cut count and cut length: 1 cut of 10 in counted with
        // padding, 2 cuts of 11 in without. Three copies therefore report 3 cuts and 30 in, or 6
        // cuts and 33 in.
        Diagram::GeoStatsMap stats{{Diagram::StdLayout, handEdited ? GeometryBasedStats::Absent()
                                                                   : GeometryBasedStats(1, 10, 2, 11)}};
        return MakeStack(std::make_shared<Diagram>(StockSpec(birch, sheet, false), geometries, stats),
                         copies);
    }

    // Adds one thickness of Birch to the bill. A second call finds the same Birch entry again, so
    // its results gather under one material. The stock sheet is the same in each call and only the
    // target's thickness differs, which is enough to give the report separate groups.
    void AddResults(double thickness, const std::vector<std::shared_ptr<IdenticalDiagramStack>>& stacks)
    {
        auto entry = std::dynamic_pointer_cast<IOptimizedMaterialBOM>(
            bom.GetSheetGoodsBOM()->FindOrAddLineItem(birch));
        auto target = std::make_shared<OptimizationTarget>(
            std::make_shared<ThicknessBasedOptTarget>(birch, CDimension::FromInches(thickness)), registry);
        target->AddPart(&panel);
        // The stacks go to the row, which books their quantities, and again to the results, which
        // tie them to the target. Both have to list the same stacks.
        auto row = entry->CreateLineItem(sheet);
        for (const auto& stack : stacks)
            row->AddStack(stack);
        entry->AddResults(
            std::make_shared<OptimizationResults>(target, stacks, OptimizationResults::LineItems{row}));
    }
};
}

// Two copies of the layout: parts 2304 in2 (16 ft2) of 9216 in2 of stock, 288 in of perimeter,
// 192 in of lineal stock, 4 cuts of 22 in without padding. Oak: 800 in2 of parts, 1000 gross.
TEST(StatsReport, DetailedReportListsEveryMaterialThicknessAndStockSize)
{
    Project p;
    p.AddResults(0.75, {p.Layout(2, false)});
    const auto report = StatsReportBuilder::BuildMaterialsDetails(p.bom);
    // Values in column order after the label: waste, part area, cut count, cut length, perimeter
    // and lineal stock. Rough lumber is not laid out, so its cut and lineal columns are N/A. Birch
    // wastes 1 - 2304 / 9216 = 75 %.
    const std::vector<CString> oak = {
        CString(L"20.0%"), FormatAreaText(800), NA, NA, FormatLengthText(120), NA};
    const std::vector<CString> birch = {CString(L"75.0%"),    FormatAreaText(2304),  CString(L"4"),
                                        FormatLengthText(22), FormatLengthText(288), FormatLengthText(192)};
    auto with = [](const CString& label, const std::vector<CString>& values) {
        std::vector<CString> cells{label};
        cells.insert(cells.end(), values.begin(), values.end());
        return cells;
    };
    // 3104 of 10216 square inches are parts.
    const std::vector<CString> project = {FormatPercent((1 - 3104.0 / 10216.0) * 100, 1),
                                          FormatAreaText(3104),
                                          CString(L"4"),
                                          FormatLengthText(22),
                                          FormatLengthText(408),
                                          FormatLengthText(192)};
    // Each kind has a shaded heading, a bold material name, its size rows, a total with a rule
    // from column 1, and a blank row. Each material has a single size here, so the total repeats
    // the values of the line above it.
    ExpectRows(*report, {
                            {First(T(101), 7), 0, 0},
                            {First(CString(L"Oak"), 7), 1, 0, 1},
                            {with(p.roughRow->GetNominalSizeNameWithActual(), oak), 1, 1, 2},
                            {with(T(70), oak), 1, 1, 2, 1},
                            {Empty(7)},
                            {First(T(67), 7), 0, 0},
                            {First(CString(L"Birch"), 7), 1, 0, 1},
                            {with(p.sheet->GetDescription(), birch), 1, 1, 2},
                            {with(T(70), birch), 1, 1, 2, 1},
                            {Empty(7)},
                            {with(T(71), project), 0, 0},
                        });
    EXPECT_EQ(FormatAreaText(2304), CString(L"16.00 ft2"));
}

TEST(StatsReport, SummaryShowsOneLinePerKindAndTheProjectTotal)
{
    Project p;
    p.AddResults(0.75, {p.Layout(2, false)});
    const auto report = StatsReportBuilder::BuildMaterialsSummary(p.bom);
    // Two kinds, a blank row and the project total; material names and sizes do not appear.
    ASSERT_EQ(report->Rows.size(), 4u);
    EXPECT_EQ(report->Rows[0].Cells[0], T(101));
    EXPECT_EQ(report->Rows[0].Cells[3], NA);
    EXPECT_EQ(report->Rows[1].Cells[0], T(67));
    EXPECT_EQ(report->Rows[1].Cells[1], CString(L"75.0%"));
    EXPECT_EQ(report->Rows[1].NoShading, 1);
    EXPECT_EQ(report->Rows[2].Cells, Empty(7));
    EXPECT_EQ(report->Rows[3].Cells[0], T(71));
    EXPECT_EQ(report->Rows[3].NoBold, 0);
    const auto meta = StatsReportBuilder::MakeSummaryMeta();
    EXPECT_EQ(meta->ColumnCount, 7);
    // Header texts and alignments both need one entry per column, seven of each.
    EXPECT_EQ(meta->HeaderTextIds, (std::vector<int32_t>{83, 69, 80, 85, 86, 87, 191}));
    EXPECT_EQ(meta->ColumnAlignments, (std::vector<int16_t>{33, 34, 34, 34, 34, 34, 34}));
    EXPECT_EQ(meta->Title, T(84));
}

// A hand-edited layout has no cut values: its line and every total over it show "*", and the
// footnote says why. The padding preference picks the other pair of cut values and nothing else.
TEST(StatsReport, HandEditedLayoutsAndCountPadding)
{
    Project p;
    p.AddResults(0.75, {p.Layout(1, true)});
    p.AddResults(0.5, {p.Layout(3, false)});
    auto report = StatsReportBuilder::BuildMaterialsDetails(p.bom);
    // Rows 0 to 4 are Oak's group and its blank, 5 and 6 the sheet heading and Birch. Each
    // thickness then takes a size row and a total, 7 and 8 for 0.5 and 9 and 10 for 0.75. After a
    // blank come the project total, two more blanks and the footnote.
    ASSERT_EQ(report->Rows.size(), 16u);
    // Thinner first: the targets' own order.
    EXPECT_EQ(report->Rows[7].Cells[3], CString(L"6"));
    EXPECT_EQ(report->Rows[7].Cells[4], FormatLengthText(33));
    EXPECT_EQ(report->Rows[9].Cells[3], Star);
    EXPECT_EQ(report->Rows[9].Cells[4], Star);
    EXPECT_EQ(report->Rows[10].Cells[3], Star) << "the thickness total";
    EXPECT_EQ(report->Rows[12].Cells[3], Star) << "the project total";
    // Only the cut columns are lost to the star. Areas still include the hand-edited copy: 1 + 3
    // sheets with 1152 in2 of parts each, plus Oak's 800.
    EXPECT_EQ(report->Rows[12].Cells[2], FormatAreaText(800 + 4 * 1152));
    EXPECT_EQ(report->Rows[13].Cells, Empty(7));
    EXPECT_EQ(report->Rows[14].Cells, Empty(7));
    EXPECT_EQ(report->Rows[15].Cells, First(T(274), 7));

    // Copied before the preference changes, because the report is then replaced. Putting the two
    // old cut cells back into the new row lets one comparison cover all the other columns.
    const auto before = report->Rows[7].Cells;
    p.prefs.Set(PrefId::ReportsCountPadding, 1);
    report = StatsReportBuilder::BuildMaterialsDetails(p.bom);
    auto after = report->Rows[7].Cells;
    EXPECT_EQ(after[3], CString(L"3"));
    EXPECT_EQ(after[4], FormatLengthText(30));
    after[3] = before[3];
    after[4] = before[4];
    EXPECT_EQ(after, before) << "no other column changes";

    p.prefs.Set(PrefId::ReportsAreaUnits, AreaSquareMeters);
    // A square metre is about 1550 square inches, so this is 2.5 of them.
    EXPECT_EQ(FormatAreaText(1550 * 2.5), CString(L"2.50 m2"));
}

TEST(StatsReport, BillsWithoutRowsAddNothing)
{
    Project p;
    // The fixture always bills Oak, so that has to go before the BOM is empty. With no kind left,
    // even the project total is omitted.
    p.bom.GetRoughLumberBOM()->Clear();
    EXPECT_TRUE(StatsReportBuilder::BuildMaterialsDetails(p.bom)->Rows.empty());
    EXPECT_TRUE(StatsReportBuilder::BuildMaterialsSummary(p.bom)->Rows.empty());
    // An entry with results but no rows: not even its name.
    auto entry = std::dynamic_pointer_cast<IOptimizedMaterialBOM>(
        p.bom.GetSheetGoodsBOM()->FindOrAddLineItem(p.birch));
    auto target = std::make_shared<OptimizationTarget>(
        std::make_shared<ThicknessBasedOptTarget>(p.birch, CDimension::FromInches(0.75)), p.registry);
    target->AddPart(&p.panel);
    // The stack is present but the list of line items is empty. The report works from the line
    // items, so the stack alone produces nothing.
    entry->AddResults(std::make_shared<OptimizationResults>(
        target, OptimizationResults::Stacks{p.Layout(1, false)}, OptimizationResults::LineItems{}));
    EXPECT_TRUE(StatsReportBuilder::BuildMaterialsDetails(p.bom)->Rows.empty());
}

TEST(StatsReport, PartsReportCountsEachKindThatHasCopies)
{
    ScopedPrefs prefs;
    prefs.Set(PrefId::ReportsAreaUnits, AreaSquareFeet);
    prefs.Set(PrefId::ReportsLinealUnits, LengthInches);
    CMilledPart sheetPart = MakePart(1, 12, 24, 3);
    CMilledPart roughPart = MakePart(2, 2, 36, 2);
    // The part's own material decides its kind. The rough group comes first in the report although
    // this part is passed second.
    roughPart.SetOwnMaterial(TestRoughLumber());
    CMilledPart none = MakePart(3, 10, 10, 0);
    const auto report = StatsReportBuilder::BuildPartsReport({&sheetPart, &roughPart, &none});
    ASSERT_EQ(report->Rows.size(), 4u);
    const auto sheets = sheetPart.GetStatistics();
    // Figures are multiplied by the copies. Two parts of 2 x 36 give 2 x 72 = 144 in2 and 2 x 76 =
    // 152 in; three of 12 x 24 give 864 in2 and 216 in.
    EXPECT_EQ(report->Rows[0].Cells, (std::vector<CString>{T(101), CString(L"2"), CString(L"2"),
                                                           FormatAreaText(144), FormatLengthText(152)}));
    EXPECT_EQ(report->Rows[1].Cells, (std::vector<CString>{T(67), CString(L"3"), CString(L"3"),
                                                           FormatAreaText(864), FormatLengthText(216)}));
    EXPECT_DOUBLE_EQ(sheets.totalArea, 864);
    EXPECT_EQ(report->Rows[2].Cells, Empty(5));
    EXPECT_EQ(report->Rows[3].Cells, (std::vector<CString>{T(71), CString(L"5"), CString(L"5"),
                                                           FormatAreaText(1008), FormatLengthText(368)}));
    EXPECT_EQ(report->Rows[3].NoShading, 0);
    // A part with 0 copies adds no kind, and with no kind there is no total row either.
    EXPECT_TRUE(StatsReportBuilder::BuildPartsReport({&none})->Rows.empty());
    EXPECT_EQ(StatsReportBuilder::MakePartsMeta()->ColumnCount, 5);
}
