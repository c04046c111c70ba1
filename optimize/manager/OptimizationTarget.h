#pragma once

#include "optimize/OptTargetBase.h"

#include <memory>
#include <vector>

class IdenticalDiagramStack;
class IOptJobFactory;
class IOptimizableSize;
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

    // Takes the material's rows of this thickness that still have a piece to offer.
    void RefreshStock(const PinnedItemsRegistry& registry, bool invalidate);
    void AddStack(const std::shared_ptr<IdenticalDiagramStack>& stack) { m_stacks.push_back(stack); }
    void RemoveStack(const std::shared_ptr<IdenticalDiagramStack>& stack);

    void GetMaterialName(CString& name) const override;
    int GetMaterialKind() const override;
    std::shared_ptr<ITargetCriteria> GetCriteria() const override;
    bool HasStacks() const override { return !m_stacks.empty(); }
    std::shared_ptr<IOptJobFactory> CreateJobFactory();

    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}

private:
    std::shared_ptr<OptTargetCriteria> m_criteria;
    Stock m_stock;
    Stacks m_stacks;
};
