#pragma once

#include "Optimization/NestrelApi.h"
#include "Optimization/OptObjective.h"

#include <map>
#include <memory>

namespace optimization
{

class CLayoutSet;
class OptTopLevelLayout;
class ParLocalOpt;
class ParStockComparer;
class StockProxy;
class StockUsageTracker;

// The engine's single ranking of sheet layouts and of solutions. It owns only the waste
// constraint and the primary objective; the measures come from the stock comparer (by the stock
// used) and the local optimizer (by the distribution of the parts), and the objective says which
// of the two is asked first. Results: -1 = the first argument is better, +1 = the second (or the
// combined layout), 0 = neither.
class NESTREL_API CLayoutsComparer
{
public:
    using TrackerMap = std::map<const StockProxy*, std::shared_ptr<StockUsageTracker>>;

    CLayoutsComparer() = default;
    CLayoutsComparer(const CLayoutsComparer&) = default;
    CLayoutsComparer& operator=(const CLayoutsComparer&) = default;
    ~CLayoutsComparer() {}

    bool operator!=(const CLayoutsComparer& other) const;

    double GetWasteConstraint() const { return m_wasteConstraint; }
    void SetWasteConstraint(double wasteConstraint) { m_wasteConstraint = wasteConstraint; }
    OptObjective_t GetPrimaryObjective() const { return m_primaryObjective; }
    void SetPrimaryObjective(OptObjective_t objective) { m_primaryObjective = objective; }
    int IsStockSelectionPrimary() const { return m_primaryObjective == StockSelection ? 1 : 0; }
    int IsPartDistributionPrimary() const { return m_primaryObjective == PartDistribution ? 1 : 0; }

    // Two single sheet layouts; every layout's stock must have a tracker in the map.
    int CompareGeneral(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs,
                       const ParLocalOpt& localOpt, const ParStockComparer& stockComparer,
                       const TrackerMap& trackers) const;
    // Two layouts holding the same parts, e.g. before and after a rebuild.
    int CompareSameParts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs,
                         const ParLocalOpt& localOpt, const ParStockComparer& stockComparer,
                         const TrackerMap& trackers) const;
    // Is one sheet holding the parts of two sheets better (+1) than the two?
    int CompareCombineLayouts(const OptTopLevelLayout* first, const OptTopLevelLayout* second,
                              const OptTopLevelLayout* combined, const ParLocalOpt& localOpt,
                              const ParStockComparer& stockComparer, const TrackerMap& trackers) const;
    // Two whole solutions.
    int CompareGeneral(const CLayoutSet& lhs, const CLayoutSet& rhs, const ParLocalOpt& localOpt,
                       const ParStockComparer& stockComparer) const;

private:
    int CompareObjective(OptObjective_t objective, const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs,
                         const ParLocalOpt& localOpt, const ParStockComparer& stockComparer,
                         const TrackerMap& trackers) const;
    int CompareObjective(OptObjective_t objective, const CLayoutSet& lhs, const CLayoutSet& rhs,
                         const ParLocalOpt& localOpt, const ParStockComparer& stockComparer) const;
    // Multiset inclusion of the placed parts: a strict superset wins; sameParts tells whether both
    // sets hold exactly the same parts.
    static int ComparePartsSet(const CLayoutSet& lhs, const CLayoutSet& rhs, int& sameParts);
    static int ComparePartsArea(const CLayoutSet& lhs, const CLayoutSet& rhs);

    double m_wasteConstraint = 0.1;
    OptObjective_t m_primaryObjective = StockSelection;
};

} // namespace optimization
