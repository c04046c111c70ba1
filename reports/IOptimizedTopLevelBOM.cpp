/*
 * Carries each bill-wide operation to the entries through the virtual GetCount and GetMaterialBOM,
 * adding no state of its own. The count is read again before every step, so a walk follows the
 * bill's current length.
 */
#include "reports/IOptimizedTopLevelBOM.h"

#include "reports/IOptimizedMaterialBOM.h"

bool IOptimizedTopLevelBOM::HasCheckedStack(bool firstCopyOnly) const
{
    for (size_t i = 0; i < GetCount(); ++i)
        if (GetMaterialBOM(i)->HasCheckedStack(firstCopyOnly))
            return true;
    return false;
}

void IOptimizedTopLevelBOM::ResetTargetsWithAffectedParts(const DomainUpdateInfo& notice,
                                                          IOptimizedBOMOwner& owner)
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetMaterialBOM(i)->ResetTargetsWithAffectedParts(notice, owner);
}

// A reset can reach the owner, which may take parts out of the bills and put them back during this
// loop. The shared pointer returned for each index keeps that entry alive until its call ends.
void IOptimizedTopLevelBOM::ResetAffectedTargets(const DomainUpdateInfo& notice, IOptimizedBOMOwner& owner)
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetMaterialBOM(i)->ResetAffectedTargets(notice, owner);
}

void IOptimizedTopLevelBOM::ApplySawSetupStyle(const DomainUpdateInfo& notice)
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetMaterialBOM(i)->ApplySawSetupStyle(notice);
}

void IOptimizedTopLevelBOM::CollectDiagramStacks(Stacks& out) const
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetMaterialBOM(i)->CollectDiagramStacks(out);
}

void IOptimizedTopLevelBOM::SetFancyAnnotationStyleForAll(bool fancy)
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetMaterialBOM(i)->SetFancyAnnotationStyleForAll(fancy);
}

void IOptimizedTopLevelBOM::ReindexAll()
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetMaterialBOM(i)->Reindex();
}
