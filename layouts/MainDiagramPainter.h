/*
 * Turns the plain thumbnail painter into the one for the large on-screen diagram by answering its
 * hooks: how much room headings and outer dimensions take, which extras are drawn, and how wide
 * their strokes are. Painting also leaves a trace, because each part's rectangle is stored in the
 * part for the mouse code to use later. Sizes are handed out through virtual getters, so that the
 * painter for paper can derive from this class and replace pixels by scaled inches.
 */
#pragma once

#include "layouts/ThumbnailLayoutPainter.h"

#include <utility>

// The painter of the main diagram: adds to the thumbnail the heading lines, part labels, banding
// highlights, outer dimensions and the screen's sizes.
class MainDiagramPainter : public ThumbnailLayoutPainter
{
public:
    // These are screen pixels. PrintedDiagramPainter answers the matching getters at a hundred to
    // the inch: 30 here is 0.3 inch there.
    static constexpr int OuterDimsWidth = 30;
    static constexpr int DiagramMargin = 10;
    static constexpr int MinimumDiagramSize = 10;
    static constexpr int EdgeHighlightWidth = 4;
    static constexpr int OuterDimsOffset = 15;
    static constexpr int DimTickSize = 6;
    static constexpr int HeadingIndent = 54;
    static constexpr double VerticalLabelRatio = 2.1;

    explicit MainDiagramPainter(std::shared_ptr<IDeviceDriver> driver);

    int GetOuterDimsMargin() override;
    CRect GetDiagramRect() override;
    void LayoutHeadings() override;
    int GetHeadingTextHeight() const override;
    int GetHeadingGap() const override;
    void DrawHeadingItem(const CRect& rect, const HeadingItem& item) override;
    void AdjustSecondHeadingLine(CRect& rect) override;
    void AdjustFirstHeadingLine(CRect& rect) override;
    void BuildHeadingLines() override;
    int MeasureHeadingItem(const HeadingItem& item) override;
    int GetHeadingBlockHeight() const override;
    void AdjustBodyRect(CRect& rect) override;
    // MainDiagramViewMgr::PartAt finds the part under the mouse by this rectangle, so a part that
    // is painted without being recorded cannot be pressed or dragged.
    void RecordPartRect(const CRect& rect, DrawnPart& part) override { part.SetScreenRect(rect); }
    bool ShowBandedEdges() const override;
    bool HighlightDraggedPart() const override { return true; }
    int GetEdgeHighlightWidth() const override { return EdgeHighlightWidth; }
    int GetOuterDimsOffset() const override { return OuterDimsOffset; }
    int GetDimTickSize() const override { return DimTickSize; }
    void DrawEdgeHighlight(const CRect& rect, int partEdge, int bandingKind) override;
    bool ShowPartLabels() const override { return true; }
    void DrawPartLabelText(const CRect& rect, const CString& text, bool opaque,
                           const CRect& fallbackRect) override;
    void DrawSmallPartLabel(const CString& text, const CRect& rect, bool vertical) override;
    void DrawBadges(const CRect& rect) override { DrawPinBadge(rect); }
    void DrawFancyLabel(const DrawnPart& part, const RECT& rect, const RECT& outline) override;

    virtual bool IsLargeDiagram() const { return true; }
    // Layout code should ask these getters and not read the constants, or the printed diagram
    // would be laid out with screen sizes.
    virtual int GetOuterDimsWidth() const { return OuterDimsWidth; }
    virtual int GetDiagramMargin() const { return DiagramMargin; }
    virtual int GetMinimumDiagramSize() const { return MinimumDiagramSize; }

    CRect GetFittedDiagramRect(bool moveToOrigin);
    void FitLabel(const CRect& rect, const CString& text, const CRect& fallbackRect);
    // The two texts of a part's size: along the screen and up it.
    std::pair<CString, CString> GetDimensionTexts(const DrawnPart& part) const;
    static CString ComposeDescription(const DrawnPart& part);
};
