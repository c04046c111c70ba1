/*
 * Adapts the main diagram painter to paper. Its sizes are inches that the driver scales to device
 * units, and its heading lines are wrapped, where the screen may cut them. Headings are built by
 * the base class, get the size count added, and are then measured and split to the width of the
 * outer rectangle.
 */
#include "layouts/PrintedDiagramPainter.h"

#include "diagrams/StockCaptions.h"
#include "layouts/IDeviceDriver.h"

#include <algorithm>

namespace
{
// Paper sizes in inches.
constexpr float StockOutlineInches = 0.02F;
// From here on the values are the base class's pixel constants divided by 100, apart from
// MinimumInches: 4 pixels become 0.04 inch.
constexpr float EdgeHighlightInches = 0.04F;
constexpr float OuterDimsOffsetInches = 0.15F;
constexpr float DimTickInches = 0.06F;
constexpr float MinimumInches = 0.05F;
constexpr float OuterDimsWidthInches = 0.3F;
constexpr float DiagramMarginInches = 0.1F;
constexpr float MinimumDiagramInches = 0.1F;
}

namespace Printing
{
PrintedDiagramPainter::PrintedDiagramPainter(std::shared_ptr<IDeviceDriver> driver, bool largeDiagram)
    : MainDiagramPainter(std::move(driver)), m_large(largeDiagram)
{
}

void PrintedDiagramPainter::PreparePensAndBrushes()
{
    ThumbnailLayoutPainter::PreparePensAndBrushes();
    GetDriver()->SetStatsFontSize(m_large);
}

// One short side is enough, so a long thin strip is too small as well.
bool PrintedDiagramPainter::IsTooSmall(const CRect& rect) const
{
    return rect.Height() < GetMinimumSize() || rect.Width() < GetMinimumSize();
}

void PrintedDiagramPainter::BuildHeadingLines()
{
    // The order matters: the size entry joins the second line, if there is one, before wrapping,
    // so that it too can move to a line of its own.
    MainDiagramPainter::BuildHeadingLines();
    if (GetSizeCount() > 0 && HeadingLines().size() > 1)
        HeadingLines()[1].items.push_back(
            {StockCaptions::FormatThisSizeNofM(GetSizeNumber(), GetSizeCount()), false});
    WrapHeadingLines();
}

// A boxed entry needs its text margin besides its text, or its last characters give way to an
// ellipsis.
int PrintedDiagramPainter::MeasureHeadingItem(const HeadingItem& item)
{
    const int text = MainDiagramPainter::MeasureHeadingItem(item);
    // The margin counts twice, once for each side: a text of 40 with a margin of 3 needs 46.
    return IsLargeDiagram() ? text + 2 * GetDriver()->GetTextMargin() : text;
}

// Paper has no tooltip for a cut caption: the entries a heading line has no room for move on to a
// line of their own below it, so that sizes and quantities print whole.
void PrintedDiagramPainter::WrapHeadingLines()
{
    const int gap = GetHeadingGap();
    const int width = GetOuterRect().Width();
    std::vector<HeadingLine> wrapped;
    for (HeadingLine& line : HeadingLines())
    {
        // Lines not marked as measured pass through whole.
        if (!line.measured)
        {
            wrapped.push_back(std::move(line));
            continue;
        }
        HeadingLine current;
        current.surplusItem = line.surplusItem;
        int used = 0;
        for (HeadingItem& item : line.items)
        {
            const int need = MeasureHeadingItem(item) + (current.items.empty() ? 0 : gap);
            // With width 300, gap 10 and entries of 120, 130 and 80, the line reaches 120, then
            // 260; the third would make 350, so it opens a new line at 80, without a gap. A first
            // entry is taken even when wider than the line, so no empty line arises.
            if (!current.items.empty() && used + need > width)
            {
                // The index must stay inside the shortened line: 3 becomes 1 when two entries
                // remain.
                current.surplusItem = std::min(current.surplusItem, current.items.size() - 1);
                wrapped.push_back(std::move(current));
                current = HeadingLine();
                used = 0;
                used += MeasureHeadingItem(item);
            }
            else
                used += need;
            current.items.push_back(std::move(item));
        }
        // An empty line is tested first, because its unsigned size minus 1 would wrap round to a
        // huge index.
        current.surplusItem =
            current.items.empty() ? 0 : std::min(current.surplusItem, current.items.size() - 1);
        wrapped.push_back(std::move(current));
    }
    HeadingLines() = std::move(wrapped);
}

int PrintedDiagramPainter::GetStockOutlineWidth() const
{
    // At least one device unit, so that the outline does not vanish when the scaled width comes to
    // 0. The edge highlight keeps the same floor.
    return std::max(1, GetDriver()->Scale(StockOutlineInches));
}

int PrintedDiagramPainter::GetEdgeHighlightWidth() const
{
    return std::max(1, GetDriver()->Scale(EdgeHighlightInches));
}

int PrintedDiagramPainter::GetOuterDimsOffset() const
{
    return GetDriver()->Scale(OuterDimsOffsetInches);
}

int PrintedDiagramPainter::GetDimTickSize() const
{
    return GetDriver()->Scale(DimTickInches);
}

int PrintedDiagramPainter::GetMinimumSize() const
{
    return GetDriver()->Scale(MinimumInches);
}

int PrintedDiagramPainter::GetOuterDimsWidth() const
{
    return GetDriver()->Scale(OuterDimsWidthInches);
}

int PrintedDiagramPainter::GetDiagramMargin() const
{
    return GetDriver()->Scale(DiagramMarginInches);
}

int PrintedDiagramPainter::GetMinimumDiagramSize() const
{
    return GetDriver()->Scale(MinimumDiagramInches);
}
}
