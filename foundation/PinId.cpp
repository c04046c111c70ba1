/*
 * Identifies a pin by its creation time and a random number, both stored in the archive.
 */
#include "foundation/PinId.h"

#include "foundation/ArchiveWrapper.h"
#include "platform/core/CTime.h"
#include "platform/core/SecureRandom.h"

void PinId::Create()
{
    // A nonzero random part marks a pin already created, which keeps its values.
    if (m_random != 0)
        return;
    m_time = _time64(nullptr);
    unsigned int random = 0;
    if (rand_s(&random) != 0)
        random = 0;
    m_random = random;
}

CString PinId::ToText() const
{
    CString time;
    time.Format(L"%lld", static_cast<long long>(m_time));
    CString random;
    random.Format(L"%u", static_cast<unsigned>(m_random));
    return FormatString(L"Time: %s, Rand: %s", time.GetString(), random.GetString());
}

void PinId::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        // Reading must follow this order. The casts keep the bits: 4294967295 is stored as -1 and
        // read back unchanged.
        ar.WriteULongLong(static_cast<ULONGLONG>(m_time)).WriteInt(static_cast<int>(m_random));
        return;
    }
    ULONGLONG time = 0;
    int random = 0;
    ar.ReadULongLong(time).ReadInt(random);
    m_time = static_cast<int64_t>(time);
    m_random = static_cast<uint32_t>(random);
}
