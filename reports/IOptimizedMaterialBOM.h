#pragma once

#include "optimize_manager/ITargetResultsReceiver.h"
#include "platform/concurrency/critical_section.h"
#include "reports/MaterialBOMBase.h"

#include <memory>
#include <vector>

class BOMLineItemBase;
class CMaterialEx;
class DomainUpdateInfo;
class IdenticalDiagramStack;
class IOptimizedBOMOwner;
class OptimizationResults;
class OptimizationTarget;
class PinnedItemsRegistry;

// The entry of a material that the layout engine optimizes (sheet goods, dimensioned lumber): one
// results set per target of the material (equal criteria share one), and the rows those results
// carry. The run's workers deliver results through AddResults, which holds the entry's lock for
// its whole body; everything else runs on the UI thread while no run is active.
class IOptimizedMaterialBOM : public MaterialBOMBase, public ITargetResultsReceiver
{
public:
    static constexpr int OptimizedVersion = 1;
    using Rows = std::vector<std::shared_ptr<BOMLineItemBase>>;
    using ResultsPtr = std::shared_ptr<OptimizationResults>;
    using ResultsList = std::vector<ResultsPtr>;
    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;
    using Stacks = std::vector<StackPtr>;

    // 2 dimensioned lumber, 3 sheet goods.
    virtual int GetMaterialKind() const = 0;
    virtual std::shared_ptr<CMaterialEx> GetMaterial() const = 0;

    // No results set is pending.
    bool IsComplete() const override;
    bool HasResults() const override { return !m_results.empty(); }
    bool HasContent() const override { return HasLineItems(); }
    bool HasLineItems() const { return !m_rows.empty(); }
    size_t GetLineItemCount() const override { return m_rows.size(); }
    std::shared_ptr<BOMLineItemBase> GetLineItemAt(size_t index) const override { return m_rows.at(index); }
    const Rows& GetLineItems() const { return m_rows; }
    // In arrival order.
    const ResultsList& GetResults() const { return m_results; }
    ResultsList& GetResults() { return m_results; }
    // Appends the rows in order.
    void AddLineItems(const Rows& rows);
    void AddLineItem(const std::shared_ptr<BOMLineItemBase>& row);
    // Removes every occurrence of each given row object.
    void RemoveLineItems(const Rows& rows);
    void RemoveLineItem(const std::shared_ptr<BOMLineItemBase>& row);
    // Every row rebuilds its booked totals; the count is read again after each row.
    void RecalculateLineItems() override;

    // Under the lock: the target's earlier results and their rows leave; the new ones join, last,
    // when the target has parts or pinned stacks; the rows are recalculated and, when no target is
    // pending, the entry re-totalled.
    void AddResults(const ResultsPtr& results) override;
    // Pending results in place of the target's: its rows leave and the entry is not complete.
    // A target the layout engine does not optimize is passed over.
    void AddPendingResults(const std::shared_ptr<OptTargetBase>& target);
    // The owner schedules a target: it is pending until its results arrive.
    void UpdateForTarget(const std::shared_ptr<OptTargetBase>& target) override { AddPendingResults(target); }
    // The first results set of equal criteria and its rows leave.
    void RemoveResultsFor(const std::shared_ptr<OptTargetBase>& target);
    // A stack made or taken away by a hand edit, in the results of its target; no lock, and the
    // rows wait for their recalculation.
    void AddStackToResults(const std::shared_ptr<OptTargetBase>& target, const StackPtr& stack);
    void RemoveStackFromResults(const std::shared_ptr<OptTargetBase>& target, const StackPtr& stack);

    bool HasCheckedStack(bool firstCopyOnly) const;
    // Appends the stacks of every results set in list order.
    void CollectDiagramStacks(Stacks& out) const;
    void SetFancyAnnotationStyleForAll(bool fancy);
    // The diagrams of every results set take their names again.
    void Reindex();

    // Targets whose parts the change touches are to be optimized again.
    void ResetTargetsWithAffectedParts(const DomainUpdateInfo& notice, IOptimizedBOMOwner& owner);
    // Targets the change makes stale are to be optimized again.
    void ResetAffectedTargets(const DomainUpdateInfo& notice, IOptimizedBOMOwner& owner);
    // A change of the material's saw setup shows its preferred layout style on every results set.
    void ApplySawSetupStyle(const DomainUpdateInfo& notice);

protected:
    // The sheet-good way: the target takes its stock again from the registry, is marked not
    // optimized and waits as pending.
    virtual void ResetTargetResults(const std::shared_ptr<OptimizationTarget>& target,
                                    const DomainUpdateInfo& notice, IOptimizedBOMOwner& owner);
    virtual void PrepareTargetUpdate(const DomainUpdateInfo&, PinnedItemsRegistry&) {}

    // The rows as identity-mapped references: the count, then each row.
    void SerializeRows(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper, int rowKind);
    // The count, then each results set's own record; the rows are written first, so the results
    // only refer back to them.
    void SerializeResults(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    void RemapResultsAndRows(const std::shared_ptr<IdentityMapper>& mapper);

private:
    ResultsPtr FindResultsFor(const std::shared_ptr<OptTargetBase>& target) const;
    void RemoveResultsLocked(const std::shared_ptr<OptTargetBase>& target);

    Rows m_rows;
    ResultsList m_results;
    Concurrency::critical_section m_lock;
};
