/*
 * Lays out and paints the main diagram: the sheet's rectangle, two heading lines below or beside
 * it as the base class places them, banded edges and the labels on the parts. It supplies the
 * large-view steps on top of ThumbnailLayoutPainter and does its measuring and text drawing
 * through the device driver. Headings are built anew from the diagram and its stock before they
 * are drawn. Part labels are tried in one form after another until one fits, and preferences
 * decide which texts appear.
 */
#include "layouts/MainDiagramPainter.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DiagramQueries.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/MilledPartFacts.h"
#include "diagrams/SpawningDiagramCmdBase.h"
#include "diagrams/StockCaptions.h"
#include "foundation/ResourceText.h"
#include "layouts/IDeviceDriver.h"
#include "layouts/LayoutPrefs.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Measured for its width and not drawn; it sets the room kept for rotated dimensions, and the
// trailing space adds a little to it.
constexpr wchar_t WidestSliceText[] = L"800 33/64 ";
constexpr wchar_t LineSeparator[] = L" - ";
constexpr int TurnedText = 4420;
constexpr COLORREF White = RGB(255, 255, 255);
constexpr int DefaultBoldPartColour = 0x808080;
constexpr int DefaultPrimaryColour = 0x3CAA3C;
// COLORREF holds blue in the high byte and red in the low one: 0xFF9933 is red 0x33, green 0x99,
// blue 0xFF, a light blue and not an orange.
constexpr int DefaultSecondaryColour = 0xFF9933;
constexpr int DefaultOtherColour = 0x3300B4;

bool Pref(int id, bool fallback)
{
    return LayoutPrefs::GetBool(id, fallback);
}
}

MainDiagramPainter::MainDiagramPainter(std::shared_ptr<IDeviceDriver> driver)
    : ThumbnailLayoutPainter(std::move(driver), false)
{
}

// Gives the strip kept free for the outer dimensions: 0 when they are hidden, the base width
// normally, and the width of the sample text when the slice dimensions are rotated.
int MainDiagramPainter::GetOuterDimsMargin()
{
    if (!Pref(PrefId::LayoutsShowOuterDims, true))
        return 0;
    if (!Pref(PrefId::LayoutsRotateSliceDims, false))
        return GetOuterDimsWidth();
    return GetDriver()->MeasureTextWidth(WidestSliceText, IDeviceDriver::BoldDimensionFont);
}

// Takes the margin off the left and top only, then fits and centres the diagram in what remains. A
// body from 0,0 to 400,300 with a margin of 40 leaves 40,40 to 400,300, which is 360 by 260.
CRect MainDiagramPainter::GetFittedDiagramRect(bool moveToOrigin)
{
    const int m = GetOuterDimsMargin();
    CRect r = GetBodyRect();
    // A side shorter than the margin is collapsed to zero. The rectangle then counts as empty and
    // the margin is skipped, so left cannot pass right nor top pass bottom.
    if (r.Height() < m)
        r.bottom = r.top;
    if (r.Width() < m)
        r.right = r.left;
    if (!r.IsRectEmpty())
    {
        r.left += m;
        r.top += m;
    }
    const CRect fitted =
        DiagramQueries::FitRectWithMinimum(*GetDiagram(), r, Pref(PrefId::LayoutsStretch, false));
    return DiagramQueries::CenterRect(r, fitted, moveToOrigin);
}

// Enforces the minimum size by moving the right and bottom edges; the top left corner stays. With
// a minimum of 50, a rectangle from 100 to 120 becomes 100 to 150, which may reach past the fitted
// area.
CRect MainDiagramPainter::GetDiagramRect()
{
    CRect rect = GetFittedDiagramRect(false);
    if (rect.Height() < GetMinimumDiagramSize())
        rect.bottom = rect.top + GetMinimumDiagramSize();
    if (rect.Width() < GetMinimumDiagramSize())
        rect.right = rect.left + GetMinimumDiagramSize();
    return rect;
}

void MainDiagramPainter::LayoutHeadings()
{
    // BuildHeadingLines appends, so without this clear each new layout would add two more lines.
    HeadingLines().clear();
    BuildHeadingLines();
    DrawHeadingLines();
}

int MainDiagramPainter::GetHeadingTextHeight() const
{
    // The bold font sets the height for all heading text, whichever of the two fonts an item uses.
    return GetDriver()->GetFontHeight(IDeviceDriver::StatsBoldFont);
}

int MainDiagramPainter::GetHeadingGap() const
{
    return GetDriver()->GetSmallGap();
}

void MainDiagramPainter::DrawHeadingItem(const CRect& rect, const HeadingItem& item)
{
    const int font = item.bold ? IDeviceDriver::StatsBoldFont : IDeviceDriver::StatsFont;
    if (IsLargeDiagram())
    {
        // DrawBoxedLabel is given no font, so the font has to be selected first; DrawFontText
        // takes it as an argument.
        auto select = GetDriver()->SelectFont(font);
        GetDriver()->DrawBoxedLabel(rect, item.text);
    }
    else
        GetDriver()->DrawFontText(item.text, rect, font);
}

void MainDiagramPainter::AdjustSecondHeadingLine(CRect& rect)
{
    // The same indent as for the first heading line; change both together or the lines no longer
    // start level.
    rect.left += 2 * GetHeadingGap() + HeadingIndent;
}

void MainDiagramPainter::AdjustFirstHeadingLine(CRect& rect)
{
    rect.left += 2 * GetHeadingGap() + HeadingIndent;
}

void MainDiagramPainter::BuildHeadingLines()
{
    const auto& diagram = GetDiagram();
    const StockSpec& stock = diagram->GetStockSpec();
    const DiagramStockCaption caption(diagram);
    HeadingLine first;
    // An index into items: 0 is the name and stock text. Adding items in front of it would move
    // the mark to another text.
    first.surplusItem = 0;
    first.items.push_back(
        {StockCaptions::FormatNameAndStock(
             stock, DiagramNamingRegistry::GetInstance().GetStackLetters(diagram->GetStack()), GetNumber()),
         false});
    first.items.push_back({caption.FormatGrain(false), false});
    first.items.push_back({StockCaptions::FormatVendor(stock, false), false});
    first.items.push_back({StockCaptions::FormatBin(stock), false});

    HeadingLine second;
    // Item 1 is the quantity when duplicates are hidden and the stock trim when they are shown,
    // because the quantity is then left out.
    second.surplusItem = 1;
    second.items.push_back({StockCaptions::FormatDiagramNofM(GetNumber(), GetCount()), false});
    if (Pref(SpawningDiagramCmdBase::HideLayoutDupesPref, true))
        second.items.push_back({caption.FormatQuantity(), false});
    second.items.push_back({StockCaptions::FormatStockTrim(stock), false});
    second.items.push_back({StockCaptions::FormatKerfCaption(stock), false});
    second.items.push_back({StockCaptions::FormatPartPaddingCaption(stock), false});
    second.items.push_back({caption.FormatWaste(), false});
    HeadingLines().push_back(std::move(first));
    HeadingLines().push_back(std::move(second));
}

// Must choose the font by the same rule as DrawHeadingItem, or the measured widths would not match
// the drawn text.
int MainDiagramPainter::MeasureHeadingItem(const HeadingItem& item)
{
    return GetDriver()->MeasureTextWidth(item.text,
                                         item.bold ? IDeviceDriver::StatsBoldFont : IDeviceDriver::StatsFont);
}

int MainDiagramPainter::GetHeadingBlockHeight() const
{
    // Runs from the top of the heading block to the bottom of the outer rectangle, plus one text
    // margin: a top of 500, a bottom of 560 and a margin of 4 give 64.
    return GetDriver()->GetTextMargin() + GetOuterRect().bottom - GetHeadingBlock().top;
}

void MainDiagramPainter::AdjustBodyRect(CRect& rect)
{
    rect = DrawnPart::InsetRect(rect, GetDiagramMargin(), GetDiagramMargin());
}

bool MainDiagramPainter::ShowBandedEdges() const
{
    return Pref(PrefId::BandingHighlightEdges, true);
}

void MainDiagramPainter::DrawEdgeHighlight(const CRect& rect, int partEdge, int bandingKind)
{
    int colour = 0;
    switch (bandingKind)
    {
    case 1:
        colour = LayoutPrefs::GetInt(PrefId::BandingPrimaryColor, DefaultPrimaryColour);
        break;
    case 2:
        colour = LayoutPrefs::GetInt(PrefId::BandingSecondaryColor, DefaultSecondaryColour);
        break;
    // Any kind other than 1 and 2 takes this colour.
    default:
        colour = LayoutPrefs::GetInt(PrefId::BandingOtherColor, DefaultOtherColour);
        break;
    }
    // The pen is declared before the object that selects it. Locals are destroyed in reverse
    // order, so the selection ends before the pen is deleted.
    CPen pen(PS_INSIDEFRAME, GetEdgeHighlightWidth(), static_cast<COLORREF>(colour));
    CGDIObject<CPen> select(GetDriver()->GetDC(), &pen);
    DrawEdgeLine(rect, partEdge);
}

void MainDiagramPainter::DrawPartLabelText(const CRect& rect, const CString& text, bool opaque,
                                           const CRect& fallbackRect)
{
    IDeviceDriver* driver = GetDriver();
    CDC* dc = driver->GetDC();
    auto font = driver->SelectFont(IDeviceDriver::DiagramFont);
    // White is painted behind the text just in OPAQUE mode. The font, mode and colour objects must
    // stay alive until FitLabel has drawn.
    CGDIBackMode mode(dc, opaque ? OPAQUE : TRANSPARENT);
    CGDIBkColor background(dc, White);
    FitLabel(rect, text, fallbackRect);
}

void MainDiagramPainter::DrawSmallPartLabel(const CString& text, const CRect& rect, bool vertical)
{
    auto font = GetDriver()->SelectFont(IDeviceDriver::SmallPartsFont);
    GetDriver()->DrawFittedText(text, rect, vertical);
}

// Tries the text as given, then with its line breaks joined, and at last in the small font in
// fallbackRect, this time without testing the fit.
void MainDiagramPainter::FitLabel(const CRect& rect, const CString& text, const CRect& fallbackRect)
{
    IDeviceDriver* driver = GetDriver();
    // The height is taken as absolute, since it is negative when bottom lies above top. If the
    // ratio were 2, a rectangle 100 wide and 250 high would get vertical text, because 250 > 200.
    // The choice also holds for the fallback rectangle.
    const bool vertical = std::abs(rect.Height()) > VerticalLabelRatio * rect.Width();
    if (driver->TextFitsWrapped(text, rect, vertical))
    {
        driver->DrawFittedText(text, rect, vertical);
        return;
    }
    CString joined(text);
    // Joining the lines lets the text wrap where the width allows: "Side", a line break and "Left"
    // become "Side - Left".
    joined.Replace(L"\n", LineSeparator);
    if (driver->TextFitsWrapped(joined, rect, vertical))
    {
        driver->DrawFittedText(joined, rect, vertical);
        return;
    }
    DrawSmallPartLabel(text, fallbackRect, vertical);
}

void MainDiagramPainter::DrawFancyLabel(const DrawnPart& part, const RECT& rect, const RECT&)
{
    // The helpers below use the part without checking it, so a null part has to stop here.
    if (!ShowPartLabels() || !part.GetPart())
        return;
    IDeviceDriver* driver = GetDriver();
    const CMilledPart* milled = part.GetPart();
    if (Pref(PrefId::LayoutsShowPartIDs, true))
    {
        CString id = MilledPartFacts::GetIdText(milled);
        const CString component = MilledPartFacts::GetComponentId(milled);
        // A component "A" and an id "12" give "A-12"; without a component the id stands alone,
        // with no dash.
        if (Pref(PrefId::LayoutsIncludeCompID, true) && !component.IsEmpty())
            id = component + L"-" + id;
        driver->DrawScaledText(
            id, rect,
            static_cast<COLORREF>(LayoutPrefs::GetInt(PrefId::FontBoldPartColor, DefaultBoldPartColour)));
    }
    if (Pref(PrefId::LayoutsShowDimensions, false))
    {
        const auto texts = GetDimensionTexts(part);
        const bool opaque = GetPartFill(part).second;
        // The first text is written across and the second vertically, so the order of the pair
        // from GetDimensionTexts decides which side each one labels.
        driver->DrawBoldText(texts.first, rect, opaque);
        driver->DrawBoldTextVertical(texts.second, rect, opaque);
    }
    const int inset = driver->GetSmallFontHeight();
    // Moves the description in by one small-font height on each side, away from the part's edges.
    const CRect deflated = DrawnPart::InsetRect(rect, inset, inset);
    const CString description = ComposeDescription(part);
    if (!description.IsEmpty())
        DrawPartLabel(deflated, description, deflated, part);
}

std::pair<CString, CString> MainDiagramPainter::GetDimensionTexts(const DrawnPart& part) const
{
    const CMilledPart* milled = part.GetPart();
    const bool actual = Pref(PrefId::LayoutsActualDimensions, true);
    const CString width =
        actual ? MilledPartFacts::GetFinalWidth(milled).Format() : MilledPartFacts::GetRoughWidthText(milled);
    const CString length = actual ? MilledPartFacts::GetFinalLength(milled).Format()
                                  : MilledPartFacts::GetRoughLengthText(milled);
    // Swaps the pair when exactly one of the two turns applies, part or view. For width 10 and
    // length 30 in plain orientation, an unrotated part gives 10, 30 and a rotated one 30, 10;
    // rotated in a view that is not plain, the turns cancel and it is 10, 30 again.
    if (IsPlainOrientation() == part.IsRotated())
        return {length, width};
    return {width, length};
}

CString MainDiagramPainter::ComposeDescription(const DrawnPart& part)
{
    const bool descriptions = Pref(PrefId::LayoutsShowPartDescriptions, false);
    const bool subAssemblies = Pref(PrefId::LayoutsShowSubAssemblies, false);
    const bool info = Pref(PrefId::LayoutsShowUserInfo, false);
    const CMilledPart* milled = part.GetPart();
    // With all three preferences off the result is empty, and DrawFancyLabel then draws no
    // description.
    if (!milled || (!descriptions && !subAssemblies && !info))
        return CString();
    CString text;
    // The turned mark goes in front of the other texts and depends on the part's own rotation, not
    // on that of the view.
    if (part.IsRotated())
        text += GetResourceText(TurnedText) + L" ";
    if (subAssemblies)
        text += MilledPartFacts::GetSubAssemblyName(milled);
    const CString description = MilledPartFacts::GetDescription(milled);
    if (descriptions && !description.IsEmpty())
    {
        if (subAssemblies)
            text += L": ";
        text += description;
    }
    const CString userInfo = MilledPartFacts::GetInfoText(milled);
    // With all three preferences on, an unrotated part with sub-assembly "Base", description
    // "Shelf" and info "oak" reads "Base: Shelf <oak>". Empty info adds no brackets.
    if (info && !userInfo.IsEmpty())
        text += L" <" + userInfo + L">";
    return text;
}
