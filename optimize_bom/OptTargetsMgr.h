#pragma once

#include "optimize_bom/OptTargets.h"

#include <memory>
#include <vector>

class ArchiveWrapper;
class CMaterialEx;
class CMilledPart;
class IdenticalDiagramStack;
class IdentityMapper;
class ITargetCriteria;
class OptTargetBase;
class PinnedItemsRegistry;
class StockSpec;

// Kinds of target a run asks for, as bits.
namespace TargetKindMask
{
inline constexpr int SheetGoods = 1;
inline constexpr int DimLumber = 2;
inline constexpr int RoughLumber = 4;
inline constexpr int All = -1;
} // namespace TargetKindMask

// The project's target collection: finds or makes the target of a part, finds the target that
// holds a part or a diagram's stock, lists the targets still to optimize, gathers the pinned
// stacks, resets before re-optimizing and stores the targets with the project. UI thread only;
// a run works on the list CollectTargetsToDo made before it started.
class OptTargetsMgr
{
public:
    using TargetPtr = std::shared_ptr<OptTargetBase>;
    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;
    using Stacks = std::vector<StackPtr>;
    static constexpr int Version = 1;
    // Older files kept one list, of sheet goods.
    static constexpr int SingleListVersion = 2;
    // Reset modes: 2 keeps the targets that hold pinned stacks, 1 also keeps the diagram names.
    static constexpr int KeepNamesMode = 1;
    static constexpr int KeepPinnedMode = 2;

    OptTargetsMgr();

    TargetPtr GetTargetForPart(const CMilledPart& part, const PinnedItemsRegistry& registry);
    TargetPtr GetTargetForCriteria(const std::shared_ptr<ITargetCriteria>& criteria,
                                   const PinnedItemsRegistry& registry);
    TargetPtr FindTargetHoldingPart(const CMilledPart* part) const;
    std::shared_ptr<OptimizationTarget> FindTargetForStockSpec(const StockSpec& spec) const;

    OptTargets::EngineTargets& GetSheetGoodTargets() { return m_targets->sheetGoodTargets; }
    OptTargets::EngineTargets& GetDimLumberTargets() { return m_targets->dimLumberTargets; }
    OptTargets::RoughTargets& GetRoughLumberTargets() { return m_targets->roughLumberTargets; }

    // Appends the unoptimized targets of the kinds asked for: rough lumber, then dimensioned
    // lumber, then sheet goods.
    void CollectTargetsToDo(int kindMask, std::vector<TargetPtr>& out) const;
    Stacks GetStacks(bool isDimLumber) const;
    Stacks GetAllStacks() const;
    Stacks GetStacksForMaterial(const CMaterialEx* material) const;
    Stacks GetStacksHoldingPart(const CMilledPart* part) const;

    void RemoveTarget(const TargetPtr& target);
    void Reset(int mode, PinnedItemsRegistry& registry);
    void ResetDimLumber(int mode, PinnedItemsRegistry& registry);
    void ResetSheetGoods(int mode, PinnedItemsRegistry& registry);
    void ClearRoughLumber() { m_targets->roughLumberTargets.clear(); }
    void ReapplyPins(PinnedItemsRegistry& registry);
    void RestorePinnedState(PinnedItemsRegistry& registry, bool keepParts);
    // Hands the engine-optimized targets to the diagram names, which give them their letters.
    void RenameMaterials();

    // A locked project stores every target; otherwise only the targets that hold pinned stacks,
    // and the owner rebuilds the others from the parts.
    void Serialize(ArchiveWrapper& ar, bool locked, const std::shared_ptr<IdentityMapper>& mapper,
                   PinnedItemsRegistry& registry);

private:
    std::shared_ptr<OptimizationTarget> GetOrCreateTarget(OptTargets::EngineTargets& set,
                                                          const std::shared_ptr<ITargetCriteria>& criteria,
                                                          const PinnedItemsRegistry& registry);
    TargetPtr GetOrCreateRLTarget(const std::shared_ptr<ITargetCriteria>& criteria);
    void ResetSet(int mode, OptTargets::EngineTargets& set, PinnedItemsRegistry& registry);
    void SerializeEngineList(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                             OptTargets::EngineTargets& set, bool onlyWithStacks,
                             PinnedItemsRegistry& registry);
    void SerializeRoughList(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);

    std::shared_ptr<OptTargets> m_targets;
};
