/*
 * Keeps one placed part as a leaf of the layout tree: corner, orientation and extents in the node,
 * and a placed record derived from them. The setters rewrite the record first and tell the root
 * second, because the sheet's list points at the record and its edge index holds the rectangle. A
 * change through Refresh hands the root the old and new rectangles, while SetPosition and ShiftBy
 * only report that rectangles changed.
 */
#include "Optimization/OptPartLayout.h"

#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartProxy.h"

namespace optimization
{

OptPartLayout::OptPartLayout(const PartProxy* part, int rot, int exactFit, int gridChosen, int x, int y,
                             OptLayout* parent, const CutState& cutState)
    : m_part(part), m_rotated(rot), m_exactFit(exactFit), m_gridChosen(gridChosen)
{
    m_isPart = true;
    m_x = x;
    m_y = y;
    m_cutState = cutState;
    m_parent = parent;
    m_root = parent != nullptr ? parent->GetTopLevel() : nullptr;
    m_depth = parent != nullptr ? parent->GetDepth() + 1 : 1;
    m_width = PartWidthFor(part, rot);
    m_length = PartLengthFor(part, rot);
    UpdatePlaced();
    // Comes last: the sheet reads the part's area and may index the rectangle at once, so the
    // parent, extents and record must be ready.
    RegisterPlacedPart(&m_placed);
}

// The copied record keeps the same rectangle, while the root comes from the new parent. Dropping
// the grid choice lets the copy be turned without RotationBreaksGridChoice objecting.
OptPartLayout::OptPartLayout(const OptPartLayout& source, OptLayout* newParent)
    : m_part(source.m_part), m_rotated(source.m_rotated), m_exactFit(source.m_exactFit), m_gridChosen(0),
      m_placed(source.m_placed)
{
    m_isPart = true;
    m_width = source.m_width;
    m_length = source.m_length;
    m_x = source.m_x;
    m_y = source.m_y;
    m_cutState = source.m_cutState;
    m_stripWidth = source.m_stripWidth;
    m_depth = source.m_depth;
    m_parent = newParent;
    m_root = newParent != nullptr ? newParent->GetTopLevel() : nullptr;
}

OptPartLayout::~OptPartLayout() = default;

OptDim OptPartLayout::PartWidthFor(const PartProxy* part, int rot)
{
    if (part == nullptr)
        return OptDim::Zero;
    // Only rot 1 swaps the sides: a part 300 wide and 500 long then takes 500 along y and 300
    // along x.
    return rot == 1 ? part->descriptor.length : part->descriptor.width;
}

OptDim OptPartLayout::PartLengthFor(const PartProxy* part, int rot)
{
    if (part == nullptr)
        return OptDim::Zero;
    return rot == 1 ? part->descriptor.width : part->descriptor.length;
}

void OptPartLayout::UpdatePlaced()
{
    // Length runs along x and width along y: at (10, 20) with encoded length 500 and width 300 the
    // rectangle is (10, 20, 510, 320).
    const CRect rect(m_x, m_y, m_x + m_length.ToEncodedInt(), m_y + m_width.ToEncodedInt());
    m_placed = PlacedPart(m_part, rect, m_rotated == 1);
}

OptLayout* OptPartLayout::Clone(OptLayout* newParent, OptLayout*& tracked, const OptLayout*) const
{
    auto* copy = new OptPartLayout(*this, newParent);
    if (tracked == this)
        tracked = copy;
    return copy;
}

int OptPartLayout::RotationBreaksAlignment(int rot) const
{
    return HasAlignedNeighbour() != 0 && rot != m_rotated ? 1 : 0;
}

int OptPartLayout::HasAlignedNeighbour() const
{
    const OptTopLevelLayout* root = GetTopLevel();
    return root != nullptr && root->AlignmentCount(m_placed.GetRect()) != 0 ? 1 : 0;
}

bool OptPartLayout::IsEmptyTopLevel() const
{
    return false;
}

bool OptPartLayout::IsEmpty() const
{
    return false;
}

OptDim OptPartLayout::GetUsedExtent(bool alongLength) const
{
    return alongLength ? m_length : m_width;
}

OptLayout* OptPartLayout::FindNodeOfPart(const PartProxy* part)
{
    // Answers the node holding the part, not this leaf, so a match without a parent also gives
    // null.
    return part == m_part ? m_parent : nullptr;
}

OptLayout* OptPartLayout::FindNodeOfPlacedPart(const PlacedPart* placed)
{
    // Compares addresses, which tells two placed copies of the same part apart.
    return placed == &m_placed ? m_parent : nullptr;
}

void OptPartLayout::SetRotation(int rot)
{
    m_rotated = rot;
    Refresh();
}

void OptPartLayout::ReplacePart(const PartProxy* part, int rot)
{
    m_part = part;
    m_rotated = rot;
    // The exact-fit mark was given for the former part, so it does not carry over; SetRotation
    // keeps it.
    m_exactFit = 0;
    Refresh();
}

void OptPartLayout::SetPosition(int x, int y)
{
    m_x = x;
    m_y = y;
    UpdatePlaced();
    if (OptTopLevelLayout* root = GetTopLevel())
        root->OnPlacedRectsChanged();
}

void OptPartLayout::ShiftBy(int dx, int dy)
{
    m_x += dx;
    m_y += dy;
    UpdatePlaced();
    if (OptTopLevelLayout* root = GetTopLevel())
        root->OnPlacedRectsChanged();
}

void OptPartLayout::CollectPlacedParts(std::vector<const PlacedPart*>& out) const
{
    out.push_back(&m_placed);
}

void OptPartLayout::CollectParts(std::vector<const PartProxy*>& out) const
{
    out.push_back(m_part);
}

void OptPartLayout::RefreshPlacedParts(std::vector<const PlacedPart*>& out)
{
    UpdatePlaced();
    out.push_back(&m_placed);
    if (OptTopLevelLayout* root = GetTopLevel())
        root->OnPlacedRectsChanged();
}

void OptPartLayout::Clear()
{
    OptLayout::Clear();
    m_part = nullptr;
}

void OptPartLayout::CollectFreeRects(bool) {}

void OptPartLayout::Translate(int dx, int dy)
{
    OptLayout::Translate(dx, dy);
    Refresh();
}

bool OptPartLayout::FitsNode() const
{
    if (m_part == nullptr || m_content != nullptr || m_sideRegion != nullptr || m_lowerRegion != nullptr)
        return false;
    return PartWidthFor(m_part, m_rotated) <= m_width && PartLengthFor(m_part, m_rotated) <= m_length;
}

void OptPartLayout::Refresh()
{
    // Must be read before UpdatePlaced overwrites it: the root removes this rectangle from its
    // edge index, and rebuilds the index when it cannot.
    const CRect before = m_placed.GetRect();
    m_width = PartWidthFor(m_part, m_rotated);
    m_length = PartLengthFor(m_part, m_rotated);
    UpdatePlaced();
    if (OptTopLevelLayout* root = GetTopLevel())
        root->RebuildListsAfterMoving(before, m_placed.GetRect());
}

} // namespace optimization
