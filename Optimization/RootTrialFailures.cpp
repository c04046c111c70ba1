/*
 * Remembers which part sequences failed in whole-sheet trials, so that the same start need not be
 * tried twice. A map leads from an emptied sheet's state to a root step, and from there each
 * sequence runs down a prefix tree whose steps all lie in one vector. A caller makes the key with
 * KeyOf, asks KnownToFail under a shared lock, and hands a failure to Record, which writes under
 * an exclusive one. Steps and map name each other's entries by index, so the two containers must
 * be copied and cleared together.
 */
#include "Optimization/RootTrialFailures.h"

#include "Optimization/HashMix.h"
#include "Optimization/OptTopLevelLayout.h"

#include <utility>

namespace optimization
{

RootTrialFailures::RootTrialFailures(const RootTrialFailures& other)
{
    const Lock lock(other.m_mutex, false);
    m_starts = other.m_starts;
    m_steps = other.m_steps;
}

RootTrialFailures& RootTrialFailures::operator=(const RootTrialFailures& other)
{
    if (this == &other)
        return *this;
    // Copying first means the other's lock is released before this one's is taken. Two threads
    // assigning a to b and b to a therefore cannot wait on each other.
    RootTrialFailures copy(other);
    const Lock lock(m_mutex, true);
    m_starts = std::move(copy.m_starts);
    m_steps = std::move(copy.m_steps);
    return *this;
}

RootTrialFailures::Key RootTrialFailures::KeyOf(const OptTopLevelLayout& sheet, bool skipDirectionChanges)
{
    // Emptying keeps the sheet's own fields and resets the rest (parts, lists, mark, the
    // alternatives, the forced direction from the stock's rules); the copy keeps the links' count.
    const CutState& cut = sheet.GetCutState();
    const ParLocalOpt& settings = sheet.GetLocalOpt();
    Key key;
    // HashedFields picks values by their place in this list, so inserting or moving one means
    // changing those indexes too; cut.direction, for instance, must stay at 8.
    key.values = {static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(sheet.GetStock())),
                  sheet.GetFromInventory(),
                  sheet.GetWidth().ToEncodedInt(),
                  sheet.GetLength().ToEncodedInt(),
                  sheet.GetX(),
                  sheet.GetY(),
                  sheet.GetDepth(),
                  sheet.GetStripWidth().ToEncodedInt(),
                  cut.direction,
                  cut.topLevel ? 1 : 0,
                  cut.stage,
                  cut.stripDirection,
                  cut.forcedDirection,
                  cut.inheritedDirection,
                  cut.styleMarker,
                  cut.flipped ? 1 : 0,
                  static_cast<std::int64_t>(sheet.GetIdenticalCopiesCount()),
                  settings.GetVariant(),
                  settings.GetLevel(),
                  settings.GetMode(),
                  static_cast<std::int64_t>(settings.GetGeometryStyle()),
                  settings.GetReserved(),
                  settings.GetFlag() ? 1 : 0,
                  settings.GetSpare(),
                  settings.GetPartOrder(),
                  skipDirectionChanges ? 1 : 0};
    key.hash = HashOf(key);
    return key;
}

std::size_t RootTrialFailures::HashOf(const Key& key)
{
    // The stock, the extents and the root's direction tell most states apart; the map compares
    // the whole key, so the other fields need not be hashed.
    std::size_t hash = 0;
    for (const std::size_t field : HashedFields)
        MixHash(hash, static_cast<std::uint64_t>(key.values[field]));
    return hash;
}

std::uint32_t RootTrialFailures::ChildOf(std::uint32_t step, const PartProxy* part) const
{
    for (std::uint32_t child = m_steps[step].firstChild; child != None; child = m_steps[child].nextSibling)
    {
        if (m_steps[child].part == part)
            return child;
    }
    return None;
}

bool RootTrialFailures::KnownToFail(const Key& key, const std::vector<const PartProxy*>& parts) const
{
    const Lock lock(m_mutex, false);
    const auto found = m_starts.find(key);
    if (found == m_starts.end())
        return false;
    std::uint32_t step = found->second;
    for (const PartProxy* part : parts)
    {
        step = ChildOf(step, part);
        if (step == None)
            return false;
        // A failure noted at a prefix answers for all longer trials: with A, B recorded as failing
        // at B, the parts A, B, C return true, while A alone returns false.
        if (m_steps[step].fails)
            return true;
    }
    return false;
}

void RootTrialFailures::Record(const Key& key, const std::vector<const PartProxy*>& parts,
                               std::size_t failedAt)
{
    if (failedAt >= parts.size())
        return;
    const Lock lock(m_mutex, true);
    // A record adds at most a root and failedAt + 1 parts: failedAt 2 may need four steps.
    // Clearing has to come before the root's index is taken from the vector's size below.
    if (m_steps.size() + failedAt + 2 > Capacity)
    {
        m_starts.clear();
        m_steps.clear();
    }
    auto [found, added] = m_starts.try_emplace(key, static_cast<std::uint32_t>(m_steps.size()));
    if (added)
        m_steps.emplace_back();
    std::uint32_t step = found->second;
    for (std::size_t i = 0; i <= failedAt; ++i)
    {
        // A shorter failing prefix already covers this trial, so nothing deeper is stored.
        if (m_steps[step].fails)
            return;
        std::uint32_t child = ChildOf(step, parts[i]);
        if (child == None)
        {
            child = static_cast<std::uint32_t>(m_steps.size());
            Step made;
            made.part = parts[i];
            made.nextSibling = m_steps[step].firstChild;
            // Growing the vector can move its steps, which is why they are held by index here and
            // not by reference.
            m_steps.push_back(made);
            m_steps[step].firstChild = child;
        }
        step = child;
    }
    m_steps[step].fails = true;
}

void RootTrialFailures::Clear()
{
    const Lock lock(m_mutex, true);
    m_starts.clear();
    m_steps.clear();
}

} // namespace optimization
