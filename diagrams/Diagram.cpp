/*
 * Holds the layouts of one stock item as a map from style to drawn parts beside a map from style
 * to cut statistics, and stores and reloads them. Both constructors guarantee a geometry map, so
 * the methods use it without a null test. The fixed totals come from the stock and the parts of
 * the lowest style; the methods that change geometries leave them as they were until
 * RecomputeFixedStats runs. Loading builds everything in locals and takes it over after the
 * checks, so a refused record leaves the diagram unchanged.
 */
#include "diagrams/Diagram.h"

#include "diagrams/MilledPartFacts.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace
{
// One shared empty list lets the getters return a reference when a style is missing.
const DrawnPart::Vector& NoParts()
{
    static const DrawnPart::Vector none;
    return none;
}

// A stored count: a negative one is a damaged file. Nothing is reserved from it, so a count
// larger than the data fails at the end of the file.
int ReadStoredCount(ArchiveWrapper& ar)
{
    int count = 0;
    ar.ReadInt(count);
    if (count < 0)
        ThrowBadSchema(ar);
    return count;
}

// The set's last element is the highest style read so far, so after 0 and 2 a stored 2 is refused
// and a 3 is accepted.
int ReadStyle(ArchiveWrapper& ar, const std::set<int>& seen)
{
    unsigned style = 0;
    ar.ReadUnsigned(style);
    // Styles come in ascending order, each once.
    if (style > static_cast<unsigned>(Diagram::Manual) ||
        (!seen.empty() && static_cast<int>(style) <= *seen.rbegin()))
        ThrowBadSchema(ar);
    return static_cast<int>(style);
}

// A part is stored by its number, not its address. ReadDrawnPart has to read the fields in this
// same order, top before left.
void WriteDrawnPart(ArchiveWrapper& ar, const DrawnPart& part)
{
    const CRect& r = part.GetRect();
    ar.WriteInt(Diagram::DrawnPartVersion).WriteInt(MilledPartFacts::GetPartNumber(part.GetPart()));
    ar.WriteInt(r.top).WriteInt(r.left).WriteInt(r.bottom).WriteInt(r.right).WriteBool(part.IsRotated());
}

DrawnPart::Ptr ReadDrawnPart(ArchiveWrapper& ar, const IdentityMapper* mapper)
{
    ReadSchemaVersion(ar, Diagram::DrawnPartVersion);
    int number = 0;
    CRect r;
    bool rotated = false;
    ar.ReadInt(number).ReadInt(r.top).ReadInt(r.left).ReadInt(r.bottom).ReadInt(r.right).ReadBool(rotated);
    // Without a mapper the number cannot be looked up: the drawn part keeps its rectangle but has
    // no part, and GetParts leaves it out.
    CMilledPart* part = mapper ? MilledPartFacts::FindPartByNumber(number, *mapper) : nullptr;
    return std::make_shared<DrawnPart>(part, r, rotated);
}
} // namespace

// Beyond the bounds the coordinates could overflow the geometry that the drawing and the printing
// compute from them.
bool Diagram::FitsStock(const CRect& r, const StockSpec& stock)
{
    // A negative stock size counts as zero, and 64-bit values keep the doubled size from
    // overflowing. A stock length of 1000 admits x from -1000 to 2000.
    const int64_t length = std::max<int64_t>(stock.GetStockLength().GetFixedValue(), 0);
    const int64_t width = std::max<int64_t>(stock.GetStockWidth().GetFixedValue(), 0);
    const auto within = [](int64_t low, int64_t high, int64_t size) {
        return low <= high && low >= -size && high <= 2 * size;
    };
    return within(r.left, r.right, length) && within(r.top, r.bottom, width);
}

Diagram::Diagram() : m_geometries(std::make_shared<Geometries>()) {}

Diagram::Diagram(const StockSpec& stock, std::shared_ptr<Geometries> geometries, const GeoStatsMap& geoStats)
    : m_stock(stock), m_geometries(geometries ? std::move(geometries) : std::make_shared<Geometries>()),
      m_geoStats(geoStats)
{
    RecomputeFixedStats();
}

std::shared_ptr<Diagram> Diagram::Clone() const
{
    // The clone needs a new map because the constructor keeps the pointer it is given and does not
    // copy the map.
    auto geometries = std::make_shared<Geometries>();
    for (const auto& [style, parts] : *m_geometries)
        (*geometries)[style] = DrawnPart::CloneAll(parts);
    return std::make_shared<Diagram>(m_stock, geometries, m_geoStats);
}

const DrawnPart::Vector& Diagram::GetDrawnParts(int style) const
{
    auto found = m_geometries->find(style);
    return found == m_geometries->end() ? NoParts() : found->second;
}

const DrawnPart::Vector& Diagram::GetFirstDrawnParts() const
{
    return m_geometries->empty() ? NoParts() : m_geometries->begin()->second;
}

int Diagram::GetLowestStyle() const
{
    return m_geometries->empty() ? StdLayout : m_geometries->begin()->first;
}

Diagram::Parts Diagram::GetParts() const
{
    Parts parts;
    for (const auto& drawn : GetFirstDrawnParts())
        if (drawn && drawn->GetPart())
            parts.push_back(drawn->GetPart());
    return parts;
}

void Diagram::RecomputeFixedStats()
{
    m_fixedStats = ComputeFixedStats(*this);
}

// A style the diagram does not hold gives an empty hand-edited layout, and an earlier hand-edited
// layout is replaced.
void Diagram::CreateManualGeometry(int fromStyle)
{
    (*m_geometries)[Manual] = DrawnPart::CloneAll(GetDrawnParts(fromStyle));
    m_geoStats[Manual] = GeometryBasedStats::Absent();
}

void Diagram::RemoveGeometry(int style)
{
    m_geometries->erase(style);
    m_geoStats.erase(style);
}

// Copies the map but not the drawn parts its lists point to, which both maps then share.
void Diagram::SetGeometries(const Geometries& geometries, const GeoStatsMap& geoStats)
{
    *m_geometries = geometries;
    m_geoStats = geoStats;
}

void Diagram::SetGeometry(int style, DrawnPart::Vector parts, const GeometryBasedStats& stats)
{
    (*m_geometries)[style] = std::move(parts);
    m_geoStats[style] = stats;
}

void Diagram::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    if (ar.IsLoading())
    {
        ReadBody(ar, mapper);
        return;
    }
    // ReadBody insists that both maps hold the same styles, so a layout without statistics would
    // be written here but refused on loading.
    ar.WriteInt(Version);
    m_stock.Serialize(ar, mapper);
    ar.WriteInt(static_cast<int>(m_geometries->size()));
    for (const auto& [style, parts] : *m_geometries)
    {
        ar.WriteUnsigned(static_cast<unsigned>(style)).WriteInt(static_cast<int>(parts.size()));
        // A null entry is written as a default drawn part, so that the number of records matches
        // the count already stored.
        for (const auto& part : parts)
            WriteDrawnPart(ar, part ? *part : DrawnPart());
    }
    ar.WriteInt(static_cast<int>(m_geoStats.size()));
    for (auto& [style, stats] : m_geoStats)
    {
        ar.WriteUnsigned(static_cast<unsigned>(style));
        stats.Serialize(ar);
    }
}

void Diagram::ReadBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    ReadSchemaVersion(ar, Version);
    // The stock comes first because FitsStock measures the drawn parts against it.
    StockSpec stock;
    stock.Serialize(ar, mapper);

    Geometries geometries;
    std::set<int> styles;
    const int styleCount = ReadStoredCount(ar);
    for (int i = 0; i < styleCount; ++i)
    {
        const int style = ReadStyle(ar, styles);
        styles.insert(style);
        DrawnPart::Vector& parts = geometries[style];
        const int partCount = ReadStoredCount(ar);
        for (int p = 0; p < partCount; ++p)
        {
            parts.push_back(ReadDrawnPart(ar, mapper.get()));
            if (!FitsStock(parts.back()->GetRect(), stock))
                ThrowBadSchema(ar);
        }
    }

    GeoStatsMap geoStats;
    std::set<int> statStyles;
    const int statCount = ReadStoredCount(ar);
    for (int i = 0; i < statCount; ++i)
    {
        const int style = ReadStyle(ar, statStyles);
        statStyles.insert(style);
        geoStats[style].Serialize(ar);
    }
    // Every layout has its statistics and no statistics stand without a layout.
    if (styles != statStyles)
        ThrowBadSchema(ar);

    // The checks are past, so the members may change. The map object stays, so holders of the
    // shared pointer see the new layouts; the totals come last because they are computed from the
    // new stock and parts.
    m_stock = stock;
    *m_geometries = std::move(geometries);
    m_geoStats = std::move(geoStats);
    RecomputeFixedStats();
}

void Diagram::KeepRef(std::shared_ptr<IdentityMapper> mapper)
{
    m_stock.Remap(mapper);
}

FixedStats ComputeFixedStats(const Diagram& diagram)
{
    FixedStats stats;
    // GetParts lists a part once per drawing, so a 10 by 20 inch part drawn twice adds 400 square
    // inches and 120 inches of perimeter.
    for (const CMilledPart* part : diagram.GetParts())
    {
        const double width = MilledPartFacts::GetRoughWidth(part).GetInches();
        const double length = MilledPartFacts::GetRoughLength(part).GetInches();
        stats.PartsRoughAreaSqIn += width * length;
        stats.PartsPerimInches += 2.0 * (width + length);
    }
    const StockSpec& stock = diagram.GetStockSpec();
    stats.StockAreaSqIn = stock.GetRoughArea();
    stats.LinealStockInches = stock.GetStockLength().GetInches();
    return stats;
}
