/*
 * Checks the bill entry that gathers the optimizer's results for one material. Material builds a
 * target, a stack and a row and ties them into results, and the tests deliver these to the entry
 * and read back its rows, totals and completeness. Results are keyed by the criteria of their
 * target, so a later delivery replaces an earlier one, and a pending target freezes the totals
 * until real results arrive. Further tests cover delivery from several threads, stale targets,
 * storing, and moving the bill to a locked project's copies.
 */
#include "StockRowFixtures.h"

#include "commands/ManualUpdateInfo.h"
#include "foundation/PreferenceIds.h"
#include "materials/PinnedItemsRegistry.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "reports/CostPriceDTO.h"
#include "reports/IOptimizedBOMOwner.h"
#include "reports/SGBOMLineItem.h"
#include "reports/StockBOMs.h"

#include <gtest/gtest.h>

#include <thread>

using namespace stock_rows;

namespace
{
// The owner's side: the registry, and the targets it was asked to take apart and put together.
class RecordingOwner : public IOptimizedBOMOwner
{
public:
    PinnedItemsRegistry& GetPinnedItemsRegistry() override { return registry; }
    void ReaddTargetParts(const std::shared_ptr<OptimizationTarget>& target) override
    {
        // Just notes the target, so a test can tell that the entry handed it over and did not mark
        // it as pending.
        readded.push_back(target);
    }

    PinnedItemsRegistry registry;
    std::vector<std::shared_ptr<OptimizationTarget>> readded;
};

// One sheet good with a 48 x 96 stock row at $1 a square foot; its targets by thickness, each with
// one part; results of a stack of copies of a layout of that part.
struct Material
{
    // The order of the members matters: the entry is built from birch, and the targets take a
    // reference to the owner's registry and a raw pointer to the part. Members are destroyed in
    // reverse, so the entry, with the results it holds, goes before the objects they point to.
    ScopedPrefs prefs;
    RecordingOwner owner;
    std::shared_ptr<CSheetGoodEx> birch = std::make_shared<CSheetGoodEx>(CString(L"Birch"));
    std::shared_ptr<SheetGoodSizeCost> row = SquareFootSheet(1);
    CMilledPart part = MakePart(1, 24, 48);
    std::shared_ptr<NamedSheetGoodBOM> entry = std::make_shared<NamedSheetGoodBOM>(birch);

    // Each call makes a new target object, yet equal thicknesses give equal criteria, which is
    // what the replacement tests need. Without the part the target has nothing to cut.
    std::shared_ptr<OptimizationTarget> Target(double thickness, bool withPart = true)
    {
        auto target = std::make_shared<OptimizationTarget>(
            std::make_shared<ThicknessBasedOptTarget>(birch, CDimension::FromInches(thickness)),
            owner.registry);
        if (withPart)
            target->AddPart(&part);
        return target;
    }

    // The same stack object goes to the row and to the results, as later checks expect. The entry
    // creates the row but does not list it until the results are added. A 48 x 96 inch sheet is 32
    // square feet, so each copy costs $32.
    std::shared_ptr<OptimizationResults> Results(const std::shared_ptr<OptimizationTarget>& target,
                                                 int copies)
    {
        auto stack = StackOf(StockSpec(birch, row, false), {&part}, copies);
        auto item = entry->CreateLineItem(row);
        item->AddStack(stack);
        return std::make_shared<OptimizationResults>(target, OptimizationResults::Stacks{stack},
                                                     OptimizationResults::LineItems{item});
    }

    std::shared_ptr<BOMLineItemBase> Row(const std::shared_ptr<OptimizationResults>& results, size_t i = 0)
    {
        // The results list their rows by another interface, so a cast is needed to compare them
        // with the entry's rows. A missing index throws instead of giving a null row.
        return std::dynamic_pointer_cast<BOMLineItemBase>(results->GetBOMLineItems().at(i));
    }
};
}

// Results replace those of equal criteria as a whole; a target with nothing to cut leaves no entry.
TEST(OptimizedMaterialBOM, ResultsReplaceThoseOfTheSameTargetAndGoLast)
{
    Material m;
    auto thick = m.Target(0.75);
    auto thin = m.Target(0.5);
    auto first = m.Results(thick, 1);
    auto other = m.Results(thin, 2);
    m.entry->AddResults(first);
    m.entry->AddResults(other);
    // Both lists keep the order of delivery, and the rows follow the order of their results.
    EXPECT_EQ(m.entry->GetResults(), (IOptimizedMaterialBOM::ResultsList{first, other}));
    EXPECT_EQ(m.entry->GetLineItems(), (IOptimizedMaterialBOM::Rows{m.Row(first), m.Row(other)}));

    auto again = m.Results(m.Target(0.75), 3);
    m.entry->AddResults(again);
    EXPECT_EQ(m.entry->GetResults(), (IOptimizedMaterialBOM::ResultsList{other, again}))
        << "another target object of equal criteria takes the old one's place, at the end";
    EXPECT_EQ(m.entry->GetLineItems(), (IOptimizedMaterialBOM::Rows{m.Row(other), m.Row(again)}));
    // 2 + 3 sheets at $32 a sheet.
    EXPECT_TRUE(m.entry->GetCostPrice()->Cost == CMoney(160)) << m.entry->GetCostPrice()->Cost.GetAmount();

    // This target equals the 0.5 one, so its results push out the old 2 sheets, and having no
    // parts it is not listed itself. The 3 sheets of the other target remain, at 3 x 32 = 96.
    m.entry->AddResults(m.Results(m.Target(0.5, false), 1));
    EXPECT_EQ(m.entry->GetResults(), IOptimizedMaterialBOM::ResultsList{again})
        << "a target without parts or pinned stacks leaves the bill";
    EXPECT_TRUE(m.entry->GetCostPrice()->Cost == CMoney(96));
}

// While a target is pending the totals stay as they were; real results bring them in line.
TEST(OptimizedMaterialBOM, PendingTargetsHoldTheTotals)
{
    Material m;
    auto thick = m.Target(0.75);
    auto thin = m.Target(0.5);
    m.entry->AddResults(m.Results(thick, 1));
    m.entry->AddResults(m.Results(thin, 2));
    ASSERT_TRUE(m.entry->IsComplete());
    // Copies the totals by value, so later changes in the entry cannot alter what they are
    // compared with. 1 + 2 sheets at $32 make 96.
    const CostPriceDTO before = *m.entry->GetCostPrice();
    EXPECT_TRUE(before.Cost == CMoney(96));

    // Takes the two thin sheets out of the rows, yet the cost stays at 96 instead of falling to
    // 32, so a user does not see a half-finished total.
    m.entry->AddPendingResults(thin);
    EXPECT_FALSE(m.entry->IsComplete());
    EXPECT_EQ(m.entry->GetLineItemCount(), 1u) << "the pending target's rows have left";
    EXPECT_TRUE(*m.entry->GetCostPrice() == before);
    // Real results for the other target are accepted but do not release the totals while the thin
    // one is still pending.
    m.entry->AddResults(m.Results(m.Target(0.75), 4));
    EXPECT_TRUE(*m.entry->GetCostPrice() == before) << "still pending";
    // The last pending target is answered, so the totals are worked out again from the rows as
    // they now stand: 4 + 1 sheets, 160.
    m.entry->AddResults(m.Results(thin, 1));
    EXPECT_TRUE(m.entry->IsComplete());
    EXPECT_TRUE(m.entry->GetCostPrice()->Cost == CMoney(160));

    // A target the layout engine does not optimize has no results here.
    m.entry->AddPendingResults(nullptr);
    // The null target counts as nothing to wait for; if it were listed as pending, the entry could
    // never become complete again.
    EXPECT_TRUE(m.entry->IsComplete());
}

// Workers of one run deliver the results of several targets of one material at once.
TEST(OptimizedMaterialBOM, WorkersDeliveringAtOnceLoseNoResults)
{
    constexpr int Targets = 16;
    Material m;
    std::vector<std::shared_ptr<OptimizationResults>> results;
    // Thicknesses run from 0.25 to 2.125 inches in steps of an eighth, so no two targets are equal
    // and none replaces another. The results are built before the threads start, which leaves
    // AddResults as the one call that runs at the same time.
    for (int i = 0; i < Targets; ++i)
        results.push_back(m.Results(m.Target(0.25 + i / 8.0), 1));
    std::vector<std::thread> workers;
    // The worker number is captured by value because the loop moves on while the threads run.
    // Worker 1 delivers 1, 5, 9 and 13, so each result is delivered exactly once.
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (int i = w; i < Targets; i += 4)
                m.entry->AddResults(results[static_cast<size_t>(i)]);
        });
    // The entry and the shared list are read only after all workers have ended.
    for (auto& w : workers)
        w.join();
    // A lost update would show as fewer than 16 results or rows, or as a cost below 16 x 32 = 512.
    // The order is not checked, as it depends on the threads.
    EXPECT_EQ(m.entry->GetResults().size(), static_cast<size_t>(Targets));
    EXPECT_EQ(m.entry->GetLineItemCount(), static_cast<size_t>(Targets));
    EXPECT_TRUE(m.entry->GetCostPrice()->Cost == CMoney(32 * Targets));
}

TEST(OptimizedMaterialBOM, StacksAndChecksAcrossResults)
{
    Material m;
    auto thick = m.Target(0.75);
    auto a = m.Results(thick, 1);
    auto b = m.Results(m.Target(0.5), 2);
    m.entry->AddResults(a);
    m.entry->AddResults(b);
    SheetGoodsBOM bill;
    bill.AddLineItem(m.entry);
    IOptimizedTopLevelBOM::Stacks stacks;
    // The top-level bill collects through its entries, and the stacks come in the order of the
    // results.
    bill.CollectDiagramStacks(stacks);
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0], a->GetDiagramStacks()[0]);
    EXPECT_EQ(stacks[1], b->GetDiagramStacks()[0]);
    EXPECT_FALSE(bill.HasCheckedStack(false));

    auto extra = StackOf(StockSpec(m.birch, m.row, false), {&m.part}, 5);
    // The target picks the results to extend, and the stack reaches both their stack list and
    // their row, as the quantities below show.
    m.entry->AddStackToResults(thick, extra);
    EXPECT_EQ(a->GetDiagramStacks().size(), 2u);
    // Whole sheets follow the list; the used share waits for the row's recalculation.
    m.prefs.Set(PrefId::PickListProRateCosts, 1);
    // The part covers 24 x 48 inches, 8 square feet. The used share still shows the one sheet from
    // before; after the recalculation it covers 1 + 5 sheets, 6 x 8 = 48.
    EXPECT_DOUBLE_EQ(m.Row(a)->GetQuantity(), 8);
    m.entry->RecalculateLineItems();
    EXPECT_DOUBLE_EQ(m.Row(a)->GetQuantity(), 48);
    // With the preference off the quantity is a count of whole sheets, 6, and needs no
    // recalculation.
    m.prefs.Set(PrefId::PickListProRateCosts, 0);
    EXPECT_DOUBLE_EQ(m.Row(a)->GetQuantity(), 6);
    m.entry->RemoveStackFromResults(thick, extra);
    EXPECT_EQ(a->GetDiagramStacks().size(), 1u);
    // The stack handed in does belong to other results, but the target decides where to look, and
    // this one has none.
    m.entry->RemoveStackFromResults(m.Target(2), a->GetDiagramStacks()[0]);
    EXPECT_EQ(a->GetDiagramStacks().size(), 1u) << "a target without results changes nothing";
}

// A change that makes targets stale sends them back to be optimized; for dimensioned lumber a
// change of sizes has the owner put the target's parts through again.
TEST(OptimizedMaterialBOM, StaleTargetsWaitForTheirNextRun)
{
    Material m;
    auto thick = m.Target(0.75);
    // Marks the target as optimized first, so that the reset below has something to clear.
    thick->SetOptimized(true);
    m.entry->AddResults(m.Results(thick, 1));
    ManualUpdateInfo untouched;
    // An update without any flags set must leave the entry complete.
    m.entry->ResetAffectedTargets(untouched, m.owner);
    EXPECT_TRUE(m.entry->IsComplete());
    ManualUpdateInfo stale;
    stale.SetAffectsTarget(true);
    stale.SetAffectsSizes(true);
    // The sheet good's target loses its optimized mark and becomes pending inside the entry, even
    // though the change affects sizes too.
    m.entry->ResetAffectedTargets(stale, m.owner);
    EXPECT_FALSE(m.entry->IsComplete());
    EXPECT_FALSE(thick->IsOptimized());
    EXPECT_TRUE(m.owner.readded.empty()) << "sheet goods wait as pending";

    auto oak = std::make_shared<CDimLumber>(CString(L"Oak"));
    auto boards = std::make_shared<NamedDimLumberBOM>(oak);
    auto boardRow = BoardFootBoard(2);
    auto lumberTarget = std::make_shared<OptimizationTarget>(
        std::make_shared<ThicknessBasedOptTarget>(oak, CDimension::FromInches(0.75)), m.owner.registry);
    lumberTarget->AddPart(&m.part);
    auto item = boards->CreateLineItem(boardRow);
    ASSERT_TRUE(item);
    // The row's type has to fit the material; a mismatch gives null, so a caller must check before
    // using the row.
    EXPECT_FALSE(boards->CreateLineItem(m.row)) << "a sheet row makes no board row";
    boards->AddResults(std::make_shared<OptimizationResults>(lumberTarget, OptimizationResults::Stacks{},
                                                             OptimizationResults::LineItems{item}));
    boards->ResetAffectedTargets(stale, m.owner);
    // The list was still empty after the sheet goods were reset, so its one target comes from this
    // call. The boards entry hands the work over and does not keep the target as pending.
    EXPECT_EQ(m.owner.readded, std::vector<std::shared_ptr<OptimizationTarget>>{lumberTarget});
    EXPECT_TRUE(boards->IsComplete()) << "the owner, not the bill, redoes the target";
}

TEST(OptimizedMaterialBOMFile, EntriesWithResultsAndRowsRoundTrip)
{
    Material m;
    m.entry->AddResults(m.Results(m.Target(0.75), 2));
    m.entry->AddResults(m.Results(m.Target(0.5), 3));
    SheetGoodsBOM bill;
    bill.AddLineItem(m.entry);
    bill.RecalculateTotals();
    std::vector<CMilledPart*> parts{&m.part};
    // Takes the bill as non-const because the same Serialize also loads. It is used again on the
    // loaded bill.
    auto write = [&](SheetGoodsBOM& b) {
        return ::StoreWithParts(parts,
                                [&](ArchiveWrapper& ar, const auto& mapper) { b.Serialize(ar, mapper); });
    };
    const auto bytes = write(bill);
    SheetGoodsBOM loaded;
    bool allUsed = false;
    ASSERT_EQ(LoadErrorWithParts(
                  bytes, parts, [&](ArchiveWrapper& ar, const auto& mapper) { loaded.Serialize(ar, mapper); },
                  &allUsed),
              -1);
    EXPECT_TRUE(allUsed);
    // Storing the loaded bill must take as many bytes as before, so a row or stack lost or doubled
    // on loading shows up. Just the size is compared, not the contents.
    EXPECT_EQ(write(loaded).size(), bytes.size());
    ASSERT_EQ(loaded.GetCount(), 1u);
    auto entry = loaded.GetMaterialBOM(0);
    ASSERT_EQ(entry->GetResults().size(), 2u);
    ASSERT_EQ(entry->GetLineItemCount(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        // The entry and its results must share one row object, and the row and the results one
        // stack object, just as before storing. With separate copies, a stack added later through
        // the results would not reach the row that the bill prices.
        const auto& results = entry->GetResults()[i];
        ASSERT_EQ(results->GetBOMLineItems().size(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<BOMLineItemBase>(results->GetBOMLineItems()[0]),
                  entry->GetLineItemAt(i))
            << "one row object in the rows and in its results";
        EXPECT_EQ(results->GetDiagramStacks().at(0), results->GetBOMLineItems()[0]->GetStacks().at(0));
    }
    EXPECT_TRUE(*loaded.GetCostPriceDTO() == *bill.GetCostPriceDTO());

    auto load = [&](const archive_bytes::Bytes& input) {
        SheetGoodsBOM target;
        return LoadErrorWithParts(
            input, parts, [&](ArchiveWrapper& ar, const auto& mapper) { target.Serialize(ar, mapper); });
    };
    // The size with nothing stored marks where the bill begins. Each cut from there to one byte
    // short of the end has to fail.
    const size_t header = ::StoreWithParts(parts, [](ArchiveWrapper&, const auto&) {}).size();
    for (size_t n = header; n < bytes.size(); ++n)
        EXPECT_NE(load(archive_bytes::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))), -1) << n;
}

// A locked project keeps copies of the database objects: the entry, its rows and the stacks'
// stock re-point to them, and the results keep their targets.
TEST(OptimizedMaterialBOM, LockingRepointsTheMaterialAndTheRowsStock)
{
    Material m;
    auto target = m.Target(0.75);
    auto results = m.Results(target, 2);
    m.entry->AddResults(results);
    SheetGoodsBOM bill;
    bill.AddLineItem(m.entry);
    // Starts with an empty part list, since this test looks at database objects and not at parts.
    auto mapper = std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>());
    bill.RemapLineItems(mapper);
    // The entry now holds another object than birch, and the name shows that it is a copy of the
    // same material.
    ASSERT_NE(m.entry->GetMaterial(), m.birch);
    EXPECT_EQ(m.entry->GetMaterial()->GetName(), CString(L"Birch"));
    auto row = std::dynamic_pointer_cast<SGBOMLineItem>(m.entry->GetLineItemAt(0));
    ASSERT_TRUE(row);
    // The cast brings both pointers to the same base type, so that the comparison is of the
    // objects themselves.
    EXPECT_NE(row->GetSizeRow().get(), static_cast<IOptimizableSize*>(m.row.get()));
    // Looking up the original row's identity must give the very object the bill's row now uses. A
    // second copy would pass the check above but split one stock row into two.
    EXPECT_EQ(std::dynamic_pointer_cast<IOptimizableSize>(mapper->Lookup(m.row->GetIdentity())),
              row->GetSizeRow())
        << "the locked project's one copy of the stock row";
    // Remapping works inside the existing results: the entry keeps the same results object, and
    // that keeps its target.
    EXPECT_EQ(m.entry->GetResults().at(0), results);
    EXPECT_EQ(results->GetTarget(), target);
}
