#include "Optimization/PartUsageTracker.h"

#include "Optimization/PartProxy.h"

namespace optimization
{

PartUsageTracker::PartUsageTracker(const PartProxy* part) : m_part(part) {}

std::shared_ptr<PartUsageTracker> PartUsageTracker::Clone() const
{
    return std::make_shared<PartUsageTracker>(*this);
}

// More placed than asked for (a caller's miscount) reads as nothing left to place, never as a
// wrapped count of billions.
std::uint32_t PartUsageTracker::GetUnplacedCopiesCount() const
{
    const std::uint32_t copies = m_part->descriptor.copies;
    return m_placed < copies ? copies - m_placed : 0;
}

bool PartUsageTracker::IsAnyCopyUnplaced() const
{
    return m_placed < m_part->descriptor.copies;
}

void PartUsageTracker::SetAllCopiesSkippedPreOpt(SkipReason reason)
{
    m_reason = reason;
    m_skippedPreOpt = true;
}

void PartUsageTracker::SetAnyUnplacedViableCopiesSkipped(SkipReason reason)
{
    if (m_reason == NotSkipped && IsAnyCopyUnplaced())
        m_reason = reason;
}

void PartUsageTracker::IncrementPlacedCount()
{
    ++m_placed;
    if (m_placed == m_part->descriptor.copies)
        m_reason = NotSkipped;
}

void PartUsageTracker::DecrementPlacedCount()
{
    if (m_placed > 0)
        --m_placed;
}

} // namespace optimization
