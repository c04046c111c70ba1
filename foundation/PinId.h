#pragma once

#include "platform/core/CString.h"

#include <cstdint>

class ArchiveWrapper;

// The identity of stock and materials pinned by layout diagrams: the time it was made and a
// random number. It survives saving; a random part of 0 means it is not set.
class PinId
{
public:
    PinId() = default;
    PinId(int64_t time, uint32_t random) : m_time(time), m_random(random) {}

    void Clear()
    {
        m_time = 0;
        m_random = 0;
    }
    // Makes the identity when it is not set yet; it stays unset when the random source fails.
    void Create();
    bool IsSet() const { return m_random != 0; }

    int64_t GetTime() const { return m_time; }
    uint32_t GetRandom() const { return m_random; }

    bool operator==(const PinId& other) const { return m_time == other.m_time && m_random == other.m_random; }
    bool operator!=(const PinId& other) const { return !(*this == other); }
    // By the random part, then by the time.
    bool operator<(const PinId& other) const
    {
        return m_random != other.m_random ? m_random < other.m_random : m_time < other.m_time;
    }

    CString ToText() const;
    void Serialize(ArchiveWrapper& ar);

private:
    int64_t m_time = 0;
    uint32_t m_random = 0;
};
