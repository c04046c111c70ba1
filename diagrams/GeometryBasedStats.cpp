/*
 * Keeps cut counts and cut lengths as optional values, so an unknown figure stays distinct from
 * zero. Summing, scaling and storing go value by value through the optional types. Reading accepts
 * the older record layout as well, but keeps none of its figures.
 */
#include "diagrams/GeometryBasedStats.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

namespace
{
constexpr unsigned FirstVersion = 1;
}

GeometryBasedStats::GeometryBasedStats() : GeometryBasedStats(0, 0.0, 0, 0.0) {}

GeometryBasedStats::GeometryBasedStats(int cutsWithPadding, double lengthWithPadding, int cutsWithoutPadding,
                                       double lengthWithoutPadding)
    : m_cutsWithPadding(cutsWithPadding), m_lengthWithPadding(lengthWithPadding),
      m_cutsWithoutPadding(cutsWithoutPadding), m_lengthWithoutPadding(lengthWithoutPadding)
{
}

// The default constructor makes the values known zeros, so they have to be reset here to become
// unknown.
GeometryBasedStats GeometryBasedStats::Absent()
{
    GeometryBasedStats stats;
    stats.m_cutsWithPadding.Reset();
    stats.m_lengthWithPadding.Reset();
    stats.m_cutsWithoutPadding.Reset();
    stats.m_lengthWithoutPadding.Reset();
    return stats;
}

int64_t GeometryBasedStats::GetNumCuts(bool withPadding) const
{
    return withPadding ? m_cutsWithPadding.GetValue() : m_cutsWithoutPadding.GetValue();
}

double GeometryBasedStats::GetCutLength(bool withPadding) const
{
    return withPadding ? m_lengthWithPadding.GetValue() : m_lengthWithoutPadding.GetValue();
}

// One missing value is enough, even if the caller needs just the figures with padding or just
// those without.
bool GeometryBasedStats::IsIncomplete() const
{
    return !m_cutsWithPadding.IsPresent() || !m_lengthWithPadding.IsPresent() ||
           !m_cutsWithoutPadding.IsPresent() || !m_lengthWithoutPadding.IsPresent();
}

void GeometryBasedStats::Add(const GeometryBasedStats& other)
{
    m_cutsWithPadding.Add(other.m_cutsWithPadding);
    m_lengthWithPadding.Add(other.m_lengthWithPadding);
    m_cutsWithoutPadding.Add(other.m_cutsWithoutPadding);
    m_lengthWithoutPadding.Add(other.m_lengthWithoutPadding);
}

void GeometryBasedStats::Scale(int n)
{
    m_cutsWithPadding.Scale(n);
    m_lengthWithPadding.Scale(n);
    m_cutsWithoutPadding.Scale(n);
    m_lengthWithoutPadding.Scale(n);
}

void GeometryBasedStats::Serialize(ArchiveWrapper& ar)
{
    // The order of the values is the record format, so the reading side below must follow it
    // exactly.
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        m_cutsWithPadding.Serialize(ar);
        m_lengthWithPadding.Serialize(ar);
        m_cutsWithoutPadding.Serialize(ar);
        m_lengthWithoutPadding.Serialize(ar);
        return;
    }
    if (ReadSchemaVersion(ar, Version) == FirstVersion)
    {
        // An old record holds one count and one length. Both are read and dropped so that the
        // archive stands at the next record.
        OptionalCount count;
        OptionalLength length;
        count.Serialize(ar);
        length.Serialize(ar);
        *this = Absent();
        return;
    }
    // Read into a local object, so a read that throws partway leaves this one unchanged.
    GeometryBasedStats read;
    read.m_cutsWithPadding.Serialize(ar);
    read.m_lengthWithPadding.Serialize(ar);
    read.m_cutsWithoutPadding.Serialize(ar);
    read.m_lengthWithoutPadding.Serialize(ar);
    *this = read;
}
