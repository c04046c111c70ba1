/*
 * Saves and loads a statistic together with whether it is known, and rejects damaged values on
 * loading.
 */
#include "diagrams/OptionalStat.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int ValueVersion = 1;

void Write(ArchiveWrapper& ar, int64_t value)
{
    // Only one diagram's counts are stored, and they come from an int.
    ar.WriteInt(static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max())));
}
void Write(ArchiveWrapper& ar, double value)
{
    ar.WriteDouble(value);
}
void Read(ArchiveWrapper& ar, int64_t& value)
{
    int stored = 0;
    ar.ReadInt(stored);
    // Writing limits counts to 0 or more, so a negative one cannot come from an intact archive.
    if (stored < 0)
        ThrowBadSchema(ar);
    value = stored;
}
void Read(ArchiveWrapper& ar, double& value)
{
    ar.ReadDouble(value);
    if (!std::isfinite(value) || value < 0.0)
        ThrowBadSchema(ar);
}
}

template <class T>
void OptionalStat<T>::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(ValueVersion).WriteBool(m_present);
        Write(ar, m_value);
        return;
    }
    // Everything is read into locals first, so the members change only after the checks. An
    // unknown value is still read, to keep the archive in step, then dropped.
    ReadSchemaVersion(ar, ValueVersion);
    bool present = false;
    T value = T();
    ar.ReadBool(present);
    Read(ar, value);
    m_present = present;
    m_value = present ? value : T();
}

// Serialize is defined here, so the types in use need explicit instantiation.
template class OptionalStat<int64_t>;
template class OptionalStat<double>;
