#pragma once

#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartAreaWithSlack.h"
#include "Optimization/PartProxy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// What the layout passes, the sheet elimination and the re-cuts ask of their sheets.

namespace optimization
{

inline bool IsMaster(const OptTopLevelLayout* sheet)
{
    return !sheet->IsIdenticalCopy();
}

// Stable sort by a key computed once per sheet; keys are plain numbers, so the order is strict.
template <typename Key, typename Less>
inline void StableSortByKey(std::vector<OptTopLevelLayout*>& sheets, Key key, Less less)
{
    using Value = decltype(key(sheets.front()));
    std::vector<std::pair<Value, OptTopLevelLayout*>> keyed;
    keyed.reserve(sheets.size());
    for (OptTopLevelLayout* sheet : sheets)
        keyed.emplace_back(key(sheet), sheet);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&less](const auto& lhs, const auto& rhs) { return less(lhs.first, rhs.first); });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        sheets[i] = keyed[i].second;
}

inline void OrderByStockComparer(const ParStockComparer& comparer, std::vector<OptTopLevelLayout*>& sheets,
                                 bool keepCostOrder)
{
    if (!sheets.empty())
        comparer.OrderLayouts(sheets.data(), sheets.data() + sheets.size(), keepCostOrder);
}

inline std::int64_t TrimmedRoom(const OptTopLevelLayout* sheet)
{
    return static_cast<std::int64_t>(sheet->GetTrimmedWidth().ToEncodedInt()) *
           sheet->GetTrimmedLength().ToEncodedInt();
}

// The sheet's parts and one more copy of part cannot lie side by side within the sheet, whatever
// the arrangement: no stored style and no re-cut can take it. The re-cut pass asks this of every
// sheet for every part it moves: the sheet keeps its parts' sum.
inline bool IsTooFullFor(const OptTopLevelLayout* sheet, const PartProxy* part)
{
    return PartAreaWithSlack(part) + sheet->GetPartsAreaWithSlack() > TrimmedRoom(sheet);
}

} // namespace optimization
