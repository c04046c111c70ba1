/*
 * Paints one diagram from the outside in: headings claim the bottom of the outer rectangle, the
 * stock is placed in the body above them, and the parts are scaled into the stock less its
 * outline. Paint fixes that order, because its steps store rectangles that later steps and hooks
 * read. Each drawn part gets its fill first, then its labels from the annotator, which calls back
 * into DrawPartLabel. SetHighlight has to come before Paint for a selection to show.
 */
#include "layouts/LayoutPainterStrategy.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/PartGeometryTranslator.h"
#include "diagrams/ScaledUnitsConverter.h"
#include "layouts/DiagramAnnotator.h"
#include "layouts/IDeviceDriver.h"
#include "layouts/LayoutPrefs.h"

#include <algorithm>

namespace
{
// Lengths of this many engine units or fewer count as zero.
constexpr int LengthTolerance = 2;

// Scales a trim to device units, rounded to the nearest by MulDiv: 10 on an extent of 2000 drawn
// 300 wide gives 1.5, so 2. The extent check avoids a zero divisor, for which MulDiv returns -1.
int ScaleTrim(int trim, int deviceExtent, int engineExtent)
{
    if (trim <= LengthTolerance || engineExtent <= 0)
        return 0;
    return MulDiv(trim, deviceExtent, engineExtent);
}
}

LayoutPainterStrategy::~LayoutPainterStrategy() = default;

void LayoutPainterStrategy::Paint(const std::shared_ptr<DisplayDiagram>& diagram, const CRect& outerRect,
                                  int sizeNumber, int number, int count, int sizeCount, bool drawDraggedOnTop)
{
    if (!diagram || IsTooSmall(outerRect))
        return;
    SetDiagram(diagram);
    m_outerRect = outerRect;
    m_sizeNumber = sizeNumber;
    m_number = number;
    m_count = count;
    m_sizeCount = sizeCount;

    LayoutHeadings();

    BeforeBody();
    m_bodyRect = outerRect;
    const int headingHeight = GetHeadingBlockHeight();
    // Headings come off the bottom, so 200 high with 60 of headings leaves 140. Headings as tall
    // as the rectangle or taller leave a body of zero height.
    if (headingHeight < m_bodyRect.Height())
    {
        m_bodyRect.bottom -= headingHeight;
        AdjustBodyRect(m_bodyRect);
        if (m_bodyRect.bottom < m_bodyRect.top)
            m_bodyRect.top = m_bodyRect.bottom = 0;
    }
    else
        m_bodyRect.bottom = m_bodyRect.top;

    m_stockRect = GetDiagramRect();
    DrawStock(m_stockRect);
    const int outline = GetStockOutlineWidth();
    m_innerRect = DrawnPart::InsetRect(m_stockRect, outline, outline);

    const int horizontal = diagram->GetHorizontalExtent().GetFixedValue();
    const int vertical = diagram->GetVerticalExtent().GetFixedValue();
    DrawTrims(m_innerRect,
              ScaleTrim(diagram->GetHorizontalTrim().GetFixedValue(), m_innerRect.Width(), horizontal),
              ScaleTrim(diagram->GetVerticalTrim().GetFixedValue(), m_innerRect.Height(), vertical));
    PaintParts(drawDraggedOnTop);
    DrawBadges(m_innerRect);
    if (!m_innerRect.IsRectEmpty() && GetOuterDimsMargin() != 0 && m_diagramAnnotator)
        m_diagramAnnotator->Draw();
    FinishPaint(outerRect);
}

void LayoutPainterStrategy::PaintParts(bool drawDraggedOnTop)
{
    m_geometry = PartGeometryTranslator::Create(*m_diagram, false);
    m_converter =
        std::make_shared<ScaledUnitsConverter>(m_innerRect, m_diagram->GetHorizontalExtent().GetFixedValue(),
                                               m_diagram->GetVerticalExtent().GetFixedValue());
    DrawnPart* dragged = nullptr;
    CRect draggedRect;
    for (const auto& part : m_diagram->GetCurrentDrawnParts())
    {
        if (!part)
            continue;
        CRect device = m_converter->ToDevice(m_geometry->MapRect(part->GetRect()));
        device.OffsetRect(m_innerRect.left, m_innerRect.top);
        RecordPartRect(device, *part);
        const int state = GetPartState(*part);
        // The dragged part is held back so that it lands over its neighbours; with
        // drawDraggedOnTop false it is recorded but not drawn.
        if (state == DraggedPart)
        {
            dragged = part.get();
            draggedRect = device;
            continue;
        }
        DrawPart(device, state, *part);
    }
    if (dragged && drawDraggedOnTop)
        DrawPart(draggedRect, DraggedPart, *dragged);
}

// Copies the part pointer, turn and engine rectangle instead of keeping the DrawnPart, so
// GetPartState does not depend on that object staying alive.
void LayoutPainterStrategy::SetHighlight(const DrawnPart& selected, bool dragging, bool matchTurn)
{
    m_highlightPart = selected.GetPart();
    m_highlightRotated = selected.IsRotated();
    m_highlightRect = selected.GetRect();
    m_dragging = dragging;
    m_matchTurn = matchTurn;
}

// The diagram must not be null, which Paint checks first. Pens and brushes are prepared once per
// painter, after m_diagram is set, so that the hook can already read it.
void LayoutPainterStrategy::SetDiagram(const std::shared_ptr<DisplayDiagram>& diagram)
{
    m_diagram = diagram;
    if (!m_prepared)
    {
        PreparePensAndBrushes();
        m_prepared = true;
    }
    m_plainOrientation = !diagram->IsRotated();
    m_annotator = PartAnnotator::Create(this, diagram->IsFancyAnnotationStyle());
    m_diagramAnnotator = std::make_shared<DiagramAnnotator>(this, diagram);
}

void LayoutPainterStrategy::DrawPart(const CRect& deviceRect, int state, const DrawnPart& part)
{
    DrawPartFill(deviceRect, state);
    if (!m_annotator)
        return;
    // While the annotator runs, its calls to the two-argument DrawPartLabel find in m_annotating
    // the part whose fill they lie on. Putting back the old value rather than null keeps an outer
    // annotation intact if calls nest.
    const DrawnPart* previous = m_annotating;
    m_annotating = &part;
    m_annotator->Annotate(part, deviceRect);
    m_annotating = previous;
}

// Dragging singles out one copy by part, turn and engine rectangle. Other copies of that part
// count as selected, or as normal if m_matchTurn is set and they are turned the other way.
// InvalidPart is not returned here; a caller passes it to DrawPart itself.
int LayoutPainterStrategy::GetPartState(const DrawnPart& part) const
{
    if (m_dragging && HighlightDraggedPart() && part.GetPart() == m_highlightPart &&
        part.IsRotated() == m_highlightRotated && part.GetRect() == m_highlightRect)
        return DraggedPart;
    if (m_highlightPart && part.GetPart() == m_highlightPart &&
        (!m_matchTurn || part.IsRotated() == m_highlightRotated))
        return SelectedPart;
    return NormalPart;
}

std::pair<int, bool> LayoutPainterStrategy::GetPartFill(const DrawnPart& part) const
{
    // A dragged part takes the selected pattern too, and a value that is neither solid nor none
    // counts as hatched.
    const int pattern = GetPartState(part) != NormalPart
                            ? LayoutPrefs::GetInt(PrefId::ColorSelectedPartPattern, SolidPattern)
                            : LayoutPrefs::GetInt(PrefId::ColorNormalPartPattern, SolidPattern);
    return {pattern, pattern != SolidPattern && pattern != NoPattern};
}

int LayoutPainterStrategy::MapEdge(int partEdge) const
{
    if (!m_plainOrientation)
        return partEdge;
    // Indexed by part edge: 0 gives 3 (right), 1 gives 2 (left), 2 gives 0 (bottom) and 3 gives 1
    // (top). Values outside 0 to 3 pass unchanged, and DrawEdgeLine then draws them on the right.
    constexpr int Plain[4] = {3, 2, 0, 1};
    return partEdge >= 0 && partEdge < 4 ? Plain[partEdge] : partEdge;
}

void LayoutPainterStrategy::DrawEdgeLine(const CRect& rect, int partEdge)
{
    IDeviceDriver* driver = GetDriver();
    switch (MapEdge(partEdge))
    {
    case 0:
        driver->DrawLine(rect.left, rect.bottom, rect.right, rect.bottom);
        break;
    case 1:
        driver->DrawLine(rect.left, rect.top, rect.right, rect.top);
        break;
    case 2:
        driver->DrawLine(rect.left, rect.top, rect.left, rect.bottom);
        break;
    default:
        driver->DrawLine(rect.right, rect.top, rect.right, rect.bottom);
        break;
    }
}

void LayoutPainterStrategy::DrawPartLabel(const CRect& rect, const CString& text, const CRect& fallbackRect,
                                          const DrawnPart& part)
{
    DrawPartLabelText(rect, text, GetPartFill(part).second, fallbackRect);
}

void LayoutPainterStrategy::DrawPartLabel(const RECT& rect, const CString& text)
{
    const CRect r(rect);
    if (m_annotating)
        DrawPartLabel(r, text, r, *m_annotating);
    else
        DrawPartLabelText(r, text, false, r);
}

int LayoutPainterStrategy::GetHeadingLineHeight() const
{
    return GetDriver()->GetTextMargin() + GetDriver()->GetSmallGap() + GetHeadingTextHeight();
}

void LayoutPainterStrategy::DrawHeadingLines()
{
    const int lineHeight = GetHeadingLineHeight();
    const int gap = GetHeadingGap();
    const int overlap = GetHeadingOverlap();
    const int n = static_cast<int>(m_headingLines.size());
    // n lines need n - 1 gaps, hence the one gap added back: three lines of 20 with gaps of 4
    // start 68 above the bottom.
    m_headingBlock = CRect(m_outerRect.left, m_outerRect.bottom + gap - n * (lineHeight + gap),
                           m_outerRect.right, m_outerRect.bottom);
    AdjustHeadingBlock();
    m_headingBlock.top = std::max(m_headingBlock.top, m_outerRect.top);

    CRect line(m_headingBlock.left, m_headingBlock.top, m_headingBlock.right,
               m_headingBlock.top + lineHeight + overlap);
    for (int index = 0; index < n; ++index, line.OffsetRect(0, lineHeight + gap - overlap))
    {
        CRect rect(line);
        if (index == 0)
            AdjustFirstHeadingLine(rect);
        else if (index == 1)
            AdjustSecondHeadingLine(rect);
        // A line that would run past the block's bottom is dropped, as happens when the block was
        // cut at the outer top. The loop goes on, since the hooks may have moved just one of the
        // first two lines.
        if (rect.bottom > m_headingBlock.bottom)
            continue;
        HeadingLine& heading = m_headingLines[static_cast<size_t>(index)];
        const int items = static_cast<int>(heading.items.size());
        if (items == 0)
            continue;
        const int space = rect.Width() - (items - 1) * gap;
        std::vector<int> widths(static_cast<size_t>(items), 0);
        // Spare width goes to surplusItem; an index past the last item leaves it unused, as items
        // are placed from the right.
        if (heading.measured)
        {
            int sum = 0;
            for (int i = 0; i < items; ++i)
                sum += widths[static_cast<size_t>(i)] =
                    MeasureHeadingItem(heading.items[static_cast<size_t>(i)]);
            if (sum > space)
            {
                // Scarce room is handed out from the right, so the leftmost items shrink first,
                // down to zero: widths 60, 30 and 40 in a space of 100 become 30, 30 and 40.
                int left = std::max(space, 0);
                for (int i = items - 1; i >= 0; --i)
                {
                    int& w = widths[static_cast<size_t>(i)];
                    w = std::min(w, left);
                    left -= w;
                }
            }
            else if (heading.surplusItem < widths.size())
                widths[heading.surplusItem] += space - sum;
        }
        else
        {
            const int share = space / items;
            std::fill(widths.begin(), widths.end(), share);
            // The first item takes the rounding remainder: 100 over three items gives 34, 33 and
            // 33.
            widths[0] = space - (items - 1) * share;
        }
        int right = rect.right;
        for (int i = items - 1; i >= 0; --i)
        {
            const int w = widths[static_cast<size_t>(i)];
            DrawHeadingItem(CRect(right - w, rect.top, right, rect.bottom),
                            heading.items[static_cast<size_t>(i)]);
            right = right + overlap - w - gap;
        }
    }
}
