/*
 * Compares the values prepared for the optimization engine with the materials, saw setups, stock
 * rows, pinned uses and part copies they come from. Settings and an OptimizationTarget go through
 * OptJobFactory into OptFactoryArgs, while the cutting rules, stock proxies and part descriptors
 * are also built directly by their own helpers. No optimizer runs here: the checks stop at the
 * engine's input, and the one call to CreateJob has to return null.
 */
#include "ManagerFixtures.h"

#include "optimize_manager/EngineInput.h"
#include "optimize_manager/OptJobFactory.h"
#include "optimize_manager/OptJobSettings.h"

#include "Optimization/OptFactoryArgs.h"
#include "Optimization/PartProxy.h"
#include "Optimization/StockProxy.h"

#include <gtest/gtest.h>

namespace
{
// A packing strategy and the three engine arguments it must turn into. No single argument tells
// the four strategies apart: 0 and 1 differ only in localOptFlag, 2 and 3 only in objective.
struct StrategyCase
{
    int strategy;
    int objective;
    int localOptMode;
    bool localOptFlag;
};

TEST(EngineBridgeTest, PackingStrategyOfThePrimaryMaterialSetsTheEngineMode)
{
    const StrategyCase cases[] = {
        {0, 0, 1, false},
        {1, 0, 1, true},
        {2, 0, 0, false},
        {3, 1, 0, false},
    };
    PinnedItemsRegistry registry;
    auto material = MakeSheetGood();
    AddSheetRow(*material, 48, 96);
    auto target = MakeTarget(material, registry);
    for (const StrategyCase& c : cases)
    {
        OptJobSettings settings;
        settings.primaryMaterial = material;
        settings.options.packingPrimary = c.strategy;
        // The other roles' strategies must not leak into a primary-material target.
        settings.options.packingOther = 3 - c.strategy;
        // 3 - strategy can't equal strategy for a whole number, so a mix-up of roles shows in each
        // case. With strategy 1 the other roles hold 2, and reading one of those would give mode 0
        // and a false flag instead of mode 1 and a true one.
        settings.options.packingSecondary = 3 - c.strategy;
        optimization::OptFactoryArgs args;
        OptJobFactory(target).FillFactoryArgs(args, registry, settings);
        SCOPED_TRACE(c.strategy);
        EXPECT_EQ(args.objective, c.objective);
        EXPECT_EQ(args.localOptMode, c.localOptMode);
        EXPECT_EQ(args.localOptFlag, c.localOptFlag);
    }
}

TEST(EngineBridgeTest, ObjectiveMapsToTheStockComparer)
{
    // Objectives 0 and 1 keep their number. Values outside the range, here 5 and -1, fall to
    // comparer 2 just as objective 2 does, so a bad stored value still selects a comparer.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {-1, 2}};
    PinnedItemsRegistry registry;
    auto material = MakeSheetGood();
    auto target = MakeTarget(material, registry);
    for (const auto& [objective, comparer] : cases)
    {
        OptJobSettings settings;
        settings.options.primaryObjective = objective;
        // Only one of the two "first" flags is turned on, so swapping them on the way to the
        // engine would fail both checks below.
        settings.options.useOffCutsFirst = true;
        optimization::OptFactoryArgs args;
        OptJobFactory(target).FillFactoryArgs(args, registry, settings);
        EXPECT_EQ(args.stockComparer, comparer) << objective;
        EXPECT_TRUE(args.useOffCutsFirst);
        EXPECT_FALSE(args.useInventoryFirst);
        EXPECT_EQ(args.target.GetTarget(), target.get());
        EXPECT_EQ(args.target.GetUID(), target->GetIdentity());
    }
}

TEST(EngineBridgeTest, KerfAndPaddingPassByTheirRawCounts)
{
    auto material = MakeSheetGood(L"Oak ply", 0.125);
    CSawSetupEx saw = material->GetSawSetup();
    // The padding is set in raw counts, not inches. The kerf gives the scale: 0.125 inch must
    // arrive as 2048 counts, which is 16384 to the inch, so a padding of 3 counts would be lost by
    // a conversion through a coarser unit.
    saw.SetPadding(CDimension::FromFixedValue(3));
    saw.SetFirstCutDirection(1);
    material->SetSawSetup(saw);
    const auto rules = MakeCuttingRules(*material);
    EXPECT_EQ(rules.GetKerf().ToEncodedInt(), 2048);
    EXPECT_EQ(rules.GetPartPadding().ToEncodedInt(), 3);
    EXPECT_EQ(rules.GetFirstCutSpecification(), optimization::FirstCutWithGrain);
}

TEST(EngineBridgeTest, InventoryKeepsBackPinnedPiecesAndNeverWraps)
{
    struct InventoryCase
    {
        int inventory; // < 0: not counted
        unsigned pinned;
        int unlimited;
        unsigned count;
    };
    // Unsigned subtraction would turn 1 - 2 into a huge count, so that case must stop at 0, while
    // 4 - 1 gives 3. An uncounted row reports unlimited = 1 and count 0 however many pieces are
    // pinned, which means count has a meaning only when unlimited is 0.
    const InventoryCase cases[] = {{4, 1, 0, 3}, {1, 2, 0, 0}, {2, 2, 0, 0}, {-1, 5, 1, 0}};
    for (const InventoryCase& c : cases)
    {
        auto material = MakeSheetGood();
        auto row = AddSheetRow(*material, 48, 96, c.inventory);
        ASSERT_EQ(row->IsUnlimited(), c.inventory < 0);
        PinnedItemsRegistry registry;
        registry.AddStockUse(row, c.pinned);
        const auto proxy = StockProxyBuilder(registry).MakeStockProxy(*row, *material);
        SCOPED_TRACE(c.inventory);
        EXPECT_EQ(proxy->inventory.unlimited, c.unlimited);
        EXPECT_EQ(proxy->inventory.count, c.count);
        // The proxy points back at the very row object it was made from, which lets a result be
        // traced to its stock row.
        EXPECT_EQ(proxy->size, row.get());
    }
}

TEST(EngineBridgeTest, TargetStockLeavesOutRowsThatPinnedDiagramsUseUp)
{
    auto material = MakeSheetGood();
    auto usedUp = AddSheetRow(*material, 48, 96, 3);
    auto open = AddSheetRow(*material, 60, 120, 3);
    PinnedItemsRegistry registry;
    // All 3 pieces of one row are pinned but only 2 of 3 of the other, so a single free piece is
    // enough to keep a row. Both uses are recorded before the target is built, so the outcome
    // doesn't depend on when the target reads the registry.
    registry.AddStockUse(usedUp, 3);
    registry.AddStockUse(open, 2);
    auto target = MakeTarget(material, registry);
    ASSERT_EQ(target->GetStock().size(), 1u);
    EXPECT_EQ(target->GetStock()[0], open);
}

// Cutting rules from a damaged file never reach the engine: rows whose trims are negative or leave
// no sheet are left out of its stock, and a saw setup of negative kerf or padding gives no job.
TEST(EngineBridgeTest, TheEngineIsNotGivenCuttingRulesItCannotHonour)
{
    auto material = MakeSheetGood();
    const auto good = AddSheetRow(*material, 48, 96);
    struct Trims
    {
        double width;
        double length;
    };
    // A trim counts on both edges: 24 off each side of a 48 inch width leaves 48 - 2 x 24 = 0, and
    // 48 off each end of 96 also leaves 0. The last case goes below zero in width while its length
    // stays usable, so one bad direction is enough to reject a row.
    for (const Trims trims : {Trims{-0.5, 0}, Trims{0, -0.5}, Trims{24, 0}, Trims{0, 48}, Trims{30, 1}})
    {
        const auto row = AddSheetRow(*material, 48, 96);
        row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96),
                                        CDimension::FromInches(trims.width),
                                        CDimension::FromInches(trims.length)));
        EXPECT_FALSE(IsUsableStockRow(*row)) << trims.width << ' ' << trims.length;
    }
    EXPECT_TRUE(IsUsableStockRow(*good));
    PinnedItemsRegistry registry;
    auto target = MakeTarget(material, registry);
    // The target itself still lists all six rows, the good one and five bad ones. They are dropped
    // only when the proxies are made, so code that reads GetStock directly must check
    // IsUsableStockRow for itself.
    ASSERT_EQ(target->GetStock().size(), 6u);
    const auto proxies = StockProxyBuilder(registry).MakeStockProxies(*target);
    ASSERT_EQ(proxies.size(), 1u);

    // Each pair has one negative value beside an acceptable one, so kerf and padding are each
    // shown to be enough to refuse the job.
    for (const auto& [kerf, padding] : {std::pair{-0.125, 0.0}, std::pair{0.125, -0.01}})
    {
        CSawSetupEx saw = material->GetSawSetup();
        saw.SetKerf(CDimension::FromInches(kerf));
        saw.SetPadding(CDimension::FromInches(padding));
        material->SetSawSetup(saw);
        EXPECT_FALSE(HonoursCuttingRules(*material)) << kerf << ' ' << padding;
        EXPECT_EQ(OptJobFactory(target).CreateJob(nullptr, registry, OptJobSettings()), nullptr);
    }
    // Zero is the lowest accepted value for both kerf and padding; only negative ones are refused.
    CSawSetupEx saw = material->GetSawSetup();
    saw.SetKerf(CDimension());
    saw.SetPadding(CDimension());
    material->SetSawSetup(saw);
    EXPECT_TRUE(HonoursCuttingRules(*material));
}

TEST(EngineBridgeTest, CopiesLeftAfterPinnedAndDraggedOffAreClampedAtZero)
{
    struct CopiesCase
    {
        int copies;
        int draggedOff;
        int pinned;
        unsigned expected;
    };
    // Expected is copies - draggedOff - pinned, held at zero: 10 - 2 - 3 = 5, but 4 - 3 - 3 = -2
    // becomes 0. The descriptor's count is unsigned, so a negative difference must not reach it.
    const CopiesCase cases[] = {{10, 2, 3, 5}, {10, 0, 0, 10}, {4, 3, 3, 0}, {1, 0, 7, 0}};
    auto material = MakeSheetGood();
    for (const CopiesCase& c : cases)
    {
        PartStore store;
        CMilledPart& part = store.Add(material, 7, 10, 20, c.copies);
        part.SetDraggedOffCopies(c.draggedOff);
        part.AddPinnedCopies(c.pinned);
        const auto descriptor = MakePartDescriptor(part, MakeCuttingRules(*material), 0);
        // Packs the three inputs into one number for the failure message: 10, 2 and 3 show as
        // 1023.
        SCOPED_TRACE(c.copies * 100 + c.draggedOff * 10 + c.pinned);
        EXPECT_EQ(descriptor.copies, c.expected);
        EXPECT_EQ(descriptor.partNumber, 7u);
    }
}

TEST(EngineBridgeTest, PartDescriptorTakesTheRoughSizeAndAreas)
{
    auto material = MakeSheetGood();
    PartStore store;
    CMilledPart& part = store.Add(material, 3, 10, 20, 1);
    const auto rules = MakeCuttingRules(*material);
    const auto descriptor = MakePartDescriptor(part, rules, 0);
    EXPECT_EQ(descriptor.width.ToEncodedInt(), part.GetRoughCutWidth().GetFixedValue());
    EXPECT_EQ(descriptor.length.ToEncodedInt(), part.GetRoughCutLength().GetFixedValue());
    // One factor is widened before multiplying because the product doesn't fit in 32 bits: 10 by
    // 20 inches is 163840 by 327680 counts, about 53.7 billion.
    EXPECT_EQ(descriptor.areaCounts, static_cast<std::int64_t>(part.GetRoughCutWidth().GetFixedValue()) *
                                         part.GetRoughCutLength().GetFixedValue());
    EXPECT_DOUBLE_EQ(descriptor.area, 200.0);
    // The kerf is added once to each dimension, 10 + 0.125 by 20 + 0.125, while the plain area
    // stays at 10 x 20 = 200.
    EXPECT_DOUBLE_EQ(descriptor.kerfedArea, 10.125 * 20.125);
    EXPECT_FALSE(descriptor.bandingConflict);
}
} // namespace

namespace
{
TEST(EngineBridgeTest, MaterialRoleChoosesWhichStrategyApplies)
{
    auto primary = MakeSheetGood(L"Primary");
    auto secondary = MakeSheetGood(L"Secondary");
    auto other = MakeSheetGood(L"Other");
    OptJobSettings settings;
    settings.primaryMaterial = primary;
    settings.secondaryMaterial = secondary;
    settings.options.packingPrimary = 0;
    settings.options.packingSecondary = 3;
    settings.options.packingOther = 1;
    PinnedItemsRegistry registry;
    // Primary and other both expect mode 1, so the mode alone can't separate strategy 0 from 1;
    // localOptFlag, true only for other, does that. Secondary stands out by its objective.
    const std::pair<std::shared_ptr<CSheetGoodEx>, int> cases[] = {{primary, 1}, {secondary, 0}, {other, 1}};
    for (const auto& [material, localOptMode] : cases)
    {
        optimization::OptFactoryArgs args;
        OptJobFactory(MakeTarget(material, registry)).FillFactoryArgs(args, registry, settings);
        EXPECT_EQ(args.localOptMode, localOptMode);
        EXPECT_EQ(args.localOptFlag, material == other);
        EXPECT_EQ(args.objective == optimization::PartDistribution, material == secondary);
    }
    // A null material matches neither configured one and takes the other role.
    EXPECT_EQ(settings.GetMaterialRole(nullptr), OptimizationOptions::OtherRole);
}
} // namespace
