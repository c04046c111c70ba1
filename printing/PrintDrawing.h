#pragma once

#include "layouts/IDeviceDriver.h"

// The drawing a printed row asks of its device, in the terms rows use: lines of text, blocks of
// text, framed and shaded rectangles. Every size is a device unit of the printer.
namespace Printing
{
// Rectangle styles of the printer driver: a filled title band, a thin frame, light shading.
inline constexpr int TitleBandStyle = 1;
inline constexpr int FrameStyle = 2;
inline constexpr int ShadeStyle = 3;
// Text alignments.
inline constexpr int AlignLeft = 0;
inline constexpr int AlignCentre = 1;
inline constexpr int AlignRight = 2;

inline int LineHeight(IDeviceDriver& driver, int fontId)
{
    return driver.GetFontHeight(fontId);
}
// The width of the text itself: the driver's measure includes its text margins, which the cells
// already leave as their padding.
inline int TextWidth(IDeviceDriver& driver, const CString& text, int fontId)
{
    return text.IsEmpty()
               ? 0
               : driver.MeasureTextWidth(text, fontId) - driver.MeasureTextWidth(CString(), fontId);
}
// One line of text from the top left of the rectangle.
inline void DrawTextLine(IDeviceDriver& driver, const CString& text, const CRect& rect, int fontId)
{
    driver.DrawFontText(text, rect, fontId);
}
// Text that holds its own line breaks, vertically centred or from the top.
inline void DrawTextBlock(IDeviceDriver& driver, const CString& text, const CRect& rect, int fontId,
                          int align, bool centred)
{
    driver.DrawCellText(text, rect, fontId, align, centred ? 1 : 0);
}
inline void DrawFramedRect(IDeviceDriver& driver, const CRect& rect, int style)
{
    driver.DrawShadedRect(rect, style);
}
// The left, bottom and right edges: stacked rows share their lines.
inline void DrawOpenBox(IDeviceDriver& driver, const CRect& rect)
{
    driver.DrawLine(rect.left, rect.top, rect.left, rect.bottom);
    driver.DrawLine(rect.left, rect.bottom, rect.right, rect.bottom);
    driver.DrawLine(rect.right, rect.bottom, rect.right, rect.top);
}

// The shared measures of printed boxes.
inline int FramePadding(const IDeviceDriver& driver)
{
    return driver.Scale(0.0394F);
}
inline int TextInset(const IDeviceDriver& driver)
{
    return driver.Scale(0.0591F);
}
inline int TextIndent(const IDeviceDriver& driver)
{
    return driver.Scale(0.1576F);
}
inline int CellPadding(const IDeviceDriver& driver)
{
    return driver.Scale(0.05F);
}
inline int RuleThickness(const IDeviceDriver& driver)
{
    return driver.Scale(0.0394F);
}
int TitleBandHeight(IDeviceDriver& driver);
// Draws the dark band with its white title at the top of the rectangle; returns the band's height.
int PaintTitleBand(IDeviceDriver& driver, const CRect& rect, const CString& title);
} // namespace Printing
