#include "Optimization/TrialStateShelf.h"

#include "Optimization/OptTopLevelLayout.h"

#include <algorithm>
#include <utility>

namespace optimization
{

TrialStateShelf::TrialStateShelf() = default;

TrialStateShelf::~TrialStateShelf() = default;

std::size_t TrialStateShelf::KeyHash::operator()(const Key& key) const
{
    return std::hash<std::uint64_t>()(key.memo) ^ (std::hash<std::size_t>()(key.unit) << 1);
}

std::unique_ptr<TrialStateShelf::State> TrialStateShelf::Take(std::uint64_t memo, std::size_t unit,
                                                              const std::vector<const PartProxy*>& parts)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_entries.find(Key{memo, unit});
    if (found == m_entries.end())
        return nullptr;
    const std::vector<const PartProxy*>& placed = found->second.state->placed;
    if (placed.empty() || placed.size() > parts.size() ||
        !std::equal(placed.begin(), placed.end(), parts.begin()))
        return nullptr;
    std::unique_ptr<State> state = std::move(found->second.state);
    m_uses.erase(found->second.use);
    m_entries.erase(found);
    ++m_resumed;
    return state;
}

bool TrialStateShelf::Holds(std::uint64_t memo, std::size_t unit,
                            const std::vector<const PartProxy*>& parts) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_entries.find(Key{memo, unit});
    return found != m_entries.end() && Begins(*found->second.state, parts);
}

bool TrialStateShelf::Begins(const State& state, const std::vector<const PartProxy*>& parts)
{
    const std::vector<const PartProxy*>& placed = state.placed;
    return !placed.empty() && placed.size() <= parts.size() &&
           std::equal(placed.begin(), placed.end(), parts.begin());
}

void TrialStateShelf::Put(std::uint64_t memo, std::size_t unit, std::unique_ptr<State> state)
{
    if (!state || !state->sheet || state->placed.empty())
        return;
    // Copies let go are deleted after the lock is released: deleting a sheet takes a while.
    std::unique_ptr<State> replaced;
    std::unique_ptr<State> oldest;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const Key key{memo, unit};
        const auto found = m_entries.find(key);
        if (found != m_entries.end())
        {
            replaced = std::move(found->second.state);
            found->second.state = std::move(state);
            m_uses.splice(m_uses.end(), m_uses, found->second.use);
            return;
        }
        m_uses.push_back(key);
        m_entries.emplace(key, Entry{std::move(state), std::prev(m_uses.end())});
        if (m_entries.size() > Capacity)
        {
            const auto first = m_entries.find(m_uses.front());
            oldest = std::move(first->second.state);
            m_entries.erase(first);
            m_uses.pop_front();
        }
    }
}

std::size_t TrialStateShelf::Size() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

std::size_t TrialStateShelf::Resumed() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_resumed;
}

} // namespace optimization
