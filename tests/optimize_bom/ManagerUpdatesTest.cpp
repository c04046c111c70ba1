#include "tests/common/ProjectFixture.h"

#include "commands/NullUpdateInfo.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/ManualEditCommands.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/SpawningDiagramCmdBase.h"
#include "document/OptimizationOptionsEditCmd.h"
#include "document/ProjSettings.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "reports/BOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/StockBOMs.h"

#include <functional>

namespace
{
using TargetTest = std::function<bool(const std::shared_ptr<OptimizationTarget>&)>;

// A change whose notice names some targets: the optimized bills' targets, or the sheet-good
// targets whose parts it touches.
class TargetNotice : public NullUpdateInfo
{
public:
    TargetNotice(bool sheetGoodsByParts, TargetTest affects)
        : m_byParts(sheetGoodsByParts), m_affects(affects)
    {
    }
    bool UpdatesOptimizedBOMs() const override { return !m_byParts; }
    bool UpdatesSheetGoodsBOM() const override { return m_byParts; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const override
    {
        return !m_byParts && m_affects(target);
    }
    bool AffectsSheetTarget(const std::shared_ptr<OptimizationTarget>& target) const override
    {
        return m_byParts && m_affects(target);
    }

private:
    bool m_byParts;
    TargetTest m_affects;
};

// Two sheet goods, optimized: birch ply with one part and MDF with three sheet-sized copies, which
// make one stack of three identical sheets.
class ManagerUpdates : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        mdf = MakePly(L"MDF", 48, 96, MdfSheetCost);
        AddMilled(ply, 20, 30, 1);
        AddMilled(mdf, 47, 95, 3);
        ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    }

    std::shared_ptr<OptimizationTarget> TargetOf(const std::shared_ptr<CSheetGoodEx>& material)
    {
        for (const auto& target : Manager().GetOptTargets()->GetSheetGoodTargets())
            if (target->GetMaterial() == std::dynamic_pointer_cast<IOptimizableMaterial>(material))
                return target;
        return nullptr;
    }
    TargetTest IsTargetOf(const std::shared_ptr<CSheetGoodEx>& material)
    {
        const auto target = TargetOf(material);
        return [target](const std::shared_ptr<OptimizationTarget>& asked) { return asked == target; };
    }
    // Whether each material's target still has its layouts.
    std::pair<bool, bool> Optimized()
    {
        return {TargetOf(ply)->IsOptimized() && Manager().GetResultsFor(TargetOf(ply).get()),
                TargetOf(mdf)->IsOptimized() && Manager().GetResultsFor(TargetOf(mdf).get())};
    }
    std::shared_ptr<IdenticalDiagramStack> MdfStack()
    {
        return Manager().GetResultsFor(TargetOf(mdf).get())->GetDiagramStacks().at(0);
    }
    int MdfSheets()
    {
        int sheets = 0;
        for (const auto& stack : Manager().GetResultsFor(TargetOf(mdf).get())->GetDiagramStacks())
            sheets += stack->GetCount();
        return sheets;
    }
    double MdfCost()
    {
        const auto bill = Manager().GetBOM()->GetSheetGoodsBOM();
        for (size_t i = 0; i < bill->GetCount(); ++i)
            if (bill->GetMaterialBOM(i)->GetMaterial() == std::dynamic_pointer_cast<CMaterialEx>(mdf))
                return bill->GetMaterialBOM(i)->GetCostPrice()->Cost.GetAmount();
        return -1;
    }

    static constexpr double MdfSheetCost = 30.0;
    std::shared_ptr<CSheetGoodEx> mdf;
    HeadlessProgress progress;
};
} // namespace

// Only the targets a change names lose their layouts, through each of the document's two routes,
// and the next run optimizes only those.
TEST_F(ManagerUpdates, AChangeResetsOnlyTheTargetsItNames)
{
    ASSERT_EQ(Optimized(), std::make_pair(true, true));
    ASSERT_EQ(MdfStack()->GetCount(), 3);

    doc->UpdateOptimizationTargets(std::make_shared<TargetNotice>(false, IsTargetOf(ply)));
    EXPECT_EQ(Optimized(), std::make_pair(false, true));
    EXPECT_FALSE(Manager().AreBillsComplete());
    EXPECT_EQ(MdfSheets(), 3);

    progress.shownRows.clear();
    ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    EXPECT_EQ(progress.shownRows.size(), 1u);
    EXPECT_EQ(Optimized(), std::make_pair(true, true));

    doc->UpdateMaterialBOMs(std::make_shared<TargetNotice>(true, IsTargetOf(mdf)));
    EXPECT_EQ(Optimized(), std::make_pair(true, false));
    BOMOptMgr::Stacks stacks;
    Manager().CollectSheetGoodDiagramStacks(stacks);
    EXPECT_EQ(stacks.size(), Manager().GetResultsFor(TargetOf(ply).get())->GetDiagramStacks().size());
}

// A new packing strategy for the primary material's role puts only that material's target out of
// date; a new objective puts every target out of date.
TEST_F(ManagerUpdates, OptionsChangeResetsTheTargetsOfItsRole)
{
    doc->GetProjSettings().SetPrimaryMaterial(mdf);
    const OptimizationOptions before = doc->GetProjSettings().GetOptimizationOptions();
    OptimizationOptions packing = before;
    packing.packingPrimary = before.packingPrimary == 1 ? 2 : 1;
    GetCmdHistory().Execute(std::make_shared<OptimizationOptionsEditCmd>(before, packing));
    EXPECT_EQ(Optimized(), std::make_pair(true, false));

    ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    OptimizationOptions objective = packing;
    objective.primaryObjective = packing.primaryObjective == OptimizationOptions::LeastCost
                                     ? OptimizationOptions::LeastWaste
                                     : OptimizationOptions::LeastCost;
    GetCmdHistory().Execute(std::make_shared<OptimizationOptionsEditCmd>(packing, objective));
    EXPECT_EQ(Optimized(), std::make_pair(false, false));
}

// The diagram commands and the document's unlock reach the manager of the document they run on.
TEST_F(ManagerUpdates, TheLayersBelowFindTheManager)
{
    EXPECT_EQ(&DiagramStackMgrOf(doc.get()), static_cast<IDiagramStackMgr*>(&Manager()));
    EXPECT_EQ(doc->GetOptMgr().GetPinnedItemsRegistry(), &Manager().GetPinnedItemsRegistry());
}

// Removing an empty diagram that stands for all of a stack's copies takes the stack and its sheets
// out of the results and the bill; one copy of a stack shown copy by copy leaves one sheet. Undo
// puts back what was there.
TEST_F(ManagerUpdates, RemovingAnEmptyDiagramAndItsUndo)
{
    const double cost = MdfCost();
    ASSERT_DOUBLE_EQ(cost, 3 * MdfSheetCost);
    const auto results = Manager().GetResultsFor(TargetOf(mdf).get());

    prefs->switches[SpawningDiagramCmdBase::HideLayoutDupesPref] = true;
    GetCmdHistory().Execute(std::make_shared<RemoveEmptyDiagramCmd>(MdfStack(), 0, results));
    EXPECT_TRUE(results->GetDiagramStacks().empty());
    EXPECT_DOUBLE_EQ(MdfCost(), 0.0);
    GetCmdHistory().Undo();
    EXPECT_EQ(MdfSheets(), 3);
    EXPECT_DOUBLE_EQ(MdfCost(), cost);

    prefs->switches[SpawningDiagramCmdBase::HideLayoutDupesPref] = false;
    GetCmdHistory().Execute(std::make_shared<RemoveEmptyDiagramCmd>(MdfStack(), 0, results));
    EXPECT_EQ(MdfSheets(), 2);
    EXPECT_DOUBLE_EQ(MdfCost(), 2 * MdfSheetCost);
    GetCmdHistory().Undo();
    EXPECT_EQ(MdfSheets(), 3);
    EXPECT_DOUBLE_EQ(MdfCost(), cost);
}

// On a pinned stack shown copy by copy the command splits one copy off: the new stack joins the
// results and the target's pinned stacks, and leaves both again on undo.
TEST_F(ManagerUpdates, ASpawnedStackJoinsAndLeavesTheResultsAndThePinnedList)
{
    const auto results = Manager().GetResultsFor(TargetOf(mdf).get());
    const auto stack = MdfStack();
    prefs->switches[SpawningDiagramCmdBase::HideLayoutDupesPref] = true;
    GetCmdHistory().Execute(std::make_shared<PinDiagramCmd>(stack, 0));
    ASSERT_TRUE(stack->IsPinned());
    prefs->switches[SpawningDiagramCmdBase::HideLayoutDupesPref] = false;

    const auto remove = std::make_shared<RemoveEmptyDiagramCmd>(stack, 1, results);
    GetCmdHistory().Execute(remove);
    EXPECT_EQ(stack->GetCount(), 2);
    EXPECT_EQ(MdfSheets(), 2);
    BOMOptMgr::Stacks pinned;
    Manager().CollectAllPinnedStacks(pinned);
    EXPECT_EQ(pinned, BOMOptMgr::Stacks{stack});

    GetCmdHistory().Undo();
    EXPECT_EQ(results->GetDiagramStacks(), BOMOptMgr::Stacks{stack});
    EXPECT_EQ(stack->GetCount(), 3);
    pinned.clear();
    Manager().CollectAllPinnedStacks(pinned);
    EXPECT_EQ(pinned, BOMOptMgr::Stacks{stack});
    EXPECT_DOUBLE_EQ(MdfCost(), 3 * MdfSheetCost);
}
