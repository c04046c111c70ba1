#pragma once

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <array>
#include <memory>

class DrawnPart;

// What a part annotator asks of the layout painter it draws for: the screen, printed-diagram
// and thumbnail painters answer it each in their own way.
class IPartAnnotationPainter
{
public:
    virtual ~IPartAnnotationPainter() = default;

    virtual bool ShowsBanding() const = 0;
    // Also the width of the pen of a banding mark.
    virtual int GetLabelPadding() const = 0;
    virtual int GetPartOutlineWidth() const = 0;
    virtual bool ShowsPartLabels() const = 0;
    // Edge 0 bottom, 1 top, 2 left, 3 right of the part as drawn unmirrored; mode 1 primary,
    // 2 secondary, 3 other.
    virtual void DrawEdgeMark(const RECT& rect, int edge, int mode) = 0;
    virtual void DrawPartLabel(const RECT& rect, const CString& text) = 0;
    // The fancy style's own label inside the banding marks.
    virtual void DrawFancyLabel(const DrawnPart& part, const RECT& rect, const RECT& outline) = 0;
};

// Labels one part at a time, and marks its banded edges, for one painter.
class PartAnnotator
{
public:
    explicit PartAnnotator(IPartAnnotationPainter* painter) : m_painter(painter) {}
    virtual ~PartAnnotator() = default;
    PartAnnotator(const PartAnnotator&) = delete;
    PartAnnotator& operator=(const PartAnnotator&) = delete;

    // The fancy or the plain style.
    static std::shared_ptr<PartAnnotator> Create(IPartAnnotationPainter* painter, bool fancy);

    // Draws the label into rect; outline is the part's rectangle as given to the painter.
    virtual void AnnotatePart(const DrawnPart& part, const RECT& rect, const RECT& outline) = 0;
    // The text of one banded edge; none in the plain style.
    virtual void AnnotateEdge(const DrawnPart&, const RECT&, int /*edge*/, int /*mode*/) {}
    // The entry point of the painter: banding marks first where the style has them.
    virtual void Annotate(const DrawnPart& part, const RECT& rect) { AnnotatePart(part, rect, rect); }

protected:
    IPartAnnotationPainter* GetPainter() const { return m_painter; }

private:
    IPartAnnotationPainter* m_painter;
};

// One composed text line (with an optional second one).
class PlainPartAnnotator : public PartAnnotator
{
public:
    using PartAnnotator::PartAnnotator;

    void AnnotatePart(const DrawnPart& part, const RECT& rect, const RECT& outline) override;
    // Empty for a part that is gone or when the preferences show nothing.
    static CString ComposeLabel(const DrawnPart& part);
};

// Marks the banded edges and lays the label out inside them.
class FancyPartAnnotator : public PartAnnotator
{
public:
    using PartAnnotator::PartAnnotator;

    void Annotate(const DrawnPart& part, const RECT& rect) override { AnnotateWithBanding(part, rect); }
    void AnnotatePart(const DrawnPart& part, const RECT& rect, const RECT& outline) override;
    void AnnotateWithBanding(const DrawnPart& part, const RECT& rect);
    // Narrows rect by the marks' inset (twice where marks are drawn).
    void DrawBandingMarks(const DrawnPart& part, CRect& rect);
    // The modes of edges 0 to 3 as drawn: front, back, left, right, turned with the part.
    static std::array<int, 4> GetBandingEdgeModes(const DrawnPart& part);
};
