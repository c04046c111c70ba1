#pragma once

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <memory>

class DisplayDiagram;
class KerfCollection;
class LayoutPainterStrategy;
class ScaledUnitsConverter;

// The outer dimensions of a painted diagram: a dimension line above the stock and one to its
// left, divided at every cut that runs the whole stock, with each strip's size or, in offset
// style, each cut's distance from the origin.
class DiagramAnnotator
{
public:
    static constexpr wchar_t OriginMarker[] = L"\u00D8";
    DiagramAnnotator(LayoutPainterStrategy* painter, std::shared_ptr<DisplayDiagram> diagram);
    void Draw();
    bool IsOffsetStyle() const { return m_offsetStyle; }

private:
    void Prepare();
    void DrawOriginMarker();
    void DrawAxis(bool alongX);
    void DrawSegment(bool alongX, const CString& text, int linePos, int from, int to);
    CRect TextRect(bool alongX, int linePos, int from, int to, const CString& text);
    int Mirror(int position) const;

    LayoutPainterStrategy* m_painter;
    std::shared_ptr<DisplayDiagram> m_diagram;
    bool m_offsetStyle;
    std::shared_ptr<KerfCollection> m_cuts;
    std::shared_ptr<ScaledUnitsConverter> m_converter;
    CRect m_inner;
    int m_horizontalTrim = 0;
    int m_verticalTrim = 0;
    int m_deviceHorizontalTrim = 0;
    int m_deviceVerticalTrim = 0;
    int m_kerf = 0;
    int m_deviceKerfX = 0;
    int m_deviceKerfY = 0;
    bool m_mirrored = false;
    int m_sign = 1;
};
