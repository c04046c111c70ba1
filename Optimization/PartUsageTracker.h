/*
 * Keeps the running count of placed copies for one part group, together with the reason any were
 * left out. The number asked for is read from the part's descriptor, so the part must outlive its
 * trackers.
 */
#pragma once

#include "Optimization/NestrelApi.h"
#include "Optimization/SkipReason.h"

#include <cstdint>
#include <memory>

namespace optimization
{

class PartProxy;

// The outcome of one part group: how many copies are placed and, if not all, why.
class NESTREL_API PartUsageTracker
{
public:
    explicit PartUsageTracker(const PartProxy* part);
    ~PartUsageTracker() {}

    std::shared_ptr<PartUsageTracker> Clone() const;

    const PartProxy* GetPartProxy() const { return m_part; }
    std::uint32_t GetPlacedCopiesCount() const { return m_placed; }
    SkipReason GetSkipReason() const { return m_reason; }
    bool IsSkippedPreOpt() const { return m_skippedPreOpt; }

    std::uint32_t GetUnplacedCopiesCount() const;
    bool IsAnyCopyUnplaced() const;

    void SetAllCopiesSkippedPreOpt(SkipReason reason);
    void SetAnyUnplacedViableCopiesSkipped(SkipReason reason);
    void IncrementPlacedCount();
    void DecrementPlacedCount();

private:
    const PartProxy* m_part;
    std::uint32_t m_placed = 0;
    // Placing the last copy clears this, and taking a copy back does not restore it.
    // SetAnyUnplacedViableCopiesSkipped fills it only while it is NotSkipped, so an earlier reason
    // stands.
    SkipReason m_reason = NotSkipped;
    bool m_skippedPreOpt = false;
};

} // namespace optimization
