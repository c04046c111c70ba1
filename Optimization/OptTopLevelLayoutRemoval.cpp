// Taking copies of parts off a sheet, and the run analysis that chooses which copies go.
#include "Optimization/OptTopLevelLayout.h"

#include "Optimization/PlacedPart.h"

#include <algorithm>
#include <numeric>

namespace optimization
{

namespace
{

// The copies of one part on a sheet, in placed-list order, grouped into rows (same bottom edge)
// and columns (same right edge). Within a row, ordered by left edge, two neighbours belong to one
// run when the gap between them is at most kerf + 1 counts; columns likewise by top edge. A copy
// ends a run when it is the first or the last of its run (a lone copy is both).
struct CopyRuns
{
    std::vector<const PlacedPart*> copies;
    std::vector<char> endsRow;
    std::vector<char> endsColumn;
    std::vector<int> rowRun; // run number of each copy
    std::vector<int> columnRun;
    std::vector<int> rowRunLength; // by run number
    std::vector<int> columnRunLength;

    CopyRuns(const std::vector<const PlacedPart*>& placedList, const PartProxy* part, int kerf)
    {
        for (const PlacedPart* placed : placedList)
        {
            if (placed->GetPartProxy() == part)
                copies.push_back(placed);
        }
        const std::size_t n = copies.size();
        endsRow.assign(n, 0);
        endsColumn.assign(n, 0);
        rowRun.assign(n, 0);
        columnRun.assign(n, 0);
        Analyse(kerf, true, endsRow, rowRun, rowRunLength);
        Analyse(kerf, false, endsColumn, columnRun, columnRunLength);
    }

    void Analyse(int kerf, bool rows, std::vector<char>& ends, std::vector<int>& run,
                 std::vector<int>& runLength)
    {
        std::vector<std::size_t> order(copies.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Line coordinate, then position along the line; the index keeps the order total.
        auto line = [&](std::size_t i) {
            return rows ? copies[i]->GetRect().bottom : copies[i]->GetRect().right;
        };
        auto start = [&](std::size_t i) {
            return rows ? copies[i]->GetRect().left : copies[i]->GetRect().top;
        };
        auto end = [&](std::size_t i) {
            return rows ? copies[i]->GetRect().right : copies[i]->GetRect().bottom;
        };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (line(a) != line(b))
                return line(a) < line(b);
            if (start(a) != start(b))
                return start(a) < start(b);
            return a < b;
        });
        for (std::size_t k = 0; k < order.size(); ++k)
        {
            const std::size_t i = order[k];
            const bool continues =
                k > 0 && line(order[k - 1]) == line(i) && start(i) - end(order[k - 1]) <= kerf + 1;
            if (!continues)
            {
                runLength.push_back(0);
                ends[i] = 1;
                if (k > 0)
                    ends[order[k - 1]] = 1;
            }
            run[i] = static_cast<int>(runLength.size()) - 1;
            ++runLength.back();
        }
        if (!order.empty())
            ends[order.back()] = 1;
    }

    unsigned Clean() const
    {
        unsigned count = 0;
        for (std::size_t i = 0; i < copies.size(); ++i)
            count += endsRow[i] != 0 && endsColumn[i] != 0 ? 1U : 0U;
        return count;
    }

    // Runs of exactly two in a row whose copies both end their column runs, and the same the
    // other way round.
    unsigned Pairs() const
    {
        return PairsOf(rowRun, rowRunLength, endsColumn) + PairsOf(columnRun, columnRunLength, endsRow);
    }

    unsigned PairsOf(const std::vector<int>& run, const std::vector<int>& runLength,
                     const std::vector<char>& endsOther) const
    {
        std::vector<int> endingCopies(runLength.size(), 0);
        for (std::size_t i = 0; i < copies.size(); ++i)
        {
            if (endsOther[i] != 0)
                ++endingCopies[static_cast<std::size_t>(run[i])];
        }
        unsigned pairs = 0;
        for (std::size_t r = 0; r < runLength.size(); ++r)
            pairs += runLength[r] == 2 && endingCopies[r] == 2 ? 1U : 0U;
        return pairs;
    }

    // First the copies that end a run both ways, then those that end one; placed-list order
    // within each.
    std::vector<const PlacedPart*> RemovalOrder() const
    {
        std::vector<const PlacedPart*> order;
        for (std::size_t i = 0; i < copies.size(); ++i)
        {
            if (endsRow[i] != 0 && endsColumn[i] != 0)
                order.push_back(copies[i]);
        }
        for (std::size_t i = 0; i < copies.size(); ++i)
        {
            if ((endsRow[i] != 0) != (endsColumn[i] != 0))
                order.push_back(copies[i]);
        }
        return order;
    }
};

} // namespace

unsigned OptTopLevelLayout::CountCleanCopies(const PartProxy* part) const
{
    return CopyRuns(m_placedList, part, GetRules().GetKerf().ToEncodedInt()).Clean();
}

unsigned OptTopLevelLayout::CountRunPairs(const PartProxy* part) const
{
    return CopyRuns(m_placedList, part, GetRules().GetKerf().ToEncodedInt()).Pairs();
}

void OptTopLevelLayout::EmptyNodeContent(OptLayout* node)
{
    if (node == nullptr)
        return;
    OptLayout* content = node->GetContent();
    if (content == nullptr || content->IsContainer() != 0)
        return;
    auto* empty = new OptLayout(content->GetWidth(), content->GetLength());
    empty->SetPosition(content->GetX(), content->GetY());
    // A fresh record that keeps only the copy's direction and flipped mark: the hole is offered
    // again like a node not cut from any neighbour.
    CutState state;
    state.direction = content->GetCutState().direction;
    state.flipped = content->GetCutState().flipped;
    empty->SetCutState(state);
    empty->SetDepth(content->GetDepth());
    empty->SetStripWidthBelow(content->GetStripWidth());
    node->SetContent(empty);
}

void OptTopLevelLayout::RemoveParts(std::vector<const PartProxy*> parts)
{
    std::sort(parts.begin(), parts.end(), PartIdentityLess);
    std::sort(m_partList.begin(), m_partList.end(), PartIdentityLess);
    RecountPartsArea();
    const int kerf = GetRules().GetKerf().ToEncodedInt();

    // Everything is chosen before any node goes, while the placed list still holds every copy.
    struct Removal
    {
        const PartProxy* part;
        std::size_t count;
        bool all;
        std::vector<const PlacedPart*> order;
    };
    std::vector<Removal> removals;
    for (auto first = parts.begin(); first != parts.end();)
    {
        auto last = std::upper_bound(first, parts.end(), *first, PartIdentityLess);
        const PartProxy* part = *first;
        const auto range = std::equal_range(m_partList.begin(), m_partList.end(), part, PartIdentityLess);
        const auto k = static_cast<std::size_t>(last - first);
        const auto m = static_cast<std::size_t>(range.second - range.first);
        Removal removal{part, k, k == m, {}};
        if (!removal.all)
            removal.order = CopyRuns(m_placedList, part, kerf).RemovalOrder();
        removals.push_back(std::move(removal));
        first = last;
    }

    for (const Removal& removal : removals)
    {
        std::size_t removed = 0;
        if (!removal.all)
        {
            for (const PlacedPart* placed : removal.order)
            {
                if (removed == removal.count)
                    break;
                if (OptLayout* node = FindNodeOfPlacedPart(placed))
                {
                    EmptyNodeContent(node);
                    ++removed;
                }
            }
        }
        // The rest in tree order; a part asked for more often than it is placed stops here.
        while (removed < removal.count)
        {
            OptLayout* node = FindNodeOfPart(removal.part);
            if (node == nullptr)
                break;
            EmptyNodeContent(node);
            ++removed;
        }
    }
    RebuildLists();
    CollectFreeRects(true);
}

} // namespace optimization
