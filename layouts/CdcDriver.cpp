/*
 * Draws and measures text, lines and boxes on a device context, as the common base of the screen
 * and print drivers. The constructor makes fonts under their numbers and caches their heights.
 * Methods that take or imply a font number select that font, measure where needed and draw; the
 * others work with whatever font is selected when they are called. Vertical text uses either a
 * font made vertical or a turned copy of the selected font, so the wanted font must be selected
 * before the copy is taken.
 */
#include "layouts/CdcDriver.h"

#include "layouts/LayoutPrefs.h"
#include "ui_resources/PointFonts.h"

#include <algorithm>

namespace
{
constexpr float InchesPerMillimetre = 0.0394F;
constexpr int DefaultFontSize = 80;
// In tenths of a point, the unit CreatePointFont takes: 85 is 8.5 point.
constexpr int StatsFontSize = 85;
constexpr int ExLargeFontSize = 160;
// Tenths of a degree, counted anticlockwise, so 900 makes text run from bottom to top.
constexpr int Upright = 900;
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr float LineHeightFactor = 1.2F;
constexpr float RoomFactor = 1.5F;
constexpr int DimPadDivisor = 3;

// DrawStyledLine uses line and thick, DrawBracket uses outline alone, and DrawShadedRect uses
// outline and the fill pair. The fill colour has no effect when filled is false.
struct StyleColours
{
    COLORREF line;
    bool thick;
    COLORREF outline;
    bool filled;
    COLORREF fill;
};

// An unknown style number is not an error: it gives a thin mid-grey line and an unfilled box.
StyleColours GetStyle(int style)
{
    switch (style)
    {
    case 0:
        return {RGB(100, 100, 100), true, RGB(128, 128, 128), false, 0};
    case 1:
        return {RGB(128, 128, 128), false, RGB(100, 100, 100), true, RGB(100, 100, 100)};
    case 2:
        return {Black, true, RGB(128, 128, 128), false, 0};
    case 3:
        return {RGB(128, 128, 128), false, RGB(220, 220, 220), true, RGB(220, 220, 220)};
    default:
        return {RGB(128, 128, 128), false, RGB(128, 128, 128), false, 0};
    }
}
}

// A font must exist before its height is cached. StatsBoldFont is cached without being made
// because GetFont answers that number with the statistics font. While this constructor runs, a
// virtual GetFont call reaches this class's version even when a derived driver is being built.
CdcDriver::CdcDriver(CDC* dc) : m_dc(dc), m_pixelsPerInch(dc->GetDeviceCaps(LOGPIXELSY))
{
    const CString face = LayoutPrefs::GetFace(PrefId::FontDiagramFace);
    CreateSmallPartsFont(OwnFont(SmallPartsFont), dc);
    CacheHeight(SmallPartsFont);
    CreateBoldDimsFont(OwnFont(BoldDimensionFont), dc);
    // The diagram and statistics fonts of the screen.
    MakeDescribedFont(OwnFont(DiagramFont), face,
                      LayoutPrefs::GetFontSize(PrefId::FontDiagramHeight, DefaultFontSize), false, false,
                      false, dc);
    MakePointFont(OwnFont(StatsFont), StatsFontSize, LayoutPrefs::GetFace(PrefId::FontDiagramStatsFace), dc);
    CacheHeight(BoldDimensionFont);
    CacheHeight(StatsFont);
    CacheHeight(StatsBoldFont);
    CacheHeight(DiagramFont);
}

void CdcDriver::MakePointFont(CFont& font, int size, const CString& face, CDC* dc)
{
    // A CFont holds one handle, so the old font is released before a new one is attached; this
    // lets the same slot be made again.
    font.DeleteObject();
    font.CreatePointFont(size, face, dc);
}

void CdcDriver::MakeDescribedFont(CFont& font, const CString& face, int size, bool bold, bool italic,
                                  bool vertical, CDC* dc)
{
    if (vertical)
        CreatePointFontEx(font, dc, face, size, bold, true);
    else
        CreatePointFontFromSpec(font, dc, {face, size, bold ? FW_BOLD : FW_NORMAL, italic});
}

// Reads the description of the selected font and changes only its direction and precision. The
// context does not own the copy, so the caller must keep it alive while it is selected; callers
// declare it before the selecting object, which is therefore destroyed first.
std::unique_ptr<CFont> CdcDriver::MakeRotatedCopy(CDC* dc)
{
    auto rotated = std::make_unique<CFont>();
    LOGFONT lf{};
    if (CFont* current = dc->GetCurrentFont())
        current->GetLogFont(&lf);
    lf.lfEscapement = Upright;
    lf.lfOrientation = Upright;
    // Only TrueType fonts are accepted, because raster fonts cannot be turned.
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfClipPrecision = CLIP_LH_ANGLES;
    rotated->CreateFontIndirect(&lf);
    return rotated;
}

CFont& CdcDriver::OwnFont(int fontId)
{
    // Indexing the map adds an empty slot for a new number. The CFont lives on the heap, so its
    // address stays the same as more fonts are added.
    auto& slot = m_fonts[fontId];
    if (!slot)
        slot = std::make_unique<CFont>();
    return *slot;
}

CFont* CdcDriver::FindOwnFont(int fontId) const
{
    const auto found = m_fonts.find(fontId);
    return found == m_fonts.end() ? nullptr : found->second.get();
}

// The height is a snapshot. When a font is made again under the same number, this must be called
// again or GetFontHeight keeps giving the old height.
void CdcDriver::CacheHeight(int fontId)
{
    auto font = SelectFont(fontId);
    m_heights[fontId] = GetTextHeight();
}

// Gives null for a number this class makes no font for. StatsBoldFont shares the statistics font
// here, so bold statistics look the same as plain ones unless a derived class overrides this.
CFont* CdcDriver::GetFont(int fontId)
{
    switch (fontId)
    {
    case BoldDimensionFont:
    case SmallPartsFont:
    case DiagramFont:
    case StatsFont:
        return FindOwnFont(fontId);
    case StatsBoldFont:
        return FindOwnFont(StatsFont);
    default:
        return nullptr;
    }
}

int CdcDriver::GetThickLineWidth() const
{
    return Scale(InchesPerMillimetre);
}

// Gives 0 for a font whose height was not cached; nothing is measured here.
int CdcDriver::GetFontHeight(int fontId) const
{
    const auto found = m_heights.find(fontId);
    return found == m_heights.end() ? 0 : found->second;
}

int CdcDriver::GetTextHeight() const
{
    TEXTMETRIC metrics;
    m_dc->GetTextMetrics(&metrics);
    return metrics.tmHeight;
}

int CdcDriver::GetSmallFontHeight()
{
    auto font = SelectFont(SmallPartsFont);
    return GetTextHeight();
}

// Measures with the font now selected, unlike MeasureTextWidth, which selects the font it is
// given.
int CdcDriver::GetPaddedTextWidth(const CString& text)
{
    return m_dc->GetTextExtent(text).cx + 2 * GetTextMargin();
}

CRect CdcDriver::GetPageRect() const
{
    CRect page(0, 0, m_dc->GetDeviceCaps(HORZRES), m_dc->GetDeviceCaps(VERTRES));
    // The capabilities are in device pixels; the conversion gives the page in the logical units
    // the drawing calls use.
    m_dc->DPtoLP(page);
    return page;
}

void CdcDriver::DrawFontText(const CString& text, const RECT& rect, int fontId)
{
    auto font = SelectFont(fontId);
    CGDITextColor colour(m_dc, fontId == WhiteGridFont ? White : Black);
    auto mode = SelectTransparent();
    // DT_BOTTOM works only together with DT_SINGLELINE, which DrawSingleLine adds.
    DrawSingleLine(text, rect, fontId == LabelInfoFont ? DT_BOTTOM : 0);
}

void CdcDriver::DrawSingleLine(const CString& text, const RECT& rect, UINT format)
{
    CRect r(rect);
    m_dc->DrawText(text, r, format | DT_SINGLELINE | DT_NOPREFIX);
}

// Expects a turned font to be selected already. x is the left edge of the column of text.
void CdcDriver::DrawUpwards(const CString& text, const CRect& clip, int x)
{
    const int h = clip.Height();
    const int w = m_dc->GetTextExtent(text).cx;
    // The text starts at y and runs up. In a clip 100 high, text 40 long starts 30 above the
    // bottom; text longer than the clip starts at the bottom and loses its end at the top.
    const int y = clip.bottom - (w < h ? (h - w) / 2 : 0);
    m_dc->ExtTextOut(x, y, ETO_CLIPPED, clip, text);
}

void CdcDriver::DrawFittedText(CString text, const RECT& rect, bool vertical)
{
    CRect r(rect);
    if (vertical)
    {
        // ExtTextOut does not break lines, so line breaks become dashes in vertical text.
        text.Replace(L"\n", L" - ");
        const auto rotated = MakeRotatedCopy(m_dc);
        CGDIObject<CFont> select(m_dc, rotated.get());
        DrawUpwards(text, r, r.left);
        return;
    }
    m_dc->DrawText(text, r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CdcDriver::DrawWrappedText(const CString& text, const RECT& rect, int fontId, int align)
{
    auto font = SelectFont(fontId);
    auto mode = SelectTransparent();
    CRect r(rect);
    const UINT alignment = align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : DT_LEFT;
    m_dc->DrawText(text, r, DT_WORDBREAK | alignment);
}

void CdcDriver::DrawRect(const RECT& rect)
{
    m_dc->Rectangle(&rect);
}

void CdcDriver::DrawShadedRect(const RECT& rect, int style)
{
    const StyleColours colours = GetStyle(style);
    CPen pen(PS_SOLID, 1, colours.outline);
    CBrush fill(colours.fill);
    CGDIObject<CPen> selectPen(m_dc, &pen);
    if (colours.filled)
    {
        CGDIObject<CBrush> selectBrush(m_dc, &fill);
        m_dc->Rectangle(&rect);
        return;
    }
    // The hollow brush leaves what is already drawn inside the box visible.
    CGDIStockObject hollow(m_dc, HOLLOW_BRUSH);
    m_dc->Rectangle(&rect);
}

int CdcDriver::MeasureWrappedHeight(const CString& text, const RECT& rect, int fontId)
{
    auto font = SelectFont(fontId);
    CRect r(rect);
    // DT_CALCRECT only measures: the width of rect decides where lines wrap, and nothing is drawn.
    return m_dc->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
}

int CdcDriver::MeasureTextWidth(const CString& text, int fontId)
{
    auto font = SelectFont(fontId);
    return MeasureLineWidth(text) + 2 * GetTextMargin();
}

int CdcDriver::MeasureLineWidth(const CString& text)
{
    CRect r(0, 0, 0, 0);
    m_dc->DrawText(text, r, DT_CALCRECT | DT_SINGLELINE);
    return r.Width();
}

// horizontal is 0 left, 1 centre, 2 right; vertical is 1 middle, 2 bottom, anything else top. The
// side margin applies to left and right alignment but not to centred text.
void CdcDriver::DrawCellText(const CString& text, const RECT& rect, int fontId, int horizontal, int vertical)
{
    auto font = SelectFont(fontId);
    const int m = GetTextMargin();
    CRect drawing(rect);
    if (horizontal == 0)
        drawing.left += m;
    else if (horizontal == 2)
        drawing.right -= m;
    // Starts with no height; DT_CALCRECT extends it to the height of the text, counting its line
    // breaks.
    CRect measure(rect.left + m, rect.top, rect.right - m, rect.top);
    m_dc->DrawText(text, measure, DT_CALCRECT | DT_NOPREFIX);
    // DrawText aligns vertically only single lines, so the offset is worked out here. In a cell 30
    // high with text 16 high, d is 14: the middle offset is 7 and the bottom offset 14, each then
    // one unit higher through the change to top.
    const int d = (rect.bottom - rect.top) - measure.Height();
    if (vertical == 2 || vertical == 1)
    {
        drawing.top -= 1;
        drawing.OffsetRect(0, vertical == 2 ? d : d / 2);
    }
    const UINT alignment = horizontal == 1 ? DT_CENTER : horizontal == 2 ? DT_RIGHT : DT_LEFT;
    m_dc->DrawText(text, drawing, DT_NOPREFIX | alignment);
}

void CdcDriver::DrawLine(int x1, int y1, int x2, int y2)
{
    m_dc->MoveTo(x1, y1);
    m_dc->LineTo(x2, y2);
}

void CdcDriver::DrawStyledLine(POINT from, POINT to, int style)
{
    const StyleColours colours = GetStyle(style);
    LOGBRUSH brush{};
    brush.lbColor = colours.line;
    CPen pen;
    // A geometric pen allows a solid line of any width, and flat caps keep a thick line from
    // running past its ends.
    pen.CreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID, colours.thick ? GetThickLineWidth() : 1, &brush);
    CGDIObject<CPen> select(m_dc, &pen);
    DrawLine(from.x, from.y, to.x, to.y);
}

// Draws the left, bottom and right sides and leaves the top open.
void CdcDriver::DrawBracket(const RECT& rect, int style)
{
    CPen pen(PS_SOLID, 1, GetStyle(style).outline);
    CGDIObject<CPen> select(m_dc, &pen);
    m_dc->MoveTo(rect.left, rect.top);
    m_dc->LineTo(rect.left, rect.bottom);
    m_dc->LineTo(rect.right, rect.bottom);
    // LineTo leaves out its last point, so the bottom line ends at right - 1. The right side is
    // drawn there to close the corner: with right at 10, both meet at 9.
    DrawLine(rect.right - 1, rect.top, rect.right - 1, rect.bottom);
}

// For vertical text the sides change places: in a rect 40 wide and 200 high, the text wraps at 200
// and its height must be less than 40. An exact match counts as not fitting.
bool CdcDriver::TextFitsWrapped(const CString& text, const RECT& rect, bool vertical)
{
    const CRect r(rect);
    const int available = vertical ? r.Width() : r.Height();
    CRect measure = vertical ? CRect(0, 0, r.Height(), r.Width()) : CRect(0, 0, r.Width(), r.Height());
    const int height =
        m_dc->DrawText(text, measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    // DrawText gives a negative height in mapping modes where y grows upwards.
    return std::abs(height) < available;
}

// Asks for half as much again as the text's width in the selected font: text 100 wide needs more
// than 150.
bool CdcDriver::TextHasRoom(const CString& text, const RECT& rect)
{
    const float width = static_cast<float>(m_dc->GetTextExtent(text).cx);
    return static_cast<float>(rect.right - rect.left) > RoomFactor * width;
}

void CdcDriver::DrawScaledText(const CString& text, const RECT& rect, COLORREF colour)
{
    const CRect r(rect);
    // Measured before the large font is made, so the answer depends on the font the caller has
    // selected.
    const bool hasRoom = TextHasRoom(text, r);
    const CString face = LayoutPrefs::GetFace(PrefId::FontDiagramFace);
    const int full = LayoutPrefs::GetFontSize(PrefId::FontExLargeDiagramHeight, ExLargeFontSize);
    const int minimum = LayoutPrefs::GetFontSize(PrefId::FontSmallPartsHeight, DefaultFontSize);
    CFont font;
    // Makes the font at full size, then shrinks it if a line with its spacing is higher than
    // extent, the room across the line.
    auto make = [&](int extent, bool vertical) {
        MakeDescribedFont(font, face, full, true, false, vertical, m_dc);
        int e = 0;
        {
            // The block ends the trial selection before the font is made again, since a font must
            // not be replaced while it is selected.
            CGDIObject<CFont> probe(m_dc, &font);
            e = static_cast<int>(LineHeightFactor * static_cast<float>(GetTextHeight()));
        }
        if (e > extent && e > 0)
        {
            const int size =
                std::max(minimum, static_cast<int>(static_cast<float>(extent) *
                                                   (static_cast<float>(full) / static_cast<float>(e))));
            // The size before the minimum is applied, used to choose the weight. With a full size
            // of 160 and e of 80, an extent of 60 gives 120 in bold; an extent of 30 gives 60,
            // which a minimum of 80 raises to 80 in normal weight.
            const int computed = static_cast<int>(static_cast<float>(extent) *
                                                  (static_cast<float>(full) / static_cast<float>(e)));
            MakeDescribedFont(font, face, size, computed >= minimum, false, vertical, m_dc);
        }
    };
    // Text turns upright only when it is short of room across and the rect is higher than it is
    // wide.
    const bool vertical = !hasRoom && r.Width() < r.Height();
    make(vertical ? r.Width() : r.Height(), vertical);
    CGDIObject<CFont> select(m_dc, &font);
    CGDITextColor textColour(m_dc, colour);
    auto mode = SelectTransparent();
    if (!vertical)
    {
        CRect drawing(r);
        m_dc->DrawText(text, drawing, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const int t = GetTextHeight();
    const int x = r.left + (t < r.Width() ? (r.Width() - t) / 2 : 0);
    DrawUpwards(text, r, x);
}

// When opaque, a white ground behind the letters covers lines already drawn there.
void CdcDriver::DrawBoldText(const CString& text, const RECT& rect, bool opaque)
{
    auto font = SelectFont(BoldDimensionFont);
    CGDIBackMode mode(m_dc, opaque ? OPAQUE : TRANSPARENT);
    CGDIBkColor background(m_dc, White);
    CRect r(rect);
    m_dc->DrawText(text, r, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CdcDriver::DrawBoldTextVertical(const CString& text, const RECT& rect, bool opaque)
{
    auto font = SelectFont(BoldDimensionFont);
    const auto rotated = MakeRotatedCopy(m_dc);
    CGDIObject<CFont> select(m_dc, rotated.get());
    CGDIBackMode mode(m_dc, opaque ? OPAQUE : TRANSPARENT);
    CGDIBkColor background(m_dc, White);
    const CRect r(rect);
    // Starts at the bottom left corner without centring; what passes the top is clipped.
    m_dc->ExtTextOut(r.left, r.bottom, ETO_CLIPPED, r, text);
}

// Edge 0 is the bottom, 1 the top, 2 the left and any other value the right.
void CdcDriver::DrawEdgeText(const CString& text, int edge, const RECT& rect)
{
    auto font = SelectFont(SmallPartsFont);
    CGDIBackMode mode(m_dc, OPAQUE);
    CGDIBkColor background(m_dc, White);
    CRect r(rect);
    if (edge == 0 || edge == 1)
    {
        m_dc->DrawText(text, r, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | (edge == 0 ? DT_BOTTOM : 0));
        return;
    }
    const auto rotated = MakeRotatedCopy(m_dc);
    CGDIObject<CFont> select(m_dc, rotated.get());
    const int t = GetTextHeight();
    // x is the left side of the column, so on the right edge it stands one text height in from the
    // border.
    DrawUpwards(text, r, edge == 2 ? r.left : r.right - t);
}

void CdcDriver::DrawDimText(const CString& text, const RECT& rect, bool vertical)
{
    auto font = SelectFont(BoldDimensionFont);
    auto mode = SelectTransparent();
    const int t = GetTextHeight();
    const CRect given(rect);
    if (!vertical)
    {
        CRect grown(given);
        // DrawText clips to its rect, so the rect grows equally on opposite sides to let a long
        // dimension overrun without moving its centre. A text height of 15 adds 15 left and right
        // and 5 above and below.
        grown.InflateRect(t, t / DimPadDivisor);
        m_dc->DrawText(text, grown, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const auto rotated = MakeRotatedCopy(m_dc);
    CGDIObject<CFont> select(m_dc, rotated.get());
    CRect grown(given);
    grown.top -= t;
    grown.bottom += t;
    grown.left -= t / DimPadDivisor;
    const int x = grown.left + (t < grown.Width() ? (given.Width() - t) / 2 : 0);
    DrawUpwards(text, grown, x);
}

// Unlike the vertical case of DrawDimText, the text starts at the bottom of rect and is not
// centred along it; the added room is at the top and right.
void CdcDriver::DrawDimTextVertical(const CString& text, const RECT& rect)
{
    auto font = SelectFont(BoldDimensionFont);
    auto mode = SelectTransparent();
    const int t = GetTextHeight();
    const CRect given(rect);
    const auto rotated = MakeRotatedCopy(m_dc);
    CGDIObject<CFont> select(m_dc, rotated.get());
    CRect grown(given);
    grown.top -= t;
    grown.right += t / 2;
    const int x = grown.left + (t < grown.Width() ? (given.Width() - t) / 2 : 0);
    m_dc->ExtTextOut(x, grown.bottom, ETO_CLIPPED, grown, text);
}

void CdcDriver::DrawDimTextRight(const CString& text, const RECT& rect)
{
    auto font = SelectFont(BoldDimensionFont);
    auto mode = SelectTransparent();
    const int t = GetTextHeight();
    CRect grown(rect);
    // Grows only to the left, so the right edge the text is aligned to stays in place.
    grown.left -= t;
    grown.InflateRect(0, t / DimPadDivisor);
    m_dc->DrawText(text, grown, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CDCScreenDriver::DrawBoxedLabel(CRect rect, const CString& text)
{
    CRect edge(rect);
    GetDC()->DrawEdge(edge, EDGE_SUNKEN, BF_RECT);
    // rect is the method's own copy, so the margin moves the text without changing the caller's
    // rect or the edge already drawn.
    rect.left += GetTextMargin();
    GetDC()->DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
