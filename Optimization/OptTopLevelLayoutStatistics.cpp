// Cut statistics, waste and the alignment measures of a sheet.
#include "Optimization/OptTopLevelLayout.h"

#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"

#include <algorithm>

namespace optimization
{

namespace
{

// A content that does not reach the node's edge costs one cut even when no region was kept.
int TreeCutCount(const OptLayout* node)
{
    const OptLayout* content = node->GetContent();
    if (content == nullptr)
        return 0;
    // An empty content ends the recursion with 0. A region that was kept costs the cut that frees
    // it plus the cuts inside it. Content 60 by 30 in a node 100 by 50, with neither region kept
    // and nothing cut inside, gives 1 + 1 = 2.
    int count = TreeCutCount(content);
    if (const OptLayout* lower = node->GetLowerRegion())
        count += TreeCutCount(lower) + 1;
    else if (content->GetWidth() < node->GetWidth())
        count += 1;
    if (const OptLayout* side = node->GetSideRegion())
        count += TreeCutCount(side) + 1;
    else if (content->GetLength() < node->GetLength())
        count += 1;
    return count;
}

// The same walk as TreeCutCount, adding inches instead of ones, so the two must branch alike. The
// direction decides which cut runs the node's full extent and which stops at the content. For
// content 60 long and 30 wide in a node 100 long and 50 wide, direction 1 gives 100 + 30 = 130,
// direction 2 gives 60 + 50 = 110.
double TreeCutLength(const OptLayout* node)
{
    const OptLayout* content = node->GetContent();
    if (content == nullptr)
        return 0.0;
    double length = TreeCutLength(content);
    const double lowerCut =
        (node->GetDirection() == 1 ? node->GetLength() : content->GetLength()).GetInches();
    if (const OptLayout* lower = node->GetLowerRegion())
        length += lowerCut + TreeCutLength(lower);
    else if (content->GetWidth() < node->GetWidth())
        length += lowerCut;
    const double sideCut = (node->GetDirection() == 2 ? node->GetWidth() : content->GetWidth()).GetInches();
    if (const OptLayout* side = node->GetSideRegion())
        length += sideCut + TreeCutLength(side);
    else if (content->GetLength() < node->GetLength())
        length += sideCut;
    return length;
}

// Members of groups of two or more equal keys.
int CountInGroups(std::vector<int>& keys)
{
    // Sorting brings equal keys together so that one pass finds the groups; the caller's vector
    // stays reordered. Keys 5, 7, 5, 9, 7, 5 become 5, 5, 5, 7, 7, 9 and give 3 + 2 = 5, the lone
    // 9 adding nothing.
    std::sort(keys.begin(), keys.end());
    int total = 0;
    for (std::size_t first = 0; first < keys.size();)
    {
        std::size_t last = first + 1;
        while (last < keys.size() && keys[last] == keys[first])
            ++last;
        if (last - first >= 2)
            total += static_cast<int>(last - first);
        first = last;
    }
    return total;
}

} // namespace

int OptTopLevelLayout::GetCutCount(bool withPadding) const
{
    int count = TreeCutCount(this);
    // Trim cuts lie outside the node tree, so they are added here, two for each trimmed pair of
    // edges. A sheet without stock has none.
    if (m_stock != nullptr)
    {
        if (m_stock->canvas.HasTBTrim())
            count += 2;
        if (m_stock->canvas.HasLRTrim())
            count += 2;
    }
    if (withPadding && GetRules().GetPartPadding() != OptDim::Zero)
        count += 4 * static_cast<int>(m_partList.size());
    return count;
}

double OptTopLevelLayout::GetCutLength(bool withPadding) const
{
    double length = TreeCutLength(this);
    if (m_stock != nullptr)
    {
        if (m_stock->canvas.HasTBTrim())
            length += 2.0 * m_stock->canvas.GetRoughLength().GetInches();
        if (m_stock->canvas.HasLRTrim())
            length += 2.0 * m_width.GetInches();
    }
    if (withPadding && GetRules().GetPartPadding() != OptDim::Zero)
    {
        for (const PartProxy* part : m_partList)
        {
            // The padding is cut round the part's whole outline: a part 20 by 10 inches adds 40 +
            // 20 = 60.
            if (part != nullptr)
                length += 2.0 * part->descriptor.length.GetInches() +
                          2.0 * part->descriptor.finishedWidth.GetInches();
        }
    }
    return length;
}

double OptTopLevelLayout::WasteRatio() const
{
    const double partsArea = m_partsArea;
    const double roughArea = m_stock != nullptr ? m_stock->canvas.GetRoughArea() : 0.0;
    // Written so that a NaN area counts as no area.
    if (!(roughArea > 1e-5))
        return 1.0;
    // Stops the ratio from going negative when the parts outweigh the rough area. Otherwise 75 of
    // parts on 100 of stock gives 0.25.
    if (roughArea < partsArea)
        return 0.0;
    return 1.0 - partsArea / roughArea;
}

// Matches are exact, in encoded counts: the gap must equal the kerf and the shared edge must
// agree. With kerf 3, a copy with right 100 and bottom 50 counts for a rect with left 103 and
// bottom 50, but not for one with left 104. Only neighbours on the left and top sides are looked
// for, so of two adjoining copies just one counts the other.
int OptTopLevelLayout::AlignmentCountByWalk(const CRect& rect) const
{
    const int kerf = GetRules().GetKerf().ToEncodedInt();
    int count = 0;
    for (const PlacedPart* placed : m_placedList)
    {
        const CRect& p = placed->GetRect();
        if (p.right + kerf == rect.left && p.bottom == rect.bottom)
            ++count;
        if (p.bottom + kerf == rect.top && p.right == rect.right)
            ++count;
    }
    return count;
}

int OptTopLevelLayout::TotalAlignment() const
{
    int total = 0;
    for (const PlacedPart* placed : m_placedList)
        total += AlignmentCount(placed->GetRect());
    return total;
}

int OptTopLevelLayout::EdgeAlignmentCount() const
{
    // The comparers ask this of every sheet they judge; the scratch keys stay with the thread.
    thread_local std::vector<int> keys;
    // The vector outlives the call, so keys from the last sheet must go first. Distances between
    // copies play no part here, only equal edges, and a copy can count once by its bottom and once
    // by its right edge: four copies in a two by two grid give 4 + 4 = 8.
    keys.clear();
    for (const PlacedPart* placed : m_placedList)
        keys.push_back(placed->GetRect().bottom);
    int total = CountInGroups(keys);
    keys.clear();
    for (const PlacedPart* placed : m_placedList)
        keys.push_back(placed->GetRect().right);
    return total + CountInGroups(keys);
}

} // namespace optimization
