#pragma once

#include "optimize/OptTargetBase.h"

#include <functional>
#include <memory>
#include <vector>

class IdenticalDiagramStack;
class IOptJobFactory;
class IOptimizableSize;
class ITargetResultsReceiver;
class OptTargetCriteria;
class PinnedItemsRegistry;

// The target of one sheet good or dimensioned lumber at one thickness, optimized by the layout
// engine: its criteria, the stock rows it may use and the diagram stacks the user pinned.
// Always held through a shared pointer: its job factory keeps it alive.
class OptimizationTarget : public OptTargetBase, public std::enable_shared_from_this<OptimizationTarget>
{
public:
    using Stock = std::vector<std::shared_ptr<IOptimizableSize>>;
    using Stacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;

    // Before loading: sheet-good criteria without material at zero thickness.
    OptimizationTarget();
    OptimizationTarget(std::shared_ptr<OptTargetCriteria> criteria, const PinnedItemsRegistry& registry);

    std::shared_ptr<OptTargetCriteria> GetOptCriteria() const { return m_criteria; }
    std::shared_ptr<IOptimizableMaterial> GetMaterial() const;
    void GetThicknessText(CString& text) const;
    const Stock& GetStock() const { return m_stock; }
    const Stacks& GetStacks() const { return m_stacks; }

    static constexpr int Version = 1;

    // Takes the material's rows of this thickness that still have a piece to offer.
    void RefreshStock(const PinnedItemsRegistry& registry, bool invalidate);
    // Equal criteria under a new identity; the pinned stacks take the material from them.
    void RenewCriteria();
    // Takes the database's object of the material, as the parts of an opened project do.
    void RelinkToDatabase();
    // Keeping the parts, their pinned copies are counted anew from the pinned stacks; otherwise
    // the target starts without parts under renewed criteria. The stock is taken again and the
    // target needs optimizing either way; placed copies stay as they are.
    void ResetTarget(PinnedItemsRegistry& registry, bool keepParts);
    // As ResetTarget, but the stock is taken again without invalidating the target when the parts
    // are kept.
    void RestorePinnedState(PinnedItemsRegistry& registry, bool keepParts);
    void RestorePinnedStacks(PinnedItemsRegistry& registry);
    void ReapplyPins(PinnedItemsRegistry& registry);
    void AddStack(const std::shared_ptr<IdenticalDiagramStack>& stack) { m_stacks.push_back(stack); }
    void RemoveStack(const std::shared_ptr<IdenticalDiagramStack>& stack);

    void GetMaterialName(CString& name) const override;
    int GetMaterialKind() const override;
    std::shared_ptr<ITargetCriteria> GetCriteria() const override;
    bool HasStacks() const override { return !m_stacks.empty(); }
    std::shared_ptr<IOptJobFactory> CreateJobFactory();

    // The parts by number, a version, the criteria as a typed reference, the stock rows as typed
    // references and the pinned stacks as references. References are checked for their class.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    // On locking the project the criteria re-point at the locked project's materials; stock rows
    // and stacks are left.
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;

private:
    std::shared_ptr<OptTargetCriteria> m_criteria;
    Stock m_stock;
    Stacks m_stacks;
};
