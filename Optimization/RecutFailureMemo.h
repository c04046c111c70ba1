#pragma once

#include "Optimization/OptTopLevelLayout.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace optimization
{

class PartProxy;

// The re-cuts of a part into a sheet that found no place. A re-cut reads no more than the sheet's
// stored arrangements, which of them hold the sheet's parts, how the sheet repeats another, the
// part order and a few settings; with all of these the same it fails again. A sheet's own failure
// mark keeps one part and dies with the copy a pass works on; this outlives the copies, which
// share their stored arrangements with the sheets they were made from, and is shared by the
// trial optimizers of one run, side by side.
class RecutFailureMemo
{
public:
    // What a re-cut reads besides the sheet.
    struct Settings
    {
        int partOrder = 0;
        int level = 0;
        bool skipDirectionChanges = false;
        int firstCut = 0;

        bool operator==(const Settings& other) const = default;
    };

    static constexpr std::size_t StyleCount = MaxBottomOffCut + 1;
    // Failures noted before the first sweep for arrangements no sheet holds any more.
    static constexpr std::size_t FirstSweepAt = 4096;

    // Everything a re-cut of part into sheet reads.
    struct Key
    {
        const void* alternatives = nullptr;
        std::array<const OptTopLevelLayout*, StyleCount> stored{};
        // The stored arrangements' tree stamps: an arrangement at the same address is the same one
        // only while its tree is the one the failure was noted on.
        std::array<std::uint64_t, StyleCount> storedStamp{};
        // Bit per style: its stored arrangement holds the sheet's parts.
        unsigned holdsParts = 0;
        bool identicalCopy = false;
        unsigned identicalCopies = 0;
        // A repeating sheet's arrangements are tried as copies of its master, which read the
        // master's failure mark; a master's copies read the stored arrangement's own.
        const PartProxy* markSeen = nullptr;
        const PartProxy* part = nullptr;
        Settings settings;

        bool operator==(const Key& other) const = default;
    };

    // A memo that never answers, for comparing a pass with and without it.
    explicit RecutFailureMemo(bool enabled = true) : m_enabled(enabled) {}

    // The key of a re-cut; its holdsParts bits answer, per style, whether the stored arrangement
    // holds the sheet's parts, so the re-cut need not copy one that does not.
    static Key KeyOf(const OptTopLevelLayout& sheet, const PartProxy* part, const Settings& settings);

    // True when the re-cut of key is known to fail.
    bool KnownToFail(const Key& key) const;
    // The re-cut of key on sheet ran to the end and found no place.
    void NoteFailure(const Key& key, const OptTopLevelLayout& sheet);

    // How many re-cuts KnownToFail spared.
    std::size_t Answered() const { return m_answered.load(std::memory_order_relaxed); }

private:
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const;
    };

    // Drops the failures of arrangements no sheet holds any more.
    void SweepLocked();

    bool m_enabled;
    mutable std::mutex m_mutex;
    // The weak link keeps the stored arrangements' address from being taken by others while the
    // entry lives, and tells when no sheet can hold them again.
    std::unordered_map<Key, std::weak_ptr<OptTopLevelLayout::AlternativesMap>, KeyHash> m_failures;
    std::size_t m_sweepAt = FirstSweepAt;
    mutable std::atomic<std::size_t> m_answered{0};
};

} // namespace optimization
