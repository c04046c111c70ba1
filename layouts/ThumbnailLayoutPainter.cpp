/*
 * Draws the pieces of one diagram's thumbnail: stock, trims, filled parts, number caption and pin
 * badge. PreparePensAndBrushes has to run before DrawStock, which picks from the pens and brushes
 * it left in the members, while trims and parts make their own brushes on each call. Colours and
 * patterns are read through virtual getters that return preference ids, so a derived painter can
 * change the look without repeating the drawing.
 */
#include "layouts/ThumbnailLayoutPainter.h"

#include "diagrams/DiagramQueries.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/SpawningDiagramCmdBase.h"
#include "layouts/BadgePainter.h"
#include "layouts/CdcDriver.h"
#include "layouts/LayoutPrefs.h"

namespace
{
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
// A COLORREF holds blue in its high byte: 0x06A223 is red 0x23, green 0xA2, blue 0x06, so a green.
constexpr COLORREF SeveralStylesColour = 0x06A223;
constexpr int CaptionFontSize = 90;
constexpr wchar_t CaptionFace[] = L"Arial";
constexpr int DefaultPartColour = 0xFEDCD3;
constexpr int DefaultSelectedColour = 0xCAFFFF;
constexpr int HighlightPenWidth = 2;

// GetStockBrushKind returns these as a plain int, so its overrides must use the same numbers.
// DrawStock paints a number it has no case for with the waste brush.
enum StockBrush
{
    WasteBrush = 0,
    HorizontalGrainBrush = 2,
    VerticalGrainBrush = 3,
    WhiteBrush = 4
};
}

ThumbnailLayoutPainter::ThumbnailLayoutPainter(std::shared_ptr<IDeviceDriver> driver, bool highlight)
    : m_driver(std::move(driver)), m_highlight(highlight)
{
}

ThumbnailLayoutPainter::~ThumbnailLayoutPainter() = default;

void ThumbnailLayoutPainter::MakePatternBrush(CBrush& brush, COLORREF colour, int pattern)
{
    // The old handle goes first, so the same brush object can be filled again when the preferences
    // change.
    brush.DeleteObject();
    if (pattern == SolidPattern)
        brush.CreateSolidBrush(colour);
    else if (pattern == NoPattern)
        brush.CreateSolidBrush(White);
    else
        brush.CreateHatchBrush(pattern, colour);
}

void ThumbnailLayoutPainter::PreparePensAndBrushes()
{
    m_outlinePen.DeleteObject();
    // PS_INSIDEFRAME keeps a pen wider than one pixel inside the rectangle, so the outline does
    // not spill over the stock's edge.
    m_outlinePen.CreatePen(PS_INSIDEFRAME, GetStockOutlineWidth(), Black);
    const auto waste =
        static_cast<COLORREF>(LayoutPrefs::GetInt(GetWasteColorPref(), static_cast<int>(White)));
    MakePatternBrush(m_wasteBrush, waste, LayoutPrefs::GetInt(GetWastePatternPref(), SolidPattern));
    // White grain lines would vanish on the white background, so white waste switches them to
    // grey; another waste colour is used for the lines as it is.
    const COLORREF grain = waste == White ? GreyGrain : waste;
    m_horizontalGrain.DeleteObject();
    m_horizontalGrain.CreateHatchBrush(HS_HORIZONTAL, grain);
    m_verticalGrain.DeleteObject();
    m_verticalGrain.CreateHatchBrush(HS_VERTICAL, grain);
    m_whiteBrush.DeleteObject();
    m_whiteBrush.CreateSolidBrush(White);
}

bool ThumbnailLayoutPainter::IsTooSmall(const CRect& rect) const
{
    return rect.Height() < GetMinimumSize() || rect.Width() < GetMinimumSize();
}

CRect ThumbnailLayoutPainter::GetDiagramRect()
{
    const CRect body = GetBodyRect();
    // The diagram is fitted to the body first, and the fitted size is then centred in it.
    return DiagramQueries::CenterRect(body, DiagramQueries::FitRect(*GetDiagram(), body), false);
}

// The preference is asked first: with grain display off, even a grained stock gets the waste
// brush. With it on, a stock without grain is white, and a grained one gets vertical lines, or
// horizontal ones when the diagram is turned.
int ThumbnailLayoutPainter::GetStockBrushKind() const
{
    if (!LayoutPrefs::GetBool(PrefId::LayoutsShowGrain, true))
        return WasteBrush;
    if (!GetDiagram()->HasGrain())
        return WhiteBrush;
    return GetDiagram()->IsRotated() ? HorizontalGrainBrush : VerticalGrainBrush;
}

void ThumbnailLayoutPainter::DrawStock(const CRect& rect)
{
    CDC* dc = GetDriver()->GetDC();
    // Declared before the object that selects it, so it is destroyed after that one and outlives
    // its use in the device context.
    CPen highlight(PS_INSIDEFRAME, HighlightPenWidth, HighlightColour);
    CGDIObject<CPen> pen(dc, m_highlight ? &highlight : &m_outlinePen);
    CBrush* brush = &m_wasteBrush;
    switch (GetStockBrushKind())
    {
    case HorizontalGrainBrush:
        brush = &m_horizontalGrain;
        break;
    case VerticalGrainBrush:
        brush = &m_verticalGrain;
        break;
    case WhiteBrush:
        brush = &m_whiteBrush;
        break;
    default:
        break;
    }
    CGDIObject<CBrush> selectBrush(dc, brush);
    CGDIBkColor background(dc, White);
    GetDriver()->DrawRect(rect);
}

// With a null pen GDI draws a rectangle one pixel short on the right and bottom, so each strip's
// thickness gets one pixel more. For top 0 and yTrim 4 the call spans 0 to 5 and fills rows 0 to
// 3, four in all. A trim of zero draws nothing.
void ThumbnailLayoutPainter::DrawTrims(const CRect& rect, int xTrim, int yTrim)
{
    CDC* dc = GetDriver()->GetDC();
    CBrush brush(TrimColour);
    CGDIObject<CBrush> selectBrush(dc, &brush);
    CGDIStockObject pen(dc, NULL_PEN);
    if (yTrim > 0)
    {
        dc->Rectangle(rect.left, rect.top, rect.right, rect.top + yTrim + 1);
        dc->Rectangle(rect.left, rect.bottom - yTrim, rect.right, rect.bottom + 1);
    }
    if (xTrim > 0)
    {
        dc->Rectangle(rect.left, rect.top, rect.left + xTrim + 1, rect.bottom);
        dc->Rectangle(rect.right - xTrim, rect.top, rect.right + 1, rect.bottom);
    }
}

void ThumbnailLayoutPainter::DrawPartFill(const CRect& rect, int state)
{
    CDC* dc = GetDriver()->GetDC();
    CBrush brush;
    switch (state)
    {
    case DraggedPart:
        brush.CreateSolidBrush(DraggedColour);
        break;
    case InvalidPart:
        brush.CreateSolidBrush(InvalidColour);
        break;
    case SelectedPart:
        MakePatternBrush(
            brush,
            static_cast<COLORREF>(LayoutPrefs::GetInt(PrefId::ColorSelectedPartColor, DefaultSelectedColour)),
            LayoutPrefs::GetInt(PrefId::ColorSelectedPartPattern, SolidPattern));
        break;
    // A part in any other state gets the normal part colour, through the getters that printed
    // painters override.
    default:
        MakePatternBrush(brush,
                         static_cast<COLORREF>(LayoutPrefs::GetInt(GetPartColorPref(), DefaultPartColour)),
                         LayoutPrefs::GetInt(GetPartPatternPref(), SolidPattern));
        break;
    }
    CGDIObject<CBrush> selectBrush(dc, &brush);
    CGDIBkColor background(dc, White);
    // Opaque mode with the white background fills the gaps of a hatched brush; otherwise the stock
    // drawn beneath would show through the part.
    CGDIBackMode mode(dc, OPAQUE);
    // Only the brush is chosen here; the outline uses the pen the caller has selected.
    dc->Rectangle(&rect);
}

void ThumbnailLayoutPainter::DrawBadges(const CRect& rect)
{
    DrawCaption(rect);
    DrawPinBadge(rect);
}

void ThumbnailLayoutPainter::DrawCaption(const CRect& rect)
{
    CDC* dc = GetDriver()->GetDC();
    CFont font;
    CdcDriver::MakeDescribedFont(font, CaptionFace, CaptionFontSize, true, false, false, dc);
    CGDIObject<CFont> selectFont(dc, &font);
    const auto& diagram = GetDiagram();
    CString text;
    const int copies = diagram->GetStack()->GetCount();
    // With duplicates hidden one thumbnail stands for the whole stack, so the copies are written
    // out: number 3 with four copies reads "3  x4". A single copy, or duplicates shown one by one,
    // gives just "3".
    if (LayoutPrefs::GetBool(SpawningDiagramCmdBase::HideLayoutDupesPref, true) && copies > 1)
        text.Format(L"%d  x%d", GetNumber(), copies);
    else
        text.Format(L"%d", GetNumber());
    // Starts as an empty rectangle at the stock's top left corner; DT_CALCRECT grows it to the
    // text's size, and the second DrawText draws into exactly that.
    CRect measured(GetStockRect().left, GetStockRect().top, GetStockRect().left, GetStockRect().top);
    dc->DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE);
    // The caption's background carries information: green marks a diagram with alternative
    // geometries, black one without.
    CGDIBkColor background(dc, diagram->HasAlternativeGeometries() ? SeveralStylesColour : Black);
    CGDITextColor colour(dc, White);
    CGDIBackMode mode(dc, OPAQUE);
    dc->DrawText(text, measured, DT_SINGLELINE | DT_BOTTOM);
    (void)rect;
}

void ThumbnailLayoutPainter::DrawPinBadge(const CRect& rect)
{
    if (GetDiagram()->IsStackPinned())
        BadgePainter::Instance()->Draw(GetDriver()->GetDC(), rect);
}
