#include "layouts/PrintedDiagramPainter.h"

#include "diagrams/StockCaptions.h"
#include "layouts/IDeviceDriver.h"

#include <algorithm>

namespace
{
// Paper sizes in inches.
constexpr float StockOutlineInches = 0.02F;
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

bool PrintedDiagramPainter::IsTooSmall(const CRect& rect) const
{
    return rect.Height() < GetMinimumSize() || rect.Width() < GetMinimumSize();
}

void PrintedDiagramPainter::BuildHeadingLines()
{
    MainDiagramPainter::BuildHeadingLines();
    if (GetSizeCount() > 0 && HeadingLines().size() > 1)
        HeadingLines()[1].items.push_back(
            {StockCaptions::FormatThisSizeNofM(GetSizeNumber(), GetSizeCount()), false});
}

int PrintedDiagramPainter::GetStockOutlineWidth() const
{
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
