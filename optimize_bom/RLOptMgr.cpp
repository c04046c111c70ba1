/*
 * Estimates one rough-lumber target by handing the copies of its parts to stock rows.
 * AllocateParts sorts the rows by yield-adjusted cost, then for each part repeats FindRow and
 * Allocate until the copies are placed or no row fits; Finish delivers the resulting line items.
 * Allocate adds what it takes to m_used, which later lookups subtract from the inventory, so parts
 * compete for stock in the target's order.
 */
#include "optimize_bom/RLOptMgr.h"

#include "materials/CRoughLumber.h"
#include "materials/CRoughLumberPS.h"
#include "materials/IRLSC.h"
#include "optimize/RLTargetCriteria.h"
#include "optimize_bom/RLOptJob.h"
#include "optimize_bom/RLOptTarget.h"
#include "project/CMilledPart.h"
#include "project/CSkippedPartInfo.h"
#include "reports/NamedRoughLumberBOM.h"
#include "reports/RLBOMLineItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double PercentScale = 100.0;
}

RLOptMgr::RLOptMgr(std::shared_ptr<RLOptJob> job, bool useInventoryFirst)
    : m_job(std::move(job)), m_useInventoryFirst(useInventoryFirst)
{
}

bool RLOptMgr::Run()
{
    AllocateParts();
    Finish();
    return true;
}

double RLOptMgr::GetEffectiveCost(const IRLSC& row)
{
    const int yield = row.GetYield();
    if (yield <= 0)
        return std::numeric_limits<double>::infinity();
    return row.GetUnitCost().GetAmount() / (yield / PercentScale);
}

double RLOptMgr::GetQuantityPerCopy(const CMilledPart& part, const IRLSC& row)
{
    const CRoughLumberPS* scheme = row.GetPricingScheme();
    const int yield = row.GetYield();
    if (!scheme || yield <= 0)
        return 0.0;
    const double quantity = scheme->GetPartQuantity(part.GetRoughCutWidth().GetInches(),
                                                    part.GetRoughCutLength().GetInches(), row, yield);
    // Allocate divides by this quantity, so a zero, negative, infinite or NaN result must become
    // the 0 that FindRow skips.
    return std::isfinite(quantity) && quantity > 0.0 ? quantity : 0.0;
}

double RLOptMgr::GetUsedAmount(const IRLSC& row) const
{
    const auto found = m_used.find(&row);
    return found == m_used.end() ? 0.0 : found->second;
}

double RLOptMgr::GetRemainingInventory(const IRLSC& row) const
{
    // Goes negative once Allocate has bought beyond the inventory: 10 in stock less 24 used leaves
    // -14, which counts as no stock left.
    return row.GetInventory() - GetUsedAmount(row);
}

bool RLOptMgr::HasRemainingInventory(const IRLSC& row) const
{
    return !row.IsUnlimited() && GetRemainingInventory(row) > 0.0;
}

// The first row that fits wins, so the caller's ordering of rows is the preference. A limited row
// that may not buy needs stock for only one whole copy; Allocate then works out how many more fit.
std::shared_ptr<IRLSC> RLOptMgr::FindRow(const Rows& rows, const CMilledPart& part, bool mayBuy) const
{
    for (const auto& row : rows)
    {
        const double perCopy = GetQuantityPerCopy(part, *row);
        if (perCopy <= 0.0)
            continue;
        if (row->IsUnlimited() || (mayBuy && row->CanBuyMore()) || GetRemainingInventory(*row) >= perCopy)
            return row;
    }
    return nullptr;
}

long long RLOptMgr::Allocate(CMilledPart& part, const std::shared_ptr<IRLSC>& row, bool mayBuy)
{
    const double perCopy = GetQuantityPerCopy(part, *row);
    const long long unplaced = std::max<long long>(0, part.GetUnplacedCopies());
    long long copies = unplaced;
    if (!row->IsUnlimited() && !(mayBuy && row->CanBuyMore()))
    {
        // With 10 units left, 3 per copy and 5 copies unplaced, floor(3.33) gives 3 copies; the
        // other 2 wait for the next pass. The comparison is made in double, so a huge fit is never
        // cast to an integer it would overflow.
        const double fit = std::floor(GetRemainingInventory(*row) / perCopy);
        copies =
            fit <= 0.0 ? 0 : (fit >= static_cast<double>(unplaced) ? unplaced : static_cast<long long>(fit));
    }
    copies = std::min(copies, unplaced);
    if (copies <= 0)
        return 0;

    const auto n = static_cast<double>(copies);
    const double quantity = n * perCopy;
    GetOrCreateLineItem(row)->AddUsage(quantity, n * part.GetArea(), n * part.GetPerimeter());
    m_used[row.get()] += quantity;
    part.SetPlacedCopies(part.GetPlacedCopies() + static_cast<int>(copies));
    return copies;
}

std::shared_ptr<RLBOMLineItem> RLOptMgr::GetOrCreateLineItem(const std::shared_ptr<IRLSC>& row)
{
    // Matches by row object, so all parts supplied from one row add up in a single line item.
    for (const auto& item : m_lineItems)
        if (item->GetStockRow() == row)
            return item;
    return m_lineItems.emplace_back(std::make_shared<RLBOMLineItem>(row));
}

void RLOptMgr::AllocateParts()
{
    const auto& target = m_job->GetTarget();
    Rows rows = target->GetRows();
    m_used.clear();
    // Equal costs keep the material's order, so an estimate is the same on every run.
    const auto byCost = [](const std::shared_ptr<IRLSC>& a, const std::shared_ptr<IRLSC>& b) {
        return GetEffectiveCost(*a) < GetEffectiveCost(*b);
    };
    std::stable_sort(rows.begin(), rows.end(), byCost);

    // The quantities per copy are computed from the rough-cut sizes, so these must be current
    // before the first FindRow.
    for (CMilledPart* part : target->GetParts())
        part->UpdateRoughCutSize();

    const auto& material = target->GetRLCriteria()->GetMaterial();
    const bool noMaterial = !material || IsNotSpecified(*material) || material->IsDeleted();

    for (CMilledPart* part : target->GetParts())
    {
        part->ResetPlacement();
        if (part->GetTotalCopies() == 0)
            continue;
        if (noMaterial)
        {
            part->SetSkipReason(CSkippedPartInfo::NoMaterial);
            continue;
        }
        if (rows.empty())
        {
            part->SetSkipReason(CSkippedPartInfo::NoStockThickness);
            continue;
        }
        // Every pass that goes on places at least one copy, and the unplaced copies bound the
        // passes; a pass that places nothing ends the loop.
        while (!part->AreAllCopiesPlaced() && part->GetUnplacedCopies() > 0)
        {
            long long placed = 0;
            if (m_useInventoryFirst)
            {
                // Rows with stock left move to the front, still in cost order among themselves.
                // Unlimited rows count as having none here and move behind, though FindRow may
                // still pick one when no stocked row holds a whole copy.
                std::stable_partition(rows.begin(), rows.end(), [&](const std::shared_ptr<IRLSC>& row) {
                    return HasRemainingInventory(*row);
                });
                if (const auto row = FindRow(rows, *part, false))
                    placed += Allocate(*part, row, false);
                // The pass that may buy goes by cost alone, so the partition must be undone first.
                std::stable_sort(rows.begin(), rows.end(), byCost);
            }
            if (part->AreAllCopiesPlaced() || part->GetUnplacedCopies() <= 0)
                break;
            if (const auto row = FindRow(rows, *part, true))
                placed += Allocate(*part, row, true);
            else
                break;
            if (placed == 0)
                break;
        }
        // A part that was only partly placed is marked too, and keeps the copies it did place.
        if (!part->AreAllCopiesPlaced())
            part->SetSkipReason(CSkippedPartInfo::NoInventory);
    }
}

void RLOptMgr::Finish()
{
    m_job->GetTarget()->SetOptimized(true);
    NamedRoughLumberBOM::Rows rows(m_lineItems.begin(), m_lineItems.end());
    if (const auto& bill = m_job->GetBill())
        bill->AddLineItems(rows);
}
