#include "tests/common/ProjectFixture.h"

#include "commands/NullUpdateInfo.h"
#include "diagrams/Diagram.h"
#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/IdentityMapper.h"
#include "foundation/ResourceText.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_bom/OptimizationTask.h"
#include "optimize_bom/ProjectJobInputs.h"
#include "optimize_bom/RLOptTarget.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/Prompt.h"
#include "reports/BOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/MaterialBOMBase.h"
#include "reports/StockBOMs.h"
#include "tests/common/ArchiveBytes.h"

#include <oneapi/tbb/global_control.h>

#include <stdexcept>

namespace
{
// What a saw-setup edit of one material tells the bills: recheck the layouts of that material.
class SawSetupNotice : public NullUpdateInfo
{
public:
    explicit SawSetupNotice(std::shared_ptr<CMaterialEx> material) : m_material(std::move(material)) {}
    bool RechecksOptimizedBOMs() const override { return true; }
    bool AffectsMaterial(const std::shared_ptr<CMaterialEx>& material) const override
    {
        return material == m_material;
    }

private:
    std::shared_ptr<CMaterialEx> m_material;
};

// A target whose job cannot even be looked up.
class BrokenTarget : public OptTargetBase
{
public:
    void GetMaterialName(CString& name) const override { name = L"Broken"; }
    int GetMaterialKind() const override { throw std::runtime_error("no kind"); }
    std::shared_ptr<ITargetCriteria> GetCriteria() const override { return nullptr; }
    void SerializeBody(ArchiveWrapper&, std::shared_ptr<IdentityMapper>) override {}
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}
};

// The low half of a target's identity, which the engine reports its start and end with.
std::uint32_t ReportedIdentity(const OptTargetBase& target)
{
    return static_cast<std::uint32_t>(target.GetIdentity() & 0xFFFFFFFFu);
}

class RunTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        oak = MakeRoughLumber();
        oak->AddSizeCost(MakeRoughRow({10, 50}));
        shelf = AddMilled(ply, 20, 30, 3);
        rail = AddMilled(oak, 6, 24, 2, RoughActual);
        previous = SetPromptProvider(&prompts);
    }
    void TearDown() override
    {
        SetPromptProvider(previous);
        ProjectTest::TearDown();
    }

    std::shared_ptr<OptimizationTarget> SheetTarget()
    {
        return Manager().GetOptTargets()->GetSheetGoodTargets().at(0);
    }

    std::shared_ptr<CRoughLumber> oak;
    CMilledPart* shelf = nullptr;
    CMilledPart* rail = nullptr;
    HeadlessProgress progress;
    CScriptedPromptProvider prompts;
    IPromptProvider* previous = nullptr;
};
} // namespace

TEST_F(RunTest, NothingToDoShowsNoProgress)
{
    EXPECT_TRUE(OptimizeTargets(*doc, 0, progress));
    for (const auto& target : Manager().GetOptTargets()->GetSheetGoodTargets())
        target->SetOptimized(true);
    EXPECT_TRUE(OptimizeTargets(*doc, TargetKindMask::SheetGoods, progress));
    EXPECT_EQ(progress.runs, 0);
}

TEST_F(RunTest, OptimizesEveryTargetAndCommitsOnTheCallingThread)
{
    ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    ASSERT_EQ(progress.shownRows.size(), 2u);
    const auto sheet = SheetTarget();
    const auto rough = Manager().GetOptTargets()->GetRoughLumberTargets().at(0);
    // Rough lumber comes first and is not reported by the engine.
    EXPECT_EQ(progress.shownRows[0].targetID, rough->GetIdentity());
    EXPECT_EQ(progress.shownRows[1].targetID, sheet->GetIdentity());
    const auto sheetLow = static_cast<std::uint32_t>(sheet->GetIdentity() & 0xFFFFFFFFu);
    EXPECT_EQ(progress.started, std::vector<std::uint32_t>{sheetLow});
    EXPECT_EQ(progress.ended, std::vector<std::uint32_t>{sheetLow});
    EXPECT_EQ(progress.finishedCalls, 1);

    EXPECT_TRUE(sheet->IsOptimized());
    EXPECT_TRUE(rough->IsOptimized());
    EXPECT_EQ(shelf->GetPlacedCopies(), 3);
    EXPECT_EQ(rail->GetPlacedCopies(), 2);
    ASSERT_NE(Manager().GetResultsFor(sheet.get()), nullptr);
    EXPECT_FALSE(DiagramNamingRegistry::GetInstance().GetPartDiagrams(shelf).empty());
    EXPECT_TRUE(prompts.GetQuestions().empty());

    // A second request finds nothing left to do.
    EXPECT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    EXPECT_EQ(progress.runs, 1);
}

// A part added to an optimized target leaves its entry pending: the bills are not complete and keep
// their totals until the target is optimized again.
TEST_F(RunTest, AnAddedPartLeavesTheBillsPendingUntilTheNextRun)
{
    ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    EXPECT_TRUE(Manager().AreBillsComplete());
    const auto sheets = Manager().GetBOM()->GetSheetGoodsBOM();
    ASSERT_EQ(sheets->GetCount(), 1u);
    const CostPriceDTO optimized = *sheets->GetLineItemAt(0)->GetCostPrice();
    EXPECT_GT(optimized.Cost.GetAmount(), 0.0);

    AddMilled(ply, 10, 12, 1);
    EXPECT_FALSE(SheetTarget()->IsOptimized());
    EXPECT_FALSE(Manager().AreBillsComplete());
    EXPECT_EQ(*sheets->GetLineItemAt(0)->GetCostPrice(), optimized);

    ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    EXPECT_TRUE(Manager().AreBillsComplete());
}

TEST_F(RunTest, CancelledOrUnshownRunsAnswerFalseWithoutCommitting)
{
    struct Case
    {
        const char* name;
        bool failToShow;
        bool cancel;
    };
    for (const Case c : {Case{"cancel", false, true}, Case{"no progress", true, false}})
    {
        SCOPED_TRACE(c.name);
        HeadlessProgress run;
        run.failToShow = c.failToShow;
        run.cancelAtStart = c.cancel;
        EXPECT_FALSE(OptimizeTargets(*doc, TargetKindMask::SheetGoods, run));
        EXPECT_EQ(run.finishedCalls, 1);
        EXPECT_FALSE(SheetTarget()->IsOptimized());
        EXPECT_TRUE(DiagramNamingRegistry::GetInstance().GetPartDiagrams(shelf).empty());
    }
}

// The warning of skipped parts belongs to the caller, after the progress has gone: the run itself
// asks nothing, whatever the preference, and leaves the part marked.
TEST_F(RunTest, SkippedPartsAreMarkedButTheRunAsksNothing)
{
    CMilledPart* tooBig = AddMilled(ply, 60, 120, 1); // larger than any sheet
    for (bool alert : {true, false})
    {
        SCOPED_TRACE(alert);
        prefs->switches[PrefId::AlertSkippedParts] = alert;
        CScriptedPromptProvider asked;
        SetPromptProvider(&asked);
        SheetTarget()->SetOptimized(false);
        HeadlessProgress run;
        EXPECT_TRUE(OptimizeTargets(*doc, TargetKindMask::SheetGoods, run));
        EXPECT_TRUE(asked.GetQuestions().empty());
        EXPECT_TRUE(tooBig->HasUnplacedCopies());
        EXPECT_FALSE(shelf->HasUnplacedCopies());
    }
}

// A job that throws ends the run: the other targets finish and the progress still closes.
TEST_F(RunTest, FailingJobEndsTheRunWithoutAHang)
{
    OptimizationRunState state;
    state.targets = {std::make_shared<BrokenTarget>(), SheetTarget()};
    state.finished.assign(2, 0);
    state.settings = MakeJobSettings(ProjectJobInputs{}, nullptr);
    concurrency::event ready;
    ready.set();
    HeadlessProgress run;
    OptimizationTask(Manager(), state, run, ready)();
    EXPECT_TRUE(state.failed);
    EXPECT_EQ(state.finished[0], 0);
    EXPECT_EQ(state.finished[1], 1);
    EXPECT_EQ(run.finishedCalls, 1);
}

// A new preferred style of the saw setup reaches every unpinned stack of that material that has
// a layout in it, through the document's routing of the edit; a notice about another material
// changes nothing.
TEST_F(RunTest, SawSetupStyleReachesUnpinnedStacks)
{
    ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::SheetGoods, progress));
    const auto results = Manager().GetResultsFor(SheetTarget().get());
    ASSERT_NE(results, nullptr);
    ASSERT_FALSE(results->GetDiagramStacks().empty());
    const auto& stack = results->GetDiagramStacks().front();
    int applied = 0;
    for (int style = Diagram::StdLayout; style < Diagram::Manual; ++style)
    {
        if (!stack->GetDiagram()->HasGeometry(style) || stack->GetCurrentGeoStyle() == style)
            continue;
        CSawSetupEx saw = ply->GetSawSetup();
        saw.SetGeometryStyle(style);
        ply->SetSawSetup(saw);
        doc->RebuildMaterialBOMs(std::make_shared<SawSetupNotice>(MakePly(L"Other ply")));
        EXPECT_NE(stack->GetCurrentGeoStyle(), style);
        doc->RebuildMaterialBOMs(std::make_shared<SawSetupNotice>(ply));
        EXPECT_EQ(stack->GetCurrentGeoStyle(), style);
        ++applied;
    }
    EXPECT_GT(applied, 0);
}

// The target with the most copies to place starts first, so that it does not run alone at the end;
// the rows, the reports and the results keep to the targets' own order.
TEST_F(RunTest, TheTargetWithTheMostCopiesStartsFirst)
{
    AddMilled(MakePly(L"MDF"), 10, 12, 12);
    const auto& sheets = Manager().GetOptTargets()->GetSheetGoodTargets();
    ASSERT_EQ(sheets.size(), 2u);
    ASSERT_TRUE(sheets[0]->HasPart(shelf)); // three copies against the MDF's twelve

    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::SheetGoods, progress));
    ASSERT_EQ(progress.shownRows.size(), 2u);
    EXPECT_EQ(progress.shownRows[0].targetID, sheets[0]->GetIdentity());
    EXPECT_EQ(progress.shownRows[1].targetID, sheets[1]->GetIdentity());
    const std::vector<std::uint32_t> largestFirst{ReportedIdentity(*sheets[1]), ReportedIdentity(*sheets[0])};
    EXPECT_EQ(progress.started, largestFirst);
    EXPECT_EQ(progress.ended, largestFirst);
    const auto results = Manager().GetResults(false);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->GetTarget(), sheets[0]);
    EXPECT_EQ(results[1]->GetTarget(), sheets[1]);
}

// A cancel before the targets start stops all of them, whichever order they start in.
TEST_F(RunTest, ACancelStopsEveryTargetOfTheRun)
{
    AddMilled(MakePly(L"MDF"), 10, 12, 12);
    HeadlessProgress run;
    run.cancelAtStart = true;
    EXPECT_FALSE(OptimizeTargets(*doc, TargetKindMask::SheetGoods, run));
    EXPECT_EQ(run.finishedCalls, 1);
    EXPECT_TRUE(run.started.empty());
    for (const auto& target : Manager().GetOptTargets()->GetSheetGoodTargets())
        EXPECT_FALSE(target->IsOptimized());
}

// Equal work keeps the targets' order; a missing target has none.
TEST_F(RunTest, TheStartOrderFallsWithTheCopiesToPlace)
{
    AddMilled(MakePly(L"MDF"), 10, 12, 3);
    AddMilled(MakePly(L"Maple ply"), 10, 12, 2);
    AddMilled(MakePly(L"Oak ply"), 10, 12, 5);
    const auto& sheets = Manager().GetOptTargets()->GetSheetGoodTargets();
    ASSERT_EQ(sheets.size(), 4u);
    std::vector<std::shared_ptr<OptTargetBase>> targets(sheets.begin(), sheets.end());
    targets.insert(targets.begin() + 1, nullptr);
    // Birch (3 copies), none, MDF (3), maple (2), oak (5).
    EXPECT_EQ(TargetStartOrder(targets), (std::vector<size_t>{4, 0, 2, 3, 1}));
}

// Two targets optimized side by side store the same bytes, layouts and bills, whatever the number
// of threads they share.
TEST_F(RunTest, TwoTargetsStoreTheSameBytesUnderEveryThreadLimit)
{
    constexpr int PartsPerTarget = 40;
    const auto maple = MakePly(L"Maple ply");
    for (int i = 0; i < PartsPerTarget; ++i)
    {
        AddMilled(ply, 3 + (7 * i % 60) / 4.0, 6 + (13 * i % 120) / 4.0, 1 + i % 3);
        AddMilled(maple, 2 + (11 * i % 80) / 4.0, 5 + (17 * i % 140) / 4.0, 1 + i % 2);
    }
    const auto parts = doc->GetMilledParts().GetSharedParts();
    std::vector<archive_bytes::Bytes> stored;
    for (const int threads : {1, 2, 3, 8})
    {
        SCOPED_TRACE(threads);
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        Manager().RebuildAll(*doc);
        HeadlessProgress run;
        ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::SheetGoods, run));
        ASSERT_EQ(run.started.size(), 2u);
        stored.push_back(archive_bytes::Store([&](ArchiveWrapper& ar) {
            auto mapper = std::make_shared<IdentityMapper>(parts, ar);
            Manager().Serialize(ar, true, mapper);
        }));
    }
    EXPECT_GT(Manager().GetResults(false).at(1)->GetDiagramStacks().size(), 1u);
    for (size_t i = 1; i < stored.size(); ++i)
        EXPECT_TRUE(stored[i] == stored[0]) << "run " << i << " differs";
}
