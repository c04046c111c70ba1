#pragma once

#include <memory>

class BOM;
class DomainUpdateInfo;
class ProposalSettings;
class UpdateHint;

// The project document as commands and managers see it.
class IDoc
{
public:
    virtual ~IDoc() = default;

    // Whether the raw-materials database may be edited now.
    virtual bool CanEditMaterials() = 0;
    // Non-zero while the project is locked.
    virtual int IsLocked() const = 0;
    // Locks the project after running the optimization it needs; false when it was not locked (the
    // optimization was cancelled).
    virtual bool Lock() = 0;
    // Optimizes the targets of the kinds in the mask (1 sheet goods, 2 dimensioned lumber, 4 rough
    // lumber, -1 all) whose layouts are out of date, behind the progress dialog; true when
    // nothing needed doing or the run finished, false when the user cancelled.
    virtual bool OptimizeAsNeeded(int kindMask) = 0;
    virtual void Unlock() = 0;
    virtual void SetModified() = 0;

    // Sends the pending hint to every view and clears it.
    virtual void FlushUpdateHint() = 0;
    // Merges a command's hint into the pending hint.
    virtual void MergeUpdateHint(const UpdateHint& hint) = 0;

    // The rebuilds that a command's update information asks for.
    virtual void UpdateOptimizationTargets(const std::shared_ptr<DomainUpdateInfo>& info) = 0;
    virtual void UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info) = 0;
    virtual void RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info) = 0;
    virtual void RebuildOtherItemsBOM() = 0;
    virtual void RebuildBandingBOM() = 0;
    virtual void RebuildLaborBOM() = 0;
    virtual void RebuildRoughLumberTargets() = 0;
    virtual void RefreshBOMs() = 0;
    virtual void RebuildTargetsForNominalSizes() = 0;

    // The project's bills, held by its optimization manager; null when it has none.
    virtual std::shared_ptr<BOM> GetBOM() { return nullptr; }
    // The project's proposal settings, owned by the document; null for a document without them.
    virtual const ProposalSettings* GetProposalSettings() { return nullptr; }
    // Copies the settings in, points them at this document, adds the pricing flag to the pending
    // hint and marks the project modified.
    virtual void SetProposalSettings(const ProposalSettings& /*settings*/) {}
};
