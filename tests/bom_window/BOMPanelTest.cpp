// The B.O.M. tab on the kitchen: every cell of every sub-tab against the bills the model holds
// and the figures worked out by hand, the layouts each sub-tab asks for, a cancelled run, a
// locked project, copying, sorting and the column order.
#include "tests/bom_window/KitchenFixture.h"
#include "tests/bom_window/ShownGridText.h"

#include "bom_window/BOMPanel.h"
#include "bom_window/BOMViewMgr.h"
#include "bom_window/DimLumberBOMGridMgr.h"
#include "bom_window/NonMilledBOMGridMgr.h"
#include "bom_window/QuickGridMgr.h"
#include "bom_window/SheetGoodBOMGridMgr.h"
#include "commands/UpdateHint.h"
#include "foundation/NumberFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/BandingInfo.h"
#include "materials/BandingStockData.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/ISGSC.h"
#include "materials/NMCategory.h"
#include "materials/SimpleBanding.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/CClipboard.h"
#include "project/CMilledPart.h"
#include "project/CPartID.h"
#include "reports/BOM.h"
#include "reports/BOMLineItemBase.h"
#include "reports/BandingBOM.h"
#include "reports/BandingBOMLineItem.h"
#include "reports/CostPriceDTO.h"
#include "reports/DLBOMLineItem.h"
#include "reports/IOptimizedMaterialBOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/SGBOMLineItem.h"
#include "reports/StockBOMs.h"

#include <tuple>

namespace
{
// Goes through CMoney's own formatting, so expected cells carry the same currency text as the
// model's amounts and can be compared as whole strings.
CString Money(double amount)
{
    return CMoney(amount).FormatText();
}

// UTF-8 form of a CString for the messages streamed after a failed expectation; the comparisons
// themselves stay on CString.
std::string Text(const CString& text)
{
    return ToUtf8(text);
}

// Adds a panel maker and short ways to the model's bills to the kitchen fixture. The tests steer
// layout runs through the fixture's cancel flag and read the runs that were asked for from masks.
class BOMPanelTest : public KitchenTest
{
protected:
    // The panel comes back created but not shown, because showing it already asks for layouts. A
    // test that needs cancel or a preference set beforehand can do so before it calls Show.
    std::unique_ptr<BOMPanel> MakePanel()
    {
        auto panel = std::make_unique<BOMPanel>(&viewMgr, doc.get(), Runner());
        panel->Create(parent.get(), viewMgr.rect);
        return panel;
    }
    BOM& Bills() { return *Manager().GetBOM(); }
    // Kept apart from the hand total: banding cost depends on the overhang and on the database's
    // price, so KitchenCostWithoutBanding leaves it out and the tests add it where a full total is
    // needed.
    CMoney BandingCost() { return Bills().GetBandingBOM()->GetCostPriceDTO()->Cost; }
};
} // namespace

TEST_F(BOMPanelTest, TheCostSummaryShowsTheKitchenAsWorkedOutByHand)
{
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    ASSERT_EQ(panel->GetSubTab(), BOMViewMgr::CostSummary);
    const double bandingCost = BandingCost().GetAmount();
    EXPECT_GT(bandingCost, 0.0);
    // Nine rows: the heading, six cost lines, a blank spacer and the total. Other tests rely on
    // these positions, with labor at index 6, the spacer at 7 and the total at 8.
    const TextRows expected = {
        {GetResourceText(4162), GetResourceText(4159)},
        {GetResourceText(4165), Money(0)},
        {GetResourceText(4160), Money(26.00)},
        {GetResourceText(4166), Money(3 * 84.00 + 38.00)},
        {GetResourceText(11), BandingCost().FormatText()},
        {GetResourceText(4163), Money(8 * 3.75 + 4 * 14.50)},
        {L"Labor Costs (" + FormatNumber(6.0, 1, true) + L" hours)", Money(6 * 45.00)},
        {CString(), CString()},
        {GetResourceText(4164), Money(KitchenCostWithoutBanding + bandingCost)},
    };
    EXPECT_EQ(Shown(*panel->GetViewMgr()->GetGrid(BOMViewMgr::CostSummary)), expected);
    // Ties the fixture's constant to the lines above: 26.00 for lumber, 290.00 for sheets, 88.00
    // for hinges and slides and 270.00 for labor make 674.00.
    EXPECT_NEAR(KitchenCostWithoutBanding, 674.00, 0.001);
    // The model's own total is the one the customer reads.
    EXPECT_EQ(expected.back()[1], Bills().GetTotalCost().FormatText());
    EXPECT_FALSE(panel->IsNoticeShown());
    SavePicture(panel->GetWindow(), "bom_cost_summary.png");
}

// Each grid is read only after its sub-tab has been selected, since selecting is what asks for the
// layouts a bill needs and fills its rows.
TEST_F(BOMPanelTest, EveryBillGridShowsTheModelsRows)
{
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    BOMViewMgr& bills = *panel->GetViewMgr();

    panel->SelectSubTab(BOMViewMgr::SheetGoods);
    const TextRows sheets = Shown(*bills.GetGrid(BOMViewMgr::SheetGoods));
    // Shown puts the headings in row 0, so three rows mean two stock rows. Column leaves the
    // heading out, which is why the lists below hold two values each.
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0][0], GetResourceText(4650));
    EXPECT_EQ(sheets[0][9], GetResourceText(4658));
    EXPECT_EQ(Column(sheets, 0), (std::vector<CString>{L"Birch Plywood", L"MDF"}));
    EXPECT_EQ(Column(sheets, 6), (std::vector<CString>{L"3", L"1"}));
    EXPECT_EQ(Column(sheets, 9), (std::vector<CString>{Money(3 * 84.00), Money(38.00)}));
    EXPECT_EQ(Column(sheets, 1), (std::vector<CString>{CDimension::FromInches(0.75).Format(),
                                                       CDimension::FromInches(0.5).Format()}));
    SavePicture(panel->GetWindow(), "bom_sheet_goods.png");

    panel->SelectSubTab(BOMViewMgr::DimLumber);
    const TextRows lumber = Shown(*bills.GetGrid(BOMViewMgr::DimLumber));
    ASSERT_EQ(lumber.size(), 2u);
    EXPECT_EQ(lumber[1][0], CString(L"Pine (Select)"));
    EXPECT_EQ(lumber[1][7], CString(L"1"));
    EXPECT_EQ(lumber[1][10], Money(26.00));
    EXPECT_EQ(lumber[1][4], CDimension::FromInches(96).Format());

    panel->SelectSubTab(BOMViewMgr::Labor);
    EXPECT_EQ(Shown(*bills.GetGrid(BOMViewMgr::Labor)),
              (TextRows{{GetResourceText(4648), GetResourceText(4645), GetResourceText(4646),
                         GetResourceText(4658)},
                        {L"Assembly", Money(45.00), FormatNumber(6, 2, true), Money(270.00)}}));

    panel->SelectSubTab(BOMViewMgr::OtherItems);
    const TextRows items = Shown(*bills.GetGrid(BOMViewMgr::OtherItems));
    ASSERT_EQ(items.size(), 3u);
    // Bill order: the hinges were added first.
    for (const auto& [row, material, count] : {std::tuple{1, hinge, 8.0}, std::tuple{2, slide, 4.0}})
    {
        const auto& line = items[static_cast<size_t>(row)];
        // An item without a category still has its first cell, left empty, so the columns after it
        // do not shift.
        EXPECT_EQ(line[0], material->GetCategory() ? material->GetCategory()->GetName() : CString());
        EXPECT_EQ(line[1], material->GetName());
        EXPECT_EQ(line[2], material->GetUnitCost().FormatText());
        EXPECT_EQ(line[3], material->GetUnits());
        EXPECT_EQ(line[4], FormatNumber(count, 2, true));
        // Unit cost times count: 8 hinges at 3.75 give 30.00 and 4 slides at 14.50 give 58.00.
        EXPECT_EQ(line[5], material->GetUnitCost().MultiplyBy(count).FormatText());
    }

    panel->SelectSubTab(BOMViewMgr::Banding);
    const TextRows banded = Shown(*bills.GetGrid(BOMViewMgr::Banding));
    ASSERT_EQ(banded.size(), 2u);
    EXPECT_EQ(banded[1][0], banding->GetName());
    // The hand figure counts each copy once, in the banding's own unit (meters).
    const BandingInfo& info = banding->GetBandingInfo();
    // The length formula below is written for kind 0, so the test stops here rather than compare a
    // figure meant for another kind.
    ASSERT_EQ(info.GetKind(), 0);
    // Every banded edge adds the overhang twice to the net edge length. The sum is in inches, and
    // the division turns it into the meters the bill counts in.
    const double meters =
        (KitchenBandingInches + 2 * KitchenBandedEdges * info.GetOverhang().GetInches()) / InchesPerMeter;
    EXPECT_EQ(banded[1][3], FormatNumber(meters, 2, true));
    const CMoney cost = banding->GetStockData().GetUnitCost().MultiplyBy(meters);
    EXPECT_EQ(banded[1][4], cost.FormatText());
    // The same figure must come from the cell and from the bill's own total; with a single banding
    // row the two are equal.
    EXPECT_EQ(BandingCost().FormatText(), cost.FormatText());

    panel->SelectSubTab(BOMViewMgr::SkippedParts);
    EXPECT_EQ(bills.GetGrid(BOMViewMgr::SkippedParts)->GetNumberRows(), 0) << "every copy is placed";
    // No rows must not mean no columns: the eight columns stay even when every part has been
    // placed.
    EXPECT_EQ(bills.GetGrid(BOMViewMgr::SkippedParts)->GetNumberCols(), 8);
}

// Compares the runs each sub-tab asks for with those its bill depends on. Banding, other items and
// labor come from the project without any layout. Sheet goods, dimensioned lumber and rough lumber
// ask for one target bit each, while the cost summary and the skipped parts need them all, which
// is -1 with every bit set.
TEST_F(BOMPanelTest, EachSubTabBringsUpToDateOnlyTheLayoutsItsBillNeeds)
{
    auto panel = MakePanel();
    struct Case
    {
        int subTab;
        // Expected requests in order: {1} is a single request with mask 1, and an empty list means
        // that no run may be asked for.
        std::vector<int> masks;
    };
    const Case cases[] = {
        {BOMViewMgr::Banding, {}},       {BOMViewMgr::OtherItems, {}},     {BOMViewMgr::Labor, {}},
        {BOMViewMgr::SheetGoods, {1}},   {BOMViewMgr::DimLumber, {2}},     {BOMViewMgr::RoughLumber, {4}},
        {BOMViewMgr::CostSummary, {-1}}, {BOMViewMgr::SkippedParts, {-1}},
    };
    panel->Show(SW_SHOW);
    for (const Case& c : cases)
    {
        // Emptied for each case, because Show and the sub-tab selected before have left their own
        // requests in it.
        masks.clear();
        panel->SelectSubTab(c.subTab);
        EXPECT_EQ(masks, c.masks) << c.subTab;
        EXPECT_TRUE(panel->GetViewMgr()->GetGrid(c.subTab)->IsWindowVisible()) << c.subTab;
        // Exactly one grid may be visible at a time, so every other sub-tab is checked after each
        // selection, including those selected earlier.
        for (int other = 0; other < BOMViewMgr::SubTabCount; ++other)
        {
            if (other != c.subTab)
            {
                EXPECT_FALSE(panel->GetViewMgr()->GetGrid(other)->IsWindowVisible())
                    << c.subTab << " " << other;
            }
        }
    }
}

TEST_F(BOMPanelTest, ABillWhoseLayoutsArePendingSaysSoAndFillsWhenTheRunHasEnded)
{
    auto panel = MakePanel();
    // Set before Show, because showing the panel already asks for the cost summary's layouts. With
    // runs cancelled the sheet bill stays pending, so its grid has no rows and the notice appears.
    cancel = true;
    panel->Show(SW_SHOW);
    panel->SelectSubTab(BOMViewMgr::SheetGoods);
    CUGRowMode& grid = *panel->GetViewMgr()->GetGrid(BOMViewMgr::SheetGoods);
    EXPECT_EQ(grid.GetNumberRows(), 0);
    EXPECT_TRUE(panel->IsNoticeShown());
    // The notice takes its words from this resource; were the text missing, the notice would be
    // shown but blank.
    EXPECT_FALSE(GetResourceText(BOMPanel::PendingTextId).IsEmpty());
    SavePicture(panel->GetWindow(), "bom_pending.png");

    // The run ends elsewhere (the layouts tab); its update reaches the shown tab.
    cancel = false;
    HeadlessProgress progress;
    // Runs all targets directly on the document, past the panel, so the panel can learn of the
    // result only from the update sent below.
    ASSERT_TRUE(OptimizeTargets(*doc, -1, progress));
    masks.clear();
    panel->OnDocumentUpdate(UpdateHint(static_cast<uint32_t>(HintFlags::BillOfMaterials), 0, 0, 0), true);
    EXPECT_EQ(grid.GetNumberRows(), 2);
    EXPECT_FALSE(panel->IsNoticeShown());
    // The layouts are up to date by now, yet mask 1 is still asked for: masks records the panel's
    // requests, not the work that was left to do.
    EXPECT_EQ(masks, std::vector<int>{1});

    // Updates of a hidden tab wait for it to be shown.
    panel->Show(SW_HIDE);
    masks.clear();
    panel->OnDocumentUpdate(UpdateHint(static_cast<uint32_t>(HintFlags::BillOfMaterials), 0, 0, 0), false);
    EXPECT_TRUE(masks.empty());
    panel->Show(SW_SHOW);
    // The update that arrived while the panel was hidden is not lost. Showing it again makes the
    // one request that had been put off.
    EXPECT_EQ(masks, std::vector<int>{1});
}

TEST_F(BOMPanelTest, ALockedProjectShowsItsStoredFigures)
{
    {
        HeadlessProgress progress;
        // All layouts must be finished before the project is locked. The reopened copy has no way
        // to run them, so the figures stored in the file are all it can show.
        ASSERT_TRUE(OptimizeTargets(*doc, -1, progress));
    }
    ASSERT_TRUE(doc->Lock());
    // Kept as text from the first document, to be compared with the cell that the reopened one
    // shows.
    const CString total = Bills().GetTotalCost().FormatText();
    ASSERT_TRUE(doc->Save(folder.File("locked.pkd")));

    CPKRDoc reopened(OptimizationManagerServices());
    ASSERT_FALSE(reopened.Open(folder.File("locked.pkd")).failed);
    ASSERT_TRUE(reopened.IsLocked());
    // The view manager and the panel must refer to the same document, so this is switched before
    // the panel is made.
    viewMgr.doc = &reopened;
    // The maker the program registers: no window document here, and a locked project needs no run.
    auto panel = MakeBOMPanel(&viewMgr, &reopened);
    panel->Create(parent.get(), viewMgr.rect);
    panel->Show(SW_SHOW);
    // MakeBOMPanel returns a more general panel type; the cast gives access to the grids and the
    // notice, which belong to BOMPanel.
    auto& bills = *static_cast<BOMPanel&>(*panel).GetViewMgr();
    const TextRows shown = Shown(*bills.GetGrid(BOMViewMgr::CostSummary));
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown.back()[1], total);
    EXPECT_EQ(shown.back()[1], Money(KitchenCostWithoutBanding + BandingCost().GetAmount()));
    EXPECT_FALSE(static_cast<BOMPanel&>(*panel).IsNoticeShown());
}

// The copied text starts with a row holding just the title, followed by the headings and then the
// data. Labor has one line, so it gives three rows.
TEST_F(BOMPanelTest, CopyGivesTheSubTabsTitleThenItsHeadingsAndRows)
{
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    panel->SelectSubTab(BOMViewMgr::Labor);
    TextRows rows;
    panel->GetViewMgr()->CopyAsText(rows, BOMViewMgr::Labor);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], std::vector<CString>{CString(L"B.O.M.: Labor")});
    EXPECT_EQ(rows[1][0], GetResourceText(4648));
    EXPECT_EQ(rows[2][3], Money(270.00));

    // The vector still holds the three labor rows. Ten rows afterwards, the title plus the
    // summary's nine, show that CopyAsText replaces the contents instead of adding to them. The
    // title also moves the blank line from index 7 to 8.
    panel->GetViewMgr()->CopyAsText(rows, BOMViewMgr::CostSummary);
    ASSERT_EQ(rows.size(), 10u);
    // The blank line copies as two empty cells.
    EXPECT_EQ(rows[8], (std::vector<CString>{CString(), CString()}));
    panel->SelectSubTab(BOMViewMgr::CostSummary);
    // Copy takes no sub-tab and works on the one selected, so the cost summary is selected first
    // and its total is then looked for on the clipboard.
    EXPECT_TRUE(panel->Copy());
    CString text;
    ASSERT_TRUE(CClipboard::GetText(text));
    EXPECT_NE(text.Find(Money(KitchenCostWithoutBanding + BandingCost().GetAmount())), -1) << Text(text);
}

TEST_F(BOMPanelTest, QuantitiesShowDecimalsOnlyWhenCostsAreProRated)
{
    for (bool proRated : {false, true})
    {
        // Changed before the panel is made, so that a fresh grid is filled under each setting and
        // nothing carries over from the previous round.
        prefs->switches[PrefId::PickListProRateCosts] = proRated;
        auto panel = MakePanel();
        panel->Show(SW_SHOW);
        panel->SelectSubTab(BOMViewMgr::DimLumber);
        const TextRows lumber = Shown(*panel->GetViewMgr()->GetGrid(BOMViewMgr::DimLumber));
        ASSERT_EQ(lumber.size(), 2u);
        // The expected quantity is read from the bill itself, because pro-rating may change the
        // number as well as its format.
        const auto& row = Bills().GetDimLumberBOM()->GetMaterialBOM(0)->GetLineItems().at(0);
        EXPECT_EQ(lumber[1][7], FormatNumber(row->GetQuantity(), proRated ? 2 : 0, true)) << proRated;
        // Either sign is accepted, since the decimal separator can follow the locale. This holds
        // only while the quantity stays below a thousand, where a comma cannot be a group
        // separator.
        EXPECT_EQ(lumber[1][7].Find(L'.') != -1 || lumber[1][7].Find(L',') != -1, proRated)
            << Text(lumber[1][7]);
    }
}

TEST_F(BOMPanelTest, TheUsersSortAndColumnOrderOutliveARefill)
{
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    panel->SelectSubTab(BOMViewMgr::OtherItems);
    BOMViewMgr& bills = *panel->GetViewMgr();
    CUGRowMode& grid = *bills.GetGrid(BOMViewMgr::OtherItems);
    // Hinges first is the order for descending quantity, 8 before 4, and also for ascending total
    // cost, 30.00 before 58.00.
    const std::vector<CString> names{hinge->GetName(), slide->GetName()};
    // By quantity: the 4 slides before the 8 hinges ascending, after them descending.
    grid.SortByColumn(4, false);
    EXPECT_EQ(Column(Shown(grid), 1), names);
    // Fills the grid again from the bill, whose order is its own; the chosen sort has to be
    // applied again to the new rows, and its column remembered.
    bills.RefreshCategory(BOMViewMgr::OtherItems);
    EXPECT_EQ(Column(Shown(grid), 1), names);
    EXPECT_EQ(grid.GetSortColumn(), 4);
    // By total cost as amounts: 30.00 before 58.00 whatever their texts.
    grid.SortByColumn(5, true);
    EXPECT_EQ(Column(Shown(grid), 1), names);
    // The second argument is true for ascending, so false puts 58.00 before 30.00 and the slides
    // come first, the reverse of the bill's order.
    grid.SortByColumn(5, false);
    EXPECT_EQ(Column(Shown(grid), 1), (std::vector<CString>{slide->GetName(), hinge->GetName()}));

    // Total Cost moved to the front of the lumber grid stays there.
    panel->SelectSubTab(BOMViewMgr::DimLumber);
    CUGRowMode& lumber = *bills.GetGrid(BOMViewMgr::DimLumber);
    // Each entry names the column shown at that position. Column 10, the total cost, comes first
    // and the others keep their order behind it, so the material name in column 0 appears at
    // position 1.
    std::vector<int> order{10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12};
    bills.ApplyBOMColumnOrder(BOMViewMgr::DimLumber, order);
    bills.RefreshCategory(BOMViewMgr::DimLumber);
    const TextRows shown = Shown(lumber);
    EXPECT_EQ(shown[0][0], GetResourceText(4658));
    EXPECT_EQ(shown[1][0], Money(26.00));
    EXPECT_EQ(shown[1][1], CString(L"Pine (Select)"));
    // The order is read back after the refill, so it must have been kept as a whole and not just
    // drawn once.
    EXPECT_EQ(bills.GetBOMColumnOrder(BOMViewMgr::DimLumber), order);
}

TEST_F(BOMPanelTest, AColumnOrderThatIsNoPermutationOfTheColumnsIsIgnored)
{
    auto panel = MakePanel();
    BOMViewMgr& bills = *panel->GetViewMgr();
    const std::vector<int> identity{0, 1, 2, 3};
    // One list for each way to be wrong with four columns: too short, too long, a column given
    // twice, a number past the last column and a negative one. Accepting such a list would lose a
    // column or point outside the grid.
    const std::vector<std::vector<int>> bad = {
        {0, 1, 2}, {0, 1, 2, 3, 4}, {0, 0, 1, 2}, {0, 1, 2, 7}, {-1, 0, 1, 2}};
    for (const auto& order : bad)
    {
        bills.ApplyBOMColumnOrder(BOMViewMgr::Labor, order);
        EXPECT_EQ(bills.GetBOMColumnOrder(BOMViewMgr::Labor), identity) << order.size();
    }
    // A true permutation is still accepted after the refused ones, so refusing leaves the bill
    // open to later changes.
    bills.ApplyBOMColumnOrder(BOMViewMgr::Labor, {3, 2, 1, 0});
    EXPECT_EQ(bills.GetBOMColumnOrder(BOMViewMgr::Labor), (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(BOMPanelTest, CategoriesOnlyShowsOneRowPerCategoryAndItemsComeBackInTheUsersOrder)
{
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    panel->SelectSubTab(BOMViewMgr::OtherItems);
    BOMViewMgr& bills = *panel->GetViewMgr();
    CUGRowMode& grid = *bills.GetGrid(BOMViewMgr::OtherItems);
    // Puts column 2 at position 1 and column 1 at position 2, the way a user's rearranging would.
    // The end of the test looks for this swap again.
    grid.SetColTranslation(1, 2);
    grid.SetColTranslation(2, 1);

    prefs->switches[PrefId::PickListNMCatsOnly] = true;
    bills.RefreshCategory(BOMViewMgr::OtherItems);
    const TextRows categories = Shown(grid);
    ASSERT_EQ(categories[0].size(), 2u);
    std::vector<TextRows::value_type> expected;
    // Names and costs are taken from the model's category totals in the model's order, so the grid
    // must neither sort nor merge them differently.
    for (const CategoryTotal& total : Bills().GetNonMilledBOM()->GetCategoryTotals())
        expected.push_back({total.CategoryName, total.Cost.FormatText()});
    EXPECT_EQ(TextRows(categories.begin() + 1, categories.end()), expected);
    // The grid now shows two columns, but the bill goes on reporting its full number of item
    // columns, since the user's column order belongs to the item view.
    EXPECT_EQ(bills.GetBOMColumnCount(BOMViewMgr::OtherItems), NonMilledBOMGridMgr::ItemColumns);

    prefs->switches[PrefId::PickListNMCatsOnly] = false;
    bills.RefreshCategory(BOMViewMgr::OtherItems);
    const TextRows items = Shown(grid);
    ASSERT_EQ(items[0].size(), 8u);
    // The swap outlived the change to categories and back: the headings at positions 1 and 2 are
    // still exchanged.
    EXPECT_EQ(items[0][1], GetResourceText(4659));
    EXPECT_EQ(items[0][2], GetResourceText(4647));
}

TEST_F(BOMPanelTest, AProjectWithoutLayoutsShowsEmptyGridsWithHeadings)
{
    // Emptied before the document is replaced, so that no command recorded on the old document
    // outlives it.
    GetCmdHistory().Clear();
    doc = std::make_unique<CPKRDoc>(OptimizationManagerServices());
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    // Starts at 1 to pass over the cost summary, which keeps its nine rows even for an empty
    // project and is checked on its own below.
    for (int subTab = 1; subTab < BOMViewMgr::SubTabCount; ++subTab)
    {
        panel->SelectSubTab(subTab);
        CUGRowMode& grid = *panel->GetViewMgr()->GetGrid(subTab);
        EXPECT_EQ(grid.GetNumberRows(), 0) << subTab;
        // Row -1 is the heading row; the headings must be there although the grid has no data.
        EXPECT_FALSE(grid.QuickGetText(0, -1).IsEmpty()) << subTab;
    }
    panel->SelectSubTab(BOMViewMgr::CostSummary);
    const TextRows summary = Shown(*panel->GetViewMgr()->GetGrid(BOMViewMgr::CostSummary));
    ASSERT_EQ(summary.size(), 9u);
    EXPECT_EQ(summary[6][0], L"Labor Costs (" + FormatNumber(0.0, 1, true) + L" hours)");
    EXPECT_EQ(summary[8][1], Money(0));
}

TEST_F(BOMPanelTest, APartTooBigForTheStockIsListedWithItsReason)
{
    // A part of 60 by 120 fits a 48 by 96 sheet neither way round, so both copies stay unplaced.
    Part(birch, 0.75, 60, 120, 2);
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    panel->SelectSubTab(BOMViewMgr::SkippedParts);
    BOMViewMgr& bills = *panel->GetViewMgr();
    const TextRows shown = Shown(*bills.GetGrid(BOMViewMgr::SkippedParts));
    ASSERT_EQ(shown.size(), 2u);
    // The part added above is the last in the list, and it is the only one that the grid should
    // show.
    const CMilledPart* part = doc->GetMilledParts().GetParts().back();
    ASSERT_EQ(part->GetUnplacedCopies(), 2);
    EXPECT_EQ(shown[1][0], part->GetPartID().Format());
    EXPECT_EQ(shown[1][4], part->GetSkippedPartInfo().GetBriefText());
    EXPECT_FALSE(shown[1][4].IsEmpty());
    EXPECT_EQ(shown[1][6], CString(L"Birch Plywood"));
    EXPECT_EQ(shown[1][7], part->FormatUnplacedOfTotal());
    // The long reason is the cell's note.
    const ReadOnlyGridData::Cell* reason = bills.GetManager(BOMViewMgr::SkippedParts)->GetData().At(4, 0);
    // Grid data is addressed by column and then row, without the heading row, so column 4 of row 0
    // is the cell read above as shown[1][4].
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->note, part->GetSkippedPartInfo().GetText());
    // The note text alone is not enough: the cell must also have the grid's own note type, whose
    // index is known only to that grid.
    EXPECT_EQ(reason->cellType, bills.GetGrid(BOMViewMgr::SkippedParts)->GetNoteTypeIndex());
}

TEST_F(BOMPanelTest, AMaterialBillWithoutRowsGivesNoRowAndTheBillsAfterItStillShow)
{
    {
        HeadlessProgress progress;
        // Finished before the extra entry is added, so that a run asked for by the panel has no
        // layouts left to make and no cause to build the bill anew.
        ASSERT_TRUE(OptimizeTargets(*doc, -1, progress));
    }
    // A sheet good whose name sorts before MDF, with an entry in the bill but no stock used.
    std::shared_ptr<CSheetGoodEx> unused;
    // Takes the last match, but any name before MDF would do: the point is an entry without rows
    // that has another bill behind it.
    for (const auto& material : database->GetSheetGoodList())
        if (material != birch && material != mdf && material->GetName().Compare(L"MDF") < 0)
            unused = material;
    ASSERT_NE(unused, nullptr);
    auto& sheets = *Bills().GetSheetGoodsBOM();
    ASSERT_NE(sheets.FindOrAddLineItem(unused), nullptr);
    sheets.Sort();
    ASSERT_EQ(sheets.GetCount(), 3u);
    // The empty entry must not sort to the end. The test is about the bills that follow it, and
    // here MDF has to come after.
    ASSERT_NE(sheets.GetLineItemAt(2)->GetName(), unused->GetName());

    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    panel->SelectSubTab(BOMViewMgr::SheetGoods);
    const TextRows shown = Shown(*panel->GetViewMgr()->GetGrid(BOMViewMgr::SheetGoods));
    EXPECT_EQ(Column(shown, 0), (std::vector<CString>{L"Birch Plywood", L"MDF"}));
    // The bill still holds three entries, so the grid passed over the empty one; it was not
    // dropped by a refresh.
    EXPECT_EQ(sheets.GetCount(), 3u);
}

TEST_F(BOMPanelTest, TheSetUpOrdersTheLumberAndSheetColumnsThroughTheGrid)
{
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    BOMViewMgr& bills = *panel->GetViewMgr();
    panel->SelectSubTab(BOMViewMgr::SheetGoods);
    IGridColumnManageable& sheets = *bills.GetSheetGoodGridMgr();
    // Length before width, as a shop that reads length first would have it.
    sheets.MoveColumn(SheetGoodBOMGridMgr::GetLengthColumn(), SheetGoodBOMGridMgr::GetWidthColumn());
    // Width is column 2 and length column 3. After the move length stands at position 2 and width
    // has been pushed to 3. GetColumnPosition goes from column to position, GetColumnAt the other
    // way.
    EXPECT_EQ(sheets.GetColumnPosition(SheetGoodBOMGridMgr::GetLengthColumn()), 2);
    EXPECT_EQ(sheets.GetColumnAt(3), SheetGoodBOMGridMgr::GetWidthColumn());
    bills.RefreshCategory(BOMViewMgr::SheetGoods);
    const TextRows shown = Shown(*bills.GetGrid(BOMViewMgr::SheetGoods));
    EXPECT_EQ(shown[0][2], GetResourceText(4649));
    EXPECT_EQ(shown[0][3], GetResourceText(4661));
    // The cells must move together with their headings: the 96 inch length now comes before the 48
    // inch width.
    EXPECT_EQ(shown[1][2], CDimension::FromInches(96).Format());
    EXPECT_EQ(shown[1][3], CDimension::FromInches(48).Format());

    // A layout is kept whole or not at all.
    IGridColumnManageable& lumber = *bills.GetDimLumberGridMgr();
    auto layout = lumber.GetColumnLayout();
    ASSERT_EQ(layout.size(), 13u);
    // The layout is indexed by column, and each entry holds that column's position. Swapping the
    // positions of columns 2 and 4 leaves the nominal width at 3 between them.
    std::swap(layout[DimLumberBOMGridMgr::GetActualWidthColumn()].position,
              layout[DimLumberBOMGridMgr::GetLengthColumn()].position);
    auto broken = layout;
    // Columns 0 and 1 now claim the same position, so this is no longer a permutation.
    broken[0].position = broken[1].position;
    lumber.SetColumnLayout(broken);
    // Length is still at 4: the refused layout also held the valid swap, and not even that part
    // may be applied.
    EXPECT_EQ(lumber.GetColumnPosition(DimLumberBOMGridMgr::GetLengthColumn()), 4);
    lumber.SetColumnLayout(layout);
    EXPECT_EQ(lumber.GetColumnPosition(DimLumberBOMGridMgr::GetLengthColumn()), 2);
    EXPECT_EQ(lumber.GetColumnAt(4), DimLumberBOMGridMgr::GetActualWidthColumn());
}

TEST_F(BOMPanelTest, OnlyUpdatesThatChangeABillRefreshTheShownGrid)
{
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    panel->SelectSubTab(BOMViewMgr::SheetGoods);
    struct Case
    {
        uint64_t flags;
        bool refreshes;
    };
    // Changes to the bills or to the project's lock can alter the figures shown; the other two
    // hints concern neither and must leave the grid alone.
    const Case cases[] = {{HintFlags::BillOfMaterials, true},
                          {HintFlags::ProjectLock, true},
                          {HintFlags::CaptureToolbar, false},
                          {HintFlags::SharedResources, false}};
    for (const Case& c : cases)
    {
        masks.clear();
        panel->OnDocumentUpdate(UpdateHint(static_cast<uint32_t>(c.flags), 0, 0, 0), true);
        // Refreshing the sheet goods asks for their layouts once, so the number of requests tells
        // whether the grid was refreshed.
        EXPECT_EQ(masks.size(), c.refreshes ? 1u : 0u) << c.flags;
    }
}

TEST_F(BOMPanelTest, WithoutAWindowDocumentToRunTheLayoutsAnUnoptimizedBillStaysPending)
{
    // Unlike MakePanel, this passes no runner, so the kitchen's missing layouts cannot be made and
    // the sheet bill stays pending.
    auto panel = MakeBOMPanel(&viewMgr, doc.get());
    panel->Create(parent.get(), viewMgr.rect);
    panel->Show(SW_SHOW);
    auto& bom = static_cast<BOMPanel&>(*panel);
    bom.SelectSubTab(BOMViewMgr::SheetGoods);
    EXPECT_TRUE(bom.IsNoticeShown());
    EXPECT_EQ(bom.GetViewMgr()->GetGrid(BOMViewMgr::SheetGoods)->GetNumberRows(), 0);
    // Labor needs no layouts.
    bom.SelectSubTab(BOMViewMgr::Labor);
    // The notice goes by the sub-tab now shown, so it disappears here although the sheet goods are
    // still pending.
    EXPECT_FALSE(bom.IsNoticeShown());
    EXPECT_EQ(bom.GetViewMgr()->GetGrid(BOMViewMgr::Labor)->GetNumberRows(), 1);
}

TEST_F(BOMPanelTest, NewAndOpenShowTheBillsOfTheProjectNowOpen)
{
    // Worked out as text while the kitchen is still loaded, because ClearProject below empties the
    // bills it is read from.
    const CString kitchenTotal = Money(KitchenCostWithoutBanding + BandingCost().GetAmount());
    ASSERT_TRUE(doc->Save(folder.File("kitchen.pkd")));
    const UpdateHint opened(static_cast<uint32_t>(CPKRDoc::OpenedHint), 0, 0, 0);
    // The program starts with an empty project; the kitchen comes from the recent-file list.
    doc->ClearProject();
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    BOMViewMgr& bills = *panel->GetViewMgr();
    EXPECT_EQ(Shown(*bills.GetGrid(BOMViewMgr::CostSummary)).back()[1], Money(0));

    ASSERT_FALSE(doc->Open(folder.File("kitchen.pkd")).failed);
    // The test passes the hint on itself after Open; this is how the panel learns that the
    // document now holds another project.
    panel->OnDocumentUpdate(opened, true);
    EXPECT_EQ(Shown(*bills.GetGrid(BOMViewMgr::CostSummary)).back()[1], kitchenTotal);
    // This sub-tab and the two after it were not on screen when the hint came, so selecting them
    // must fill them from the reopened project.
    panel->SelectSubTab(BOMViewMgr::Labor);
    const TextRows labor = Shown(*bills.GetGrid(BOMViewMgr::Labor));
    ASSERT_EQ(labor.size(), 2u);
    EXPECT_EQ(labor[1][3], Money(6 * 45.00));
    panel->SelectSubTab(BOMViewMgr::OtherItems);
    EXPECT_EQ(Shown(*bills.GetGrid(BOMViewMgr::OtherItems)).size(), 3u);
    panel->SelectSubTab(BOMViewMgr::SheetGoods);
    EXPECT_EQ(Column(Shown(*bills.GetGrid(BOMViewMgr::SheetGoods)), 9),
              (std::vector<CString>{Money(3 * 84.00), Money(38.00)}));
    SavePicture(panel->GetWindow(), "bom_reopened.png");

    // File, New: nothing of the kitchen is left on any sub-tab.
    doc->ClearProject();
    panel->OnDocumentUpdate(opened, true);
    panel->SelectSubTab(BOMViewMgr::CostSummary);
    EXPECT_EQ(Shown(*bills.GetGrid(BOMViewMgr::CostSummary)).back()[1], Money(0));
    for (int index : {BOMViewMgr::SheetGoods, BOMViewMgr::DimLumber, BOMViewMgr::Banding,
                      BOMViewMgr::OtherItems, BOMViewMgr::Labor})
    {
        panel->SelectSubTab(index);
        EXPECT_EQ(bills.GetGrid(index)->GetNumberRows(), 0) << index;
    }
}

TEST_F(BOMPanelTest, EveryCellOfTheStockAndBandingBillsIsTheModelsRow)
{
    // Without pro-rating the grids show quantities without decimals, which is the format the
    // quantity lambda below produces.
    prefs->switches[PrefId::PickListProRateCosts] = false;
    auto panel = MakePanel();
    // Showing the panel opens the cost summary, which asks for all layouts. The bills are
    // therefore complete before the expected rows are gathered from them.
    panel->Show(SW_SHOW);
    BOMViewMgr& bills = *panel->GetViewMgr();
    const auto quantity = [](double value) { return FormatNumber(value, 0, true); };

    // Sheet goods and dimensioned lumber: every row of every material bill, in bill order.
    TextRows sheets;
    const auto& sheetBill = *Bills().GetSheetGoodsBOM();
    for (size_t m = 0; m < sheetBill.GetCount(); ++m)
    {
        const auto material = sheetBill.GetLineItemAt(m);
        // A material bill without rows adds nothing to the expected table, just as the grid shows
        // no row for it.
        for (size_t r = 0; r < material->GetLineItemCount(); ++r)
        {
            const auto row = material->GetLineItemAt(r);
            // Width and length come from the stock row, which is reached through the sheet good's
            // own line type, hence the cast from the general line item.
            const auto stock = std::dynamic_pointer_cast<SGBOMLineItem>(row)->GetStockRow();
            sheets.push_back({material->GetName(), row->GetSizeText(), stock->GetWidth().Format(),
                              stock->GetLength().Format(), row->GetUnitCost().FormatText(),
                              row->GetUnitsText(), quantity(row->GetQuantity()),
                              quantity(row->GetFromInventory()), quantity(row->GetToBuy()),
                              row->GetCost().FormatText(), row->GetVendorText(), row->GetBinText()});
        }
    }
    TextRows lumber;
    const auto& lumberBill = *Bills().GetDimLumberBOM();
    for (size_t m = 0; m < lumberBill.GetCount(); ++m)
    {
        const auto material = lumberBill.GetLineItemAt(m);
        for (size_t r = 0; r < material->GetLineItemCount(); ++r)
        {
            const auto row = material->GetLineItemAt(r);
            const auto stock = std::dynamic_pointer_cast<DLBOMLineItem>(row)->GetStockRow();
            // The size text has a blank in front of it in the lumber grid but not in the sheet
            // grid, so the expected cell needs it too.
            lumber.push_back({material->GetName(), L" " + row->GetSizeText(), stock->GetWidth().Format(),
                              stock->GetNominalWidth().Format(), stock->GetLength().Format(),
                              row->GetUnitCost().FormatText(), row->GetUnitsText(),
                              quantity(row->GetQuantity()), quantity(row->GetFromInventory()),
                              quantity(row->GetToBuy()), row->GetCost().FormatText(), row->GetVendorText(),
                              row->GetBinText()});
        }
    }
    TextRows banded;
    for (const auto& row : Bills().GetBandingBOM()->GetLineItems())
        banded.push_back({row->GetName(), row->GetUnitCost().FormatText(), row->GetUnitsText(),
                          FormatNumber(row->GetLength(), 2, true), row->GetCost().FormatText(),
                          row->GetVendorText(), row->GetBinText()});
    // The model's rows are the kitchen worked out by hand: three birch sheets and one of MDF, 48 by
    // 96, one pine board.
    ASSERT_EQ(sheets.size(), 2u);
    // Figures known by hand tie the expected tables to the kitchen; comparing the model with the
    // grid alone would also succeed if both were wrong in the same way.
    EXPECT_EQ(sheets[0][6], CString(L"3"));
    EXPECT_EQ(sheets[0][9], Money(3 * 84.00));
    EXPECT_EQ(sheets[1][9], Money(38.00));
    EXPECT_EQ(sheets[0][2], CDimension::FromInches(48).Format());
    EXPECT_EQ(sheets[0][3], CDimension::FromInches(96).Format());
    ASSERT_EQ(lumber.size(), 1u);
    EXPECT_EQ(lumber[0][10], Money(26.00));
    ASSERT_EQ(banded.size(), 1u);

    for (const auto& [subTab, expected] :
         {std::pair{BOMViewMgr::SheetGoods, sheets}, std::pair{BOMViewMgr::DimLumber, lumber},
          std::pair{BOMViewMgr::Banding, banded}})
    {
        panel->SelectSubTab(subTab);
        const TextRows shown = Shown(*bills.GetGrid(subTab));
        // Row 0 holds the headings, which the expected tables do not have, so the comparison
        // starts at the row after it.
        EXPECT_EQ(TextRows(shown.begin() + 1, shown.end()), expected) << subTab;
    }
}

TEST_F(BOMPanelTest, TheKitchensTotalIsTheHandFigureWithItsBanding)
{
    // 770 inches of birch veneer banding over 28 edges, 19.56 m at the database's price: $4.30.
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    const TextRows summary = Shown(*panel->GetViewMgr()->GetGrid(BOMViewMgr::CostSummary));
    ASSERT_EQ(summary.size(), 9u);
    // Index 4 is the banding line and index 8 the total: 674.00 + 4.30 = 678.30.
    EXPECT_EQ(summary[4][1], Money(4.30));
    EXPECT_EQ(summary[8][1], Money(678.30));
}

TEST_F(BOMPanelTest, BandingWithoutAMaterialNameIsNotSpecified)
{
    // The primary banding of a new project has no name until one is chosen; reopened, the same
    // edges bear the default banding, named Not Specified: both read the same.
    auto row = std::make_shared<BandingBOMLineItem>(CreateSimpleBanding());
    row->SetLength(2.5);
    // The nameless banding is a different material from the kitchen's, so it stays a row of its
    // own: the heading and two rows make three.
    Bills().GetBandingBOM()->AddOrMergeLineItem(row);
    auto panel = MakePanel();
    panel->Show(SW_SHOW);
    panel->SelectSubTab(BOMViewMgr::Banding);
    const TextRows shown = Shown(*panel->GetViewMgr()->GetGrid(BOMViewMgr::Banding));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Column(shown, 0), (std::vector<CString>{banding->GetName(), GetResourceText(4548)}));
    // Fixes the wording itself, as the check above would accept whatever text the resource held.
    EXPECT_EQ(GetResourceText(4548), CString(L"Not Specified"));
}
