// The Reports window on the kitchen: the statistics reports as the model builds them, the banding
// tree and both banding reports with the lengths worked out by hand, the pending flags of a hidden
// window, a cancelled build, the filter and copying.
#include "tests/bom_window/KitchenFixture.h"

#include "bom_window/BandingPartDetailsGridMgr.h"
#include "bom_window/BandingReportsMgr.h"
#include "bom_window/BandingRequirementsGridMgr.h"
#include "bom_window/ReportsViewMgr.h"
#include "bom_window/RptsGridsMgr.h"
#include "bom_window/SummaryGridMgr.h"
#include "commands/UpdateHint.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/BandingInfo.h"
#include "materials/IBandingMaterial.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CTreeCtrl.h"
#include "reports/BOM.h"
#include "reports/ReportsData.h"
#include "reports/SimpleReportDTO.h"
#include "reports/StatsReportBuilder.h"

#include <algorithm>
#include <functional>

namespace
{
// Drives a Reports window over the kitchen project and compares the text in its grids with reports
// built from the same model and with figures worked out by hand. MakeWindow leaves the window
// hidden; a test then shows it, picks a page and reads a grid through Shown, which puts the
// headings in row 0 and the data after them. Expected lays out a built report in that same shape.
// Layouts run through the fixture's Runner, so masks tells which builds were asked for and cancel
// makes them fail. Order matters: a hidden window only collects updates until Show.
TextRows Shown(CUGRowMode& grid)
{
    TextRows rows;
    for (long row = -1; row < grid.GetNumberRows(); ++row)
    {
        std::vector<CString> line;
        for (int column = 0; column < grid.GetNumberCols(); ++column)
            line.push_back(grid.QuickGetText(column, row));
        rows.push_back(std::move(line));
    }
    return rows;
}

// Starts at row 1 to leave out the headings. The column must exist in every row, as the index is
// not checked.
std::vector<CString> Column(const TextRows& rows, int column)
{
    std::vector<CString> cells;
    for (size_t row = 1; row < rows.size(); ++row)
        cells.push_back(rows[row][static_cast<size_t>(column)]);
    return cells;
}

// The report's rows as the grid must show them: the label indented four blanks a step.
TextRows Expected(const SimpleReportMetaDTO& meta, const SimpleReportDTO& report)
{
    // Begins with one empty row for the headings, to match the row -1 that Shown reads first.
    TextRows rows{{}};
    for (int id : meta.HeaderTextIds)
        rows[0].push_back(GetResourceHeaderText(id));
    for (const SimpleReportRow& line : report.Rows)
    {
        std::vector<CString> cells(line.Cells);
        // Shown reads a text for every column, so a report row with fewer cells than headings is
        // filled up with empty strings. This also makes sure there is a first cell to indent
        // below.
        cells.resize(meta.HeaderTextIds.size());
        CString blanks;
        for (int i = 0; i < line.Indent * SummaryGridMgr::IndentBlanks; ++i)
            blanks += L' ';
        cells[0] = blanks + cells[0];
        rows.push_back(cells);
    }
    return rows;
}

// Used for hidden and shown windows alike: a hidden one keeps this flag as pending, a shown one
// builds at once.
const UpdateHint FullHint(static_cast<uint32_t>(HintFlags::FullRefresh), 0, 0, 0);

class ReportsWindowTest : public KitchenTest
{
protected:
    // Creates the window without showing it, so each test decides whether updates come before or
    // after Show.
    std::unique_ptr<ReportsViewMgr> MakeWindow()
    {
        auto window = std::make_unique<ReportsViewMgr>(&viewMgr, doc.get(), Runner());
        window->Create(parent.get(), viewMgr.rect);
        return window;
    }
    // Read from the material, so the expected lengths follow whatever overhang the default
    // database gives it.
    CDimension Overhang() { return banding->GetBandingInfo().GetOverhang(); }
};
} // namespace

// With no update sent, Show finds nothing pending and asks for no layouts. The grid still takes
// its columns from the report selected at the start.
TEST_F(ReportsWindowTest, BeforeAnyUpdateTheMaterialsSummaryShowsItsHeadingsAlone)
{
    auto window = MakeWindow();
    window->Show(SW_SHOW);
    EXPECT_FALSE(window->IsBandingTab());
    EXPECT_EQ(window->GetList()->GetCurSel(), RptsGridsMgr::MaterialsSummary);
    EXPECT_EQ(window->GetList()->GetCount(), 3);
    const auto meta = StatsReportBuilder::MakeSummaryMeta();
    EXPECT_EQ(window->GetTopCaption(), meta->Title);
    EXPECT_EQ(window->GetStatsGrid()->GetNumberRows(), 0);
    EXPECT_EQ(window->GetStatsGrid()->GetNumberCols(), static_cast<int>(meta->HeaderTextIds.size()));
    // The second pane belongs to the Banding page; the statistics need one grid only.
    EXPECT_FALSE(window->IsBottomPaneShown());
    EXPECT_TRUE(masks.empty());
}

TEST_F(ReportsWindowTest, TheStatisticsReportsShowTheRowsTheModelBuilds)
{
    auto window = MakeWindow();
    window->OnDocumentUpdate(FullHint, false);
    EXPECT_TRUE(masks.empty()) << "hidden: nothing is built";
    EXPECT_EQ(window->GetPendingFlags(), HintFlags::FullRefresh);
    window->Show(SW_SHOW);
    // Showing the window serves the collected refresh with a single run. The mask -1 has every bit
    // set, and the flags are cleared afterwards.
    EXPECT_EQ(masks, std::vector<int>{-1});
    EXPECT_EQ(window->GetPendingFlags(), 0u);

    BOM& bom = *Manager().GetBOM();
    struct Case
    {
        int report;
        std::shared_ptr<SimpleReportMetaDTO> meta;
        // A function and not a finished report, so that each report is built when its case comes
        // up, after the run above.
        std::function<std::shared_ptr<SimpleReportDTO>()> build;
    };
    const Case cases[] = {
        {RptsGridsMgr::MaterialsSummary, StatsReportBuilder::MakeSummaryMeta(),
         [&] { return StatsReportBuilder::BuildMaterialsSummary(bom); }},
        {RptsGridsMgr::MaterialsDetails, StatsReportBuilder::MakeDetailedMeta(),
         [&] { return StatsReportBuilder::BuildMaterialsDetails(bom); }},
        {RptsGridsMgr::PartsSummary, StatsReportBuilder::MakePartsMeta(),
         [&] { return StatsReportBuilder::BuildPartsReport(doc->GetMilledParts().GetParts()); }},
    };
    for (const Case& c : cases)
    {
        // The handler is called by hand after the selection is set, in place of the notice a click
        // would bring.
        window->GetList()->SetCurSel(c.report);
        window->OnStatsSelectionChanged();
        const auto report = c.build();
        // Without this check an empty report would match an empty grid and prove nothing.
        ASSERT_FALSE(report->Rows.empty()) << c.report;
        EXPECT_EQ(Shown(*window->GetStatsGrid()), Expected(*c.meta, *report)) << c.report;
        EXPECT_EQ(window->GetTopCaption(), c.meta->Title) << c.report;
    }
    // The loop ends on the parts report, so the first one is chosen again for the picture.
    window->GetList()->SetCurSel(RptsGridsMgr::MaterialsSummary);
    window->OnStatsSelectionChanged();
    SavePicture(window->GetWindow(), "reports_materials_summary.png");
}

TEST_F(ReportsWindowTest, TheBandingPageListsTheKitchensPiecesAsWorkedOutByHand)
{
    // Set before the window exists, so that its grids are first filled with this sizing in force.
    prefs->integers[PrefId::GridFitMode] = ColumnSizing::FitContents;
    auto window = MakeWindow();
    window->Show(SW_SHOW);
    // No document update is sent in this test: choosing the page is enough to fill the tree and
    // both grids.
    window->SelectPage(ReportsViewMgr::BandingPage);
    EXPECT_TRUE(window->IsBottomPaneShown());
    EXPECT_EQ(window->GetTopCaption(), GetResourceText(5217));
    EXPECT_EQ(window->GetBottomCaption(), GetResourceText(16));
    CTreeCtrl& tree = *window->GetTree();
    // The root stands for all banding and is selected at first; the kitchen's one banding material
    // is its child.
    HTREEITEM root = tree.GetRootItem();
    EXPECT_EQ(tree.GetItemText(root), GetResourceText(5218));
    ASSERT_NE(tree.GetChildItem(root), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(root)), banding->GetName());
    EXPECT_EQ(tree.GetSelectedItem(), root);

    // By hand: 4 base sides of 34.5, 4 shelves of 33, 4 wall sides and 8 door edges of 30, 8 door
    // edges of 17.5, each piece with the overhang at both ends; longest first.
    const TextRows requirements = Shown(*window->GetBandingRequirementsGrid());
    // The heading and one row for each distinct length, since equal lengths of one material are
    // counted together.
    ASSERT_EQ(requirements.size(), 5u);
    std::vector<CString> lengths;
    std::vector<CString> withOverhang;
    for (double inches : {34.5, 33.0, 30.0, 17.5})
    {
        // The grid holds text, so the lengths are compared as CDimension writes them and not as
        // numbers.
        lengths.push_back(CDimension::FromInches(inches).Format());
        CDimension full = CDimension::FromInches(inches);
        full += Overhang().MultiplyBy(2);
        withOverhang.push_back(full.Format());
    }
    EXPECT_EQ(Column(requirements, 7), lengths);
    EXPECT_EQ(Column(requirements, 8), withOverhang);
    // In the order of the lengths: 4 base sides, 4 shelves, 4 wall sides plus 4 doors with 2 long
    // edges each make 12, and 4 doors with 2 short edges each make 8.
    EXPECT_EQ(Column(requirements, 1), (std::vector<CString>{L"4", L"4", L"12", L"8"}));
    EXPECT_EQ(Column(requirements, 2), std::vector<CString>(4, banding->GetName()));
    // Against the model's own report data, entry by entry.
    std::vector<CString> items;
    for (const auto& requirement : Manager().GetReportsData()->GetBandingRequirements())
    {
        CString item;
        item.Format(L"B%d", requirement.ItemNumber);
        items.push_back(item);
    }
    // The grid is ordered by length and the model's list need not be, so both are sorted as text
    // first. That B10 then comes before B2 does no harm, as it happens on both sides.
    std::vector<CString> shownItems = Column(requirements, 0);
    std::sort(shownItems.begin(), shownItems.end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(shownItems, items);

    // The recap: one row per banded part, by part number, with its edges.
    const TextRows recap = Shown(*window->GetBandingPartDetailsGrid());
    ASSERT_EQ(recap.size(), Manager().GetReportsData()->GetPartBandingUses().size() + 1);
    // Four of the nine milled parts are banded: base sides, wall sides, wall shelves and doors.
    // The heading makes five.
    ASSERT_EQ(recap.size(), 5u);
    EXPECT_EQ(recap[0][10], GetResourceText(28) + L" Items");
    EXPECT_EQ(Column(recap, 8), (std::vector<CString>{L"F", L"F", L"F", L"FBLR"}));
    // These are copies of the part and not edges: the doors show 4, though they have 16 banded
    // edges between them.
    EXPECT_EQ(Column(recap, 6), (std::vector<CString>{L"4", L"4", L"4", L"4"}));
    // The doors' pieces fall under two items, the base sides' under one.
    EXPECT_EQ(recap[4][10].Find(L", ") != -1, true);
    EXPECT_EQ(recap[1][10].Find(L", "), -1);
    SavePicture(window->GetWindow(), "reports_banding.png");
}

TEST_F(ReportsWindowTest, TheTreeFiltersBothGridsAndARememberedMaterialIsChosenAgain)
{
    auto window = MakeWindow();
    window->Show(SW_SHOW);
    window->SelectPage(ReportsViewMgr::BandingPage);
    CTreeCtrl& tree = *window->GetTree();
    tree.SelectItem(tree.GetChildItem(tree.GetRootItem()));
    // The handler turns the selected tree item into the filter, here the material's name.
    window->OnBandingSelectionChanged();
    EXPECT_EQ(window->GetBanding()->GetFilter(), banding->GetName());
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 4);

    // Back on the page after a change, the material is chosen again.
    window->SelectPage(ReportsViewMgr::StatisticsPage);
    window->SelectPage(ReportsViewMgr::BandingPage);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), banding->GetName());
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 4);

    // A filter no banding bears leaves both grids with their headings alone.
    window->GetBanding()->GetPartDetails().Fill(L"No such banding");
    window->GetBanding()->GetRequirements().Fill(L"No such banding");
    EXPECT_EQ(window->GetBandingPartDetailsGrid()->GetNumberRows(), 0);
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 0);
    // The row count leaves out the headings, so they are looked up separately at row -1.
    EXPECT_FALSE(window->GetBandingRequirementsGrid()->QuickGetText(0, -1).IsEmpty());

    // The roll filter: the kitchen's banding is of one kind, so one of the two filters hides it.
    const bool roll = banding->GetBandingInfo().IsRollStock();
    // Filter 1 lets roll stock through and 2 the rest, so a roll material is hidden by 2 and any
    // other by 1. The value is written straight into the preferences, and it takes the Rebuild to
    // apply it.
    prefs->integers[PrefId::BandingRollFilter] = roll ? 2 : 1;
    window->GetBanding()->Rebuild();
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), GetResourceText(roll ? 139 : 153));
    EXPECT_EQ(tree.GetChildItem(tree.GetRootItem()), nullptr);
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 0);
    prefs->integers[PrefId::BandingRollFilter] = roll ? 1 : 2;
    window->GetBanding()->Rebuild();
    // The rows must come back after having been filtered out, with no new document update.
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 4);
}

TEST_F(ReportsWindowTest, AHeadingClickReplacesTheDefaultSortAcrossRefills)
{
    auto window = MakeWindow();
    window->Show(SW_SHOW);
    window->SelectPage(ReportsViewMgr::BandingPage);
    CUGRowMode& grid = *window->GetBandingRequirementsGrid();
    // The user sorts by quantity ascending (a heading click).
    grid.SortByColumn(1, true);
    // The default order by length gives 4, 4, 12, 8, so 8 before 12 shows that the click took
    // hold. It also shows a sort by number, as text would put 12 before 4.
    EXPECT_EQ(Column(Shown(grid), 1), (std::vector<CString>{L"4", L"4", L"8", L"12"}));
    window->GetBanding()->GetRequirements().Refill();
    EXPECT_EQ(Column(Shown(grid), 1), (std::vector<CString>{L"4", L"4", L"8", L"12"}));
    // Refilled a second time because a sort that was remembered for one refill only would pass the
    // check above and be lost here.
    window->GetBanding()->GetRequirements().Refill();
    EXPECT_EQ(Column(Shown(grid), 1), (std::vector<CString>{L"4", L"4", L"8", L"12"}));
}

TEST_F(ReportsWindowTest, AHiddenWindowCollectsUpdatesAndACancelledBuildLeavesHeadings)
{
    auto window = MakeWindow();
    cancel = true;
    window->Show(SW_SHOW);
    // The window is already shown, so this update asks for a build at once. The runner records the
    // mask before it refuses, which is why masks has an entry although nothing was built.
    window->OnDocumentUpdate(FullHint, true);
    EXPECT_EQ(masks, std::vector<int>{-1});
    EXPECT_EQ(window->GetStatsGrid()->GetNumberRows(), 0);
    EXPECT_TRUE(window->IsNoticeShown());

    cancel = false;
    window->Show(SW_HIDE);
    // Emptied so that the checks below see only what is asked for from here on.
    masks.clear();
    window->OnDocumentUpdate(UpdateHint(static_cast<uint32_t>(HintFlags::MilledParts), 0, 0, 0), true);
    window->RefreshCurrent(false);
    EXPECT_TRUE(masks.empty());
    // The flag of the update and the one left by RefreshCurrent are combined, so neither request
    // replaces the other.
    EXPECT_EQ(window->GetPendingFlags(), HintFlags::MilledParts | ReportsViewMgr::StatisticsPending);
    window->Show(SW_SHOW);
    // One run serves both pending requests. It succeeds this time, so rows appear and the notice
    // goes.
    EXPECT_EQ(masks, std::vector<int>{-1});
    EXPECT_GT(window->GetStatsGrid()->GetNumberRows(), 0);
    EXPECT_FALSE(window->IsNoticeShown());
}

TEST_F(ReportsWindowTest, CopyingTheBandingPageGivesBothReportsWithTitles)
{
    auto window = MakeWindow();
    window->Show(SW_SHOW);
    window->SelectPage(ReportsViewMgr::BandingPage);
    TextRows rows;
    window->GetBanding()->CopyBoth(rows);
    // A title, the heading and four rows of the recap, a blank line, then a title, heading and
    // four rows of the requirements: 13 in all. That puts the blank line at index 6 and the second
    // title at 7.
    ASSERT_EQ(rows.size(), 1u + 5u + 1u + 1u + 5u);
    EXPECT_EQ(rows[0], std::vector<CString>{GetResourceText(4735)});
    EXPECT_EQ(rows[6], std::vector<CString>{CString()});
    EXPECT_EQ(rows[7], std::vector<CString>{GetResourceText(31)});
    PrintSections sections;
    window->AddRequirementsPrintSection(sections);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0][0], std::vector<CString>{GetResourceText(31)});
    // The title, the heading and the four requirement rows.
    EXPECT_EQ(sections[0].size(), 6u);
}

TEST_F(ReportsWindowTest, HidingTheComponentColumnMovesTheOthersLeft)
{
    auto window = MakeWindow();
    window->Show(SW_SHOW);
    window->SelectPage(ReportsViewMgr::BandingPage);
    CUGRowMode& grid = *window->GetBandingPartDetailsGrid();
    // Read before the column is hidden, as the expected rows are made from these.
    const TextRows before = Shown(grid);
    window->ShowComponentColumn(false);
    const TextRows after = Shown(grid);
    ASSERT_EQ(after[0].size(), 10u);
    EXPECT_EQ(after[0][1], GetResourceText(4191));
    for (size_t row = 0; row < after.size(); ++row)
    {
        std::vector<CString> expected(before[row]);
        // Taking one cell out of each earlier row, the heading included, checks that the row order
        // and all other texts stay as they were.
        expected.erase(expected.begin() + BandingPartDetailsGridMgr::ComponentColumn);
        EXPECT_EQ(after[row], expected) << row;
    }
}

// The component column chosen while the Statistics page shows is the one the Banding page shows
// when it comes up.
TEST_F(ReportsWindowTest, TheComponentColumnChosenOnTheStatisticsPageIsTheBandingPagesNextTime)
{
    auto window = MakeWindow();
    window->Show(SW_SHOW);
    for (const bool shown : {false, true})
    {
        window->SelectPage(ReportsViewMgr::StatisticsPage);
        // The Banding page is not on view at this moment, so the choice has to be kept until
        // SelectPage brings it up.
        window->ShowComponentColumn(shown);
        window->SelectPage(ReportsViewMgr::BandingPage);
        const TextRows rows = Shown(*window->GetBandingPartDetailsGrid());
        ASSERT_FALSE(rows.empty()) << shown;
        EXPECT_EQ(rows[0].size(), shown ? 11u : 10u) << shown;
        // Column 1 holds the component heading when it is shown; when it is hidden, the next
        // heading moves into its place.
        EXPECT_EQ(rows[0][1], GetResourceText(shown ? 4182 : 4191)) << shown;
    }
}

TEST_F(ReportsWindowTest, NewAndOpenShowTheBandingOfTheProjectNowOpen)
{
    // Saved first because ClearProject empties the document, and the file is what brings the
    // kitchen back below.
    ASSERT_TRUE(doc->Save(folder.File("kitchen.pkd")));
    const UpdateHint opened(static_cast<uint32_t>(CPKRDoc::OpenedHint), 0, 0, 0);
    doc->ClearProject();
    // Made on the empty project, so that any banding seen later must come from the file opened
    // afterwards.
    auto window = MakeWindow();
    window->Show(SW_SHOW);
    window->SelectPage(ReportsViewMgr::BandingPage);
    CTreeCtrl& tree = *window->GetTree();
    EXPECT_EQ(tree.GetChildItem(tree.GetRootItem()), nullptr);

    ASSERT_FALSE(doc->Open(folder.File("kitchen.pkd")).failed);
    // Opening the file through the document is followed by this hint by hand; the window answers
    // it by filling the tree and both grids anew.
    window->OnDocumentUpdate(opened, true);
    ASSERT_NE(tree.GetChildItem(tree.GetRootItem()), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(tree.GetRootItem())), banding->GetName());
    EXPECT_EQ(Shown(*window->GetBandingRequirementsGrid()).size(), 5u);
    EXPECT_EQ(Shown(*window->GetBandingPartDetailsGrid()).size(), 5u);

    doc->ClearProject();
    // The same hint serves for a new project, and the old material must leave the tree as well as
    // the grids.
    window->OnDocumentUpdate(opened, true);
    EXPECT_EQ(tree.GetChildItem(tree.GetRootItem()), nullptr);
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 0);
    EXPECT_EQ(window->GetBandingPartDetailsGrid()->GetNumberRows(), 0);
}

TEST_F(ReportsWindowTest, ALockedProjectShowsTheReportsOfItsStoredBills)
{
    {
        // The layouts are run before the lock, so that there are bills to store with the project.
        HeadlessProgress progress;
        ASSERT_TRUE(OptimizeTargets(*doc, -1, progress));
    }
    ASSERT_TRUE(doc->Lock());
    // Taken from the project as locked, to be compared later with what the window shows for the
    // reopened file.
    const auto stored = StatsReportBuilder::BuildMaterialsSummary(*Manager().GetBOM());
    ASSERT_FALSE(stored->Rows.empty());
    ASSERT_TRUE(doc->Save(folder.File("locked.pkd")));

    // Declared before the panel, so that the panel, which points to this document, is destroyed
    // first.
    CPKRDoc reopened(OptimizationManagerServices());
    ASSERT_FALSE(reopened.Open(folder.File("locked.pkd")).failed);
    ASSERT_TRUE(reopened.IsLocked());
    viewMgr.doc = &reopened;
    // The maker the program registers: no window document here, and a locked project needs no run.
    auto panel = MakeReportsPanel(&viewMgr, &reopened);
    panel->Create(parent.get(), viewMgr.rect);
    panel->OnDocumentUpdate(FullHint, false);
    panel->Show(SW_SHOW);
    // The cast is not checked: it relies on MakeReportsPanel returning a ReportsViewMgr.
    auto& window = static_cast<ReportsViewMgr&>(*panel);
    EXPECT_FALSE(window.IsNoticeShown());
    EXPECT_EQ(Shown(*window.GetStatsGrid()), Expected(*StatsReportBuilder::MakeSummaryMeta(), *stored));

    window.SelectPage(ReportsViewMgr::BandingPage);
    CTreeCtrl& tree = *window.GetTree();
    ASSERT_NE(tree.GetChildItem(tree.GetRootItem()), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(tree.GetRootItem())), banding->GetName());
    // The same four lengths as in the unlocked kitchen, now from the project read back from its
    // file.
    EXPECT_EQ(window.GetBandingRequirementsGrid()->GetNumberRows(), 4);
}
