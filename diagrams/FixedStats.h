#pragma once

// The totals of a diagram computed from its parts and its stock; never stored.
struct FixedStats
{
    double PartsRoughAreaSqIn = 0.0;
    double StockAreaSqIn = 0.0;
    double PartsPerimInches = 0.0;
    double LinealStockInches = 0.0;

    // A fraction: 1 for a stock of no area, never below 0.
    double GetWasteRatio() const;
    void Add(const FixedStats& other);
    // A count of copies; a negative count scales by nothing.
    void Scale(int n);
};
