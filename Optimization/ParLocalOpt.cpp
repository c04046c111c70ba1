/*
 * Judges sheets against each other by a chain of measures, where a later measure is asked only
 * when the earlier ones tie. Mode 1 puts the largest off-cut first, and edge alignment followed by
 * total alignment is the usual remainder of the chain. CompareLayouts wraps its two sheets in sets
 * and goes through CompareLayoutSets, while CompareCombine weighs one sheet against the sum of
 * two.
 */
#include "Optimization/ParLocalOpt.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/OptTopLevelLayout.h"

namespace optimization
{

namespace
{

template <typename T>
int PreferLarger(T lhs, T rhs)
{
    if (lhs > rhs)
        return -1;
    if (rhs > lhs)
        return 1;
    return 0;
}

// Is the combined value below (-1: keep the two) or above (+1: combine) the pair's sum?
int CompareToSum(long long a1, long long a2, long long a3)
{
    // The sums are formed in long long so that two large int counts cannot overflow. Pair counts 4
    // and 6 against a combined 12 give 1, against 8 give -1, and against 10 leave the choice open.
    if (a3 < a1 + a2)
        return -1;
    if (a3 > a1 + a2)
        return 1;
    return 0;
}

} // namespace

ParLocalOpt::ParLocalOpt(int mode, bool flag) : m_mode(mode), m_flag(mode == 1 && flag) {}

ParLocalOpt::~ParLocalOpt() = default;

std::unique_ptr<ParLocalOpt> ParLocalOpt::Clone() const
{
    return std::make_unique<ParLocalOpt>(*this);
}

void ParLocalOpt::SetMode(int mode)
{
    m_mode = mode;
    if (mode != 1)
        m_flag = false;
}

int ParLocalOpt::CompareSameParts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const
{
    if (m_mode == 1)
    {
        if (const int r =
                PreferLarger(CLayoutSet::LargestOffCutAreaOf(lhs), CLayoutSet::LargestOffCutAreaOf(rhs));
            r != 0)
            return r;
    }
    // For these two styles the strip count is final: a tie returns 0 and alignment is not
    // consulted.
    if (m_geometryStyle == PreferRip || m_geometryStyle == PreferCross)
        return PreferLarger(lhs->StripCount(), rhs->StripCount());
    if (const int r = PreferLarger(lhs->EdgeAlignmentCount(), rhs->EdgeAlignmentCount()); r != 0)
        return r;
    return PreferLarger(lhs->TotalAlignment(), rhs->TotalAlignment());
}

int ParLocalOpt::CompareLayouts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const
{
    // Sets of one, judged through the virtual set comparison so that a subclass's rule applies.
    // The sets only read their layouts.
    CLayoutSet left;
    CLayoutSet right;
    left.Add(const_cast<OptTopLevelLayout*>(lhs));
    right.Add(const_cast<OptTopLevelLayout*>(rhs));
    return CompareLayoutSets(left, right);
}

int ParLocalOpt::CompareLayoutSets(const CLayoutSet& lhs, const CLayoutSet& rhs) const
{
    // Off-cut areas are compared only between sets holding the same parts. Sheets with different
    // parts are therefore judged by alignment alone, even in mode 1.
    if (m_mode == 1 && lhs.HasSameParts(rhs))
    {
        if (const int r = PreferLarger(lhs.GetLargestOffCutArea(), rhs.GetLargestOffCutArea()); r != 0)
            return r;
    }
    if (const int r = PreferLarger(lhs.GetEdgeAlignmentCount(), rhs.GetEdgeAlignmentCount()); r != 0)
        return r;
    return PreferLarger(lhs.GetTotalAlignment(), rhs.GetTotalAlignment());
}

int ParLocalOpt::CompareCombine(const OptTopLevelLayout* first, const OptTopLevelLayout* second,
                                const OptTopLevelLayout* combined) const
{
    if (const int r = CompareToSum(first->EdgeAlignmentCount(), second->EdgeAlignmentCount(),
                                   combined->EdgeAlignmentCount());
        r != 0)
        return r;
    return CompareToSum(first->TotalAlignment(), second->TotalAlignment(), combined->TotalAlignment());
}

} // namespace optimization
