#pragma once

#include <memory>

class ArchiveWrapper;
class BOM;
class CLaborPart;
class CMilledPart;
class CNonMilledPart;
class DomainUpdateInfo;
class IDoc;
class IdentityMapper;
class PinnedItemsRegistry;

// What the document needs of its optimization manager: the manager's block of the project file, and
// the notifications and rebuilds the document passes on. The document owns one; optimization
// management supplies the real manager, and until then a manager of nothing serves.
class IOptimizationBlock
{
public:
    virtual ~IOptimizationBlock() = default;

    virtual void Serialize(ArchiveWrapper& ar, bool locked,
                           const std::shared_ptr<IdentityMapper>& mapper) = 0;

    virtual void OnMilledPartAdded(CMilledPart& /*part*/) {}
    virtual void OnMilledPartRemoved(CMilledPart& /*part*/) {}
    virtual void OnOtherItemAdded(CNonMilledPart& /*part*/) {}
    virtual void OnOtherItemRemoved(CNonMilledPart& /*part*/) {}
    virtual void OnLaborPartAdded(CLaborPart& /*part*/) {}
    virtual void OnLaborPartRemoved(CLaborPart& /*part*/) {}
    virtual void RetargetPart(CMilledPart& /*part*/) {}
    virtual void UpdateTargets(const std::shared_ptr<DomainUpdateInfo>& /*info*/) {}
    virtual void UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& /*info*/) {}
    virtual void RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& /*info*/) {}
    virtual void RebuildOtherItemsBOM(IDoc& /*doc*/) {}
    virtual void RebuildBandingBOM(IDoc& /*doc*/) {}
    virtual void RebuildLaborBOM(IDoc& /*doc*/) {}
    virtual void RebuildRoughLumberTargets() {}
    virtual void RefreshBOMs() {}
    virtual void RebuildTargetsForNominalSizes() {}
    // 0 the document's, 1 a detached document's, 2 on unlock.
    virtual void Reset(int /*mode*/) {}
    virtual void RemapForLock(const std::shared_ptr<IdentityMapper>& /*mapper*/) {}
    virtual void ResetAfterUnlock(IDoc& /*doc*/) {}
    // After a locked project is read: the banding statistics, which the file does not keep, are
    // made again from the parts.
    virtual void ReAddBanding(IDoc& /*doc*/) {}
    virtual bool IsFullyOptimized() const { return true; }
    // The registry of what pinned diagrams use; none for a manager without diagrams.
    virtual const PinnedItemsRegistry* GetPinnedItemsRegistry() const { return nullptr; }
    // The project's bills; a block without bills has none.
    virtual std::shared_ptr<BOM> GetBOM() const { return nullptr; }
};
