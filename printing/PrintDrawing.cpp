/*
 * Measures and paints the title band of a printed box; both functions share one height, so room
 * reserved with TitleBandHeight matches the band drawn.
 */
#include "printing/PrintDrawing.h"

namespace Printing
{
int TitleBandHeight(IDeviceDriver& driver)
{
    return LineHeight(driver, IDeviceDriver::WhiteGridFont) + 2 * FramePadding(driver);
}

int PaintTitleBand(IDeviceDriver& driver, const CRect& rect, const CString& title)
{
    const int height = TitleBandHeight(driver);
    // The rectangle's own bottom is ignored; the band may be shorter or taller.
    DrawFramedRect(driver, CRect(rect.left, rect.top, rect.right, rect.top + height), TitleBandStyle);
    const int inset = TextInset(driver);
    DrawTextLine(
        driver, title,
        CRect(rect.left + inset, rect.top + FramePadding(driver), rect.right - inset, rect.top + height),
        IDeviceDriver::WhiteGridFont);
    return height;
}
} // namespace Printing
