/*
 * Keeps three sets of targets and makes sure that parts with equal criteria share one target. A
 * part is turned into criteria, the material kind picks the set, and the set is searched before a
 * new target is added. Sheet goods and dimensioned lumber are engine targets: they hold diagram
 * stacks, take part in pin handling and get letters through RenameMaterials. Rough lumber has none
 * of these here and is simply cleared on Reset. Reading and writing must follow the same list
 * order and the same locked flag.
 */
#include "optimize_bom/OptTargetsMgr.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DrawnPart.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/StockSpec.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CMaterialEx.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/RecordCollections.h"
#include "optimize/ITargetCriteria.h"
#include "optimize/RLTargetCriteria.h"
#include "optimize_bom/MakeOptimizationTarget.h"
#include "optimize_bom/RLOptTarget.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CMilledPart.h"

#include <algorithm>

namespace
{
// A mask of 5 selects sheet goods (5 & 1) and rough lumber (5 & 4) but not dimensioned lumber (5 &
// 2 is 0). All is -1, which has each bit set.
bool HasKind(int mask, int kind)
{
    return (mask & kind) != 0;
}

template <class Set>
void AppendStacks(const Set& set, OptTargetsMgr::Stacks& out)
{
    // GetStacks is called twice per target, so both calls must return the same container for the
    // iterators to form a range.
    for (const auto& target : set)
        out.insert(out.end(), target->GetStacks().begin(), target->GetStacks().end());
}
} // namespace

OptTargetsMgr::OptTargetsMgr() : m_targets(std::make_shared<OptTargets>()) {}

OptTargetsMgr::TargetPtr OptTargetsMgr::GetTargetForPart(const CMilledPart& part,
                                                         const PinnedItemsRegistry& registry)
{
    return GetTargetForCriteria(MakeOptimizationTarget(part), registry);
}

OptTargetsMgr::TargetPtr OptTargetsMgr::GetTargetForCriteria(const std::shared_ptr<ITargetCriteria>& criteria,
                                                             const PinnedItemsRegistry& registry)
{
    // A part whose material is of no supported kind has no criteria and therefore gets no target.
    if (!criteria)
        return nullptr;
    switch (criteria->GetMaterialKind())
    {
    case MaterialType::RoughLumber:
        return GetOrCreateRLTarget(criteria);
    case MaterialType::DimLumber:
        return GetOrCreateTarget(m_targets->dimLumberTargets, criteria, registry);
    case MaterialType::SheetGood:
        return GetOrCreateTarget(m_targets->sheetGoodTargets, criteria, registry);
    default:
        return nullptr;
    }
}

std::shared_ptr<OptimizationTarget>
OptTargetsMgr::GetOrCreateTarget(OptTargets::EngineTargets& set,
                                 const std::shared_ptr<ITargetCriteria>& criteria,
                                 const PinnedItemsRegistry& registry)
{
    // The first target with equal criteria is reused, which keeps one target per key. Targets
    // without criteria are passed over.
    for (const auto& target : set)
        if (target->GetCriteria() && target->GetCriteria()->IsEqual(criteria))
            return target;
    // Criteria of a type the engine cannot use give null and leave the set unchanged.
    auto engineCriteria = std::dynamic_pointer_cast<OptTargetCriteria>(criteria);
    if (!engineCriteria)
        return nullptr;
    auto target = std::make_shared<OptimizationTarget>(engineCriteria, registry);
    // The target must be in the set before the renaming, which reads the sets; otherwise it would
    // be left out of the lettering.
    set.push_back(target);
    RenameMaterials();
    return target;
}

OptTargetsMgr::TargetPtr OptTargetsMgr::GetOrCreateRLTarget(const std::shared_ptr<ITargetCriteria>& criteria)
{
    for (const auto& target : m_targets->roughLumberTargets)
        if (target->GetCriteria()->IsEqual(criteria))
            return target;
    auto rough = std::dynamic_pointer_cast<RLTargetCriteria>(criteria);
    if (!rough)
        return nullptr;
    // No renaming is needed here, because rough-lumber targets are not among those that get
    // letters.
    return m_targets->roughLumberTargets.emplace_back(std::make_shared<RLOptTarget>(rough));
}

// Asks the targets for the part itself instead of computing its key, so the search does not depend
// on the part's current size or material.
OptTargetsMgr::TargetPtr OptTargetsMgr::FindTargetHoldingPart(const CMilledPart* part) const
{
    for (const auto& target : m_targets->sheetGoodTargets)
        if (target->HasPart(part))
            return target;
    for (const auto& target : m_targets->dimLumberTargets)
        if (target->HasPart(part))
            return target;
    for (const auto& target : m_targets->roughLumberTargets)
        if (target->HasPart(part))
            return target;
    return nullptr;
}

std::shared_ptr<OptimizationTarget> OptTargetsMgr::FindTargetForStockSpec(const StockSpec& spec) const
{
    const auto* set = spec.IsDimLumber() ? &m_targets->dimLumberTargets : &m_targets->sheetGoodTargets;
    const auto& row = spec.GetStockSize();
    for (const auto& target : *set)
    {
        const auto criteria = target->GetOptCriteria();
        // Materials are compared by identity, so an equal copy does not match. A spec without a
        // stock row matches no target.
        if (criteria && criteria->GetMaterial().get() == spec.GetMaterial().get() && row &&
            criteria->AcceptsStock(*row))
            return target;
    }
    return nullptr;
}

// The list is added to, not cleared, so a caller can gather several kinds in separate calls.
void OptTargetsMgr::CollectTargetsToDo(int kindMask, std::vector<TargetPtr>& out) const
{
    if (HasKind(kindMask, TargetKindMask::RoughLumber))
        for (const auto& target : m_targets->roughLumberTargets)
            if (!target->IsOptimized())
                out.push_back(target);
    if (HasKind(kindMask, TargetKindMask::DimLumber))
        for (const auto& target : m_targets->dimLumberTargets)
            if (!target->IsOptimized())
                out.push_back(target);
    if (HasKind(kindMask, TargetKindMask::SheetGoods))
        for (const auto& target : m_targets->sheetGoodTargets)
            if (!target->IsOptimized())
                out.push_back(target);
}

OptTargetsMgr::Stacks OptTargetsMgr::GetStacks(bool isDimLumber) const
{
    Stacks stacks;
    AppendStacks(isDimLumber ? m_targets->dimLumberTargets : m_targets->sheetGoodTargets, stacks);
    return stacks;
}

OptTargetsMgr::Stacks OptTargetsMgr::GetAllStacks() const
{
    Stacks stacks;
    AppendStacks(m_targets->sheetGoodTargets, stacks);
    AppendStacks(m_targets->dimLumberTargets, stacks);
    return stacks;
}

OptTargetsMgr::Stacks OptTargetsMgr::GetStacksForMaterial(const CMaterialEx* material) const
{
    Stacks stacks = GetAllStacks();
    // Each stack's material is cast to the argument's type before the addresses are compared. A
    // null argument keeps just the stacks whose material is missing or not a CMaterialEx.
    std::erase_if(stacks, [&](const StackPtr& stack) {
        return dynamic_cast<const CMaterialEx*>(stack->GetStockSpec().GetMaterial().get()) != material;
    });
    return stacks;
}

OptTargetsMgr::Stacks OptTargetsMgr::GetStacksHoldingPart(const CMilledPart* part) const
{
    Stacks stacks = GetAllStacks();
    std::erase_if(stacks, [&](const StackPtr& stack) {
        const auto& drawn = stack->GetCurrentDrawnParts();
        // A stack with no drawn parts is dropped too, since none_of is true for an empty range.
        return std::none_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d->GetPart() == part; });
    });
    return stacks;
}

void OptTargetsMgr::RemoveTarget(const TargetPtr& target)
{
    if (!target || !target->GetCriteria())
        return;
    // This copy keeps the criteria alive while erase_if destroys targets, possibly including the
    // one passed in. Removal goes by equal criteria, not by pointer, so an equal target that is a
    // different object is removed as well.
    const auto criteria = target->GetCriteria();
    const auto sameCriteria = [&](const auto& t) { return t->GetCriteria()->IsEqual(criteria); };
    switch (criteria->GetMaterialKind())
    {
    case MaterialType::RoughLumber:
        std::erase_if(m_targets->roughLumberTargets, sameCriteria);
        break;
    case MaterialType::DimLumber:
        std::erase_if(m_targets->dimLumberTargets, sameCriteria);
        RenameMaterials();
        break;
    case MaterialType::SheetGood:
        std::erase_if(m_targets->sheetGoodTargets, sameCriteria);
        RenameMaterials();
        break;
    default:
        break;
    }
}

void OptTargetsMgr::ResetSet(int mode, OptTargets::EngineTargets& set, PinnedItemsRegistry& registry)
{
    // Every mode except KeepPinnedMode empties the set, pinned stacks included.
    if (mode != KeepPinnedMode)
    {
        set.clear();
        return;
    }
    OptTargets::EngineTargets kept;
    // Targets without stacks are dropped; the rest are reset in place and keep their order and
    // identity, so pointers held elsewhere still refer to members of the set.
    for (const auto& target : set)
        if (target->HasStacks())
            kept.push_back(target);
    for (const auto& target : kept)
        target->ResetTarget(registry, false);
    set = std::move(kept);
}

void OptTargetsMgr::Reset(int mode, PinnedItemsRegistry& registry)
{
    ResetSet(mode, m_targets->dimLumberTargets, registry);
    // Rough lumber is cleared whatever the mode.
    ClearRoughLumber();
    ResetSet(mode, m_targets->sheetGoodTargets, registry);
    // The letters are dealt out again after both engine sets have their final contents;
    // KeepNamesMode skips this step.
    if (mode != KeepNamesMode)
        RenameMaterials();
}

// Unlike Reset, this leaves the letters as they were, as does ResetSheetGoods.
void OptTargetsMgr::ResetDimLumber(int mode, PinnedItemsRegistry& registry)
{
    ResetSet(mode, m_targets->dimLumberTargets, registry);
}

void OptTargetsMgr::ResetSheetGoods(int mode, PinnedItemsRegistry& registry)
{
    ResetSet(mode, m_targets->sheetGoodTargets, registry);
}

void OptTargetsMgr::ReapplyPins(PinnedItemsRegistry& registry)
{
    for (auto* set : {&m_targets->sheetGoodTargets, &m_targets->dimLumberTargets})
        for (const auto& target : *set)
            if (target->HasStacks())
                target->ReapplyPins(registry);
    RenameMaterials();
}

void OptTargetsMgr::RestorePinnedState(PinnedItemsRegistry& registry, bool keepParts)
{
    for (auto* set : {&m_targets->sheetGoodTargets, &m_targets->dimLumberTargets})
        for (const auto& target : *set)
            if (target->HasStacks())
                target->RestorePinnedState(registry, keepParts);
    RenameMaterials();
}

// Hands over the full list each time, dimensioned lumber before sheet goods and each in set order,
// to the one registry instance. Call it after any change to either set.
void OptTargetsMgr::RenameMaterials()
{
    std::vector<DiagramNamingRegistry::TargetPtr> targets;
    targets.insert(targets.end(), m_targets->dimLumberTargets.begin(), m_targets->dimLumberTargets.end());
    targets.insert(targets.end(), m_targets->sheetGoodTargets.begin(), m_targets->sheetGoodTargets.end());
    DiagramNamingRegistry::GetInstance().AssignTargetLetters(targets);
}

void OptTargetsMgr::SerializeEngineList(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                        OptTargets::EngineTargets& set, bool onlyWithStacks,
                                        PinnedItemsRegistry& registry)
{
    if (ar.IsStoring())
    {
        // The targets are filtered before the count is written, so the count equals the number of
        // references that follow. With five targets, two of them holding stacks, an unlocked
        // project writes 2 and then two references.
        OptTargets::EngineTargets stored;
        for (const auto& target : set)
            if (!onlyWithStacks || target->HasStacks())
                stored.push_back(target);
        ar.WriteInt(static_cast<int>(stored.size()));
        for (const auto& target : stored)
            IdentityMapper::SerializeRef(ar, mapper, target);
        return;
    }
    const int count = RecordCollections::ReadCount(ar);
    for (int i = 0; i < count; ++i)
    {
        // The blank gives the mapper an object to read into. What goes into the set is the
        // reference the mapper returns, cast to the expected type. Reading appends, so earlier
        // entries of the set remain.
        const auto blank = std::make_shared<OptimizationTarget>(nullptr, registry);
        set.push_back(
            IdentityMapper::CastRef<OptimizationTarget>(ar, IdentityMapper::SerializeRef(ar, mapper, blank)));
    }
    // Pins are restored in a second pass, once the whole list has been read.
    for (const auto& target : set)
        if (target->HasStacks())
            target->RestorePinnedStacks(registry);
}

void OptTargetsMgr::SerializeRoughList(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    auto& set = m_targets->roughLumberTargets;
    if (ar.IsStoring())
    {
        ar.WriteInt(static_cast<int>(set.size()));
        for (const auto& target : set)
            IdentityMapper::SerializeRef(ar, mapper, target);
        return;
    }
    const int count = RecordCollections::ReadCount(ar);
    for (int i = 0; i < count; ++i)
        set.push_back(IdentityMapper::CastRef<RLOptTarget>(
            ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<RLOptTarget>())));
}

void OptTargetsMgr::Serialize(ArchiveWrapper& ar, bool locked, const std::shared_ptr<IdentityMapper>& mapper,
                              PinnedItemsRegistry& registry)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        // Sheet goods, dimensioned lumber, then rough lumber: the reading below depends on this
        // order. The rough list exists only in a locked record, so locked must have the same value
        // when the record is read, or the data after it would be misread.
        SerializeEngineList(ar, mapper, m_targets->sheetGoodTargets, !locked, registry);
        SerializeEngineList(ar, mapper, m_targets->dimLumberTargets, !locked, registry);
        if (locked)
            SerializeRoughList(ar, mapper);
        return;
    }
    const unsigned version = ReadSchemaVersion(ar, SingleListVersion);
    // The older layout ends after the sheet goods, so neither lumber list is read, even for a
    // locked project.
    if (version == SingleListVersion)
    {
        SerializeEngineList(ar, mapper, m_targets->sheetGoodTargets, false, registry);
        return;
    }
    SerializeEngineList(ar, mapper, m_targets->sheetGoodTargets, false, registry);
    SerializeEngineList(ar, mapper, m_targets->dimLumberTargets, false, registry);
    if (locked)
        SerializeRoughList(ar, mapper);
}
