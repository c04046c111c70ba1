/*
 * Connects the document's optimization block to the BOMOptMgr it creates. Part events pass
 * straight through, while the update calls choose how much to redo: a stock change refreshes
 * targets, a material change only recalculates costs. Rebuilds that read the document first check
 * that it is a CPKRDoc.
 */
#include "optimize/bom/BOMOptMgrBlock.h"

#include "optimize/bom/BOMOptMgr.h"
#include "optimize/bom/OptTargetsMgr.h"
#include "optimize/manager/OptimizationTarget.h"
#include "project/document/CPKRDoc.h"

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

void BOMOptMgrBlock::UpdateTargets(const std::shared_ptr<DomainUpdateInfo>&)
{
    // A stock change may add or take rows of any target: every target takes its rows again and
    // is optimized anew; rough-lumber targets collect their rows when they are made.
    auto& targets = *m_manager->GetOptTargets();
    for (auto* set : {&targets.GetSheetGoodTargets(), &targets.GetDimLumberTargets()})
        for (const auto& target : *set)
        {
            // The true argument clears the optimized flag even if the rows turn out as before. The
            // refresh comes first, so the bill gets a target with its new rows and the flag
            // already cleared.
            target->RefreshStock(m_manager->GetPinnedItemsRegistry(), true);
            m_manager->RefreshTargetInBill(target, false);
        }
    // Runs once, after both sets are done, as it covers the rough-lumber targets as a group.
    m_manager->RegroupRoughLumberTargets();
}

void BOMOptMgrBlock::UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>&)
{
    // The update info is not read, so the recalculation is not narrowed to what changed;
    // RebuildMaterialBOMs does the same.
    m_manager->RecalculateCosts();
}

void BOMOptMgrBlock::RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>&)
{
    m_manager->RecalculateCosts();
}

void BOMOptMgrBlock::RebuildOtherItemsBOM(IDoc& doc)
{
    // For another document class the cast gives null and the bill stays as it is; the banding,
    // labor and unlock rebuilds follow the same pattern.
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
    // Unlocking does not reverse the mapping done by RemapForLock; it rebuilds everything from the
    // document.
    if (const auto* document = dynamic_cast<CPKRDoc*>(&doc))
        m_manager->RebuildAll(*document);
}

bool BOMOptMgrBlock::IsFullyOptimized() const
{
    std::vector<BOMOptMgr::TargetPtr> todo;
    m_manager->CollectTargetsToDo(TargetKindMask::All, todo);
    // One waiting target of any kind is enough for false, and the bills are then not asked. With
    // no target waiting, the bills alone decide.
    return todo.empty() && m_manager->AreBillsComplete();
}

std::shared_ptr<BOMOptMgr> GetBOMOptMgr(IOptimizationBlock& block)
{
    // A block of another class gives null, so callers must test the result.
    auto* own = dynamic_cast<BOMOptMgrBlock*>(&block);
    return own ? own->GetManager() : nullptr;
}
