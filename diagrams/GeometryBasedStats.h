#pragma once

#include "diagrams/OptionalStat.h"

class ArchiveWrapper;

// The saw cuts of one layout style as the engine counted them, with and without part padding.
class GeometryBasedStats
{
public:
    static constexpr int Version = 2;

    // All four known and zero, so that sums start from nothing.
    GeometryBasedStats();
    GeometryBasedStats(int cutsWithPadding, double lengthWithPadding, int cutsWithoutPadding,
                       double lengthWithoutPadding);
    // All four unknown: a layout edited by hand.
    static GeometryBasedStats Absent();

    int64_t GetNumCuts(bool withPadding) const;
    double GetCutLength(bool withPadding) const;
    const OptionalCount& GetNumCutsWithPadding() const { return m_cutsWithPadding; }
    const OptionalLength& GetCutLengthWithPadding() const { return m_lengthWithPadding; }
    const OptionalCount& GetNumCutsWithoutPadding() const { return m_cutsWithoutPadding; }
    const OptionalLength& GetCutLengthWithoutPadding() const { return m_lengthWithoutPadding; }
    bool IsIncomplete() const;

    void Add(const GeometryBasedStats& other);
    void Scale(int n);

    // Version 2 and the four values; version 1 records are read and give four unknown values.
    void Serialize(ArchiveWrapper& ar);

private:
    OptionalCount m_cutsWithPadding;
    OptionalLength m_lengthWithPadding;
    OptionalCount m_cutsWithoutPadding;
    OptionalLength m_lengthWithoutPadding;
};
