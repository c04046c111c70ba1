#pragma once

#include "diagrams/DrawnPart.h"
#include "diagrams/PartAnnotator.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <utility>
#include <vector>

class CMilledPart;
class DiagramAnnotator;
class DisplayDiagram;
class IDeviceDriver;
class PartGeometryTranslator;
class ScaledUnitsConverter;

// One item of a heading line under a diagram.
struct HeadingItem
{
    CString text;
    bool bold = false;
};

// One heading line: its items, whether they get their measured widths (else equal shares) and
// the item that receives the width left over.
struct HeadingLine
{
    std::vector<HeadingItem> items;
    bool measured = true;
    size_t surplusItem = 0;
};

// The template method of painting one displayed diagram into a rectangle of a drawing device:
// headings, stock, trims, parts with their labels, outer dimensions and badges. The hooks say
// what differs between the thumbnail, the screen and paper. One painter serves one paint; its
// geometry and scale stay for the window's hit tests and drags after the paint.
class LayoutPainterStrategy : public IPartAnnotationPainter
{
public:
    // Part states when drawing: normal, selected, dragged to a valid place, invalid place.
    enum PartState
    {
        NormalPart = 0,
        SelectedPart = 1,
        DraggedPart = 2,
        InvalidPart = 3
    };
    static constexpr int SolidPattern = 0xFFFF;
    static constexpr int NoPattern = -1;

    LayoutPainterStrategy() = default;
    ~LayoutPainterStrategy() override;
    LayoutPainterStrategy(const LayoutPainterStrategy&) = delete;
    LayoutPainterStrategy& operator=(const LayoutPainterStrategy&) = delete;

    void Paint(const std::shared_ptr<DisplayDiagram>& diagram, const CRect& outerRect, int sizeNumber,
               int number, int count, int sizeCount, bool drawDraggedOnTop);
    // The part selected in the layouts window (none when its part is null), whether it is being
    // dragged, and whether only copies turned the same way count as selected.
    void SetHighlight(const DrawnPart& selected, bool dragging, bool matchTurn);
    void SetDiagram(const std::shared_ptr<DisplayDiagram>& diagram);
    void DrawPart(const CRect& deviceRect, int state, const DrawnPart& part);
    int GetPartState(const DrawnPart& part) const;
    // The part's fill pattern and whether it is hatched (labels on it then go on white).
    std::pair<int, bool> GetPartFill(const DrawnPart& part) const;
    // Part edge to screen edge (0 bottom, 1 top, 2 left, 3 right).
    int MapEdge(int partEdge) const;
    void DrawEdgeLine(const CRect& rect, int partEdge);
    void DrawPartLabel(const CRect& rect, const CString& text, const CRect& fallbackRect,
                       const DrawnPart& part);

    const std::shared_ptr<ScaledUnitsConverter>& GetConverter() const { return m_converter; }
    const std::shared_ptr<PartGeometryTranslator>& GetGeometry() const { return m_geometry; }
    const CRect& GetInnerRect() const { return m_innerRect; }
    const CRect& GetStockRect() const { return m_stockRect; }
    const CRect& GetBodyRect() const { return m_bodyRect; }
    const CRect& GetOuterRect() const { return m_outerRect; }
    const CRect& GetHeadingBlock() const { return m_headingBlock; }
    const std::vector<HeadingLine>& GetHeadingLines() const { return m_headingLines; }
    bool IsPlainOrientation() const { return m_plainOrientation; }
    const std::shared_ptr<DisplayDiagram>& GetDiagram() const { return m_diagram; }
    int GetNumber() const { return m_number; }
    int GetCount() const { return m_count; }
    int GetSizeNumber() const { return m_sizeNumber; }
    int GetSizeCount() const { return m_sizeCount; }

    // IPartAnnotationPainter
    bool ShowsBanding() const override { return ShowBandedEdges(); }
    int GetLabelPadding() const override { return GetEdgeHighlightWidth(); }
    bool ShowsPartLabels() const override { return ShowPartLabels(); }
    void DrawEdgeMark(const RECT& rect, int edge, int mode) override { DrawEdgeHighlight(rect, edge, mode); }
    void DrawPartLabel(const RECT& rect, const CString& text) override;
    void DrawFancyLabel(const DrawnPart&, const RECT&, const RECT&) override {}

    // The hooks.
    virtual int GetOuterDimsMargin() { return 0; }
    virtual IDeviceDriver* GetDriver() const = 0;
    virtual void PreparePensAndBrushes() = 0;
    virtual void FinishPaint(const CRect&) {}
    virtual bool IsTooSmall(const CRect& rect) const = 0;
    virtual CRect GetDiagramRect() = 0;
    virtual void LayoutHeadings() = 0;
    virtual int GetHeadingOverlap() const { return 0; }
    virtual int GetHeadingTextHeight() const = 0;
    virtual int GetHeadingGap() const = 0;
    virtual void DrawHeadingItem(const CRect& rect, const HeadingItem& item) = 0;
    virtual void AdjustSecondHeadingLine(CRect&) {}
    virtual void AdjustFirstHeadingLine(CRect&) {}
    virtual void BuildHeadingLines() = 0;
    virtual int MeasureHeadingItem(const HeadingItem& item) = 0;
    virtual void AdjustHeadingBlock() {}
    virtual int GetHeadingLineHeight() const;
    virtual void BeforeBody() {}
    virtual int GetHeadingBlockHeight() const = 0;
    virtual int GetStockOutlineWidth() const = 0;
    virtual void AdjustBodyRect(CRect&) {}
    virtual void DrawStock(const CRect& rect) = 0;
    virtual void DrawTrims(const CRect& rect, int xTrim, int yTrim) = 0;
    virtual void DrawPartFill(const CRect& rect, int state) = 0;
    virtual void RecordPartRect(const CRect&, DrawnPart&) {}
    virtual bool ShowBandedEdges() const = 0;
    virtual bool HighlightDraggedPart() const = 0;
    virtual int GetEdgeHighlightWidth() const = 0;
    virtual int GetOuterDimsOffset() const = 0;
    virtual int GetDimTickSize() const = 0;
    virtual void DrawEdgeHighlight(const CRect& rect, int partEdge, int bandingKind) = 0;
    virtual bool ShowPartLabels() const = 0;
    virtual void DrawPartLabelText(const CRect& rect, const CString& text, bool opaque,
                                   const CRect& fallbackRect) = 0;
    virtual void DrawSmallPartLabel(const CString& text, const CRect& rect, bool vertical) = 0;
    virtual void DrawBadges(const CRect&) {}
    virtual int GetStockBrushKind() const = 0;

protected:
    std::vector<HeadingLine>& HeadingLines() { return m_headingLines; }
    void SetHeadingBlock(const CRect& block) { m_headingBlock = block; }
    // Lays the lines into the heading block and draws them.
    void DrawHeadingLines();

private:
    void PaintParts(bool drawDraggedOnTop);

    std::shared_ptr<DisplayDiagram> m_diagram;
    bool m_prepared = false;
    CMilledPart* m_highlightPart = nullptr;
    bool m_highlightRotated = false;
    CRect m_highlightRect;
    bool m_dragging = false;
    bool m_matchTurn = false;
    bool m_plainOrientation = true;
    std::shared_ptr<PartAnnotator> m_annotator;
    std::shared_ptr<DiagramAnnotator> m_diagramAnnotator;
    CRect m_outerRect;
    int m_number = 0;
    int m_count = 0;
    int m_sizeNumber = 0;
    int m_sizeCount = 0;
    std::shared_ptr<PartGeometryTranslator> m_geometry;
    std::shared_ptr<ScaledUnitsConverter> m_converter;
    std::vector<HeadingLine> m_headingLines;
    CRect m_headingBlock;
    CRect m_bodyRect;
    CRect m_stockRect;
    CRect m_innerRect;
    const DrawnPart* m_annotating = nullptr;
};
