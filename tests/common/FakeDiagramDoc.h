/*
 * Lets the diagram commands run on a document held in memory. FakeDiagramDoc counts the calls of
 * SetModified and hands out its FakeStackMgr, which keeps the stacks in two lists and really pins
 * and unpins them in its registry. A request that acts on one stack is logged before it is carried
 * out, and Count reads that log; the collecting queries leave no trace in it. Spawned, removed and
 * restored stacks concern the sheet good list alone, so a test fills dimLumber itself.
 */
#pragma once

#include "commands/IDoc.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "materials/PinnedItemsRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

// The optimization manager as the diagram commands use it: the bills' stacks in two lists and
// the registry; it records what it was asked.
class FakeStackMgr : public IDiagramStackMgr
{
public:
    PinnedItemsRegistry& GetPinnedItemsRegistry() override { return registry; }
    void PinDiagramStack(const StackPtr& stack) override
    {
        Log("pin", stack);
        stack->Pin(registry);
    }
    void UnpinDiagramStack(const StackPtr& stack) override
    {
        Log("unpin", stack);
        stack->Unpin(registry);
    }
    // Does the same as UnpinDiagramStack; only the logged name differs, so a test can tell which
    // of the two was called. RepinAndInvalidate relates to PinDiagramStack in the same way.
    void UnpinAndInvalidate(const StackPtr& stack) override
    {
        Log("unpin+", stack);
        stack->Unpin(registry);
    }
    void RepinAndInvalidate(const StackPtr& stack) override
    {
        Log("pin+", stack);
        stack->Pin(registry);
    }
    void AddSpawnedStack(const StackPtr& stack) override
    {
        Log("spawn", stack);
        sheetGoods.push_back(stack);
    }
    // Removing a stack that is not in the list changes nothing but is still logged.
    void RemoveSpawnedStack(const StackPtr& stack) override
    {
        Log("unspawn", stack);
        Erase(sheetGoods, stack);
    }
    // The request is only logged; no results change.
    void CommitResultsFor(const StackPtr& stack) override { Log("commit", stack); }
    void RemoveEmptyStack(const StackPtr& stack, int count,
                          const std::shared_ptr<OptimizationResults>&) override
    {
        Log("remove", stack);
        // If count equals the stack's whole count, the stack leaves the list and keeps its own
        // count. Any other count takes off one copy: for a stack of 3, a count of 3 removes the
        // stack and a count of 1 calls RemoveCopy once.
        if (count == stack->GetCount())
            Erase(sheetGoods, stack);
        else
            stack->RemoveCopy();
    }
    void RestoreEmptyStack(const StackPtr& stack, int count,
                           const std::shared_ptr<OptimizationResults>&) override
    {
        Log("restore", stack);
        // Mirrors RemoveEmptyStack. A stack removed whole is missing from the list and still has
        // its old count, so it is put back, at the end. A stack still in the list gets a copy
        // instead, so it is never listed twice.
        if (std::find(sheetGoods.begin(), sheetGoods.end(), stack) == sheetGoods.end() &&
            count == stack->GetCount())
            sheetGoods.push_back(stack);
        else
            stack->AddCopy();
    }
    // Like the other collecting methods, this appends to the list it is given and does not clear
    // it first.
    void CollectSheetGoodDiagramStacks(Stacks& out) const override
    {
        out.insert(out.end(), sheetGoods.begin(), sheetGoods.end());
    }
    void CollectDimLumberDiagramStacks(Stacks& out) const override
    {
        out.insert(out.end(), dimLumber.begin(), dimLumber.end());
    }
    void CollectUnpinnedStacksOfMaterial(Stacks& out,
                                         const std::shared_ptr<IOptimizableMaterial>& material) const override
    {
        // Materials are compared by address, not by content, and lumber stacks are not searched.
        for (const auto& stack : sheetGoods)
            if (stack->IsUnpinned() && stack->GetStockSpec().GetMaterial() == material)
                out.push_back(stack);
    }
    void CollectAllPinnedStacks(Stacks& out) const override
    {
        // Sheet goods come first in the result, then lumber.
        CollectPinnedStacks(out, false);
        CollectPinnedStacks(out, true);
    }
    void CollectPinnedStacks(Stacks& out, bool dimLumberStacks) const override
    {
        for (const auto& stack : dimLumberStacks ? dimLumber : sheetGoods)
            if (stack->IsPinned())
                out.push_back(stack);
    }
    void CollectPinnedStacksMatching(Stacks& out,
                                     const std::shared_ptr<IOptimizableMaterial>& material) const override
    {
        for (const auto& stack : sheetGoods)
            if (stack->IsPinned() && stack->GetStockSpec().GetMaterial() == material)
                out.push_back(stack);
    }
    void CollectPinnedStacksWithPart(Stacks& out, const CMilledPart* part) const override
    {
        for (const auto& stack : sheetGoods)
        {
            // Held in a local so that begin and end below belong to the same container even if
            // GetParts returns a new one at each call.
            const auto parts = stack->GetParts();
            if (stack->IsPinned() && std::find(parts.begin(), parts.end(), part) != parts.end())
                out.push_back(stack);
        }
    }

    // How often the manager was asked to do that with that stack.
    int Count(const std::string& what, const StackPtr& stack) const
    {
        // Both the name and the address have to match exactly, so "pin" does not count the "pin+"
        // entries.
        return static_cast<int>(std::count(calls.begin(), calls.end(), Call{what, stack.get()}));
    }

    using Call = std::pair<std::string, const IdenticalDiagramStack*>;
    PinnedItemsRegistry registry;
    Stacks sheetGoods;
    Stacks dimLumber;
    // Holds bare addresses in call order and keeps no stack alive. A test has to hold on to its
    // stacks while it counts, or a new stack at a reused address would match old entries.
    std::vector<Call> calls;

private:
    void Log(const std::string& what, const StackPtr& stack) { calls.emplace_back(what, stack.get()); }
    static void Erase(Stacks& stacks, const StackPtr& stack)
    {
        stacks.erase(std::remove(stacks.begin(), stacks.end(), stack), stacks.end());
    }
};

class FakeDiagramDoc : public IDoc, public IDiagramDoc
{
public:
    bool CanEditMaterials() override { return true; }
    // The document is never locked, and Lock below always refuses.
    int IsLocked() const override { return 0; }
    bool Lock() override { return false; }
    bool OptimizeAsNeeded(int) override { return true; }
    void Unlock() override {}
    void SetModified() override { ++modified; }
    void FlushUpdateHint() override {}
    // Hints are dropped here, so a test on this document cannot check them.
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
    // The manager is a member, so the pointer is valid only while the document lives.
    IDiagramStackMgr* GetDiagramStackMgr() override { return &manager; }

    FakeStackMgr manager;
    int modified = 0;
};
