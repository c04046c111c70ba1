#include "PeakMemory.h"

#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace enginetest
{

namespace
{

constexpr std::uint64_t BytesPerKilobyte = 1024;

// A "Name:   1234 kB" line of /proc/self/status.
std::optional<std::uint64_t> StatusKilobytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = name + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stoull(line.substr(key.size())) * BytesPerKilobyte;
    return std::nullopt;
}

} // namespace

void PeakMemory::Start()
{
#if defined(__GLIBC__)
    // Memory an earlier run freed stays resident with the allocator and would count for this one.
    malloc_trim(0);
#endif
    // "5" resets only the peak resident size, none of the pages' bits.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    m_reset = static_cast<bool>(clear);
    m_startResident = StatusKilobytes("VmRSS");
}

std::optional<std::uint64_t> PeakMemory::Peak() const
{
    return StatusKilobytes("VmHWM");
}

std::optional<std::uint64_t> PeakMemory::Rise() const
{
    const std::optional<std::uint64_t> peak = Peak();
    if (!peak || !m_startResident)
        return std::nullopt;
    return *peak > *m_startResident ? *peak - *m_startResident : 0;
}

} // namespace enginetest
