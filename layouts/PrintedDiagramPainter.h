/*
 * Adapts the main painter to paper by overriding its sizes, preference ids and heading steps. The
 * colour and pattern getters return preference ids rather than colours; ThumbnailLayoutPainter
 * looks those up when it prepares the stock brushes and fills parts, so the printed palette needs
 * no drawing code of its own.
 */
#pragma once

#include "layouts/MainDiagramPainter.h"

namespace Printing
{
// The painter of a printed layout diagram: the main painter's drawing with sizes in inches on
// the printer, the printed colours and the "this size" heading item.
class PrintedDiagramPainter : public MainDiagramPainter
{
public:
    PrintedDiagramPainter(std::shared_ptr<IDeviceDriver> driver, bool largeDiagram);

    void PreparePensAndBrushes() override;
    bool IsTooSmall(const CRect& rect) const override;
    void BuildHeadingLines() override;
    // Both adjustments do nothing, so the heading rectangles passed in come back unchanged.
    void AdjustSecondHeadingLine(CRect&) override {}
    void AdjustFirstHeadingLine(CRect&) override {}
    int MeasureHeadingItem(const HeadingItem& item) override;
    int GetStockOutlineWidth() const override;
    int GetEdgeHighlightWidth() const override;
    int GetOuterDimsOffset() const override;
    int GetDimTickSize() const override;
    int GetPartOutlineWidth() const override { return 1; }
    int GetWasteColorPref() const override { return PrefId::ColorPrintedWasteColor; }
    int GetWastePatternPref() const override { return PrefId::ColorPrintedWastePattern; }
    int GetPartColorPref() const override { return PrefId::ColorPrintedPartColor; }
    int GetPartPatternPref() const override { return PrefId::ColorPrintedPartPattern; }
    int GetMinimumSize() const override;
    bool IsLargeDiagram() const override { return m_large; }
    int GetOuterDimsWidth() const override;
    int GetDiagramMargin() const override;
    int GetMinimumDiagramSize() const override;

private:
    void WrapHeadingLines();

    // Only reported through IsLargeDiagram here; it has no setter in the class, so a painter
    // serves one kind of diagram.
    bool m_large;
};
}
