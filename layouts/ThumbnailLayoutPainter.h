/*
 * Declares a painter that draws stock, trims, parts and badges but leaves out headings, outer
 * dimensions, part labels and edge highlights, whose methods are empty or return 0. Derived
 * painters add these by overriding them, and change colours and sizes through the small virtual
 * getters. The pens and brushes for the stock are members that stay empty until
 * PreparePensAndBrushes fills them.
 */
#pragma once

#include "foundation/PreferenceIds.h"
#include "layouts/LayoutPainterStrategy.h"
#include "platform/ui/CGdiObject.h"

#include <memory>

// The painter of thumbnails: stock with its waste or grain, trims, parts as filled rectangles,
// the number caption and the pin badge. The base of the screen and paper painters, which keep
// its drawing of stock, trims and part fills.
class ThumbnailLayoutPainter : public LayoutPainterStrategy
{
public:
    // The smallest side still drawn: IsTooSmall compares with less-than, so 5 by 5 passes and 5 by
    // 4 does not.
    static constexpr int MinimumSize = 5;
    // Blue is the high byte in these constants: 0x3300CC is red 0xCC, green 0, blue 0x33.
    static constexpr COLORREF HighlightColour = 0x3300CC;
    static constexpr COLORREF TrimColour = 0xF6E9D6;
    static constexpr COLORREF DraggedColour = 0x99C99B;
    static constexpr COLORREF InvalidColour = 0x4C5AE8;
    static constexpr COLORREF GreyGrain = 0xC8C8C8;

    ThumbnailLayoutPainter(std::shared_ptr<IDeviceDriver> driver, bool highlight);
    ~ThumbnailLayoutPainter() override;

    // A borrowed pointer: m_driver keeps the driver alive, so callers must not delete it or hold
    // it longer than the painter.
    IDeviceDriver* GetDriver() const override { return m_driver.get(); }
    void PreparePensAndBrushes() override;
    bool IsTooSmall(const CRect& rect) const override;
    CRect GetDiagramRect() override;
    // Empties the list, so no heading line from an earlier layout stays behind.
    void LayoutHeadings() override { HeadingLines().clear(); }
    int GetHeadingTextHeight() const override { return 0; }
    int GetHeadingGap() const override { return 0; }
    void DrawHeadingItem(const CRect&, const HeadingItem&) override {}
    void BuildHeadingLines() override {}
    int MeasureHeadingItem(const HeadingItem&) override { return 0; }
    int GetHeadingBlockHeight() const override { return 0; }
    int GetStockOutlineWidth() const override { return 2; }
    void DrawStock(const CRect& rect) override;
    void DrawTrims(const CRect& rect, int xTrim, int yTrim) override;
    void DrawPartFill(const CRect& rect, int state) override;
    bool ShowBandedEdges() const override { return false; }
    // The same flag that gives the stock its highlight pen in DrawStock.
    bool HighlightDraggedPart() const override { return m_highlight; }
    int GetEdgeHighlightWidth() const override { return 0; }
    int GetOuterDimsOffset() const override { return 0; }
    int GetDimTickSize() const override { return 0; }
    int GetPartOutlineWidth() const override { return 1; }
    void DrawEdgeHighlight(const CRect&, int, int) override {}
    bool ShowPartLabels() const override { return false; }
    void DrawPartLabelText(const CRect&, const CString&, bool, const CRect&) override {}
    void DrawSmallPartLabel(const CString&, const CRect&, bool) override {}
    // The number caption and the pin badge.
    void DrawBadges(const CRect& rect) override;
    // Returns a number of the StockBrush enum in the source file, not a GDI handle.
    int GetStockBrushKind() const override;

    // A preference id, not a colour; PreparePensAndBrushes looks up the value and falls back to
    // white when none is stored.
    virtual int GetWasteColorPref() const { return PrefId::ColorScreenWasteColor; }
    virtual int GetWastePatternPref() const { return PrefId::ColorScreenWastePattern; }
    virtual void ReservedHook() {}
    virtual int GetPartColorPref() const { return PrefId::ColorNormalPartColor; }
    virtual int GetPartPatternPref() const { return PrefId::ColorNormalPartPattern; }
    // The limit IsTooSmall applies to both width and height; an override moves it without touching
    // the test.
    virtual int GetMinimumSize() const { return MinimumSize; }

    // Solid for the solid pattern, white for none, else hatched in the colour.
    static void MakePatternBrush(CBrush& brush, COLORREF colour, int pattern);
    bool IsHighlight() const { return m_highlight; }

protected:
    void DrawPinBadge(const CRect& rect);
    void DrawCaption(const CRect& rect);

private:
    std::shared_ptr<IDeviceDriver> m_driver;
    bool m_highlight;
    // These five are rebuilt by each PreparePensAndBrushes call, so a changed preference for waste
    // shows only after the next one.
    CPen m_outlinePen;
    CBrush m_wasteBrush;
    CBrush m_horizontalGrain;
    CBrush m_verticalGrain;
    CBrush m_whiteBrush;
};
