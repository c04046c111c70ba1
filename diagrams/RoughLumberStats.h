#pragma once

// The totals of rough lumber, which is estimated without diagrams: net, second and waste
// amounts and the gross amount they come from.
class RoughLumberStats
{
public:
    RoughLumberStats() = default;
    RoughLumberStats(double net, double second, double waste, double gross)
        : m_net(net), m_second(second), m_waste(waste), m_gross(gross)
    {
    }
    // From a row's net and second amounts and its yield in percent.
    static RoughLumberStats FromYield(double net, double second, double yieldPercent);

    void Add(const RoughLumberStats& other);
    // Sums into running totals; each amount goes to its own total.
    void AddToTotals(const RoughLumberStats& other);

    double GetNetAmount() const { return m_net; }
    double GetSecondAmount() const { return m_second; }
    double GetWasteAmount() const { return m_waste; }
    double GetGrossAmount() const { return m_gross; }
    // 1 when there is no gross amount or less gross than waste.
    double GetWasteFraction() const;

private:
    double m_net = 0.0;
    double m_second = 0.0;
    double m_waste = 0.0;
    double m_gross = 0.0;
};
