#include "Optimization/RecutFailureMemo.h"

#include "Optimization/HashMix.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace optimization
{

namespace
{

using PartList = std::vector<const PartProxy*>;

// The two lists hold the same parts, as many copies of each. Equal entries are the same part, so
// any strict order of the entries will do for comparing them as multisets; their addresses'
// order costs least.
class SameParts
{
public:
    explicit SameParts(const PartList& held) : m_held(held) {}

    bool Holds(const PartList& other)
    {
        if (other.size() != m_held.size())
            return false;
        // In the same order, as a stored arrangement often lists them.
        if (other == m_held)
            return true;
        if (m_sortedHeld.size() != m_held.size())
            SortedCopy(m_held, m_sortedHeld);
        SortedCopy(other, m_sortedOther);
        return m_sortedOther == m_sortedHeld;
    }

private:
    static void SortedCopy(const PartList& list, PartList& sorted)
    {
        sorted.assign(list.begin(), list.end());
        std::sort(sorted.begin(), sorted.end(), std::less<const PartProxy*>());
    }

    const PartList& m_held;
    PartList m_sortedHeld;
    PartList m_sortedOther;
};

} // namespace

RecutFailureMemo::Key RecutFailureMemo::KeyOf(const OptTopLevelLayout& sheet, const PartProxy* part,
                                              const Settings& settings)
{
    Key key;
    const std::shared_ptr<OptTopLevelLayout::AlternativesMap>& alternatives = sheet.GetAlternatives();
    key.alternatives = alternatives.get();
    key.identicalCopy = sheet.IsIdenticalCopy();
    key.identicalCopies = key.identicalCopy ? 0 : sheet.GetIdenticalCopiesCount();
    key.markSeen = key.identicalCopy ? sheet.GetFailedPart() : nullptr;
    key.part = part;
    key.settings = settings;
    if (!alternatives)
        return key;

    SameParts held(sheet.GetPartList());
    for (const auto& [style, stored] : *alternatives)
    {
        const auto index = static_cast<std::size_t>(style);
        if (index >= StyleCount || stored == nullptr)
            continue;
        key.stored[index] = stored.get();
        key.storedStamp[index] = stored->GetTreeStamp();
        if (held.Holds(stored->GetPartList()))
            key.holdsParts |= 1u << index;
    }
    return key;
}

RecutFailureMemo::Shard& RecutFailureMemo::ShardOf(const Key& key) const
{
    // The part and the sheet's arrangements alone spread the keys; the map hashes the rest. The
    // top bits of the products: a pointer's low bits vary least.
    constexpr std::uint64_t PartSpread = 0x9e3779b97f4a7c15ull;
    constexpr std::uint64_t SheetSpread = 0xc2b2ae3d27d4eb4full;
    const std::uint64_t mixed = reinterpret_cast<std::uintptr_t>(key.part) * PartSpread +
                                reinterpret_cast<std::uintptr_t>(key.alternatives) * SheetSpread;
    return m_shards[static_cast<std::size_t>(mixed >> (64 - ShardBits))];
}

bool RecutFailureMemo::KnownToFail(const Key& key) const
{
    if (!m_enabled || key.alternatives == nullptr)
        return false;
    const Shard& shard = ShardOf(key);
    {
        const tbb::spin_rw_mutex::scoped_lock lock(shard.mutex, false);
        const auto found = shard.failures.find(key);
        // A live link means the arrangements at that address are still the ones that failed.
        if (found == shard.failures.end() || found->second.expired())
            return false;
    }
    m_answered.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void RecutFailureMemo::NoteFailure(const Key& key, const OptTopLevelLayout& sheet)
{
    if (!m_enabled || key.alternatives == nullptr || sheet.GetAlternatives().get() != key.alternatives)
        return;
    Shard& shard = ShardOf(key);
    std::weak_ptr<OptTopLevelLayout::AlternativesMap> link(sheet.GetAlternatives());
    const tbb::spin_rw_mutex::scoped_lock lock(shard.mutex, true);
    shard.failures.insert_or_assign(key, std::move(link));
    if (shard.failures.size() >= shard.sweepAt)
        Sweep(shard);
}

void RecutFailureMemo::Sweep(Shard& shard)
{
    std::erase_if(shard.failures, [](const auto& entry) { return entry.second.expired(); });
    shard.sweepAt = std::max(FirstSweepAt / ShardCount, 2 * shard.failures.size());
}

std::size_t RecutFailureMemo::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = std::hash<const void*>{}(key.alternatives);
    for (std::size_t i = 0; i < StyleCount; ++i)
    {
        MixHash(hash, std::hash<const void*>{}(key.stored[i]));
        MixHash(hash, key.storedStamp[i]);
    }
    MixHash(hash, key.holdsParts);
    MixHash(hash, key.identicalCopy ? 1 : 0);
    MixHash(hash, key.identicalCopies);
    MixHash(hash, std::hash<const void*>{}(key.markSeen));
    MixHash(hash, std::hash<const void*>{}(key.part));
    MixHash(hash, static_cast<std::size_t>(key.settings.partOrder));
    MixHash(hash, static_cast<std::size_t>(key.settings.level));
    MixHash(hash, key.settings.skipDirectionChanges ? 1 : 0);
    MixHash(hash, static_cast<std::size_t>(key.settings.firstCut));
    return hash;
}

} // namespace optimization
