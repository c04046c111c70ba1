#pragma once

#include <oneapi/tbb/spin_rw_mutex.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace optimization
{

class OptTopLevelLayout;
class PartProxy;

// The failures of cut-reversal trials on whole sheets. Such a trial empties the sheet and places
// the parts again one after another, so its course depends on what the emptied sheet is (stock,
// settings, extents, the root's cut state) and on the parts, never on the tree it came from: parts
// that failed on one sheet fail in the same order on every sheet that empties to the same state,
// however its parts lay before. Sheets that fill part by part meet the same trials over and over.
class RootTrialFailures
{
public:
    // Holds at most this many recorded steps (each one part deep into one trial), then starts over.
    static constexpr std::size_t Capacity = 1 << 16;

    // What a sheet empties to, as far as a trial's placements can tell.
    struct Key
    {
        static constexpr std::size_t Fields = 26;
        std::array<std::int64_t, Fields> values{};
        // The map's hash of values, worked out once by KeyOf: a whole-sheet trial looks its key
        // up, and records it again when it fails.
        std::size_t hash = 0;
        bool operator==(const Key& other) const { return values == other.values; }
    };

    RootTrialFailures() = default;
    RootTrialFailures(const RootTrialFailures& other);
    RootTrialFailures& operator=(const RootTrialFailures& other);

    static Key KeyOf(const OptTopLevelLayout& sheet, bool skipDirectionChanges);

    // A trial of a sheet emptying to key that places parts is known to fail.
    bool KnownToFail(const Key& key, const std::vector<const PartProxy*>& parts) const;
    // Such a trial failed at parts[failedAt]: every trial whose parts begin with parts[0..failedAt]
    // fails there too.
    void Record(const Key& key, const std::vector<const PartProxy*>& parts, std::size_t failedAt);
    void Clear();

private:
    static constexpr std::uint32_t None = 0xffffffffu;
    // A prefix tree of the recorded trials: a step is one part placed after its parent's.
    struct Step
    {
        const PartProxy* part = nullptr;
        std::uint32_t firstChild = None;
        std::uint32_t nextSibling = None;
        // Every trial that gets this far fails at this step's part.
        bool fails = false;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const { return key.hash; }
    };
    static std::size_t HashOf(const Key& key);
    // The key's stock, inventory flag, width, length, cut direction, style marker, identical
    // copies, geometry style and part order, by their places in KeyOf.
    static constexpr std::array<std::size_t, 9> HashedFields = {0, 1, 2, 3, 8, 14, 16, 20, 24};

    std::uint32_t ChildOf(std::uint32_t step, const PartProxy* part) const;

    // Held for one look-up or one record, on every trial of a whole sheet: a spinning lock costs
    // a fraction of a sleeping one there. Look-ups only read, and share it.
    using Mutex = tbb::spin_rw_mutex;
    using Lock = Mutex::scoped_lock;
    mutable Mutex m_mutex;
    // The first step of each emptied state stands for the empty sheet and holds no part.
    std::unordered_map<Key, std::uint32_t, KeyHash> m_starts;
    std::vector<Step> m_steps;
};

} // namespace optimization
