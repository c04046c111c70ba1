/*
 * Decides which of two sheets, or of two whole sets, is the better one; a negative result favours
 * the left side, a positive one the right, and 0 is a tie. Each comparison is a chain of tests in
 * which the first non-zero result wins, so the order of the steps is the policy. For sheets the
 * waste constraint comes first, then the stock and layout comparers in the order the primary
 * objective sets. For sets the placed parts come first and the objectives last. The stock and
 * local-optimizer comparers are passed in on each call, and nothing is changed here.
 */
#include "Optimization/CLayoutsComparer.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/StockProxy.h"

#include <algorithm>
#include <vector>

namespace optimization
{

namespace
{

// A stock without an entry gives an empty pointer, which goes on to the stock comparer as it is.
std::shared_ptr<StockUsageTracker> FindTracker(const CLayoutsComparer::TrackerMap& trackers,
                                               const OptTopLevelLayout* layout)
{
    const auto it = trackers.find(layout->GetStock());
    return it == trackers.end() ? nullptr : it->second;
}

// A layout without stock costs 0, so it wins a tie that is settled by cost.
double FullCostOf(const OptTopLevelLayout* layout)
{
    const StockProxy* stock = layout->GetStock();
    return stock == nullptr ? 0.0 : stock->canvas.GetFullStockCost();
}

// Any objective other than StockSelection maps to StockSelection, so primary and other together
// cover both tests.
OptObjective_t OtherObjective(OptObjective_t objective)
{
    return objective == StockSelection ? PartDistribution : StockSelection;
}

// A sheet within the waste constraint beats one beyond it, whatever else either offers.
int WasteConstraintVerdict(double wc, double wl, double wr)
{
    // With a constraint of 0.2, ratios of 0.3 and 0.1 give 1, for the right side. A ratio equal to
    // the constraint is within it, and two sheets on the same side of it get no verdict.
    if (wl > wc && wr <= wc)
        return 1;
    if (wl <= wc && wr > wc)
        return -1;
    return 0;
}

} // namespace

// These two settings are all that the comparisons below read from the object itself, so objects
// equal in both judge alike when given the same arguments.
bool CLayoutsComparer::operator!=(const CLayoutsComparer& other) const
{
    return m_wasteConstraint != other.m_wasteConstraint || m_primaryObjective != other.m_primaryObjective;
}

int CLayoutsComparer::CompareGeneral(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs,
                                     const ParLocalOpt& localOpt, const ParStockComparer& stockComparer,
                                     const TrackerMap& trackers) const
{
    const double wc = m_wasteConstraint;
    const double wl = lhs->WasteRatio();
    const double wr = rhs->WasteRatio();
    if (const int r = WasteConstraintVerdict(wc, wl, wr); r != 0)
        return r;

    if (const int r =
            stockComparer.CompareInventoryPreferences(FindTracker(trackers, lhs), FindTracker(trackers, rhs));
        r != 0)
        return r;

    // When both sheets break the constraint, stock is judged first even if the primary objective
    // is PartDistribution.
    if ((wl > wc && wr > wc) || m_primaryObjective == StockSelection)
    {
        if (const int r = stockComparer.CompareLayoutStock(lhs, rhs, trackers); r != 0)
            return r;
        if (const int r = localOpt.CompareLayouts(lhs, rhs); r != 0)
            return r;
        // Full cost is a last resort, used only in this stock-first branch and only when both
        // waste ratios are exactly equal.
        if (wl == wr)
        {
            const double cl = FullCostOf(lhs);
            const double cr = FullCostOf(rhs);
            if (cl < cr)
                return -1;
            if (cr < cl)
                return 1;
        }
        return 0;
    }
    const int r = localOpt.CompareLayouts(lhs, rhs);
    return r != 0 ? r : stockComparer.CompareLayoutStock(lhs, rhs, trackers);
}

// For two sheets holding the same parts. It follows the same waste and objective order as
// CompareGeneral but has no inventory preference step and no final cost test.
int CLayoutsComparer::CompareSameParts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs,
                                       const ParLocalOpt& localOpt, const ParStockComparer& stockComparer,
                                       const TrackerMap& trackers) const
{
    const double wc = m_wasteConstraint;
    const double wl = lhs->WasteRatio();
    const double wr = rhs->WasteRatio();
    if (const int r = WasteConstraintVerdict(wc, wl, wr); r != 0)
        return r;

    const auto lhsTracker = FindTracker(trackers, lhs);
    const auto rhsTracker = FindTracker(trackers, rhs);
    if ((wl > wc && wr > wc) || m_primaryObjective == StockSelection)
    {
        const int r = stockComparer.CompareStock(lhsTracker, rhsTracker);
        return r != 0 ? r : localOpt.CompareSameParts(lhs, rhs);
    }
    const int r = localOpt.CompareSameParts(lhs, rhs);
    return r != 0 ? r : stockComparer.CompareStock(lhsTracker, rhsTracker);
}

int CLayoutsComparer::CompareCombineLayouts(const OptTopLevelLayout* first, const OptTopLevelLayout* second,
                                            const OptTopLevelLayout* combined, const ParLocalOpt& localOpt,
                                            const ParStockComparer& stockComparer, const TrackerMap&) const
{
    const double wc = m_wasteConstraint;
    // One sheet beyond the constraint is enough to count the pair as over it. A combined sheet
    // that is within it then wins at once, with 1 standing for the combined side.
    const bool pairOver = first->WasteRatio() > wc || second->WasteRatio() > wc;
    const bool combinedOver = combined->WasteRatio() > wc;
    if (pairOver && !combinedOver)
        return 1;

    if ((pairOver && combinedOver) || m_primaryObjective == StockSelection)
    {
        const int r = stockComparer.CompareCombine(first, second, combined);
        return r != 0 ? r : localOpt.CompareCombine(first, second, combined);
    }
    const int r = localOpt.CompareCombine(first, second, combined);
    return r != 0 ? r : stockComparer.CompareCombine(first, second, combined);
}

// More parts placed outranks any saving in stock, so the objectives are reached only when parts,
// area and preferences leave a tie. Both objectives are then asked, the primary one first.
int CLayoutsComparer::CompareGeneral(const CLayoutSet& lhs, const CLayoutSet& rhs,
                                     const ParLocalOpt& localOpt, const ParStockComparer& stockComparer) const
{
    int sameParts = 0;
    if (const int r = ComparePartsSet(lhs, rhs, sameParts); r != 0)
        return r;
    // Area is compared only when the parts differ. Equal multisets may be summed in different
    // orders, and the rounding of the doubles could then decide between sets that place the same
    // parts.
    if (sameParts == 0)
    {
        if (const int r = ComparePartsArea(lhs, rhs); r != 0)
            return r;
    }
    if (const int r = stockComparer.CompareSetPreferences(lhs, rhs); r != 0)
        return r;
    if (const int r = CompareObjective(m_primaryObjective, lhs, rhs, localOpt, stockComparer); r != 0)
        return r;
    return CompareObjective(OtherObjective(m_primaryObjective), lhs, rhs, localOpt, stockComparer);
}

int CLayoutsComparer::CompareObjective(OptObjective_t objective, const OptTopLevelLayout* lhs,
                                       const OptTopLevelLayout* rhs, const ParLocalOpt& localOpt,
                                       const ParStockComparer& stockComparer,
                                       const TrackerMap& trackers) const
{
    return objective == StockSelection ? stockComparer.CompareLayoutStock(lhs, rhs, trackers)
                                       : localOpt.CompareLayouts(lhs, rhs);
}

int CLayoutsComparer::CompareObjective(OptObjective_t objective, const CLayoutSet& lhs, const CLayoutSet& rhs,
                                       const ParLocalOpt& localOpt,
                                       const ParStockComparer& stockComparer) const
{
    return objective == StockSelection ? stockComparer.CompareLayoutSets(lhs, rhs)
                                       : localOpt.CompareLayoutSets(lhs, rhs);
}

// A set that holds all the parts of the other and more wins: A, A, B against A, B gives -1. A
// result of 0 has two meanings, told apart by sameParts: 1 for equal multisets, 0 when neither
// includes the other, as with A, B against A, C.
int CLayoutsComparer::ComparePartsSet(const CLayoutSet& lhs, const CLayoutSet& rhs, int& sameParts)
{
    const CLayoutSet::PartsInclusion inclusion = lhs.CompareParts(rhs);
    if (inclusion.holdsOther && inclusion.heldByOther)
    {
        sameParts = 1;
        return 0;
    }
    sameParts = 0;
    if (inclusion.holdsOther)
        return -1;
    if (inclusion.heldByOther)
        return 1;
    return 0;
}

// Settles sets of which neither includes the other; the larger total part area wins.
int CLayoutsComparer::ComparePartsArea(const CLayoutSet& lhs, const CLayoutSet& rhs)
{
    const double al = lhs.GetPartsArea();
    const double ar = rhs.GetPartsArea();
    if (al > ar)
        return -1;
    if (ar > al)
        return 1;
    return 0;
}

} // namespace optimization
