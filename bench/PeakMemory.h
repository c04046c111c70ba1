#pragma once

#include <cstdint>
#include <optional>

namespace enginetest
{

// The process's peak resident memory over a stretch of its run. The kernel keeps one peak for
// the process's whole life; where it lets a process reset it (Linux's clear_refs), each stretch
// gets its own, else every stretch reports the peak since the start and Resettable() says so.
class PeakMemory
{
public:
    // Starts a stretch: hands memory freed earlier back to the system, resets the peak where
    // possible and notes what is resident now.
    void Start();
    // The peak since Start, and how far it rose above what was resident then, in bytes; nothing
    // where the system tells neither.
    std::optional<std::uint64_t> Peak() const;
    std::optional<std::uint64_t> Rise() const;
    bool Resettable() const { return m_reset; }

private:
    std::optional<std::uint64_t> m_startResident;
    bool m_reset = false;
};

} // namespace enginetest
