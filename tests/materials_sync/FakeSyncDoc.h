/*
 * Stands in for the document, its diagram stacks and the user's answers, so that a sync session
 * can run without windows or a real project. FakeSyncDoc owns a FakeStackMgr and hands it out
 * through GetDiagramStackMgr, while ScriptedHost keeps a reference to the document so that a
 * scripted close can take its project away. Tests set the public fields to choose outcomes before
 * a run and read the counters and recorded options after it.
 */
#pragma once

#include "commands/IDoc.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials_sync/IMaterialSyncDoc.h"
#include "materials_sync/IMaterialSyncHost.h"

#include <deque>
#include <stdexcept>
#include <vector>

// The optimization manager's pinned stacks, as the un-pinning sees them.
class FakeStackMgr : public IDiagramStackMgr
{
public:
    PinnedItemsRegistry& GetPinnedItemsRegistry() override { return registry; }
    void PinDiagramStack(const StackPtr& stack) override { stack->Pin(registry); }
    void UnpinDiagramStack(const StackPtr& stack) override { stack->Unpin(registry); }
    // Does the same as a plain unpin here: the stack and the registry change together, and no
    // results are invalidated.
    void UnpinAndInvalidate(const StackPtr& stack) override { stack->Unpin(registry); }
    void RepinAndInvalidate(const StackPtr& stack) override { stack->Pin(registry); }
    void AddSpawnedStack(const StackPtr&) override {}
    void RemoveSpawnedStack(const StackPtr&) override {}
    void CommitResultsFor(const StackPtr&) override {}
    void RemoveEmptyStack(const StackPtr&, int, const std::shared_ptr<OptimizationResults>&) override {}
    void RestoreEmptyStack(const StackPtr&, int, const std::shared_ptr<OptimizationResults>&) override {}
    void CollectSheetGoodDiagramStacks(Stacks& out) const override
    {
        // Appends to the caller's list without clearing it, as the other collecting methods here
        // do.
        out.insert(out.end(), sheets.begin(), sheets.end());
    }
    void CollectDimLumberDiagramStacks(Stacks& out) const override
    {
        out.insert(out.end(), lumber.begin(), lumber.end());
    }
    void CollectUnpinnedStacksOfMaterial(Stacks&, const std::shared_ptr<IOptimizableMaterial>&) const override
    {
    }
    void CollectAllPinnedStacks(Stacks& out) const override
    {
        // Sheet goods come first, then lumber, so the order of the result is fixed.
        CollectPinnedStacks(out, false);
        CollectPinnedStacks(out, true);
    }
    void CollectPinnedStacks(Stacks& out, bool dimLumber) const override
    {
        for (const auto& stack : dimLumber ? lumber : sheets)
            if (stack->IsPinned())
                out.push_back(stack);
    }
    void CollectPinnedStacksMatching(Stacks&, const std::shared_ptr<IOptimizableMaterial>&) const override {}
    void CollectPinnedStacksWithPart(Stacks&, const CMilledPart*) const override {}

    PinnedItemsRegistry registry;
    // Tests fill these lists themselves. Pinning a stack does not enter it here, so a stack that
    // is pinned but not listed stays invisible to the collecting methods.
    Stacks sheets;
    Stacks lumber;
};

class FakeSyncDoc : public IDoc, public IDiagramDoc, public IMaterialSyncDoc
{
public:
    bool CanEditMaterials() override { return false; }
    int IsLocked() const override { return locked; }
    bool OptimizeAsNeeded(int) override { return true; }
    bool Lock() override
    {
        // Counts refused requests too, so a test can tell a lock that failed from one that was
        // never tried.
        ++lockRequests;
        // A refused lock leaves the document unlocked, even if it was locked before the call.
        locked = lockSucceeds ? 1 : 0;
        return lockSucceeds;
    }
    void Unlock() override { locked = 0; }
    void SetModified() override { ++modified; }
    void FlushUpdateHint() override {}
    void MergeUpdateHint(const UpdateHint&) override {}
    void UpdateOptimizationTargets(const std::shared_ptr<DomainUpdateInfo>&) override {}
    void UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>&) override {}
    void RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>&) override {}
    void RebuildOtherItemsBOM() override {}
    void RebuildBandingBOM() override {}
    void RebuildLaborBOM() override {}
    void RebuildRoughLumberTargets() override {}
    void RefreshBOMs() override {}
    void RebuildTargetsForNominalSizes() override {}
    IDiagramStackMgr* GetDiagramStackMgr() override { return &manager; }
    bool HoldsProject() const override { return holdsProject; }
    bool AreOptimizedEntriesComplete() const override { return complete; }

    FakeStackMgr manager;
    int locked = 0;
    bool lockSucceeds = true;
    int lockRequests = 0;
    int modified = 0;
    bool holdsProject = true;
    bool complete = true;
};

// The view manager with the user's answers scripted: each dialog takes the next choice.
class ScriptedHost : public IMaterialSyncHost
{
public:
    explicit ScriptedHost(FakeSyncDoc& doc) : m_doc(doc) {}

    bool CheckOutMaterials() override
    {
        ++checkOuts;
        // An empty queue means success, so only tests about failing check-outs need to fill it.
        if (checkOutResults.empty())
            return true;
        const bool result = checkOutResults.front();
        checkOutResults.pop_front();
        return result;
    }
    int ResolveMaterialConflicts(const ConflictResolutionOptions& options) override
    {
        // Recorded before the choices are looked at, so a dialog nobody expected is still in the
        // list.
        shown.push_back(options);
        // Throws instead of inventing an answer, since a session that keeps asking would otherwise
        // never end.
        if (choices.empty())
            throw std::logic_error("the dialog was shown more often than the test expected");
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }
    void WorkOfflineMaterials() override { ++offline; }
    void NewProject() override
    {
        // Counts the attempt even when closeSucceeds is false; the project then stays, as if the
        // user had cancelled the close.
        ++newProjects;
        if (closeSucceeds)
            m_doc.holdsProject = false;
    }

    std::deque<int> choices;
    std::vector<ConflictResolutionOptions> shown;
    std::deque<bool> checkOutResults;
    bool closeSucceeds = true;
    int checkOuts = 0;
    int offline = 0;
    int newProjects = 0;

private:
    // Not owned: the document has to be created before the host and outlive it.
    FakeSyncDoc& m_doc;
};
