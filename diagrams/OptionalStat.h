#pragma once

#include <cstdint>

class ArchiveWrapper;

// A statistic that may be unknown: hand-edited layouts have no cut counts or lengths.
template <class T>
class OptionalStat
{
public:
    OptionalStat() = default;
    explicit OptionalStat(T value) : m_present(true), m_value(value) {}

    bool IsPresent() const { return m_present; }
    T GetValue() const { return m_value; }
    void Set(T value)
    {
        m_present = true;
        m_value = value;
    }
    void Reset()
    {
        m_present = false;
        m_value = T();
    }

    // Unknown when either is unknown.
    void Add(const OptionalStat& other)
    {
        if (m_present && other.m_present)
            m_value += other.m_value;
        else
            Reset();
    }
    // A count of copies; a negative count scales by nothing. Counts are held in 64 bits, so that
    // the totals of many copies do not overflow.
    void Scale(int n)
    {
        if (m_present)
            m_value *= static_cast<T>(n < 0 ? 0 : n);
    }

    // Version 1, the presence flag, then the value, which is written also when unknown. A count is
    // stored as an int; a negative count, or a length that is negative or not finite, is damaged.
    void Serialize(ArchiveWrapper& ar);

private:
    bool m_present = false;
    T m_value = T();
};

using OptionalCount = OptionalStat<int64_t>;
using OptionalLength = OptionalStat<double>;
