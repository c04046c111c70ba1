#pragma once

#include "document/IOptimizationBlock.h"

#include <memory>

class BOMOptMgr;

// The hooks through which the layers below the optimization manager reach it: the diagram commands
// find the manager of the document they run on, the options' update information a target's
// material, and the rough-lumber bills make the targets a stored bill names. The composition root
// installs them once, before any project is made or read; installing them again changes nothing.
void InstallOptimizationHooks();

// The document's optimization block over its manager: the document's part events, rebuilds and
// file record reach the manager through it.
class BOMOptMgrBlock : public IOptimizationBlock
{
public:
    BOMOptMgrBlock();

    const std::shared_ptr<BOMOptMgr>& GetManager() const { return m_manager; }

    void Serialize(ArchiveWrapper& ar, bool locked, const std::shared_ptr<IdentityMapper>& mapper) override;
    void OnMilledPartAdded(CMilledPart& part) override;
    void OnMilledPartRemoved(CMilledPart& part) override;
    void OnOtherItemAdded(CNonMilledPart& part) override;
    void OnOtherItemRemoved(CNonMilledPart& part) override;
    void OnLaborPartAdded(CLaborPart& part) override;
    void OnLaborPartRemoved(CLaborPart& part) override;
    void RetargetPart(CMilledPart& part) override;
    void UpdateTargets(const std::shared_ptr<DomainUpdateInfo>& info) override;
    void UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info) override;
    void RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info) override;
    void RebuildOtherItemsBOM(IDoc& doc) override;
    void RebuildBandingBOM(IDoc& doc) override;
    void RebuildLaborBOM(IDoc& doc) override;
    void RebuildRoughLumberTargets() override;
    void RefreshBOMs() override;
    void RebuildTargetsForNominalSizes() override;
    void Reset(int mode) override;
    void RemapForLock(const std::shared_ptr<IdentityMapper>& mapper) override;
    void ResetAfterUnlock(IDoc& doc) override;
    void ReAddBanding(IDoc& doc) override;
    bool IsFullyOptimized() const override;
    const PinnedItemsRegistry* GetPinnedItemsRegistry() const override;

private:
    std::shared_ptr<BOMOptMgr> m_manager;
};

// The manager behind a document's block; none when the document has another block.
std::shared_ptr<BOMOptMgr> GetBOMOptMgr(IOptimizationBlock& block);
