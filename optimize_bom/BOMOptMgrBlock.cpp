/*
 * Gives the document one optimization block that owns a BOMOptMgr and turns the document's calls
 * into calls on it. The manager is made with the block and kept in a shared pointer, so GetManager
 * and GetBOMOptMgr hand out the same object that receives the part events. Calls that take an IDoc
 * go on only when it is a CPKRDoc, and calls that take update information only when it is present.
 * InstallOptimizationHooks gives lower layers callbacks, so that they can reach the manager
 * without knowing this block.
 */
#include "optimize_bom/BOMOptMgrBlock.h"

#include "diagrams/IDiagramStackMgr.h"
#include "document/CPKRDoc.h"
#include "document/OptimizationOptionsEditCmd.h"
#include "materials/CMilledMaterial.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/RLOptTarget.h"
#include "optimize_manager/OptimizationTarget.h"
#include "reports/NamedRoughLumberBOM.h"

#include <utility>

void InstallOptimizationHooks()
{
    SetDiagramStackMgrSource([](IDoc* doc) -> IDiagramStackMgr* {
        // The shared pointer from GetBOMOptMgr is gone after this statement, so the raw pointer is
        // good only while the block, or another owner, holds the manager.
        auto* document = dynamic_cast<CPKRDoc*>(doc);
        return document ? GetBOMOptMgr(document->GetOptMgr()).get() : nullptr;
    });
    OptSettingsUpdateInfo::SetTargetMaterialSource([](const std::shared_ptr<OptimizationTarget>& target) {
        // A missing target and a target whose material is not a CMilledMaterial both give null.
        return target ? std::dynamic_pointer_cast<CMilledMaterial>(target->GetMaterial()) : nullptr;
    });
    // Rough-lumber bills keep the targets they were estimated for; a stored one is read into one of ours.
    NamedRoughLumberBOM::SetTargetFactory([] { return std::make_shared<RLOptTarget>(); });
}

BOMOptMgrBlock::BOMOptMgrBlock() : m_manager(std::make_shared<BOMOptMgr>()) {}

void BOMOptMgrBlock::Serialize(ArchiveWrapper& ar, bool locked, const std::shared_ptr<IdentityMapper>& mapper)
{
    m_manager->Serialize(ar, locked, mapper);
}

void BOMOptMgrBlock::OnMilledPartAdded(CMilledPart& part)
{
    m_manager->AddMilledPart(part);
}

void BOMOptMgrBlock::OnMilledPartRemoved(CMilledPart& part)
{
    m_manager->RemoveMilledPart(part);
}

void BOMOptMgrBlock::OnOtherItemAdded(CNonMilledPart& part)
{
    m_manager->AddNonMilledPart(part);
}

void BOMOptMgrBlock::OnOtherItemRemoved(CNonMilledPart& part)
{
    m_manager->RemoveNonMilledPart(part);
}

void BOMOptMgrBlock::OnLaborPartAdded(CLaborPart& part)
{
    m_manager->AddLaborPart(part);
}

void BOMOptMgrBlock::OnLaborPartRemoved(CLaborPart& part)
{
    m_manager->RemoveLaborPart(part);
}

void BOMOptMgrBlock::RetargetPart(CMilledPart& part)
{
    m_manager->InvalidateTarget(part);
}

void BOMOptMgrBlock::UpdateTargets(const std::shared_ptr<DomainUpdateInfo>& info)
{
    // Without update information nothing is recalculated and the targets stay as they are; the
    // next two methods do the same.
    if (info)
        m_manager->UpdateOptimizedTargets(*info);
}

void BOMOptMgrBlock::UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info)
{
    if (info)
        m_manager->UpdateSheetGoodTargets(*info);
}

void BOMOptMgrBlock::RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info)
{
    if (info)
        m_manager->ApplySawSetupStyle(*info);
}

void BOMOptMgrBlock::RebuildOtherItemsBOM(IDoc& doc)
{
    // The manager reads the concrete document, so for another kind of IDoc the cast gives null and
    // the bill is left untouched.
    if (const auto* document = dynamic_cast<CPKRDoc*>(&doc))
        m_manager->RebuildNonMilled(*document);
}

void BOMOptMgrBlock::RebuildBandingBOM(IDoc& doc)
{
    if (const auto* document = dynamic_cast<CPKRDoc*>(&doc))
        m_manager->RebuildBanding(*document);
}

void BOMOptMgrBlock::RebuildLaborBOM(IDoc& doc)
{
    if (const auto* document = dynamic_cast<CPKRDoc*>(&doc))
        m_manager->RebuildLabor(*document);
}

void BOMOptMgrBlock::RebuildRoughLumberTargets()
{
    m_manager->RegroupRoughLumberTargets();
}

void BOMOptMgrBlock::RefreshBOMs()
{
    m_manager->RecalculateCosts();
}

void BOMOptMgrBlock::RebuildTargetsForNominalSizes()
{
    m_manager->RegroupLumberTargets();
}

void BOMOptMgrBlock::Reset(int mode)
{
    m_manager->Reset(mode);
}

void BOMOptMgrBlock::RemapForLock(const std::shared_ptr<IdentityMapper>& mapper)
{
    m_manager->LockProject(mapper);
}

void BOMOptMgrBlock::ResetAfterUnlock(IDoc& doc)
{
    if (const auto* document = dynamic_cast<CPKRDoc*>(&doc))
        m_manager->RebuildAll(*document);
}

void BOMOptMgrBlock::ReAddBanding(IDoc& doc)
{
    if (const auto* document = dynamic_cast<CPKRDoc*>(&doc))
        m_manager->RebuildBandingStatistics(*document);
}

bool BOMOptMgrBlock::IsFullyOptimized() const
{
    // Two conditions must hold: no target of any kind is waiting, and the bills are complete. The
    // bills are asked about only when the list came back empty.
    std::vector<BOMOptMgr::TargetPtr> todo;
    m_manager->CollectTargetsToDo(TargetKindMask::All, todo);
    return todo.empty() && m_manager->AreBillsComplete();
}

const PinnedItemsRegistry* BOMOptMgrBlock::GetPinnedItemsRegistry() const
{
    // Constness of the block does not reach through the shared pointer, so as_const is needed to
    // make the call on a const manager. The registry belongs to the manager.
    return &std::as_const(*m_manager).GetPinnedItemsRegistry();
}

std::shared_ptr<BOMOptMgr> GetBOMOptMgr(IOptimizationBlock& block)
{
    // Casting the address rather than the reference makes a foreign block give null instead of
    // throwing.
    auto* own = dynamic_cast<BOMOptMgrBlock*>(&block);
    return own ? own->GetManager() : nullptr;
}
