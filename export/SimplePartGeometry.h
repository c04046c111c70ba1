#pragma once

#include "export/IPartGeometry.h"

// A part's rectangle in the coordinates of its stock, y growing upwards.
struct DimensionRect
{
    CDimension Left;
    CDimension Top;
    CDimension Right;
    CDimension Bottom;
};

// A placed part drawn as its rectangle, with its label.
class SimplePartGeometry : public IPartGeometry
{
public:
    SimplePartGeometry(const DimensionRect& rect, const CString& label) : m_rect(rect), m_label(label) {}

    CString GetDxfEntities(const DxfSettings& settings) const override;
    CString GetDxfHeader() const override { return CString(); }
    CDimension GetX() const override { return m_rect.Left; }
    CDimension GetY() const override { return m_rect.Bottom; }
    CDimension GetLeft() const override { return m_rect.Left; }
    CString GetLabel() const override { return m_label; }
    void AppendDxfEntities(std::wstring& text, const DxfSettings& settings) const override;

    const DimensionRect& GetRect() const { return m_rect; }

private:
    DimensionRect m_rect;
    CString m_label;
};

// A closed polyline through the rectangle's corners, left-bottom first, counter-clockwise; the
// colour pair is left out unless the colour is a DXF colour number.
void AppendRectanglePolyline(std::wstring& text, const DimensionRect& rect, const CString& layer,
                             const CString& color);
