/*
 * Sets up a document whose optimization block is the manager's, and a progress that needs no
 * window. ProjectTest builds the document and its stock, and its helpers insert parts through the
 * command history. During a run HeadlessProgress signals that it is ready, blocks in RunModal
 * while the started and finished reports are noted under a mutex, and returns once RunFinished is
 * called.
 */
#pragma once

#include "tests/common/FoundationTestSupport.h"
#include "tests/common/RoughLumberFixtures.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "foundation/TrimmedSize.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CSawSetupEx.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SheetGoodSizeCost.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "platform/concurrency/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// In inches. AddSheet and the default of AddMilled share it, so a part has the thickness of the
// stock unless a test passes another.
inline constexpr double PlyThickness = 0.75;

// A progress without a window: it is up at once, records what the engine reports and returns
// when the run says it has finished. It can refuse to come up or ask to cancel.
class HeadlessProgress : public IOptimizationProgress
{
public:
    bool failToShow = false;
    bool cancelAtStart = false;

    // When told to refuse, returns false without setting ready, so the caller has only the result
    // to go by; runs counts that attempt too.
    bool RunModal(const Rows& rows, concurrency::event& ready) override
    {
        shownRows = rows;
        ++runs;
        if (failToShow)
            return false;
        if (cancelAtStart)
            m_cancel = true;
        // Set after m_cancel, so whoever waits for ready finds the cancel request at its first
        // look.
        ready.set();
        std::unique_lock lock(m_mutex);
        // The flag covers a RunFinished that comes before this wait starts, and waiting releases
        // the mutex so that reports can get in meanwhile.
        m_done.wait(lock, [this] { return m_finished; });
        // Cleared so the same object can serve another run.
        m_finished = false;
        return true;
    }
    void RunFinished() override
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        ++finishedCalls;
        m_done.notify_all();
    }
    bool IsCancelRequested() override { return m_cancel; }
    void OnTargetStarted(std::uint32_t uid) override
    {
        std::lock_guard lock(m_mutex);
        started.push_back(uid);
    }
    void OnTargetFinished(std::uint32_t uid) override
    {
        std::lock_guard lock(m_mutex);
        ended.push_back(uid);
    }

    Rows shownRows;
    int runs = 0;
    int finishedCalls = 0;
    std::vector<std::uint32_t> started;
    std::vector<std::uint32_t> ended;

private:
    // Atomic because IsCancelRequested reads it without the mutex; once set it stays set for later
    // runs.
    std::atomic<bool> m_cancel{false};
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
};

// A document whose optimization block is the manager's, as the program makes it.
inline ProjectServices OptimizationManagerServices()
{
    // What the composition root installs at start-up.
    InstallOptimizationHooks();
    ProjectServices services;
    services.makeOptimization = [] { return std::make_unique<BOMOptMgrBlock>(); };
    return services;
}

// A document over the optimization manager, with a sheet good of one unlimited 48 x 96 stock row.
class ProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
        doc = std::make_unique<CPKRDoc>(OptimizationManagerServices());
        ply = MakePly(L"Birch ply");
    }
    void TearDown() override
    {
        // The insert commands were built on raw part pointers, so the history is emptied while the
        // document still exists. The preferences go last, after the document's destructor has run.
        GetCmdHistory().Clear();
        doc.reset();
        UserPrefsBase::SetInstance(nullptr);
    }

    BOMOptMgr& Manager() { return *GetBOMOptMgr(doc->GetOptMgr()); }

    static std::shared_ptr<CSheetGoodEx> MakePly(const wchar_t* name, double width = 48, double length = 96,
                                                 double cost = 50.0)
    {
        auto material = std::make_shared<CSheetGoodEx>(CString(name));
        CSawSetupEx saw;
        // The kerf counts when working out layouts by hand: two 24 inch strips and the cut between
        // them take 24 + 0.125 + 24 = 48.125 inches, more than the default 48 inch width.
        saw.SetKerf(CDimension::FromInches(0.125));
        material->SetSawSetup(saw);
        AddSheet(*material, width, length, cost);
        return material;
    }
    static std::shared_ptr<SheetGoodSizeCost> AddSheet(CSheetGoodEx& material, double width, double length,
                                                       double cost)
    {
        auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(PlyThickness));
        row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(width), CDimension::FromInches(length),
                                        CDimension(), CDimension()));
        row->SetUnitCost(CMoney(cost));
        // The material and the caller share this row, so later changes through the returned
        // pointer reach the stock.
        material.GetStockRows().push_back(row);
        return row;
    }

    CMilledPart* AddMilled(const std::shared_ptr<CMilledMaterial>& material, double width, double length,
                           int copies, double thickness = PlyThickness)
    {
        auto* part = new CMilledPart();
        part->SetComponent(doc->GetRootComponent());
        part->SetOwnMaterial(material);
        part->SetThickness(CDimension::FromInches(thickness));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        return part;
    }

    // The caller has to name Part, as no argument shows it, while Material is deduced. The part
    // type must offer SetMaterial and SetAmount.
    template <class Part, class Material>
    Part* AddPriced(const std::shared_ptr<Material>& material, double amount)
    {
        auto* part = new Part();
        part->SetComponent(doc->GetRootComponent());
        part->SetMaterial(material);
        part->SetAmount(amount);
        GetCmdHistory().Execute(std::make_shared<CPartInsert<Part>>(std::vector<Part*>{part}));
        return part;
    }

    FakePrefs* prefs = nullptr;
    std::unique_ptr<CPKRDoc> doc;
    std::shared_ptr<CSheetGoodEx> ply;
};
