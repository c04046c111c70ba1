/*
 * Derives gross and waste amounts of rough lumber from a yield, sums them and gives the wasted
 * share.
 */
#include "diagrams/RoughLumberStats.h"

namespace
{
constexpr double NoAmount = 0.00001;
constexpr double Percent = 100.0;
}

RoughLumberStats RoughLumberStats::FromYield(double net, double second, double yieldPercent)
{
    // With net 8 and a yield of 80 percent, gross is 8 / 0.8 = 10 and waste 0.2 * 10 = 2.
    const double yield = yieldPercent / Percent;
    // A yield of nothing gives no gross amount rather than an infinite one.
    const double gross = yield > NoAmount ? net / yield : 0.0;
    return RoughLumberStats(net, second, (1.0 - yield) * gross, gross);
}

void RoughLumberStats::Add(const RoughLumberStats& other)
{
    m_net += other.m_net;
    m_second += other.m_second;
    m_waste += other.m_waste;
    m_gross += other.m_gross;
}

void RoughLumberStats::AddToTotals(const RoughLumberStats& other)
{
    Add(other);
}

double RoughLumberStats::GetWasteFraction() const
{
    // Testing gross first keeps the division below away from zero.
    if (m_gross <= NoAmount || m_gross < m_waste)
        return 1.0;
    return m_waste / m_gross;
}
