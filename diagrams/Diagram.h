#pragma once

#include "diagrams/DrawnPart.h"
#include "diagrams/FixedStats.h"
#include "diagrams/GeometryBasedStats.h"
#include "diagrams/StockSpec.h"
#include "foundation/ManagedIdentity.h"

#include <map>
#include <memory>
#include <vector>

class CMilledPart;

// One cutting layout of one stock item: its stock, the parts drawn on it in each layout style the
// engine offered (and the hand-edited one), and its statistics.
class Diagram : public ManagedIdentityNotRemappedOnLockProject, public std::enable_shared_from_this<Diagram>
{
public:
    // The layout styles: 0 to 4 made by the engine, 5 edited by hand.
    enum Style
    {
        StdLayout = 0,
        PreferRip = 1,
        PreferCross = 2,
        MaxSideOffCut = 3,
        MaxBottomOffCut = 4,
        Manual = 5
    };
    static constexpr int Version = 1;
    static constexpr int DrawnPartVersion = 1;

    using Geometries = std::map<int, DrawnPart::Vector>;
    using GeoStatsMap = std::map<int, GeometryBasedStats>;
    using Parts = std::vector<CMilledPart*>;

    // Empty, before loading.
    Diagram();
    Diagram(const StockSpec& stock, std::shared_ptr<Geometries> geometries, const GeoStatsMap& geoStats);

    static bool IsValidStyle(int style) { return style >= StdLayout && style <= Manual; }
    // Whether a part's rectangle can lie on the stock: the right way round and on the sheet,
    // allowing one sheet's size beyond each edge. A stored diagram beyond that is damaged.
    static bool FitsStock(const CRect& rect, const StockSpec& stock);

    // A new diagram with its own copies of every drawn part.
    std::shared_ptr<Diagram> Clone() const;

    const StockSpec& GetStockSpec() const { return m_stock; }
    StockSpec& GetStockSpec() { return m_stock; }
    const FixedStats& GetFixedStats() const { return m_fixedStats; }
    const GeoStatsMap& GetGeoStats() const { return m_geoStats; }
    const std::shared_ptr<Geometries>& GetGeometries() const { return m_geometries; }
    bool HasGeometry(int style) const { return m_geometries->count(style) != 0; }
    // The style's parts; an empty list for a style the diagram does not hold.
    const DrawnPart::Vector& GetDrawnParts(int style) const;
    // The parts of the lowest style held: the ones statistics and pinning count.
    const DrawnPart::Vector& GetFirstDrawnParts() const;
    int GetLowestStyle() const;
    // The part of every drawn part of the lowest style, once per drawn part; parts that are
    // gone are left out.
    Parts GetParts() const;

    void RecomputeFixedStats();
    // The hand-edited layout starts as a copy of that style's, with unknown cuts.
    void CreateManualGeometry(int fromStyle);
    void RemoveGeometry(int style);
    void RemoveManualGeometry() { RemoveGeometry(Manual); }
    // Replaces both maps' contents (the geometry map object stays the same).
    void SetGeometries(const Geometries& geometries, const GeoStatsMap& geoStats);
    // Replaces one style's parts and statistics.
    void SetGeometry(int style, DrawnPart::Vector parts, const GeometryBasedStats& stats);

    // The stored record; a damaged record fails with the bad-schema error.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;

private:
    void ReadBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);

    StockSpec m_stock;
    std::shared_ptr<Geometries> m_geometries;
    FixedStats m_fixedStats;
    GeoStatsMap m_geoStats;
};

// The totals of a diagram's parts and stock.
FixedStats ComputeFixedStats(const Diagram& diagram);
