/*
 * Keeps the bills, the optimization targets and the report data in step as parts, stacks and
 * materials change. A milled part first goes to a target; the target's entry in the bill of its
 * material kind is then refreshed, and an optimization job later delivers its results to that same
 * entry. Stack commands find the target through the stack's stock spec and reach the entry from
 * there. Results are read from the bills but put in the targets' order before the diagram names
 * are indexed. Quantities accumulate, so a rebuild clears what it refills before it adds the parts
 * again.
 */
#include "optimize_bom/BOMOptMgr.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/StockSpec.h"
#include "document/CPKRDoc.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CSawSetupEx.h"
#include "materials/IBandingMaterial.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize/RLTargetCriteria.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/RLOptJobFactory.h"
#include "optimize_bom/RLOptTarget.h"
#include "optimize_manager/IOptJobFactory.h"
#include "optimize_manager/IOptimizationMgr.h"
#include "optimize_manager/ITargetResultsReceiver.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "reports/BOM.h"
#include "reports/BOMLineItemBase.h"
#include "reports/BandingBOM.h"
#include "reports/BandingBOMLineItem.h"
#include "reports/IOptimizedMaterialBOM.h"
#include "reports/IOptimizedTopLevelBOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/ReportsData.h"
#include "reports/StockBOMs.h"

#include <algorithm>
#include <map>

// What a job delivers to: the target's material bill, which makes the rows that count stock and
// takes the results under its own lock. A target with no bill of its kind keeps nothing.
class BOMOptMgr::ResultsRelay : public ITargetResultsReceiver
{
public:
    explicit ResultsRelay(std::shared_ptr<IOptimizedMaterialBOM> bill) : m_bill(std::move(bill)) {}

    void AddResults(const std::shared_ptr<OptimizationResults>& results) override
    {
        if (m_bill)
            m_bill->AddResults(results);
    }

    std::shared_ptr<IOptimizedBOMLineItem> CreateLineItem(std::shared_ptr<IOptimizableSize> row) override
    {
        // Null when the target has no optimized material bill; the job then has no row to count
        // stock in.
        return m_bill ? m_bill->CreateLineItem(std::move(row)) : nullptr;
    }

private:
    std::shared_ptr<IOptimizedMaterialBOM> m_bill;
};

namespace
{
// Banding lengths of one part per banding material, in each material's unit; an edge's length
// already counts all the part's copies.
std::map<std::shared_ptr<IBandingMaterial>, double> BandingLengths(const CMilledPart& part)
{
    std::map<std::shared_ptr<IBandingMaterial>, double> lengths;
    const CPartBanding& banding = part.GetBanding();
    for (int side = 0; side < BandingSide::Count; ++side)
    {
        const EdgeBandingChoice& edge = banding.GetEdge(side);
        if (!edge.IsBanded())
            continue;
        // Edges of one material add up: two edges of 24 units each give a single entry of 48. An
        // edge without a bill material adds nothing.
        if (auto material = CPartBanding::BillMaterial(edge))
            lengths[material] += banding.GetEdgeBandingLengthInUnit(part, side);
    }
    return lengths;
}

template <class Bill>
void ForEachEntry(const Bill& bill, const std::function<void(const std::shared_ptr<MaterialBOMBase>&)>& visit)
{
    for (size_t i = 0; i < bill.GetCount(); ++i)
        visit(bill.GetLineItemAt(i));
}
} // namespace

BOMOptMgr::BOMOptMgr()
    : m_bom(std::make_shared<BOM>()), m_reportsData(std::make_shared<ReportsData>()),
      m_targets(std::make_shared<OptTargetsMgr>())
{
    // Serialize writes and reads the bills in this order, so a change here would make stored
    // projects load into the wrong bills.
    m_bills = {m_bom->GetSheetGoodsBOM(), m_bom->GetDimLumberBOM(), m_bom->GetRoughLumberBOM(),
               m_bom->GetBandingBOM(),    m_bom->GetLaborBOM(),     m_bom->GetNonMilledBOM()};
}

BOMOptMgr::~BOMOptMgr()
{
    m_bills.clear();
    m_pinnedItems.Clear();
}

// Other material kinds have no bill here and give null, which FindOrAddMaterialBill passes on to
// its callers.
std::shared_ptr<BOMBase> BOMOptMgr::SelectTopLevelBill(const OptTargetBase& target) const
{
    switch (target.GetMaterialKind())
    {
    case MaterialType::RoughLumber:
        return m_bom->GetRoughLumberBOM();
    case MaterialType::DimLumber:
        return m_bom->GetDimLumberBOM();
    case MaterialType::SheetGood:
        return m_bom->GetSheetGoodsBOM();
    default:
        return nullptr;
    }
}

// Const for the manager only: an entry that is missing is added to the bill, so even a lookup can
// change what the bill holds.
std::shared_ptr<MaterialBOMBase> BOMOptMgr::FindOrAddMaterialBill(const OptTargetBase& target) const
{
    const auto bill = SelectTopLevelBill(target);
    if (!bill)
        return nullptr;
    // Rough lumber is looked up by the material of its criteria alone, other kinds by the whole
    // target.
    if (const auto* rough = dynamic_cast<const RLOptTarget*>(&target))
        return bill->FindOrAddLineItem(rough->GetRLCriteria()->GetMaterial());
    return bill->FindOrAddLineItem(target);
}

// Does nothing for a null target or a kind without a bill. The caller passes dropEmptyBill when
// the target has just lost its last part and holds no stacks; the entry still stays if it has
// results or content of its own.
void BOMOptMgr::RefreshTargetInBill(const TargetPtr& target, bool dropEmptyBill)
{
    if (!target)
        return;
    const auto entry = FindOrAddMaterialBill(*target);
    if (!entry)
        return;
    // The target's entry turns pending, its rows leaving the bill, until it is optimized again.
    entry->UpdateForTarget(target);
    // An entry was found, so the top-level bill exists and needs no null check.
    if (dropEmptyBill && !entry->HasResults() && !entry->HasContent())
        SelectTopLevelBill(*target)->RemoveLineItem(entry);
}

void BOMOptMgr::AddNonMilledPart(const CNonMilledPart& part)
{
    // A zero amount or a missing material returns before the lookup, so no empty entry is made for
    // it.
    const double amount = part.GetExtendedAmount();
    if (amount == 0.0 || !part.GetMaterial())
        return;
    m_bom->GetNonMilledBOM()->FindOrAddItem(part.GetMaterial())->AddQuantity(amount);
}

void BOMOptMgr::AddLaborPart(const CLaborPart& part)
{
    const double hours = part.GetExtendedAmount();
    if (hours == 0.0 || !part.GetMaterial())
        return;
    m_bom->GetLaborBOM()->FindOrAddLaborItem(part.GetMaterial())->AddHours(hours);
}

// Subtracts the amount the part has now. The part must therefore still have the material and
// amount it was added with, or a remainder stays in the bill.
void BOMOptMgr::RemoveNonMilledPart(const CNonMilledPart& part)
{
    const double amount = part.GetExtendedAmount();
    if (amount == 0.0 || !part.GetMaterial())
        return;
    const auto bill = m_bom->GetNonMilledBOM();
    const auto entry = bill->FindOrAddItem(part.GetMaterial());
    entry->AddQuantity(-amount);
    // Compared with a small limit and not with zero, because doubles seldom cancel exactly: adding
    // 0.1 and 0.2 and then taking off both leaves about 2.8e-17, which is below 0.00001 and so
    // removes the entry.
    if (entry->GetQuantity() <= EmptyQuantity)
        bill->RemoveEntry(entry);
}

void BOMOptMgr::RemoveLaborPart(const CLaborPart& part)
{
    const double hours = part.GetExtendedAmount();
    if (hours == 0.0 || !part.GetMaterial())
        return;
    const auto bill = m_bom->GetLaborBOM();
    // If the material has no entry, one is made here, drops below zero for positive hours, and is
    // removed again below.
    const auto entry = bill->FindOrAddLaborItem(part.GetMaterial());
    entry->AddHours(-hours);
    if (entry->GetQuantity() <= EmptyQuantity)
        bill->RemoveEntry(entry);
}

// Decides both whether banding is added and whether it is taken off. A part must be removed before
// its copies or banding change, since afterwards this test and the lengths no longer match what
// was booked.
bool BOMOptMgr::NeedsBanding(const CMilledPart& part)
{
    return part.GetTotalCopies() > 0 && part.TakesBanding() && part.GetBanding().HasBandedEdge();
}

void BOMOptMgr::AddMilledPart(CMilledPart& part)
{
    const auto target = m_targets->GetTargetForPart(part, m_pinnedItems);
    if (target)
    {
        // The target found may already hold the part, for example one kept through a reset; the
        // check keeps the part from being listed twice.
        if (!target->HasPart(&part))
            target->AddPart(&part);
        RefreshTargetInBill(target, false);
    }
    if (NeedsBanding(part))
        AddPartBanding(part, true);
}

void BOMOptMgr::RemoveMilledPart(CMilledPart& part)
{
    // The target is found by the part it holds, not by the part's present properties, so a part
    // whose material has changed still leaves its old target.
    if (const auto target = m_targets->FindTargetHoldingPart(&part))
    {
        target->RemovePart(&part);
        // Pinned stacks keep a target in the collection even after its last part has gone.
        const bool empty = !target->HasParts() && !target->HasStacks();
        if (empty)
            m_targets->RemoveTarget(target);
        // The local pointer keeps the target alive after the collection has dropped it, so its
        // entry can still be found and refreshed.
        RefreshTargetInBill(target, empty);
    }
    if (NeedsBanding(part))
        RemovePartBanding(part);
}

// With addToBill false only the report data is filled, for callers whose banding bill is to stay
// as it is. The first loop handles total length per material, the second the separate pieces with
// their copies.
void BOMOptMgr::AddPartBanding(const CMilledPart& part, bool addToBill)
{
    if (part.GetTotalCopies() <= 0 || !part.TakesBanding())
        return;
    for (const auto& [material, length] : BandingLengths(part))
    {
        if (addToBill)
        {
            auto row = std::make_shared<BandingBOMLineItem>(material);
            row->SetLength(length);
            m_bom->GetBandingBOM()->AddOrMergeLineItem(row);
        }
        m_reportsData->GetPartBandingUses().insert(PartBandingUse(&part, material));
    }
    for (const auto& entry : part.GetBandingEdgeLengths())
        if (entry.material)
            m_reportsData->AddBandingPieces(entry.material, entry.length, entry.copies);
}

// The mirror of AddPartBanding with addToBill true: the bill, the uses and the pieces are each
// taken back. It recomputes the lengths from the part, so the edges must still be as they were
// when added.
void BOMOptMgr::RemovePartBanding(const CMilledPart& part)
{
    if (part.GetTotalCopies() <= 0 || !part.TakesBanding())
        return;
    for (const auto& [material, length] : BandingLengths(part))
    {
        auto row = std::make_shared<BandingBOMLineItem>(material);
        row->SetLength(length);
        m_bom->GetBandingBOM()->SubtractLineItem(row);
        m_reportsData->GetPartBandingUses().erase(PartBandingUse(&part, material));
    }
    for (const auto& entry : part.GetBandingEdgeLengths())
        if (entry.material)
            m_reportsData->RemoveBandingPieces(entry.material, entry.length, entry.copies);
}

void BOMOptMgr::Reset(int mode)
{
    for (const auto& bill : m_bills)
        bill->ClearAll();
    m_reportsData->Reset();
    // The registry is emptied before the targets are reset with it, so anything that reset
    // registers there is kept.
    m_pinnedItems.Clear();
    // These rows belong to the bills just cleared and must not be put back by a later undo.
    m_removedStackRows.clear();
    if (mode != OptTargetsMgr::KeepNamesMode)
        DiagramNamingRegistry::GetInstance().ClearAll();
    m_targets->Reset(mode, m_pinnedItems);
}

// Adds on top of what the bills already hold, so the caller resets first, as RebuildAll does;
// otherwise hours and amounts would be counted twice.
void BOMOptMgr::AddDocumentParts(const CPKRDoc& document)
{
    for (CMilledPart* part : document.GetMilledParts().GetParts())
        AddMilledPart(*part);
    for (CNonMilledPart* part : document.GetOtherItems().GetParts())
        AddNonMilledPart(*part);
    for (CLaborPart* part : document.GetLaborParts().GetParts())
        AddLaborPart(*part);
}

void BOMOptMgr::RebuildAll(const CPKRDoc& document)
{
    m_locked = false;
    // Targets with pinned stacks survive this mode, so the parts added next can join them again
    // instead of getting new ones.
    Reset(OptTargetsMgr::KeepPinnedMode);
    AddDocumentParts(document);
}

void BOMOptMgr::CollectTargetsToDo(int kindMask, std::vector<TargetPtr>& out) const
{
    m_targets->CollectTargetsToDo(kindMask, out);
}

bool BOMOptMgr::AreBillsComplete() const
{
    return std::all_of(m_bills.begin(), m_bills.end(),
                       [](const auto& bill) { return bill->AreAllComplete(); });
}

bool BOMOptMgr::OptimizeTarget(const TargetPtr& target, const OptJobSettings& settings)
{
    if (!target)
        return false;
    // Every target's entry was made when it took its first part; finding it only reads the bill.
    const auto entry = FindOrAddMaterialBill(*target);
    if (auto rough = std::dynamic_pointer_cast<RLOptTarget>(target))
    {
        const auto job = rough->CreateJobFactory()->CreateJob(
            std::dynamic_pointer_cast<NamedRoughLumberBOM>(entry), settings);
        // Jobs may be created side by side; only the run itself waits for the lock.
        std::lock_guard lock(m_roughLumberRun);
        return job->Run();
    }
    // A target that is neither rough lumber nor engine-optimized counts as not finished.
    auto engine = std::dynamic_pointer_cast<OptimizationTarget>(target);
    if (!engine)
        return false;
    // The cast gives null when there is no entry of that type, and the relay then drops the
    // results.
    auto relay = std::make_shared<ResultsRelay>(std::dynamic_pointer_cast<IOptimizedMaterialBOM>(entry));
    auto job = engine->CreateJobFactory()->CreateJob(relay, m_pinnedItems, settings);
    const bool finished = job && job->Run();
    job.reset();
    return finished;
}

// False means sheet goods and true dimensioned lumber, so the loops over {false, true} in this
// class visit sheet goods first. Rough lumber has its own kind of job and is not reached this way.
std::shared_ptr<IOptimizedTopLevelBOM> BOMOptMgr::OptimizedBill(bool dimLumber) const
{
    if (dimLumber)
        return m_bom->GetDimLumberBOM();
    return m_bom->GetSheetGoodsBOM();
}

BOMOptMgr::ResultsList BOMOptMgr::GetResults(bool dimLumber) const
{
    ResultsList held;
    const auto bill = OptimizedBill(dimLumber);
    // Pending results are left out, so a target waiting to be optimized again has nothing in the
    // list.
    for (size_t i = 0; i < bill->GetCount(); ++i)
        for (const auto& results : bill->GetMaterialBOM(i)->GetResults())
            if (!results->IsPending())
                held.push_back(results);
    // The bills keep the order the jobs finished in; the targets' order makes the diagram names
    // the same whatever the number of threads.
    const auto& set = dimLumber ? m_targets->GetDimLumberTargets() : m_targets->GetSheetGoodTargets();
    // Each target takes its first match out of held. With results held as B, A and targets in the
    // order A, B, the list becomes A, B; whatever no target claims is appended at the end.
    ResultsList list;
    for (const auto& target : set)
        for (auto it = held.begin(); it != held.end(); ++it)
            if ((*it)->GetTarget() == target)
            {
                list.push_back(*it);
                // Erasing invalidates the iterator, so the loop must be left at once.
                held.erase(it);
                break;
            }
    list.insert(list.end(), held.begin(), held.end());
    return list;
}

// Targets are compared by address, so results that belong to a since replaced target are not
// found. Null means there are none or they are still pending.
std::shared_ptr<OptimizationResults> BOMOptMgr::GetResultsFor(const OptimizationTarget* target) const
{
    for (bool dimLumber : {false, true})
        for (const auto& results : GetResults(dimLumber))
            if (results->GetTarget().get() == target)
                return results;
    return nullptr;
}

void BOMOptMgr::CommitResults()
{
    auto& names = DiagramNamingRegistry::GetInstance();
    // The whole index is built anew, so stacks that have gone since the last commit leave no entry
    // behind.
    names.ClearDiagramIndex();
    for (bool dimLumber : {false, true})
        for (const auto& results : GetResults(dimLumber))
        {
            // A copy, so the list inside the results keeps its order whatever is done to this one.
            auto stacks = results->GetDiagramStacks();
            names.IndexResults(results->GetTarget(), stacks);
        }
}

// The stack is not used: one changed stack still rebuilds the index for all results.
void BOMOptMgr::CommitResultsFor(const StackPtr&)
{
    CommitResults();
}

void BOMOptMgr::ReaddTargetParts(const std::shared_ptr<OptimizationTarget>& target)
{
    // The cast to the base pointer selects the other overload; without it this method would call
    // itself without end.
    ReaddTargetParts(std::static_pointer_cast<OptTargetBase>(target));
}

void BOMOptMgr::ReaddTargetParts(const TargetPtr& target)
{
    // A copy is needed because RemoveMilledPart takes parts out of the target's own list during
    // the loop. A part may land in a different target when it is added again.
    const auto parts = target->GetParts();
    for (CMilledPart* part : parts)
    {
        RemoveMilledPart(*part);
        AddMilledPart(*part);
    }
}

void BOMOptMgr::ResetFromFlag(bool keepNames)
{
    Reset(keepNames ? OptTargetsMgr::KeepNamesMode : 0);
}

// Looks up the target that fits the part as it is now, not the one that lists it, so the part
// should already be in its proper target.
void BOMOptMgr::InvalidateTarget(CMilledPart& part)
{
    const auto target = m_targets->GetTargetForPart(part, m_pinnedItems);
    if (!target)
        return;
    target->SetOptimized(false);
    RefreshTargetInBill(target, false);
}

void BOMOptMgr::RegroupLumberTargets()
{
    std::vector<CMilledPart*> parts;
    for (const auto& target : m_targets->GetDimLumberTargets())
        parts.insert(parts.end(), target->GetParts().begin(), target->GetParts().end());
    m_bom->GetDimLumberBOM()->Clear();
    m_targets->ResetDimLumber(OptTargetsMgr::KeepPinnedMode, m_pinnedItems);
    for (CMilledPart* part : parts)
        AddMilledPart(*part);
    RegroupRoughLumberTargets();
}

void BOMOptMgr::RegroupRoughLumberTargets()
{
    // The parts are gathered first, because clearing the targets drops the lists that name them.
    std::vector<CMilledPart*> parts;
    for (const auto& target : m_targets->GetRoughLumberTargets())
        parts.insert(parts.end(), target->GetParts().begin(), target->GetParts().end());
    m_bom->GetRoughLumberBOM()->Clear();
    m_targets->ClearRoughLumber();
    for (CMilledPart* part : parts)
    {
        const auto target = m_targets->GetTargetForPart(*part, m_pinnedItems);
        if (!target)
            continue;
        // The part is added to the target directly and not through AddMilledPart, so its banding,
        // which this regrouping leaves in the bill, is not booked a second time.
        target->AddPart(part);
        RefreshTargetInBill(target, false);
    }
}

void BOMOptMgr::RecalculateCosts()
{
    for (const auto& bill : m_bills)
        bill->RecalculateAll();
}

void BOMOptMgr::RebuildBanding(const CPKRDoc& document)
{
    m_bom->GetBandingBOM()->ClearAll();
    // AddPartBanding fills the report data together with the bill, so both start empty or the
    // statistics would double.
    m_reportsData->Reset();
    for (CMilledPart* part : document.GetMilledParts().GetParts())
        if (NeedsBanding(*part))
            AddPartBanding(*part, true);
}

// Leaves the banding bill untouched. No NeedsBanding test is made here; AddPartBanding itself
// returns for parts that have no copies or take no banding.
void BOMOptMgr::RebuildBandingStatistics(const CPKRDoc& document)
{
    m_reportsData->Reset();
    for (CMilledPart* part : document.GetMilledParts().GetParts())
        AddPartBanding(*part, false);
}

void BOMOptMgr::RebuildLabor(const CPKRDoc& document)
{
    // Hours add up in their entries, so the bill must be empty before the parts are added.
    m_bom->GetLaborBOM()->ClearAll();
    for (CLaborPart* part : document.GetLaborParts().GetParts())
        AddLaborPart(*part);
}

void BOMOptMgr::RebuildNonMilled(const CPKRDoc& document)
{
    m_bom->GetNonMilledBOM()->ClearAll();
    for (CNonMilledPart* part : document.GetOtherItems().GetParts())
        AddNonMilledPart(*part);
}

// From here on, unpinning or repinning a stack changes the pin only; the targets are no longer
// reset. The bills, the report data and the registry go through the same mapper so that they keep
// referring to the same objects.
void BOMOptMgr::LockProject(const std::shared_ptr<IdentityMapper>& mapper)
{
    m_locked = true;
    for (const auto& bill : m_bills)
        bill->RemapLineItems(mapper);
    m_reportsData->Remap(mapper);
    m_pinnedItems.Remap(mapper);
}

void BOMOptMgr::Serialize(ArchiveWrapper& ar, bool locked, const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        // The record is the format number, the bills, then the targets. The reading half below
        // must follow the same order.
        ar.WriteInt(FormatAllBills);
        for (const auto& bill : m_bills)
            bill->Serialize(ar, mapper);
        m_targets->Serialize(ar, locked, mapper, m_pinnedItems);
        m_locked = locked;
        return;
    }
    // The older format has the higher number, so the test must be for equality and not for a
    // minimum.
    const unsigned format = ReadSchemaVersion(ar, FormatSheetGoodsOnly);
    if (format == FormatSheetGoodsOnly)
        m_bom->GetSheetGoodsBOM()->Serialize(ar, mapper);
    else
        for (const auto& bill : m_bills)
            bill->Serialize(ar, mapper);
    m_targets->Serialize(ar, locked, mapper, m_pinnedItems);
    m_locked = locked;
    // An open project stores only the targets that hold pinned stacks; the file's parts find or
    // make theirs again, so the project can be optimized as soon as it is open.
    if (locked)
        return;
    // Their stock rows in the bills came with results that were not stored: the rows go, and
    // the next optimization books the stock again.
    for (const auto& bill : {std::static_pointer_cast<IOptimizedTopLevelBOM>(m_bom->GetSheetGoodsBOM()),
                             std::static_pointer_cast<IOptimizedTopLevelBOM>(m_bom->GetDimLumberBOM())})
        for (size_t i = 0; i < bill->GetCount(); ++i)
        {
            const auto entry = bill->GetMaterialBOM(i);
            if (entry->GetResults().empty())
            {
                // The rows are copied first, since removing them changes the list they come from.
                // Entries whose results were stored keep their rows.
                const auto rows = entry->GetLineItems();
                entry->RemoveLineItems(rows);
            }
        }
    if (mapper && mapper->GetParts())
    {
        AddTargetsForParts(*mapper->GetParts());
        // The banding statistics of the Reports window are not stored: they come from the parts.
        m_reportsData->Reset();
        // The bill is left out because an all-bills record has already loaded the lengths, and
        // adding them here would count them twice.
        for (CMilledPart* part : *mapper->GetParts())
            if (part && NeedsBanding(*part))
                AddPartBanding(*part, false);
    }
}

// Skips null entries and parts that a stored target already holds. Unlike AddMilledPart it does
// not touch banding, which Serialize handles separately.
void BOMOptMgr::AddTargetsForParts(const std::vector<CMilledPart*>& parts)
{
    for (CMilledPart* part : parts)
    {
        if (!part || m_targets->FindTargetHoldingPart(part))
            continue;
        if (const auto target = m_targets->GetTargetForPart(*part, m_pinnedItems))
        {
            target->AddPart(part);
            RefreshTargetInBill(target, false);
        }
    }
}

bool BOMOptMgr::HasCheckedDiagrams(bool firstCopyOnly) const
{
    for (bool dimLumber : {false, true})
        for (const auto& results : GetResults(dimLumber))
            for (const auto& stack : results->GetDiagramStacks())
                if (stack->IsChecked(firstCopyOnly))
                    return true;
    return false;
}

bool BOMOptMgr::HasOptimizedContent() const
{
    return m_bom->GetSheetGoodsBOM()->HasAnyContent() || m_bom->GetDimLumberBOM()->HasAnyContent();
}

void BOMOptMgr::SetFancyAnnotationStyle(bool sheetGoods, bool fancy)
{
    // The flag is inverted because GetResults asks for dimensioned lumber: sheetGoods true becomes
    // GetResults(false).
    for (const auto& results : GetResults(!sheetGoods))
        for (const auto& stack : results->GetDiagramStacks())
            stack->SetFancyAnnotationStyleForAll(fancy);
}

// Appends to out without clearing it, as do the other stack collectors here;
// CollectAllUnpinnedStacks relies on this to join two calls in one list.
void BOMOptMgr::CollectSheetGoodDiagramStacks(Stacks& out) const
{
    for (const auto& results : GetResults(false))
        out.insert(out.end(), results->GetDiagramStacks().begin(), results->GetDiagramStacks().end());
}

void BOMOptMgr::CollectDimLumberDiagramStacks(Stacks& out) const
{
    for (const auto& results : GetResults(true))
        out.insert(out.end(), results->GetDiagramStacks().begin(), results->GetDiagramStacks().end());
}

void BOMOptMgr::CollectUnpinnedStacks(Stacks& out, bool sheetGoods) const
{
    Stacks all;
    if (sheetGoods)
        CollectSheetGoodDiagramStacks(all);
    else
        CollectDimLumberDiagramStacks(all);
    for (const auto& stack : all)
        if (!stack->IsPinned())
            out.push_back(stack);
}

void BOMOptMgr::CollectAllUnpinnedStacks(Stacks& out) const
{
    CollectUnpinnedStacks(out, true);
    CollectUnpinnedStacks(out, false);
}

// Null for a null stack and for a stack whose stock no target matches, so each caller has to test
// the result.
std::shared_ptr<OptimizationTarget> BOMOptMgr::TargetOfStack(const StackPtr& stack) const
{
    return stack ? m_targets->FindTargetForStockSpec(stack->GetStockSpec()) : nullptr;
}

// The stack must not be null. It is pinned even when no target matches; when one does, the stack
// in its list keeps that target from being dropped along with its last part.
void BOMOptMgr::PinDiagramStack(const StackPtr& stack)
{
    stack->Pin(m_pinnedItems);
    if (const auto target = TargetOfStack(stack))
        target->AddStack(stack);
}

void BOMOptMgr::UnpinDiagramStack(const StackPtr& stack)
{
    stack->Unpin(m_pinnedItems);
    if (const auto target = TargetOfStack(stack))
        target->RemoveStack(stack);
}

void BOMOptMgr::UnpinAndInvalidate(const StackPtr& stack)
{
    const auto target = TargetOfStack(stack);
    UnpinDiagramStack(stack);
    // In a locked project the pin still changes, but the target and its results stay as they are.
    if (m_locked || !target)
        return;
    target->ResetTarget(m_pinnedItems, true);
    RefreshTargetInBill(target, false);
}

void BOMOptMgr::RepinAndInvalidate(const StackPtr& stack)
{
    PinDiagramStack(stack);
    // After the pin is back, the target is reset and its entry turns pending, so the next run
    // works around the pinned stack.
    const auto target = TargetOfStack(stack);
    if (m_locked || !target)
        return;
    target->ResetTarget(m_pinnedItems, true);
    RefreshTargetInBill(target, false);
}

// Null when no target matches or the entry is not an optimized bill. The lookup can add a missing
// entry, as in FindOrAddMaterialBill.
std::shared_ptr<IOptimizedMaterialBOM> BOMOptMgr::MaterialBillOfStack(const StackPtr& stack) const
{
    const auto target = TargetOfStack(stack);
    return target ? std::dynamic_pointer_cast<IOptimizedMaterialBOM>(FindOrAddMaterialBill(*target))
                  : nullptr;
}

// Searches for this very stack object, not an equal one, and does not see pending results.
std::shared_ptr<OptimizationResults> BOMOptMgr::ResultsHoldingStack(const StackPtr& stack) const
{
    for (bool dimLumber : {false, true})
        for (const auto& results : GetResults(dimLumber))
        {
            const auto& stacks = results->GetDiagramStacks();
            if (std::find(stacks.begin(), stacks.end(), stack) != stacks.end())
                return results;
        }
    return nullptr;
}

void BOMOptMgr::AddSpawnedStack(const StackPtr& stack)
{
    const auto target = TargetOfStack(stack);
    if (!target)
        return;
    if (const auto bill = MaterialBillOfStack(stack))
        bill->AddStackToResults(target, stack);
    // A pinned stack must be in its target's list as well as in the results, because the pinned
    // collectors read the targets.
    if (stack->IsPinned())
        target->AddStack(stack);
}

void BOMOptMgr::RemoveSpawnedStack(const StackPtr& stack)
{
    const auto target = TargetOfStack(stack);
    if (!target)
        return;
    if (const auto bill = MaterialBillOfStack(stack))
        bill->RemoveStackFromResults(target, stack);
    if (stack->IsPinned())
        target->RemoveStack(stack);
}

void BOMOptMgr::RemoveEmptyStack(const StackPtr& stack, int count,
                                 const std::shared_ptr<OptimizationResults>& results)
{
    if (!stack)
        return;
    // With count 1 and a stack count of 3 only a copy is removed and the stack stays in its
    // results; with count 3 the whole stack leaves them.
    if (count != stack->GetCount())
    {
        stack->RemoveCopy();
        return;
    }
    const auto holder = results ? results : ResultsHoldingStack(stack);
    if (!holder)
        return;
    const auto bill = MaterialBillOfStack(stack);
    // A row the stack leaves without stacks goes with it; the undo puts that very row back.
    const auto row = holder->RemoveStackAndLineItem(stack);
    // Recorded even when the row is null: the presence of the stack in this map tells
    // RestoreEmptyStack that the whole stack was removed.
    m_removedStackRows[stack] = row;
    if (!bill)
        return;
    const auto& rows = holder->GetBOMLineItems();
    // The row leaves the bill only if the results have dropped it too; a row still listed there
    // remains in use.
    if (row && std::find(rows.begin(), rows.end(), row) == rows.end())
        bill->RemoveLineItem(std::dynamic_pointer_cast<BOMLineItemBase>(row));
    bill->RecalculateCosts();
}

void BOMOptMgr::RestoreEmptyStack(const StackPtr& stack, int count,
                                  const std::shared_ptr<OptimizationResults>& results)
{
    if (!stack)
        return;
    const auto removed = m_removedStackRows.find(stack);
    // Without a record, or with a different count, only a copy had been removed, so only a copy is
    // put back.
    if (removed == m_removedStackRows.end() || count != stack->GetCount())
    {
        stack->AddCopy();
        return;
    }
    // The row is copied out before the erase, which invalidates the iterator.
    const auto row = removed->second;
    m_removedStackRows.erase(removed);
    const auto target = TargetOfStack(stack);
    // The results are found through the target, since the removed stack is in no results that
    // could be searched for it.
    const auto holder = results ? results : (target ? GetResultsFor(target.get()) : nullptr);
    if (!holder)
        return;
    const auto bill = MaterialBillOfStack(stack);
    const bool rowRejoined = holder->AddStackToLineItem(stack, row);
    if (!bill)
        return;
    // The row returns to the bill only when it had to rejoin the results; otherwise the bill would
    // list it twice.
    if (rowRejoined)
        bill->AddLineItem(std::dynamic_pointer_cast<BOMLineItemBase>(row));
    bill->RecalculateCosts();
}

void BOMOptMgr::ApplySawSetupStyle(const DomainUpdateInfo& notice)
{
    for (bool dimLumber : {false, true})
        OptimizedBill(dimLumber)->ApplySawSetupStyle(notice);
}

void BOMOptMgr::UpdateSheetGoodTargets(const DomainUpdateInfo& notice)
{
    // The manager passes itself along so that the bill can call back into it for the targets
    // concerned.
    OptimizedBill(false)->ResetTargetsWithAffectedParts(notice, *this);
}

void BOMOptMgr::UpdateOptimizedTargets(const DomainUpdateInfo& notice)
{
    for (bool dimLumber : {false, true})
        OptimizedBill(dimLumber)->ResetAffectedTargets(notice, *this);
}

void BOMOptMgr::CollectUnpinnedStacksOfMaterial(Stacks& out,
                                                const std::shared_ptr<IOptimizableMaterial>& material) const
{
    for (bool dimLumber : {false, true})
        for (const auto& results : GetResults(dimLumber))
            if (results->GetTarget()->GetMaterial() == material)
                for (const auto& stack : results->GetDiagramStacks())
                    if (!stack->IsPinned())
                        out.push_back(stack);
}

void BOMOptMgr::CollectPinnedStacksMatching(Stacks& out,
                                            const std::shared_ptr<IOptimizableMaterial>& material) const
{
    // The cast gives null for a null material or one of another type, and that null is passed on.
    const auto stacks = m_targets->GetStacksForMaterial(dynamic_cast<const CMaterialEx*>(material.get()));
    out.insert(out.end(), stacks.begin(), stacks.end());
}

// Read from the targets and not from the results, so pinned stacks are found even while their
// target waits to be optimized.
void BOMOptMgr::CollectAllPinnedStacks(Stacks& out) const
{
    const auto stacks = m_targets->GetAllStacks();
    out.insert(out.end(), stacks.begin(), stacks.end());
}

void BOMOptMgr::CollectPinnedStacks(Stacks& out, bool dimLumber) const
{
    const auto stacks = m_targets->GetStacks(dimLumber);
    out.insert(out.end(), stacks.begin(), stacks.end());
}

void BOMOptMgr::CollectPinnedStacksWithPart(Stacks& out, const CMilledPart* part) const
{
    const auto stacks = m_targets->GetStacksHoldingPart(part);
    out.insert(out.end(), stacks.begin(), stacks.end());
}
