#pragma once

#include "Optimization/OptTopLevelLayout.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <oneapi/tbb/spin_rw_mutex.h>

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
    // Failures noted, over all the shards, before the first sweeps for arrangements no sheet holds
    // any more.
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

    // The failures spread over shards of their own lock by key: the re-cut attempts of one batch
    // ask side by side, nearly always for keys not noted, and a look-up only reads.
    static constexpr std::size_t ShardBits = 4;
    static constexpr std::size_t ShardCount = std::size_t{1} << ShardBits;
    struct alignas(64) Shard
    {
        // Held for one look-up or one record: a spinning lock costs a fraction of a sleeping
        // one there, and look-ups share it.
        mutable tbb::spin_rw_mutex mutex;
        // The weak link keeps the stored arrangements' address from being taken by others while
        // the entry lives, and tells when no sheet can hold them again.
        std::unordered_map<Key, std::weak_ptr<OptTopLevelLayout::AlternativesMap>, KeyHash> failures;
        std::size_t sweepAt = FirstSweepAt / ShardCount;
    };
    Shard& ShardOf(const Key& key) const;

    // Drops the shard's failures of arrangements no sheet holds any more; under its lock.
    static void Sweep(Shard& shard);

    bool m_enabled;
    mutable std::array<Shard, ShardCount> m_shards;
    mutable std::atomic<std::size_t> m_answered{0};
};

} // namespace optimization
