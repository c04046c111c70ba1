#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace optimization
{

// Where a fill over several sheets visits a sheet: empty sheets first, then the lower waste
// ratio, then the earlier place in the given list.
struct SheetVisitKey
{
    bool empty = false;
    double wasteRatio = 0.0;
    std::size_t position = 0;
};

// A NaN ratio visits with the most wasteful: the order stays total, so the visit order never
// depends on a sort's inner workings.
inline SheetVisitKey MakeSheetVisitKey(bool empty, double wasteRatio, std::size_t position)
{
    if (std::isnan(wasteRatio))
        wasteRatio = std::numeric_limits<double>::infinity();
    return SheetVisitKey{empty, wasteRatio, position};
}

inline bool VisitsBefore(const SheetVisitKey& a, const SheetVisitKey& b)
{
    if (a.empty != b.empty)
        return a.empty;
    if (a.wasteRatio != b.wasteRatio)
        return a.wasteRatio < b.wasteRatio;
    return a.position < b.position;
}

// Moves entries[index], whose key changed, to its place among the others, which stay in visit
// order, and returns that place: the result is what sorting them all afresh gives, positions
// being distinct.
template <class Entry>
std::size_t MoveToVisitPlace(std::vector<Entry>& entries, std::size_t index)
{
    const auto before = [](const Entry& a, const Entry& b) { return VisitsBefore(a.key, b.key); };
    const auto at = entries.begin() + static_cast<std::ptrdiff_t>(index);
    const auto next = at + 1;
    if (at != entries.begin() && before(*at, *(at - 1)))
    {
        const auto place = std::upper_bound(entries.begin(), at, *at, before);
        std::rotate(place, at, next);
        return static_cast<std::size_t>(place - entries.begin());
    }
    if (next != entries.end() && before(*next, *at))
    {
        const auto place = std::lower_bound(next, entries.end(), *at, before);
        std::rotate(at, next, place);
        return static_cast<std::size_t>(place - entries.begin()) - 1;
    }
    return index;
}

} // namespace optimization
