/*
 * Lays kerf strips around the parts of a layout and lengthens them through free space. The
 * constructor sorts the parts once by each side; Build then puts down the trim lines, adds the
 * lines of each part and returns a collection made from the member lists. Those lists and the
 * excluded part are reset by each Build and read by the helpers, which therefore rely on Build
 * having set them first.
 */
#include "diagrams/KerfCollectionBuilder.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/StockSpec.h"
#include "diagrams/WideCoordinates.h"
#include "materials/CSawSetupEx.h"

#include <algorithm>

namespace
{
KerfCollectionBuilder::Layout LayoutOf(const DisplayDiagram& copy)
{
    KerfCollectionBuilder::Layout layout;
    const StockSpec& stock = copy.GetStockSpec();
    layout.stockLength = stock.GetStockLength().GetFixedValue();
    layout.stockWidth = stock.GetStockWidth().GetFixedValue();
    layout.lengthTrim = stock.GetLRTrim().GetFixedValue();
    layout.widthTrim = stock.GetTBTrim().GetFixedValue();
    layout.kerf = stock.GetSawSetup().GetKerf().GetFixedValue();
    layout.parts = copy.GetCurrentDrawnParts();
    return layout;
}

// Null parts are dropped here, so the extension loops can dereference each entry unchecked.
template <class Key>
DrawnPart::Vector SortedBy(const DrawnPart::Vector& parts, Key key)
{
    DrawnPart::Vector sorted;
    for (const auto& part : parts)
        if (part)
            sorted.push_back(part);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [key](const DrawnPart::Ptr& a, const DrawnPart::Ptr& b) { return key(*a) < key(*b); });
    return sorted;
}
}

KerfCollectionBuilder::KerfCollectionBuilder(const DisplayDiagram& copy)
    : KerfCollectionBuilder(LayoutOf(copy))
{
}

// The orders are taken once but the rectangles are read again at each query, so parts must not
// move between construction and Build.
KerfCollectionBuilder::KerfCollectionBuilder(Layout layout) : m_layout(std::move(layout))
{
    m_byLeft = SortedBy(m_layout.parts, [](const DrawnPart& p) { return p.GetRect().left; });
    m_byRight = SortedBy(m_layout.parts, [](const DrawnPart& p) { return p.GetRect().right; });
    m_byTop = SortedBy(m_layout.parts, [](const DrawnPart& p) { return p.GetRect().top; });
    m_byBottom = SortedBy(m_layout.parts, [](const DrawnPart& p) { return p.GetRect().bottom; });
}

std::shared_ptr<KerfCollection> KerfCollectionBuilder::Build(const DrawnPart* excludedPart)
{
    m_excluded = excludedPart;
    m_horizontal.clear();
    m_vertical.clear();
    const int x = m_layout.stockLength;
    const int y = m_layout.stockWidth;
    const int tx = m_layout.lengthTrim;
    const int ty = m_layout.widthTrim;
    const int k = m_layout.kerf;
    using WideCoordinates::Difference;
    // Each strip lies just outside the trimmed area: with trim 10, kerf 3 and length 1000 they
    // cover 7 to 10 and 990 to 993. Trim lines go in first so that AddLine can drop part lines
    // they already cover.
    m_vertical.emplace_back(Difference(tx, k), 0, y, k, true, false);
    m_vertical.emplace_back(Difference(x, tx), 0, y, k, true, false);
    m_horizontal.emplace_back(Difference(ty, k), 0, x, k, false, false);
    m_horizontal.emplace_back(Difference(y, ty), 0, x, k, false, false);
    for (const auto& part : m_layout.parts)
        if (part && part.get() != m_excluded)
            AddSideLines(*part);
    return std::make_shared<KerfCollection>(m_horizontal, m_vertical);
}

std::shared_ptr<KerfCollection> KerfCollectionBuilder::BuildFullLengthCuts()
{
    // Called to fill the member lists, which are then filtered in place.
    Build(nullptr);
    auto shorterThan = [](int64_t length) {
        return [length](const KerfLine& line) { return line.GetLength() < length; };
    };
    // Horizontal lines are measured against the stock length, vertical ones against its width.
    // Trim lines span the stock and so stay.
    m_horizontal.erase(
        std::remove_if(m_horizontal.begin(), m_horizontal.end(), shorterThan(m_layout.stockLength)),
        m_horizontal.end());
    m_vertical.erase(std::remove_if(m_vertical.begin(), m_vertical.end(), shorterThan(m_layout.stockWidth)),
                     m_vertical.end());
    auto byPosition = [](const KerfLine& a, const KerfLine& b) { return a.GetPosition() < b.GetPosition(); };
    std::stable_sort(m_horizontal.begin(), m_horizontal.end(), byPosition);
    std::stable_sort(m_vertical.begin(), m_vertical.end(), byPosition);
    return std::make_shared<KerfCollection>(m_horizontal, m_vertical);
}

// The strips lie outside the part: one from x 100 to 300 with kerf 3 gets vertical lines at 97 and
// 300.
void KerfCollectionBuilder::AddSideLines(const DrawnPart& part)
{
    const CRect& r = part.GetRect();
    const int k = m_layout.kerf;
    AddLine(WideCoordinates::Difference(r.top, k), r.left, r.right, false);
    AddLine(r.bottom, r.left, r.right, false);
    AddLine(WideCoordinates::Difference(r.left, k), r.top, r.bottom, true);
    AddLine(r.right, r.top, r.bottom, true);
}

// The test uses the side before it is extended, so aligned parts share a line that already runs
// past them.
void KerfCollectionBuilder::AddLine(int position, int start, int end, bool vertical)
{
    KerfCollection::Lines& lines = vertical ? m_vertical : m_horizontal;
    const bool covered = std::any_of(lines.begin(), lines.end(), [&](const KerfLine& line) {
        return line.GetPosition() == position && line.GetStart() <= start && line.GetEnd() >= end;
    });
    if (covered)
        return;
    lines.emplace_back(position, ExtendStart(position, start, vertical), ExtendEnd(position, end, vertical),
                       m_layout.kerf, vertical, true);
}

// Touching does not count: a strip from 97 to 100 is clear of a part whose left is 100. The
// excluded part blocks nothing, so lines run on through it.
bool KerfCollectionBuilder::Crosses(const DrawnPart& part, int position, bool vertical) const
{
    if (&part == m_excluded)
        return false;
    const CRect& r = part.GetRect();
    const int bandEnd = WideCoordinates::Sum(position, m_layout.kerf);
    return vertical ? r.left < bandEnd && position < r.right : r.top < bandEnd && position < r.bottom;
}

// Parts come by their near side, so the first blocker at or beyond the end is the nearest: with an
// end of 300 and blockers starting at 400 and 700 the line stops at 400. With none it runs to the
// stock edge, across the trim.
int KerfCollectionBuilder::ExtendEnd(int position, int end, bool vertical) const
{
    const DrawnPart::Vector& order = vertical ? m_byTop : m_byLeft;
    for (const auto& part : order)
    {
        const int near = vertical ? part->GetRect().top : part->GetRect().left;
        if (near >= end && Crosses(*part, position, vertical))
            return near;
    }
    return vertical ? m_layout.stockWidth : m_layout.stockLength;
}

// Walks the far sides from the largest down, so the first blocker met is the closest one before
// the start.
int KerfCollectionBuilder::ExtendStart(int position, int start, bool vertical) const
{
    const DrawnPart::Vector& order = vertical ? m_byBottom : m_byRight;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        const int far = vertical ? (*it)->GetRect().bottom : (*it)->GetRect().right;
        if (far <= start && Crosses(**it, position, vertical))
            return far;
    }
    return 0;
}
