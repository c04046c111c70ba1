/*
 * Draws into a small in-memory bitmap and reads single pixels back to pin down the exact edges,
 * colours and clipping of the drawing layer. Canvas supplies the white 40 by 40 surface on which
 * most tests select pens, brushes or fonts. The remaining checks cover text measurement, alpha
 * blending from a second device context, and scope objects that select something and put the
 * earlier selection back when they end. Fonts are tested through relations between measurements
 * instead of fixed pixel sizes, since glyph metrics depend on the installed font.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/GdiScopes.h"

namespace
{

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

struct Canvas
{
    Canvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 40, 40);
        // The bitmap has to be selected before anything is drawn, because a memory device context
        // draws into its selected bitmap. The white fill then gives untouched pixels a known
        // colour.
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(CRect(0, 0, 40, 40), White);
    }
    CDC dc;
    CBitmap bitmap;
};

} // namespace

TEST(Drawing, ColoursAreBlueGreenRedUntilTheyReachTheScreen)
{
    // Red sits in the lowest byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(GetRValue(0x563412u), 0x12);
    EXPECT_EQ(GetBValue(0x563412u), 0x56);
    Canvas canvas;
    canvas.dc.FillSolidRect(CRect(0, 0, 2, 2), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(canvas.dc.GetBkColor(), RGB(0x12, 0x34, 0x56)) << "a solid fill sets the background colour";
}

TEST(Drawing, RectangleOutlineCoversLeftAndTopAndStopsShortOfRightAndBottom)
{
    Canvas canvas;
    CPen pen(PS_SOLID, 1, Red);
    CBrush brush(Blue);
    CPen* oldPen = canvas.dc.SelectObject(&pen);
    CBrush* oldBrush = canvas.dc.SelectObject(&brush);
    // The right and bottom coordinates are exclusive, so 10 to 20 covers pixels 10 to 19: the
    // outline lies on 10 and 19, and 20 stays white.
    canvas.dc.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(canvas.dc.GetPixel(10, 10), Red);
    EXPECT_EQ(canvas.dc.GetPixel(19, 19), Red);
    EXPECT_EQ(canvas.dc.GetPixel(20, 20), White);
    EXPECT_EQ(canvas.dc.GetPixel(15, 15), Blue);
    // SelectObject returns what it replaces, so putting the old pen back must hand out the test's
    // own pen.
    EXPECT_EQ(canvas.dc.SelectObject(oldPen), &pen);
    EXPECT_EQ(canvas.dc.SelectObject(oldBrush), &brush);
}

TEST(Drawing, AnInsideFramePenStaysInsideTheRectangle)
{
    Canvas canvas;
    CPen pen(PS_INSIDEFRAME, 3, Red);
    canvas.dc.SelectObject(&pen);
    canvas.dc.SelectStockObject(NULL_BRUSH);
    // The three-pixel frame grows inwards: columns 10 to 12 on the left and 27 to 29 on the right,
    // with 9 and 30 untouched.
    canvas.dc.Rectangle(10, 10, 30, 30);
    EXPECT_EQ(canvas.dc.GetPixel(9, 15), White);
    EXPECT_EQ(canvas.dc.GetPixel(10, 15), Red);
    EXPECT_EQ(canvas.dc.GetPixel(12, 15), Red);
    EXPECT_EQ(canvas.dc.GetPixel(13, 15), White) << "the null brush leaves the inside alone";
    EXPECT_EQ(canvas.dc.GetPixel(29, 15), Red);
    EXPECT_EQ(canvas.dc.GetPixel(30, 15), White);
}

TEST(Drawing, HatchBrushesLeaveTheGapsInTheBackgroundColourWhenOpaque)
{
    Canvas canvas;
    CBrush hatch(HS_HORIZONTAL, Red);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(Blue);
    canvas.dc.FillRect(CRect(0, 0, 40, 40), &hatch);
    int red = 0;
    int blue = 0;
    // One column is enough, because horizontal lines look the same at any x. The sum of 40 proves
    // that no white pixel is left between the lines.
    for (int y = 0; y < 40; ++y)
    {
        const COLORREF c = canvas.dc.GetPixel(5, y);
        red += c == Red ? 1 : 0;
        blue += c == Blue ? 1 : 0;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, red) << "lines are thin, gaps are wide";
    EXPECT_EQ(red + blue, 40);
}

TEST(Drawing, ClippingKeepsDrawingOutOfAnExcludedRectangleUntilRestored)
{
    Canvas canvas;
    const int saved = canvas.dc.SaveDC();
    // Columns 0 to 19 are shut out, so the red fill reaches x = 30 but not x = 10, which keeps the
    // canvas white.
    canvas.dc.ExcludeClipRect(0, 0, 20, 40);
    canvas.dc.FillSolidRect(CRect(0, 0, 40, 40), Red);
    EXPECT_EQ(canvas.dc.GetPixel(10, 10), White);
    EXPECT_EQ(canvas.dc.GetPixel(30, 10), Red);
    ASSERT_TRUE(canvas.dc.RestoreDC(saved));
    // The same fill now covers the once excluded part, so RestoreDC brought back the clipping as
    // well.
    canvas.dc.FillSolidRect(CRect(0, 0, 40, 40), Blue);
    EXPECT_EQ(canvas.dc.GetPixel(10, 10), Blue);
}

TEST(Drawing, TextMeasuresBeforeItIsDrawnAndWordBreakingGrowsTheHeight)
{
    Canvas canvas;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"DejaVu Sans"));
    canvas.dc.SelectObject(&font);
    const CSize extent = canvas.dc.GetTextExtent(L"Plywood");
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 0);
    CRect one(0, 0, 1000, 0);
    // DT_CALCRECT draws nothing; it fills in the rectangle and returns the height, so the
    // rectangle can start with height 0.
    const int oneLine = canvas.dc.DrawText(L"Plywood sheet", &one, DT_CALCRECT | DT_SINGLELINE);
    // Just wide enough for "Plywood" alone, so the three words below need at least two lines.
    CRect narrow(0, 0, extent.cx + 2, 0);
    const int wrapped = canvas.dc.DrawText(L"Plywood sheet goods", &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(oneLine, 0);
    EXPECT_EQ(one.Height(), oneLine);
    EXPECT_GE(wrapped, 2 * oneLine);
    TEXTMETRIC metrics;
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmHeight, extent.cy);
    LOGFONT lf;
    ASSERT_GT(font.GetLogFont(&lf), 0);
    EXPECT_LT(lf.lfHeight, 0) << "a point font keeps its character height in pixels";
}

TEST(Drawing, AlphaBlendMixesAPictureOverTheBackground)
{
    Canvas target;
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap badge;
    // Four rows of four pixels at four bytes each, 64 bytes in all.
    std::vector<BYTE> pixels(4 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        // Half-transparent red, premultiplied: blue, green, red, alpha.
        pixels[i] = 0;
        pixels[i + 1] = 0;
        pixels[i + 2] = 128;
        pixels[i + 3] = 128;
    }
    ASSERT_TRUE(badge.CreateBitmap(4, 4, 1, 32, pixels.data()));
    source.SelectObject(&badge);
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    ASSERT_TRUE(target.dc.AlphaBlend(0, 0, 4, 4, &source, 0, 0, 4, 4, blend));
    const COLORREF mixed = target.dc.GetPixel(1, 1);
    // Premultiplied source plus the white that shows through: 255 * (1 - 128 / 255) = 127, so red
    // is 128 + 127 = 255 while green and blue are 0 + 127. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(GetRValue(mixed), 255, 2);
    EXPECT_NEAR(GetGValue(mixed), 127, 2);
    EXPECT_NEAR(GetBValue(mixed), 127, 2);
}

TEST(Drawing, ScopedSelectionsPutBackWhatTheyReplaced)
{
    Canvas canvas;
    CPen red(PS_SOLID, 1, Red);
    CFont font;
    font.CreatePointFont(100, L"DejaVu Sans");
    // The earlier selections are noted as pointers, so the checks at the end prove that the very
    // same objects return, not just equal ones.
    CPen* pen = canvas.dc.GetCurrentPen();
    CBrush* brush = canvas.dc.GetCurrentBrush();
    CFont* oldFont = canvas.dc.GetCurrentFont();
    const COLORREF text = canvas.dc.GetTextColor();
    const int mode = canvas.dc.GetBkMode();
    {
        // These objects select in their constructors and restore in their destructors, which run
        // in reverse order at the closing brace. red and font are declared outside the block and
        // so outlive their selection.
        CGDIObject<CPen> usePen(&canvas.dc, &red);
        CGDIObject<CFont> useFont(&canvas.dc, &font);
        CGDIStockObject noBrush(&canvas.dc, NULL_BRUSH);
        CGDITextColor blueText(&canvas.dc, Blue);
        CGDIBackMode transparent(&canvas.dc, TRANSPARENT);
        EXPECT_EQ(canvas.dc.GetCurrentPen(), &red);
        EXPECT_EQ(canvas.dc.GetCurrentFont(), &font);
        EXPECT_EQ(canvas.dc.GetCurrentBrush()->m_nStyle, BS_NULL);
        EXPECT_EQ(canvas.dc.GetTextColor(), Blue);
        EXPECT_EQ(canvas.dc.GetBkMode(), TRANSPARENT);
    }
    EXPECT_EQ(canvas.dc.GetCurrentPen(), pen);
    EXPECT_EQ(canvas.dc.GetCurrentBrush(), brush);
    EXPECT_EQ(canvas.dc.GetCurrentFont(), oldFont);
    EXPECT_EQ(canvas.dc.GetTextColor(), text);
    EXPECT_EQ(canvas.dc.GetBkMode(), mode);
}
