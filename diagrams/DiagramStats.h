/*
 * Joins the totals that follow from parts and stock with the cut figures of one layout, so callers
 * can sum and scale them as one value. Add and Scale act on both halves, and the getters forward
 * to whichever half holds the figure.
 */
#pragma once

#include "diagrams/FixedStats.h"
#include "diagrams/GeometryBasedStats.h"

// A diagram's totals and its current layout's cuts, summed over copies, stacks and materials.
class DiagramStats
{
public:
    // Starts at known zeros in both halves, so it can serve as the start of a sum.
    DiagramStats() = default;
    DiagramStats(const FixedStats& fixed, const GeometryBasedStats& geometry)
        : m_fixed(fixed), m_geometry(geometry)
    {
    }

    void Add(const DiagramStats& other);
    // The statistics of n copies.
    void Scale(int n);

    const FixedStats& GetFixedStats() const { return m_fixed; }
    const GeometryBasedStats& GetGeometryStats() const { return m_geometry; }
    double GetPartsArea() const { return m_fixed.PartsRoughAreaSqIn; }
    double GetStockArea() const { return m_fixed.StockAreaSqIn; }
    double GetPerimeter() const { return m_fixed.PartsPerimInches; }
    double GetLinealStock() const { return m_fixed.LinealStockInches; }
    double GetWasteRatio() const { return m_fixed.GetWasteRatio(); }
    int64_t GetNumCuts(bool withPadding) const { return m_geometry.GetNumCuts(withPadding); }
    double GetCutLength(bool withPadding) const { return m_geometry.GetCutLength(withPadding); }
    // Concerns the cut figures alone; areas and waste carry no such mark.
    bool IsIncomplete() const { return m_geometry.IsIncomplete(); }

private:
    FixedStats m_fixed;
    GeometryBasedStats m_geometry;
};
