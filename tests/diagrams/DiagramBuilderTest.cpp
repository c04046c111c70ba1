/*
 * Checks how engine layouts become stacks of identical diagrams, and how those stacks are sorted
 * and expanded into copies. The builder tests feed fake layouts to DiagramBuilder and inspect the
 * counts, styles, cut statistics and part positions of the stacks it appends. The order tests
 * build stacks straight from fixtures and compare whole vectors, so position, dropped nulls and
 * length are checked together. The fake layouts and placed parts are passed by raw pointer, so the
 * objects that own them must outlive the build.
 */
#include "FakeTarget.h"
#include "tests/common/DiagramFixtures.h"
#include "tests/common/FakeDiagramDoc.h"

#include "materials/PinnedItemsRegistry.h"

#include "Optimization/CanvasDescriptor.h"
#include "Optimization/ITopLevelLayout.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"
#include "diagrams/DiagramBuilder.h"
#include "diagrams/DiagramOrders.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using optimization::GeometryStyle;

// One engine layout with its alternatives per style; the alternatives it hands out are counted
// so the test sees that each one is released.
class FakeLayout : public optimization::ITopLevelLayout
{
public:
    FakeLayout(const optimization::StockProxy* stock, std::vector<const optimization::PlacedPart*> parts,
               bool identicalCopy = false, unsigned copies = 0, GeometryStyle style = optimization::StdLayout)
        : m_stock(stock), m_parts(std::move(parts)), m_identicalCopy(identicalCopy), m_copies(copies),
          m_style(style)
    {
    }
    // The destructor lowers the count for all layouts, but just the copy constructor raises it.
    // The absolute value therefore means nothing; compare it before and after a call while the
    // test's own layouts stay alive.
    ~FakeLayout() override { --Live(); }
    // m_currentCuts is left out, so a copy starts at 0 until GetLayoutForStyle fills it in.
    FakeLayout(const FakeLayout& other)
        : ITopLevelLayout(other), m_stock(other.m_stock), m_parts(other.m_parts),
          m_identicalCopy(other.m_identicalCopy), m_copies(other.m_copies), m_style(other.m_style),
          m_styles(other.m_styles), m_cuts(other.m_cuts)
    {
        ++Live();
    }

    static int& Live()
    {
        static int live = 0;
        return live;
    }

    // Sets the parts and cuts together because GetLayoutForStyle looks the style up in both maps.
    void Offer(GeometryStyle style, std::vector<const optimization::PlacedPart*> parts, int cuts)
    {
        m_styles[style] = std::move(parts);
        m_cuts[style] = cuts;
    }

    bool IsIdenticalCopy() const override { return m_identicalCopy; }
    const optimization::StockProxy* GetStock() const override { return m_stock; }
    unsigned GetIdenticalCopiesCount() const override { return m_copies; }
    GeometryStyle GetGeometryStyle() const override { return m_style; }
    bool HasLayoutForStyle(GeometryStyle style) const override { return m_styles.count(style) != 0; }
    // Returns a new object that the caller owns and has to delete. Ask HasLayoutForStyle first:
    // at() throws for a style that was not offered. The alternative keeps the original's own
    // geometry style, not the requested one.
    ITopLevelLayout* GetLayoutForStyle(GeometryStyle style) const override
    {
        auto* alternative = new FakeLayout(*this);
        alternative->m_parts = m_styles.at(style);
        alternative->m_currentCuts = m_cuts.at(style);
        return alternative;
    }
    const std::vector<const optimization::PlacedPart*>& GetPlacedParts() const override { return m_parts; }
    // Padding adds one cut here and 0.5 to the length below, so a test can tell the padded values
    // from the plain ones. Five cuts give 6 and 50.5 with padding, 5 and 50 without.
    int GetCutCount(bool withPadding) const override { return m_currentCuts + (withPadding ? 1 : 0); }
    double GetCutLength(bool withPadding) const override
    {
        return m_currentCuts * 10.0 + (withPadding ? 0.5 : 0.0);
    }

private:
    const optimization::StockProxy* m_stock;
    std::vector<const optimization::PlacedPart*> m_parts;
    bool m_identicalCopy;
    unsigned m_copies;
    GeometryStyle m_style;
    std::map<GeometryStyle, std::vector<const optimization::PlacedPart*>> m_styles;
    std::map<GeometryStyle, int> m_cuts;
    int m_currentCuts = 0;
};

// One sheet, one part and the engine objects that point at them. Members are initialised in the
// order declared, so sheet and part must stay above the proxies, and the proxies above the placed
// parts. Layouts made here point into this object and must not outlive it.
struct EngineResult
{
    Sheet sheet = MakeSheet(96, 48, 0.5, 0.25);
    CMilledPart part = MakePart(4, 10, 20);
    optimization::PartProxy proxy{&part, optimization::PartDescriptor()};
    optimization::StockProxy stock{sheet.row.get(), sheet.material.get(),
                                   optimization::CanvasDescriptor(optimization::CanvasDescriptorArgs()),
                                   optimization::InitialInventory(), optimization::CuttingRules()};
    optimization::PlacedPart atOrigin{&proxy, CRect(0, 0, Units(20), Units(10)), false};
    // The same 10 by 20 part turned: 10 along x and 20 along y, starting one inch to the right of
    // the first.
    optimization::PlacedPart turned{&proxy, CRect(Units(21), 0, Units(31), Units(20)), true};
    std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>(sheet.material, 0.75);

    FakeLayout Layout(bool identicalCopy = false, unsigned copies = 0)
    {
        // The layout itself lists one part while its standard style lists two, so a diagram with
        // two parts shows that they were taken from the alternative.
        FakeLayout layout(&stock, {&atOrigin}, identicalCopy, copies);
        layout.Offer(optimization::StdLayout, {&atOrigin, &turned}, 3);
        return layout;
    }
};
}

TEST(DiagramBuilder, IdenticalCopiesAreCountedOnTheirFirstLayout)
{
    EngineResult result;
    FakeLayout first = result.Layout(false, 2);
    FakeLayout repeat = result.Layout(true);
    FakeLayout other = result.Layout(false, 0);
    FakeLayout third = result.Layout(false, 1);
    // A layout flagged as an identical copy makes no stack of its own. The count is the first
    // layout's copies plus one: 2, 0 and 1 give 3, 1 and 2.
    DiagramBuilder::Layouts layouts{&first, &repeat, &other, &repeat, &third};
    DiagramBuilder::Stacks stacks;
    const int live = FakeLayout::Live();
    DiagramBuilder(result.target).Build(layouts, stacks);
    // Equal counts mean that each alternative handed out during the build has been deleted.
    EXPECT_EQ(FakeLayout::Live(), live);
    ASSERT_EQ(stacks.size(), 3u);
    EXPECT_EQ(stacks[0]->GetCount(), 3);
    EXPECT_EQ(stacks[0]->GetStateCount(), 3);
    EXPECT_EQ(stacks[1]->GetCount(), 1);
    EXPECT_EQ(stacks[2]->GetCount(), 2);
}

TEST(DiagramBuilder, OnlyTheOfferedStylesAreKeptWithTheirCuts)
{
    EngineResult result;
    // The last argument is the style the engine reports for this layout; it becomes the stack's
    // current style, numbered 3 in the diagram.
    FakeLayout layout(&result.stock, {&result.atOrigin}, false, 0, optimization::MaxSideOffCut);
    layout.Offer(optimization::StdLayout, {&result.atOrigin}, 2);
    layout.Offer(optimization::MaxSideOffCut, {&result.atOrigin, &result.turned}, 5);
    DiagramBuilder::Stacks stacks;
    DiagramBuilder(result.target).Build({&layout}, stacks);
    ASSERT_EQ(stacks.size(), 1u);
    const Diagram& diagram = *stacks[0]->GetDiagram();
    // Two styles were offered, so two are stored, and the statistics hold the same number of
    // entries.
    EXPECT_EQ(diagram.GetGeometries()->size(), 2u);
    EXPECT_TRUE(diagram.HasGeometry(0));
    EXPECT_TRUE(diagram.HasGeometry(3));
    EXPECT_EQ(diagram.GetGeoStats().size(), 2u);
    EXPECT_EQ(diagram.GetGeoStats().at(3).GetNumCuts(true), 6);
    EXPECT_EQ(diagram.GetGeoStats().at(3).GetNumCuts(false), 5);
    EXPECT_DOUBLE_EQ(diagram.GetGeoStats().at(3).GetCutLength(true), 50.5);
    EXPECT_FALSE(diagram.GetGeoStats().at(3).IsIncomplete());
    EXPECT_EQ(stacks[0]->GetCurrentGeoStyle(), 3);
    EXPECT_EQ(stacks[0]->GetCurrentDrawnParts().size(), 2u);
}

TEST(DiagramBuilder, PartsMoveByTheTrimsAndKeepTheirTurn)
{
    EngineResult result;
    FakeLayout layout = result.Layout();
    DiagramBuilder::Stacks stacks;
    DiagramBuilder(result.target).Build({&layout}, stacks);
    ASSERT_EQ(stacks.size(), 1u);
    const auto& parts = stacks[0]->GetCurrentDrawnParts();
    ASSERT_EQ(parts.size(), 2u);
    // The engine places this part at 0, 0. The trims of 0.5 and 0.25 inch move it to 8192 and
    // 4096, at 16384 units to the inch.
    EXPECT_EQ(parts[0]->GetRect().left, 8192);
    EXPECT_EQ(parts[0]->GetRect().top, 4096);
    EXPECT_EQ(parts[0]->GetPart(), &result.part);
    EXPECT_FALSE(parts[0]->IsRotated());
    EXPECT_TRUE(parts[1]->IsRotated());
    const StockSpec& stock = stacks[0]->GetStockSpec();
    EXPECT_EQ(stock.GetStockSize(), result.sheet.row);
    EXPECT_EQ(stock.GetMaterial(), result.sheet.material);
    EXPECT_FALSE(stock.IsDimLumber());
    // Two placements of a 10 by 20 part make 2 x 200 = 400 square inches.
    EXPECT_DOUBLE_EQ(stacks[0]->GetDiagram()->GetFixedStats().PartsRoughAreaSqIn, 400.0);
}

TEST(DiagramBuilder, TheFirstCopyTakesTheMaterialsLabelStyle)
{
    ScopedPrefs prefs;
    EngineResult result;
    FakeLayout layout = result.Layout();
    DiagramBuilder::Stacks stacks;
    // The preference is read while the diagram is built, so changing it between the builds gives
    // the two stacks different label styles.
    prefs.Set(2113, 1);
    DiagramBuilder(result.target).Build({&layout}, stacks);
    prefs.Set(2113, 0);
    // Build appends to the vector it is given, which leaves the first stack in place for
    // comparison.
    DiagramBuilder(result.target).Build({&layout}, stacks);
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_TRUE(stacks[0]->GetPresentationState(0).IsFancyAnnotationStyle);
    EXPECT_FALSE(stacks[1]->GetPresentationState(0).IsFancyAnnotationStyle);
    EXPECT_FALSE(stacks[1]->GetPresentationState(0).IsChecked);
}

namespace
{
// Makes a one-copy stack with a single part, 10 wide and as long as asked. A longer part means
// less waste, which is how the order tests control that key.
std::shared_ptr<IdenticalDiagramStack> StackOn(const Sheet& sheet, CMilledPart& part, double partLength,
                                               bool pinned)
{
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&part, 0, 0, partLength, 10}}}}), 1);
    if (pinned)
        stack->Pin(*std::make_unique<PinnedItemsRegistry>());
    return stack;
}
}

TEST(DiagramOrders, BySizeThenWasteThenPinnedFirst)
{
    const Sheet big = MakeSheet(96, 48);
    const Sheet wide = MakeSheet(96, 60);
    const Sheet small = MakeSheet(48, 48);
    CMilledPart part = MakePart(1, 10, 10);
    CMilledPart larger = MakePart(2, 10, 40);
    auto smallStack = StackOn(small, part, 10, false);
    auto bigLessWaste = StackOn(big, larger, 40, false);
    auto bigWasteUnpinned = StackOn(big, part, 10, false);
    auto bigWastePinned = StackOn(big, part, 10, true);
    auto wideStack = StackOn(wide, part, 10, false);
    // Larger sheets come first, then more waste: a part of 100 square inches on 96 by 48 leaves
    // about 97.8%, one of 400 about 91.3%. The null entry is dropped, so five stacks remain from
    // six.
    DiagramStacks stacks{smallStack, bigLessWaste, bigWasteUnpinned, bigWastePinned, wideStack, nullptr};
    OrderDiagramStacks(stacks);
    // Pinned goes first only among stacks of the same size and waste.
    EXPECT_EQ(stacks, (DiagramStacks{wideStack, bigWastePinned, bigWasteUnpinned, bigLessWaste, smallStack}));
}

TEST(DiagramOrders, LengthsWithinTwoUnitsAreEqualAndWidthDecides)
{
    Sheet longer = MakeSheet(96, 40);
    Sheet wider = MakeSheet(96, 48);
    // Two fixed units short of 96 inches still counts as the same length, so the width of 48 beats
    // 40. Comparing lengths exactly would put the other stack first.
    wider.row->SetTrimmedSize(TrimmedSize(
        CDimension::FromInches(48), CDimension::FromFixedValue(Units(96) - 2), CDimension(), CDimension()));
    CMilledPart part = MakePart(1, 10, 10);
    auto a = StackOn(longer, part, 10, false);
    auto b = StackOn(wider, part, 10, false);
    // The expected winner goes in second, so leaving the order untouched would fail.
    DiagramStacks stacks{a, b};
    OrderDiagramStacks(stacks);
    EXPECT_EQ(stacks.front(), b);
}

TEST(DiagramOrders, ListingGoesByMaterialNameCaseSensitiveThenThickness)
{
    const Sheet oak = MakeSheet(48, 48, 0, 0, 0.125, L"Oak");
    const Sheet maple = MakeSheet(96, 48, 0, 0, 0.125, L"maple");
    Sheet thinOak = MakeSheet(96, 48, 0, 0, 0.125, L"Oak");
    thinOak.row->SetThickness(CDimension::FromInches(0.5));
    CMilledPart part = MakePart(1, 10, 10);
    auto oakStack = StackOn(oak, part, 10, false);
    auto mapleStack = StackOn(maple, part, 10, false);
    auto thinStack = StackOn(thinOak, part, 10, false);
    // The expected result is the exact reverse of this. Upper case sorts before lower case, so Oak
    // precedes maple; ignoring case would put maple first.
    DiagramStacks stacks{mapleStack, oakStack, thinStack};
    OrderDiagramStacksForListing(stacks);
    EXPECT_EQ(stacks, (DiagramStacks{thinStack, oakStack, mapleStack}));
}

TEST(DiagramOrders, ExpandStacksGivesEveryCopyOrTheFirst)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart part = MakePart(1, 10, 10);
    auto two = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 2);
    auto one = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 1);
    // Two copies and one make three entries; the null stack adds none.
    const auto all = ExpandStacks({two, nullptr, one}, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->GetCopyIndex(), 1);
    EXPECT_EQ(all[2]->GetStack(), one);
    // Without all copies, each stack gives a single entry, whatever its count.
    EXPECT_EQ(ExpandStacks({two, one}, false).size(), 2u);
    auto copies = ExpandStacks({one, two}, true);
    OrderDisplayDiagrams(copies);
    EXPECT_EQ(copies.size(), 3u);
}

// Printing lists the sheet goods' diagrams in listing order, then the dimensioned lumber's.
TEST(DiagramOrders, LayoutDiagramsAreSheetGoodsThenLumberWithCopiesUnlessHidden)
{
    constexpr int HideDupes = 2034;
    const Sheet oak = MakeSheet(96, 48, 0, 0, 0.125, L"Oak");
    const Sheet birch = MakeSheet(96, 48, 0, 0, 0.125, L"Birch");
    const Sheet ash = MakeSheet(96, 6, 0, 0, 0.125, L"Ash");
    FakeStackMgr manager;
    auto oakStack = MakeStack(MakeDiagram(oak.Spec(), {{0, {}}}), 1);
    auto birchStack = MakeStack(MakeDiagram(birch.Spec(), {{0, {}}}), 2);
    auto ashStack = MakeStack(MakeDiagram(ash.Spec(), {{0, {}}}), 3);
    manager.sheetGoods = {oakStack, birchStack};
    // The test itself files this stack under lumber. Ash would come before Birch by name, so
    // finding it last shows that the two lists are sorted separately and then joined.
    manager.dimLumber = {ashStack};

    struct Case
    {
        int hide;
        std::vector<std::pair<IdenticalDiagramStack*, int>> expected; // stack, copy index
    };
    const Case cases[] = {
        {0,
         {{birchStack.get(), 0},
          {birchStack.get(), 1},
          {oakStack.get(), 0},
          {ashStack.get(), 0},
          {ashStack.get(), 1},
          {ashStack.get(), 2}}},
        {1, {{birchStack.get(), 0}, {oakStack.get(), 0}, {ashStack.get(), 0}}},
    };
    for (const Case& c : cases)
    {
        // Created inside the loop so that each case works with its own preference scope.
        ScopedPrefs prefs;
        prefs.Set(HideDupes, c.hide);
        DisplayDiagrams out{nullptr}; // what the caller had stays in front
        CollectLayoutDiagrams(manager, out);
        // Must stop the test on a mismatch, because the loop below indexes out by the expected
        // size. The extra one is the caller's null entry.
        ASSERT_EQ(out.size(), c.expected.size() + 1) << c.hide;
        EXPECT_EQ(out[0], nullptr);
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ(out[i + 1]->GetStack().get(), c.expected[i].first) << c.hide << " " << i;
            EXPECT_EQ(out[i + 1]->GetCopyIndex(), c.expected[i].second) << c.hide << " " << i;
        }
    }
}
