/*
 * Pins down how pending view updates add up and how a command's answers steer the document. Hints
 * are merged into a pending one: flags join by OR, given rows replace earlier ones, and a zero
 * action or a missing sender leaves what is there. Update infos answer yes or no about what a
 * command touches, and RouteCommandUpdate turns those answers and the document's lock into calls
 * that FakeDoc records. The last tests hold the composite flag constants to their single bits.
 */
#include "tests/common/FakeDoc.h"

#include "commands/CmdHistory.h"
#include "commands/CommandBase.h"
#include "commands/DefaultUpdateInfo.h"
#include "commands/ManualUpdateInfo.h"
#include "commands/NullUpdateInfo.h"
#include "commands/RouteCommandUpdate.h"
#include "commands/UpdateHint.h"

#include <gtest/gtest.h>

// The hints hold row pointers only, so an empty class is enough to give each row an address. A
// header that defines CMilledPart cannot be included here, as that would be a redefinition.
class CMilledPart
{
};

namespace
{
CMilledPart rowA, rowB, rowC;

class InfoCmd : public CommandBase
{
public:
    explicit InfoCmd(std::shared_ptr<DomainUpdateInfo> info) : CommandBase(0x8, 0, 0, 0, std::move(info)) {}
    CString GetDescription() const override { return L"info"; }
    void Do() override {}
    void Undo() override {}
};
}

TEST(UpdateHint, BuiltFromHalvesAndMergedByOr)
{
    // The first two arguments are the low and high 32 bits of the flags: 0x1 and 0x2 give 0x2 *
    // 2^32 + 0x1 = 0x200000001.
    UpdateHint a(0x1, 0x2, 0x80, 0);
    EXPECT_EQ(a.GetFlags(), 0x200000001u);
    EXPECT_EQ(a.GetExtraFlags(), 0x80u);
    UpdateHint b(0x40, 0, 0x1, 0);
    b.AddLayoutViewFlags(0x7, 0);
    a.Merge(b);
    EXPECT_EQ(a.GetFlags(), 0x200000041u);
    EXPECT_EQ(a.GetExtraFlags(), 0x81u);
    EXPECT_EQ(a.GetLayoutViewFlags(), 0u); // never carried by the document's merge
    EXPECT_TRUE(a.HasFlag0x40());
    a.SetAll();
    // SetAll assigns and does not OR: the high-half bit 0x200000000 from above is gone. 0xDF is
    // 0xFF without 0x20.
    EXPECT_EQ(a.GetFlags(), 0xC3FFDFu);
    EXPECT_EQ(a.GetExtraFlags(), ~uint64_t{0});
}

TEST(UpdateHint, LastGivenRowsWinAndNonZeroActionsStay)
{
    UpdateHint first;
    first.GetGridHint<CMilledPart>()->SelectRows({&rowA, &rowB});
    first.GetGridHint<CMilledPart>()->action = 2;
    UpdateHint second;
    // No action is set here, so merging second must keep the 2 from first, while its one row
    // replaces rowA and rowB.
    second.GetGridHint<CMilledPart>()->AddRow(&rowC);

    UpdateHint pending;
    pending.Merge(first);
    pending.Merge(second);
    auto grid = pending.FindGridHint<CMilledPart>();
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->rowsGiven);
    EXPECT_EQ(grid->rows, (std::vector<CMilledPart*>{&rowC}));
    EXPECT_EQ(grid->action, 2);
}

TEST(UpdateHint, SenderSurvivesAHintWithoutOneButNotAReset)
{
    auto owner = std::make_shared<int>(5);
    UpdateHint withSender;
    withSender.SetSender(owner.get(), owner);
    UpdateHint pending;
    pending.Merge(withSender);
    pending.Merge(UpdateHint(0x1, 0, 0, 0));
    EXPECT_EQ(pending.GetSender().get(), owner.get());
    pending.GetGridHint<CMilledPart>();
    pending.GetSourceGridHint(1);
    pending.Reset();
    EXPECT_EQ(pending.GetFlags(), 0u);
    EXPECT_FALSE(pending.FindGridHint<CMilledPart>());
    EXPECT_FALSE(pending.FindSourceGridHint(1));
    EXPECT_FALSE(pending.GetSender());
    // The count of 2 is the local owner and withSender; Reset has dropped pending's share.
    EXPECT_EQ(owner.use_count(), 2); // only the two hints that named it still hold it
}

TEST(UpdateHint, SourceGridIndexZeroIsNeverMerged)
{
    UpdateHint other;
    other.GetSourceGridHint(0)->rowsGiven = true;
    other.GetSourceGridHint(1)->action = 1;
    UpdateHint pending;
    pending.Merge(other);
    EXPECT_FALSE(pending.FindSourceGridHint(0));
    ASSERT_TRUE(pending.FindSourceGridHint(1));
    EXPECT_EQ(pending.FindSourceGridHint(1)->action, 1);
    EXPECT_THROW(pending.GetSourceGridHint(2), std::out_of_range);
}

TEST(UpdateHint, PartGridHelpers)
{
    UpdateHint hint;
    hint.GetGridHint<CMilledPart>()->AddRow(&rowA);
    // Empties the rows but leaves rowsGiven true, which tells "select nothing" apart from a hint
    // that says nothing about rows.
    hint.SelectNoPartRows();
    hint.MarkPartGridsInserted();
    auto grid = hint.FindGridHint<CMilledPart>();
    EXPECT_TRUE(grid->rowsGiven);
    EXPECT_TRUE(grid->rows.empty());
    EXPECT_EQ(grid->action, 1);
}

TEST(UpdateInfo, FamilyAnswers)
{
    NullUpdateInfo none;
    DefaultUpdateInfo all;
    EXPECT_FALSE(none.UpdatesOptimizedBOMs() || none.RecomputesOptimizedBOMs() || none.DiscardsResults());
    EXPECT_TRUE(all.UpdatesOptimizedBOMs() && all.AffectsTarget(nullptr) && all.RebuildsTargets() &&
                all.DiscardsResults() && all.AffectsSizes());
    EXPECT_FALSE(all.RechecksOptimizedBOMs() || all.AffectsSheetTarget(nullptr) ||
                 all.AffectsMaterial(nullptr));

    ManualUpdateInfo manual;
    manual.SetRebuildsNonMilledBOM(true);
    manual.SetAffectsTarget(true);
    EXPECT_TRUE(manual.RebuildsNonMilledBOM());
    EXPECT_TRUE(manual.AffectsTarget(nullptr));
    EXPECT_FALSE(manual.UpdatesOptimizedBOMs() || manual.RebuildsBandingBOM());
}

TEST(RouteCommandUpdate, LockedProjectOnlyRecomputesCosts)
{
    CreateCmdHistory(nullptr);
    auto info = std::make_shared<ManualUpdateInfo>();
    info->SetUpdatesOptimizedBOMs(true);
    info->SetRecomputesOptimizedBOMs(true);
    info->SetRebuildsNonMilledBOM(true);
    FakeDoc doc;
    doc.locked = 1;
    InfoCmd cmd(info);
    // The three answers set above ask for BOM work, yet the lock lets only the refresh through.
    RouteCommandUpdate(&doc, &cmd);
    EXPECT_EQ(doc.calls, (std::vector<std::string>{"refresh"}));
    ASSERT_EQ(doc.sent.size(), 1u);
    EXPECT_EQ(doc.sent[0].GetFlags(), 0x8u);

    doc.locked = 0;
    doc.calls.clear();
    RouteCommandUpdate(&doc, &cmd);
    EXPECT_EQ(doc.calls, (std::vector<std::string>{"targets", "otherItems", "refresh"}));
}

namespace
{
struct CompositeCase
{
    uint64_t value;
    std::vector<uint64_t> bits;
};
}

// Each composite is exactly the bits it stands for.
TEST(HintFlags, CompositesAreTheirBits)
{
    using namespace HintFlags;
    const std::vector<CompositeCase> cases = {
        {AllPartLists, {0x1, 0x2, 0x4, 0x8000, 0x10000}},
        {WholeProject,
         {0x1, 0x2, 0x4, 0x8, 0x10, 0x80, 0x2000, 0x8000, 0x10000, 0x20000, 0x400000, 0x800000}},
        // The raw-materials refresh reacts to material names, so the group holds 0x200.
        {RawMaterialsGroup, {0x40, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x4000, 0x8000, 0x10000, 0x20000}},
        {ReportsRefresh,
         {0x1, 0x2, 0x4, 0x8, 0x10, 0x40, 0x400, 0x8000, 0x10000, 0x20000, 0x400000, 0x800000}},
        {GridColumns, {0x1, 0x2, 0x4, 0x8, 0x40, 0x400000, 0x800000}},
        {MilledPartChange, {0x400000, 0x2000, 0x10, 0x8, 0x1}},
        {OtherItemChange, {0x2000, 0x10, 0x8, 0x2}},
        {LaborChange, {0x2000, 0x10, 0x8, 0x4}},
    };
    for (const auto& c : cases)
    {
        // Joined by OR, so a bit listed twice does no harm: OtherItemChange gives 0x2000 | 0x10 |
        // 0x8 | 0x2 = 0x201A.
        uint64_t sum = 0;
        for (uint64_t bit : c.bits)
            sum |= bit;
        EXPECT_EQ(c.value, sum) << std::hex << c.value;
    }
    EXPECT_EQ(RawMaterialsGroup & MaterialNames, MaterialNames);
    // A separate word of flags: the same name in HintFlags is a composite, here it is the single
    // bit 0x1.
    EXPECT_EQ(ExtraHintFlags::MilledPartChange, 0x1u);
}

TEST(HintFlags, FullRefreshIsEveryBitButTheUnusedAndTheFourSpecialOnes)
{
    using namespace HintFlags;
    uint64_t every = 0;
    // Reports itself is included, so it has to be the highest flag; a flag added above it would
    // not be counted.
    for (uint64_t bit = 0x1; bit <= Reports; bit <<= 1)
        every |= bit;
    const uint64_t special = 0x20 | CaptureToolbar | SharedResources | ProjectLock | OptimizationOption;
    EXPECT_EQ(FullRefresh, every & ~special);
}
