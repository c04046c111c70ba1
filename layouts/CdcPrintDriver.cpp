/*
 * Extends the device context driver with the fonts and spacing of printed pages. The base
 * constructor runs first and makes the screen fonts; this one then adds the print fonts and
 * remakes the diagram and statistics fonts under the same numbers. After that GetFont looks
 * numbers up among the driver's own fonts, and whenever a font is remade its height is cached
 * again. Label fonts exist only once SetLabelFonts has been called.
 */
#include "layouts/CdcPrintDriver.h"

#include "layouts/LayoutPrefs.h"

namespace
{
constexpr wchar_t Verdana[] = L"Verdana";
constexpr wchar_t Arial[] = L"Arial";
constexpr wchar_t ArialBlack[] = L"Arial Black";
constexpr int DefaultGridSize = 85;
constexpr int DefaultDiagramSize = 80;
constexpr int LargeStatsSize = 100;
constexpr int SmallStatsSize = 60;
// The ids the print job adds to the screen's, made in this order.
constexpr int PrintOrder[] = {
    IDeviceDriver::SmallHeadingFont, IDeviceDriver::TitleFont,         IDeviceDriver::GridFont,
    IDeviceDriver::GridBoldFont,     IDeviceDriver::WhiteGridFont,     IDeviceDriver::HeadingFont,
    IDeviceDriver::DiagramFont,      IDeviceDriver::CoverFont,         IDeviceDriver::BodyFont,
    IDeviceDriver::BodyBoldFont,     IDeviceDriver::BodyBoldArialFont, IDeviceDriver::SectionFont};
}

namespace Printing
{
CdcPrintDriver::CdcPrintDriver(CDC* dc) : CdcDriver(dc)
{
    const CString grid = LayoutPrefs::GetFace(PrefId::FontGridFace);
    const int gridSize = LayoutPrefs::GetFontSize(PrefId::FontGridHeight, DefaultGridSize);
    // Until this is set, GetFont answers as the base class does, with null for numbers such as the
    // title and grid fonts. It must therefore be set before the loop selects those fonts to
    // measure them.
    m_printFonts = true;
    for (int id : PrintOrder)
    {
        switch (id)
        {
        case SmallHeadingFont:
            MakePrintPointFont(id, Arial, 110);
            break;
        case TitleFont:
            MakePrintFont(id, Verdana, 140, true);
            break;
        case GridFont:
            MakePrintFont(id, grid, gridSize, false);
            break;
        // The same font under two numbers: DrawFontText chooses white text by the number
        // WhiteGridFont.
        case GridBoldFont:
        case WhiteGridFont:
            MakePrintFont(id, grid, gridSize, true);
            break;
        case HeadingFont:
            MakePrintFont(id, Arial, 120, true);
            break;
        // Replaces the diagram font the base constructor made in the same slot.
        case DiagramFont:
            MakePrintFont(id, LayoutPrefs::GetFace(PrefId::FontDiagramFace),
                          LayoutPrefs::GetFontSize(PrefId::FontDiagramHeight, DefaultDiagramSize), false);
            break;
        case CoverFont:
            MakePrintFont(id, ArialBlack, 220, true);
            break;
        case BodyFont:
            MakePrintFont(id, Arial, 100, false);
            break;
        case BodyBoldFont:
            MakePrintFont(id, Verdana, 100, true);
            break;
        case BodyBoldArialFont:
            MakePrintFont(id, Arial, 100, true);
            break;
        // Reached by SectionFont, the one number in PrintOrder without its own case. A number
        // added to the list without a case would get this font too.
        default:
            MakePrintFont(id, Verdana, 120, true);
            break;
        }
        CacheHeight(id);
        // GridBoldFont2 has no font of its own; GetFont gives it the WhiteGridFont one. Its height
        // is copied here, as GetFontHeight would otherwise give 0.
        if (id == WhiteGridFont)
            CacheHeight(GridBoldFont2, GetFontHeight(WhiteGridFont));
    }
    SetStatsFontSize(true);
}

void CdcPrintDriver::MakePrintFont(int fontId, const CString& face, int size, bool bold)
{
    MakeDescribedFont(OwnFont(fontId), face, size, bold, false, false, GetDC());
}

void CdcPrintDriver::MakePrintPointFont(int fontId, const CString& face, int size)
{
    MakePointFont(OwnFont(fontId), size, face, GetDC());
}

// Makes a separate bold font, where the base class uses one font for both numbers. Both heights
// are cached again because the size has changed.
void CdcPrintDriver::SetStatsFontSize(bool large)
{
    const CString face = LayoutPrefs::GetFace(PrefId::FontDiagramStatsFace);
    const int size = large ? LargeStatsSize : SmallStatsSize;
    MakePrintFont(StatsFont, face, size, false);
    MakePrintFont(StatsBoldFont, face, size, true);
    CacheHeight(StatsFont);
    CacheHeight(StatsBoldFont);
}

// The weight is reduced to bold or normal: 700 and above is bold, while 600 becomes normal.
void CdcPrintDriver::SetLabelFonts(const LabelFontDescription& main, const LabelFontDescription& info)
{
    MakeDescribedFont(OwnFont(LabelMainFont), main.face, main.size, main.weight >= FW_BOLD, main.italic,
                      false, GetDC());
    MakeDescribedFont(OwnFont(LabelInfoFont), info.face, info.size, info.weight >= FW_BOLD, info.italic,
                      false, GetDC());
    CacheHeight(LabelMainFont);
    CacheHeight(LabelInfoFont);
}

int CdcPrintDriver::GetTextMargin() const
{
    // Scales with the resolution and drops the fraction, where the screen driver uses a fixed
    // number of pixels.
    return static_cast<int>(TextMarginInches * static_cast<float>(GetPixelsPerInch()));
}

int CdcPrintDriver::GetSmallGap() const
{
    return static_cast<int>(SmallGapInches * static_cast<float>(GetPixelsPerInch()));
}

CFont* CdcPrintDriver::GetFont(int fontId)
{
    if (!m_printFonts)
        return CdcDriver::GetFont(fontId);
    switch (fontId)
    {
    case BoldDimensionFont:
    case SmallPartsFont:
        return CdcDriver::GetFont(fontId);
    case GridBoldFont2:
        return FindOwnFont(WhiteGridFont);
    default:
        // Gives null for a number whose font has not been made.
        return FindOwnFont(fontId);
    }
}

void CdcPrintDriver::DrawBoxedLabel(CRect rect, const CString& text)
{
    // Rectangle also fills with the selected brush, so the box is drawn before the text.
    DrawRect(rect);
    rect.left += GetTextMargin();
    GetDC()->DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
}
