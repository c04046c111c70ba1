/*
 * Keeps two lists in step for one material: the results sets of its targets and the rows those
 * sets carry. New results replace their target's earlier set and rows, the rows are recalculated,
 * and the totals are summed once nothing is pending. Project changes enter through the reset
 * methods, which put a pending set in the place of a stale one or hand the target to the owner.
 * Storing and loading treat rows and results separately, and remapping updates both.
 */
#include "reports/IOptimizedMaterialBOM.h"

#include "commands/DomainUpdateInfo.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CMilledMaterial.h"
#include "optimize_manager/IOptimizedBOMLineItem.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "reports/BOMLineItemBase.h"
#include "reports/DLBOMLineItem.h"
#include "reports/IOptimizedBOMOwner.h"
#include "reports/RLBOMLineItem.h"
#include "reports/SGBOMLineItem.h"
#include "reports/StoredCounts.h"

#include <algorithm>

namespace
{
// Items that are not bill rows are skipped, so the result can be shorter than the input. The order
// is kept.
IOptimizedMaterialBOM::Rows AsRows(const OptimizationResults::LineItems& items)
{
    IOptimizedMaterialBOM::Rows rows;
    for (const auto& item : items)
        if (auto row = std::dynamic_pointer_cast<BOMLineItemBase>(item))
            rows.push_back(row);
    return rows;
}

// The empty row of a results record's type tag.
IdentityMapper::Object CreateResultsRow(unsigned tag)
{
    switch (tag)
    {
    case OptimizationResults::SheetGoodLineItemTag:
        return std::make_shared<SGBOMLineItem>();
    case OptimizationResults::DimLumberLineItemTag:
        return std::make_shared<DLBOMLineItem>();
    case OptimizationResults::RoughLumberLineItemTag:
        return std::make_shared<RLBOMLineItem>();
    default:
        return nullptr;
    }
}
}

// With no results sets at all the answer is true, so an entry without targets can still be
// totalled.
bool IOptimizedMaterialBOM::IsComplete() const
{
    return std::none_of(m_results.begin(), m_results.end(),
                        [](const ResultsPtr& r) { return r->IsPending(); });
}

void IOptimizedMaterialBOM::AddLineItems(const Rows& rows)
{
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
}

void IOptimizedMaterialBOM::AddLineItem(const std::shared_ptr<BOMLineItemBase>& row)
{
    AddLineItems({row});
}

// Rows are matched by object, not by content, so another row with equal values stays. The argument
// must not be the entry's own list, which shrinks inside the loop.
void IOptimizedMaterialBOM::RemoveLineItems(const Rows& rows)
{
    for (const auto& row : rows)
        std::erase_if(m_rows,
                      [&](const std::shared_ptr<BOMLineItemBase>& r) { return r.get() == row.get(); });
}

void IOptimizedMaterialBOM::RemoveLineItem(const std::shared_ptr<BOMLineItemBase>& row)
{
    RemoveLineItems({row});
}

// Going by index instead of iterator keeps the loop valid if a row's recalculation changes the
// list.
void IOptimizedMaterialBOM::RecalculateLineItems()
{
    for (size_t i = 0; i < GetLineItemCount(); ++i)
        GetLineItemAt(i)->Recalculate();
}

// Gives the first match in arrival order, or null. It takes no lock.
IOptimizedMaterialBOM::ResultsPtr
IOptimizedMaterialBOM::FindResultsFor(const std::shared_ptr<OptTargetBase>& target) const
{
    for (const auto& results : m_results)
        if (results->IsForTarget(target))
            return results;
    return nullptr;
}

// Takes no lock itself, because AddResults calls it while already holding the lock. An unknown
// target changes nothing.
void IOptimizedMaterialBOM::RemoveResultsLocked(const std::shared_ptr<OptTargetBase>& target)
{
    auto found = std::find_if(m_results.begin(), m_results.end(),
                              [&](const ResultsPtr& r) { return r->IsForTarget(target); });
    if (found == m_results.end())
        return;
    // The rows must go before the set is erased, since the set is what tells which rows belong to
    // the target.
    RemoveLineItems(AsRows((*found)->GetBOMLineItems()));
    m_results.erase(found);
}

// The totals are not summed again here; RecalculateCosts does that.
void IOptimizedMaterialBOM::RemoveResultsFor(const std::shared_ptr<OptTargetBase>& target)
{
    RemoveResultsLocked(target);
}

void IOptimizedMaterialBOM::AddResults(const ResultsPtr& results)
{
    if (!results || !results->GetTarget())
        return;
    // Held to the end of the body, so that two workers delivering at once cannot mix their changes
    // to the sets, rows and totals.
    Concurrency::critical_section::scoped_lock guard(m_lock);
    const std::shared_ptr<OptimizationTarget> target = results->GetTarget();
    // Done before the check for parts, so a target that has lost its last part and stack leaves
    // the entry even though nothing replaces its old set.
    RemoveResultsLocked(target);
    if (target->HasParts() || target->HasStacks())
    {
        m_results.push_back(results);
        AddLineItems(AsRows(results->GetBOMLineItems()));
    }
    RecalculateLineItems();
    // While a target is pending the totals keep their previous sums. With A and B both pending,
    // B's arrival recalculates only the rows; A's arrival then finds nothing pending and sums
    // both.
    if (IsComplete())
        RecalculateTotals();
}

// Goes through AddResults and so takes the lock. A target with neither parts nor stacks gets no
// pending set; its old one is just removed.
void IOptimizedMaterialBOM::AddPendingResults(const std::shared_ptr<OptTargetBase>& target)
{
    if (auto optimized = std::dynamic_pointer_cast<OptimizationTarget>(target))
        AddResults(std::make_shared<OptResultsPending>(optimized));
}

// Without a results set for the target the stack is dropped silently, and no set is created for
// it.
void IOptimizedMaterialBOM::AddStackToResults(const std::shared_ptr<OptTargetBase>& target,
                                              const StackPtr& stack)
{
    if (auto results = FindResultsFor(target))
        results->AddStack(stack);
}

void IOptimizedMaterialBOM::RemoveStackFromResults(const std::shared_ptr<OptTargetBase>& target,
                                                   const StackPtr& stack)
{
    if (auto results = FindResultsFor(target))
        results->RemoveStack(stack);
}

bool IOptimizedMaterialBOM::HasCheckedStack(bool firstCopyOnly) const
{
    return std::any_of(m_results.begin(), m_results.end(),
                       [&](const ResultsPtr& r) { return r->HasCheckedStack(firstCopyOnly); });
}

void IOptimizedMaterialBOM::CollectDiagramStacks(Stacks& out) const
{
    for (const auto& results : m_results)
        out.insert(out.end(), results->GetDiagramStacks().begin(), results->GetDiagramStacks().end());
}

void IOptimizedMaterialBOM::SetFancyAnnotationStyleForAll(bool fancy)
{
    for (const auto& results : m_results)
        results->SetFancyAnnotationStyleForAll(fancy);
}

void IOptimizedMaterialBOM::Reindex()
{
    for (const auto& results : m_results)
        results->Reindex();
}

// Differs from ResetAffectedTargets in the question it puts to the notice and in running no
// PrepareTargetUpdate first.
void IOptimizedMaterialBOM::ResetTargetsWithAffectedParts(const DomainUpdateInfo& notice,
                                                          IOptimizedBOMOwner& owner)
{
    // A copy: each reset replaces an entry of the list.
    const ResultsList results = m_results;
    for (const auto& r : results)
        if (notice.AffectsSheetTarget(r->GetTarget()))
            ResetTargetResults(r->GetTarget(), notice, owner);
}

void IOptimizedMaterialBOM::ResetAffectedTargets(const DomainUpdateInfo& notice, IOptimizedBOMOwner& owner)
{
    // Runs over the whole entry before the first reset, so that an override can renew the stock of
    // all stale targets before any of them is regrouped.
    PrepareTargetUpdate(notice, owner.GetPinnedItemsRegistry());
    // A copy taken for the same reason as above; its shared pointers also keep replaced sets alive
    // until the loop ends.
    const ResultsList results = m_results;
    for (const auto& r : results)
        if (notice.AffectsTarget(r->GetTarget()))
            ResetTargetResults(r->GetTarget(), notice, owner);
}

void IOptimizedMaterialBOM::ApplySawSetupStyle(const DomainUpdateInfo& notice)
{
    const auto material = GetMaterial();
    if (!notice.AffectsMaterial(material))
        return;
    const auto milled = std::dynamic_pointer_cast<CMilledMaterial>(material);
    if (!milled)
        return;
    const int style = milled->GetSawSetup().GetGeometryStyle();
    // Pending sets are passed over; only results that have arrived take the style.
    for (const auto& results : m_results)
        if (!results->IsPending())
            results->ApplyPreferredStyle(style);
}

// The stock is renewed before the pending set goes in. That last step changes m_results, so
// callers must not be iterating over the list itself.
void IOptimizedMaterialBOM::ResetTargetResults(const std::shared_ptr<OptimizationTarget>& target,
                                               const DomainUpdateInfo&, IOptimizedBOMOwner& owner)
{
    target->RefreshStock(owner.GetPinnedItemsRegistry(), true);
    AddPendingResults(target);
}

void IOptimizedMaterialBOM::SerializeRows(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                          int rowKind)
{
    m_rows = SerializeRowRefs(ar, mapper, m_rows, rowKind);
}

void IOptimizedMaterialBOM::SerializeResults(ArchiveWrapper& ar,
                                             const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(static_cast<int>(m_results.size()));
        for (const auto& results : m_results)
            results->Serialize(ar, mapper, CreateResultsRow);
        return;
    }
    const int count = ReadBOMCount(ar);
    // The sets are gathered aside and moved in only after the last one is read, so an exception
    // during loading leaves the earlier list in place.
    ResultsList loaded;
    for (int i = 0; i < count; ++i)
    {
        auto results = std::make_shared<OptimizationResults>();
        results->Serialize(ar, mapper, CreateResultsRow);
        loaded.push_back(results);
    }
    m_results = std::move(loaded);
}

void IOptimizedMaterialBOM::RemapResultsAndRows(const std::shared_ptr<IdentityMapper>& mapper)
{
    for (const auto& results : m_results)
        results->RemapReferences(mapper);
    // A row whose mapping is null or not a bill row keeps its present pointer, so the list never
    // gains a null here.
    for (auto& row : m_rows)
        if (auto mapped = std::dynamic_pointer_cast<BOMLineItemBase>(IdentityMapper::RemapRef(mapper, row)))
            row = mapped;
}
