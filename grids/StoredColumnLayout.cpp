/*
 * Repairs a layout in two passes over lists of column indices, leaving the columns themselves
 * where they are in the layout. The first pass renumbers the order keys, and the second relies on
 * those distinct keys to fit unplaced columns in among the placed ones.
 */
#include "grids/StoredColumnLayout.h"

#include <algorithm>
#include <numeric>

namespace
{
constexpr size_t KeyColumn = 0;

bool IsShown(const IGridColumnManageable::ColumnPlace& place)
{
    return place.available && !place.hidden;
}
} // namespace

void MakeColumnLayoutWhole(IGridColumnManageable::Layout& layout)
{
    std::vector<size_t> byOrder(layout.size());
    std::iota(byOrder.begin(), byOrder.end(), size_t{0});
    // Equal keys keep their layout sequence: orders 7, 4, 4 become 0, 1, 2, as the key column
    // comes first whatever its number.
    std::stable_sort(byOrder.begin(), byOrder.end(), [&](size_t a, size_t b) {
        if ((a == KeyColumn) != (b == KeyColumn))
            return a == KeyColumn;
        return layout[a].order < layout[b].order;
    });
    for (size_t rank = 0; rank < byOrder.size(); ++rank)
        layout[byOrder[rank]].order = static_cast<int>(rank);

    // The placed columns in their stored order of places, then each unplaced one before the first
    // placed column that follows it in the order.
    std::vector<size_t> shown;
    for (size_t i = 0; i < layout.size(); ++i)
        if (IsShown(layout[i]) && layout[i].position >= 0)
            shown.push_back(i);
    std::stable_sort(shown.begin(), shown.end(),
                     [&](size_t a, size_t b) { return layout[a].position < layout[b].position; });
    for (size_t i : byOrder)
    {
        if (!IsShown(layout[i]) || layout[i].position >= 0)
            continue;
        // With columns 0, 2 and 3 placed in that sequence and column 1 not, column 1 goes in
        // before 2. When no later column is found, it goes to the end.
        const auto next = std::find_if(shown.begin(), shown.end(),
                                       [&](size_t other) { return layout[other].order > layout[i].order; });
        shown.insert(next, i);
    }
    const auto key = std::find(shown.begin(), shown.end(), KeyColumn);
    // Only the key column moves; those before it shift one place and keep their sequence.
    if (key != shown.end())
        std::rotate(shown.begin(), key, key + 1);

    for (auto& place : layout)
        place.position = -1;
    for (size_t k = 0; k < shown.size(); ++k)
        layout[shown[k]].position = static_cast<int>(k);
}
