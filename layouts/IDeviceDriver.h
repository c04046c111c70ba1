#pragma once

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/ui/GdiScopes.h"

// One font of a printed label: face, size in tenths of a point, weight and italic.
struct LabelFontDescription
{
    CString face;
    int size = 0;
    int weight = FW_NORMAL;
    bool italic = false;
};

// The drawing device of every layout painter and printed row: the same painting code runs on
// the screen and on paper. Coordinates and widths are logical units of the device, font sizes
// tenths of a point, colours 0x00BBGGRR. Every drawing operation leaves the context as it found
// it.
class IDeviceDriver
{
public:
    // Fonts by number, as the painters name them.
    enum FontId
    {
        TitleFont = 1,
        HeadingFont = 2,
        GridFont = 3,
        GridBoldFont = 4,
        SmallHeadingFont = 5,
        BoldDimensionFont = 6,
        SmallPartsFont = 7,
        DiagramFont = 8,
        WhiteGridFont = 9,
        GridBoldFont2 = 10,
        StatsBoldFont = 11,
        StatsFont = 12,
        LabelMainFont = 13,
        LabelInfoFont = 14,
        CoverFont = 15,
        BodyFont = 16,
        BodyBoldFont = 17,
        BodyBoldArialFont = 18,
        SectionFont = 19
    };

    virtual ~IDeviceDriver() = default;

    // Inches to device units, truncated; and back.
    int Scale(float inches) const
    {
        return static_cast<int>(static_cast<float>(GetPixelsPerInch()) * inches);
    }
    float Unscale(int units) const
    {
        const int ppi = GetPixelsPerInch();
        return ppi > 0 ? static_cast<float>(units) / static_cast<float>(ppi) : 0.0F;
    }

    virtual CDC* GetDC() const = 0;
    virtual void SetStatsFontSize(bool large) = 0;
    virtual void SetLabelFonts(const LabelFontDescription& main, const LabelFontDescription& info) = 0;
    virtual int GetThickLineWidth() const = 0;
    virtual int GetTextMargin() const = 0;
    virtual int GetSmallGap() const = 0;
    virtual int GetFontHeight(int fontId) const = 0;
    virtual int GetTextHeight() const = 0;
    virtual int GetSmallFontHeight() = 0;
    virtual int GetPaddedTextWidth(const CString& text) = 0;
    virtual int GetPixelsPerInch() const = 0;
    virtual CRect GetPageRect() const = 0;
    // Null for a number without a font.
    virtual CFont* GetFont(int fontId) = 0;
    CGDIObject<CFont> SelectFont(int fontId) { return CGDIObject<CFont>(GetDC(), GetFont(fontId)); }
    CGDIMapMode SelectMapMode(int mode) { return CGDIMapMode(GetDC(), mode); }
    CGDIBackMode SelectTransparent() { return CGDIBackMode(GetDC(), TRANSPARENT); }

    virtual void DrawFontText(const CString& text, const RECT& rect, int fontId) = 0;
    virtual void DrawSingleLine(const CString& text, const RECT& rect, UINT format) = 0;
    virtual void DrawFittedText(CString text, const RECT& rect, bool vertical) = 0;
    // align 1 centre, 2 right, other left.
    virtual void DrawWrappedText(const CString& text, const RECT& rect, int fontId, int align) = 0;
    virtual void DrawRect(const RECT& rect) = 0;
    virtual void DrawShadedRect(const RECT& rect, int style) = 0;
    virtual int MeasureWrappedHeight(const CString& text, const RECT& rect, int fontId) = 0;
    virtual int MeasureTextWidth(const CString& text, int fontId) = 0;
    virtual int MeasureLineWidth(const CString& text) = 0;
    // horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre, 2 bottom.
    virtual void DrawCellText(const CString& text, const RECT& rect, int fontId, int horizontal,
                              int vertical) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawStyledLine(POINT from, POINT to, int style) = 0;
    virtual void DrawBracket(const RECT& rect, int style) = 0;
    virtual void DrawBoxedLabel(CRect rect, const CString& text) = 0;
    virtual bool TextFitsWrapped(const CString& text, const RECT& rect, bool vertical) = 0;
    virtual bool TextHasRoom(const CString& text, const RECT& rect) = 0;
    virtual void DrawScaledText(const CString& text, const RECT& rect, COLORREF colour) = 0;
    virtual void DrawBoldText(const CString& text, const RECT& rect, bool opaque) = 0;
    virtual void DrawBoldTextVertical(const CString& text, const RECT& rect, bool opaque) = 0;
    // Edge 0 bottom, 1 top, 2 left, 3 right of the rectangle.
    virtual void DrawEdgeText(const CString& text, int edge, const RECT& rect) = 0;
    virtual void DrawDimText(const CString& text, const RECT& rect, bool vertical) = 0;
    virtual void DrawDimTextVertical(const CString& text, const RECT& rect) = 0;
    virtual void DrawDimTextRight(const CString& text, const RECT& rect) = 0;
};
