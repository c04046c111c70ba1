/*
 * Records the requests made to a document instead of carrying them out. Each update or rebuild
 * adds its own short name to calls, so a test can compare both which were made and in what order.
 * Hints gather in pending until a flush moves them to sent.
 */
#pragma once

#include "commands/IDoc.h"
#include "commands/UpdateHint.h"

#include <memory>
#include <string>
#include <vector>

// A document that records what the routing asked of it.
class FakeDoc : public IDoc
{
public:
    bool CanEditMaterials() override { return true; }
    int IsLocked() const override { return locked; }
    bool OptimizeAsNeeded(int) override { return true; }
    // With lockWorks false, the lock is refused and locked stays as it was. Locks are not counted:
    // a second Lock also succeeds, and one Unlock ends both.
    bool Lock() override
    {
        if (!lockWorks)
            return false;
        locked = 1;
        return true;
    }
    void Unlock() override { locked = 0; }
    void SetModified() override { ++modified; }
    void FlushUpdateHint() override
    {
        // The copy has to come before the reset. An entry is added even if nothing was merged, so
        // the size of sent is the number of flushes.
        sent.push_back(pending);
        pending.Reset();
    }
    void MergeUpdateHint(const UpdateHint& hint) override { pending.Merge(hint); }
    void UpdateOptimizationTargets(const std::shared_ptr<DomainUpdateInfo>&) override
    {
        calls.push_back("targets");
    }
    void UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>&) override
    {
        calls.push_back("sheetBOM");
    }
    void RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>&) override
    {
        calls.push_back("recheck");
    }
    void RebuildOtherItemsBOM() override { calls.push_back("otherItems"); }
    void RebuildBandingBOM() override { calls.push_back("banding"); }
    void RebuildLaborBOM() override { calls.push_back("labor"); }
    void RebuildRoughLumberTargets() override { calls.push_back("roughLumber"); }
    void RefreshBOMs() override { calls.push_back("refresh"); }
    void RebuildTargetsForNominalSizes() override { calls.push_back("regroup"); }

    int locked = 0;
    bool lockWorks = true;
    int modified = 0;
    UpdateHint pending;
    std::vector<UpdateHint> sent;
    std::vector<std::string> calls;
};
