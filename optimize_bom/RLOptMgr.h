#pragma once

#include "optimize_manager/IOptimizationMgr.h"

#include <map>
#include <memory>
#include <vector>

class CMilledPart;
class IRLSC;
class RLBOMLineItem;
class RLOptJob;

// RL: rough lumber. The estimate of one rough-lumber target: its parts are allocated to the stock
// rows by board measure (or the row's other pricing unit) and yield, cheapest wood first, inventory
// first when the project asks for it. The amounts used are this job's own, so estimates of two
// targets never write the same counter.
class RLOptMgr : public IOptimizationMgr
{
public:
    using LineItems = std::vector<std::shared_ptr<RLBOMLineItem>>;

    RLOptMgr(std::shared_ptr<RLOptJob> job, bool useInventoryFirst);

    // Allocates, marks the target optimized and hands the rows to the bill; always true.
    bool Run() override;
    void AllocateParts();
    void Finish();

    const LineItems& GetLineItems() const { return m_lineItems; }
    // What this job has taken from the row, in the row's pricing unit.
    double GetUsedAmount(const IRLSC& row) const;

    // Units of stock one copy needs from the row; none (0) when the row cannot supply the part,
    // also for a yield of 0 or a quantity that is not a positive finite number.
    static double GetQuantityPerCopy(const CMilledPart& part, const IRLSC& row);
    // Unit cost per unit of finished wood; infinite for a yield of 0, so such rows come last.
    static double GetEffectiveCost(const IRLSC& row);

private:
    using Rows = std::vector<std::shared_ptr<IRLSC>>;

    double GetRemainingInventory(const IRLSC& row) const;
    bool HasRemainingInventory(const IRLSC& row) const;
    std::shared_ptr<IRLSC> FindRow(const Rows& rows, const CMilledPart& part, bool mayBuy) const;
    // The copies it placed.
    long long Allocate(CMilledPart& part, const std::shared_ptr<IRLSC>& row, bool mayBuy);
    std::shared_ptr<RLBOMLineItem> GetOrCreateLineItem(const std::shared_ptr<IRLSC>& row);

    std::shared_ptr<RLOptJob> m_job;
    bool m_useInventoryFirst;
    LineItems m_lineItems;
    std::map<const IRLSC*, double> m_used;
};
