#include "diagrams/OptionalStat.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

namespace
{
constexpr int ValueVersion = 1;

void Write(ArchiveWrapper& ar, int value)
{
    ar.WriteInt(value);
}
void Write(ArchiveWrapper& ar, double value)
{
    ar.WriteDouble(value);
}
void Read(ArchiveWrapper& ar, int& value)
{
    ar.ReadInt(value);
}
void Read(ArchiveWrapper& ar, double& value)
{
    ar.ReadDouble(value);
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
    ReadSchemaVersion(ar, ValueVersion);
    bool present = false;
    T value = T();
    ar.ReadBool(present);
    Read(ar, value);
    m_present = present;
    m_value = present ? value : T();
}

template class OptionalStat<int>;
template class OptionalStat<double>;
