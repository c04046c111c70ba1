// The kitchen's diagrams painted as a person sees them: to a picture through the screen driver
// and to a PDF through the print driver, checked from the pixels and from the PDF's text.
#include "tests/layouts/KitchenFixture.h"

#include "diagrams/DrawnPart.h"
#include "diagrams/KerfCollectionBuilder.h"
#include "diagrams/MilledPartFacts.h"
#include "diagrams/StockSpec.h"
#include "layouts/CdcDriver.h"
#include "layouts/CdcPrintDriver.h"
#include "layouts/MainDiagramPainter.h"
#include "layouts/PrintedDiagramPainter.h"
#include "materials/CSawSetupEx.h"
#include "platform/core/TextEncoding.h"

// Qt last: its keywords clash with the task library's names.
#include "platform/ui/QtGdi.h"
#include "tests/common/UiTestEnvironment.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace
{
constexpr int PictureWidth = 1000;
constexpr int PictureHeight = 760;
// A COLORREF keeps red in its lowest byte, so this value is red 0xD3, green 0xDC and blue 0xFE.
constexpr COLORREF PartColour = 0xFEDCD3;
constexpr int PrintResolution = 300;

// Takes the COLORREF apart byte by byte, because QRgb and COLORREF keep red and blue at opposite
// ends and can't be compared as numbers. For PartColour the pixel must read red 211, green 220 and
// blue 254 exactly; alpha is not looked at.
bool IsColour(QRgb pixel, COLORREF colour)
{
    return qRed(pixel) == static_cast<int>(colour & 0xFF) &&
           qGreen(pixel) == static_cast<int>((colour >> 8) & 0xFF) &&
           qBlue(pixel) == static_cast<int>((colour >> 16) & 0xFF);
}

// The screen driver, keeping every outer-dimension text it draws.
class RecordingScreenDriver : public CDCScreenDriver
{
public:
    using CDCScreenDriver::CDCScreenDriver;
    void DrawDimText(const CString& text, const RECT& rect, bool vertical) override
    {
        texts.insert(ToUtf8(text));
        CDCScreenDriver::DrawDimText(text, rect, vertical);
    }
    std::multiset<std::string> texts;
};

// A picture with a context drawing on it, as a window's memory context does.
struct Picture
{
    // A new QImage has undefined pixels, so it is filled before the painter starts; the white also
    // serves as the background that the check beside the stock looks for.
    Picture() : image(PictureWidth, PictureHeight, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        pkui::AttachPainter(dc, &painter, &image);
    }
    ~Picture() { End(); }
    // A test may call it before reading the pixels; the destructor's second call then finds the
    // painter inactive and does nothing.
    void End()
    {
        if (painter.isActive())
        {
            // The context lets go of the painter first, so it is never left attached to one that
            // has ended.
            dc.Detach();
            painter.end();
        }
    }
    QImage image;
    QPainter painter;
    CDC dc;
};

// Runs the pdftotext tool on the file and reads back the text file it leaves beside the PDF. The
// result is empty when the command fails, for instance because the tool is not installed. The
// single quotes keep a path with spaces in one argument.
std::string RunPdfToText(const std::string& pdf)
{
    const std::string out = pdf + ".txt";
    const std::string command = "pdftotext -raw '" + pdf + "' '" + out + "'";
    if (std::system(command.c_str()) != 0)
        return std::string();
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sizes of the strips a diagram is cut into along one engine axis: the parts' extents
// merged where they overlap, each strip's size as the layout's own lengths give it, and the
// off-cut left after the last strip and its kerf.
std::set<std::string> StripSizes(const DisplayDiagram& diagram, bool alongEngineY)
{
    std::vector<std::pair<int, int>> spans;
    for (const auto& part : diagram.GetCurrentDrawnParts())
    {
        const CRect& r = part->GetRect();
        spans.emplace_back(alongEngineY ? r.top : r.left, alongEngineY ? r.bottom : r.right);
    }
    // Sorted by their start, a span can only overlap the strip opened last, so one comparison each
    // is enough for the merging below.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> strips;
    // Spans 0-100, 20-60 and 104-200 give the strips 0-100 and 104-200: the second starts inside
    // the first and its smaller end changes nothing. The comparison is strict, so a span starting
    // just where a strip ends opens a new one.
    for (const auto& span : spans)
        if (!strips.empty() && span.first < strips.back().second)
            strips.back().second = std::max(strips.back().second, span.second);
        else
            strips.push_back(span);
    const StockSpec& stock = diagram.GetStockSpec();
    const int extent = (alongEngineY ? stock.GetStockWidth() : stock.GetStockLength()).GetFixedValue();
    const int trim = (alongEngineY ? stock.GetTBTrim() : stock.GetLRTrim()).GetFixedValue();
    const int kerf = stock.GetSawSetup().GetKerf().GetFixedValue();
    std::vector<int> lengths;
    for (const auto& strip : strips)
        lengths.push_back(strip.second - strip.first);
    // Without parts there is no last strip to measure from and the result stays empty. Otherwise,
    // in inches, a width of 48 with a trim of 0.25, a last strip ending at 30 and a kerf of 0.125
    // leaves 48 - 0.25 - 30.125 = 17.625.
    if (!strips.empty())
        lengths.push_back(extent - trim - (strips.back().second + kerf));
    std::set<std::string> sizes;
    const CDimension shortest = CDimension::FromInches(2.0);
    for (int length : lengths)
    {
        const CDimension size = CDimension::FromFixedValue(length);
        // Lengths under two inches are left out and two inches exactly are kept. This also drops
        // the negative rest that comes out when the last strip ends at the trim: it is then minus
        // one kerf.
        if (!size.IsLess(shortest))
            sizes.insert(ToUtf8(size.Format()));
    }
    return sizes;
}
}

class PaintKitchen : public Kitchen
{
protected:
    void SetUp() override
    {
        Kitchen::SetUp();
        userPrefs->SetBool(PrefId::LayoutsShowDimensions, true);
        userPrefs->SetBool(PrefId::LayoutsShowPartDescriptions, true);
    }
    static std::filesystem::path Output(const std::string& name)
    {
        return std::filesystem::path(PK_TEST_BINARY_DIR) / name;
    }
};

// Every part is painted at its place on its sheet: its screen rectangle is its rectangle scaled
// from the diagram into the stock, the part colour covers it and appears nowhere else.
TEST_F(PaintKitchen, EveryPartLiesInsideItsSheetAtItsPlace)
{
    const auto diagrams = Diagrams();
    ASSERT_GE(diagrams.size(), 3u);
    int number = 0;
    for (const auto& diagram : diagrams)
    {
        ++number;
        Picture picture;
        auto driver = std::make_shared<CDCScreenDriver>(&picture.dc);
        MainDiagramPainter painter(driver);
        painter.Paint(diagram, CRect(0, 0, PictureWidth, PictureHeight), 0, number,
                      static_cast<int>(diagrams.size()), 0, false);
        picture.End();
        picture.image.save(
            QString::fromStdString(Output("kitchen-" + std::to_string(number) + ".png").string()));

        const CRect inner = painter.GetInnerRect();
        ASSERT_FALSE(inner.IsRectEmpty());
        const int h = diagram->GetHorizontalExtent().GetFixedValue();
        const int v = diagram->GetVerticalExtent().GetFixedValue();
        // Pixels per fixed-point unit, worked out for each direction on its own: 960 pixels over
        // an extent of 96000 units give 0.01, so an edge at 24000 lies 240 pixels from the inner
        // rectangle's left.
        const double fx = static_cast<double>(inner.Width()) / h;
        const double fy = static_cast<double>(inner.Height()) / v;
        std::vector<CRect> parts;
        for (const auto& part : diagram->GetCurrentDrawnParts())
        {
            // Shown upright, the stock's length runs up the screen from the bottom; lying, along it.
            const CRect& e = part->GetRect();
            // The unrotated case turns the rectangle a quarter: engine y becomes screen x, and
            // engine x is counted from the bottom. With v = 95, a part of left 0, top 12, right 24
            // and bottom 47 is shown at left 12, top 71, right 47 and bottom 95. Taking right for
            // the top edge keeps top above bottom.
            const CRect shown = diagram->IsRotated() ? e : CRect(e.top, v - e.right, e.bottom, v - e.left);
            const CRect expected(inner.left + static_cast<int>(shown.left * fx),
                                 inner.top + static_cast<int>(shown.top * fy),
                                 inner.left + static_cast<int>(shown.right * fx),
                                 inner.top + static_cast<int>(shown.bottom * fy));
            const CRect& screen = part->GetScreenRect();
            // One pixel of slack, since the painter may round an edge where the casts above cut
            // the fraction off.
            EXPECT_NEAR(screen.left, expected.left, 1) << number;
            EXPECT_NEAR(screen.top, expected.top, 1) << number;
            EXPECT_NEAR(screen.right, expected.right, 1) << number;
            EXPECT_NEAR(screen.bottom, expected.bottom, 1) << number;
            EXPECT_TRUE(screen.left >= inner.left && screen.top >= inner.top && screen.right <= inner.right &&
                        screen.bottom <= inner.bottom)
                << "part outside its sheet on diagram " << number;
            parts.push_back(screen);
        }
        for (const CRect& part : parts)
        {
            // Counts inside a border one pixel wide, which leaves the part's outline out. A part
            // of 50 by 30 pixels has 48 x 28 = 1344 inner pixels and needs more than 672 in the
            // part colour; the rest is room for the label and lines drawn over it.
            int filled = 0;
            for (int y = part.top + 1; y < part.bottom - 1; ++y)
                for (int x = part.left + 1; x < part.right - 1; ++x)
                    filled += IsColour(picture.image.pixel(x, y), PartColour) ? 1 : 0;
            const int area = (part.Width() - 2) * (part.Height() - 2);
            EXPECT_GT(filled, area / 2) << "part not filled on diagram " << number;
        }
        int stray = 0;
        // PtInRect leaves out the right and bottom edges, so part colour in the column at a part's
        // right already counts as stray.
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x)
                if (IsColour(picture.image.pixel(x, y), PartColour) &&
                    std::none_of(parts.begin(), parts.end(),
                                 [&](const CRect& r) { return r.PtInRect(CPoint(x, y)); }))
                    ++stray;
        EXPECT_EQ(stray, 0) << "part colour outside the parts on diagram " << number;
        // Nothing of the diagram reaches the stock's outside to the right of it.
        const QRgb outside = picture.image.pixel(std::min(PictureWidth - 1, painter.GetStockRect().right + 3),
                                                 (inner.top + inner.bottom) / 2);
        EXPECT_TRUE(IsColour(outside, RGB(255, 255, 255))) << number;
    }
}

// The outer dimensions name the strips the sheet is cut into, in the user's lengths.
TEST_F(PaintKitchen, OuterDimensionsAreTheSizesOfTheStrips)
{
    const auto diagrams = Diagrams();
    int checked = 0;
    for (const auto& diagram : diagrams)
    {
        Picture picture;
        auto driver = std::make_shared<RecordingScreenDriver>(&picture.dc);
        MainDiagramPainter painter(driver);
        painter.Paint(diagram, CRect(0, 0, PictureWidth, PictureHeight), 0, 1, 1, 0, false);
        const auto cuts = KerfCollectionBuilder(*diagram).BuildFullLengthCuts();
        std::set<std::string> expected;
        for (bool alongY : {false, true})
        {
            const auto& lines = alongY ? cuts->GetHorizontalLines() : cuts->GetVerticalLines();
            // An axis with fewer than two full-length cuts is expected to carry no dimensions, so
            // its strips are not added.
            if (lines.size() < 2)
                continue;
            const auto sizes = StripSizes(*diagram, alongY);
            expected.insert(sizes.begin(), sizes.end());
        }
        const std::set<std::string> drawn(driver->texts.begin(), driver->texts.end());
        EXPECT_EQ(drawn, expected) << "diagram of " << ToUtf8(diagram->GetStockSpec().GetMaterialName());
        checked += drawn.empty() ? 0 : 1;
    }
    // Two empty sets compare equal, so at least one diagram must have shown a dimension for the
    // loop to prove something.
    EXPECT_GT(checked, 0);
}

// On paper the labels read the parts' names and sizes, and the dimensions those of the layout.
TEST_F(PaintKitchen, PrintedDiagramsReadTheNamesSizesAndDimensions)
{
    const auto diagrams = Diagrams();
    const std::string pdf = Output("kitchen.pdf").string();
    std::set<std::string> dimensions;
    std::set<std::string> descriptions;
    std::set<std::string> sizes;
    {
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(PrintResolution);
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        CDC dc;
        pkui::AttachPainter(dc, &painter, &writer, true);
        auto driver = std::make_shared<Printing::CdcPrintDriver>(&dc);
        EXPECT_EQ(driver->GetPixelsPerInch(), PrintResolution);
        int number = 0;
        for (const auto& diagram : diagrams)
        {
            // A QPdfWriter starts with its first page open, so a new one is asked for only from
            // the second diagram on; otherwise the PDF would begin with a blank page.
            if (number > 0)
                writer.newPage();
            ++number;
            CRect page = driver->GetPageRect();
            page.DeflateRect(driver->Scale(0.25F), driver->Scale(0.25F));
            Printing::PrintedDiagramPainter printed(driver, true);
            printed.Paint(diagram, page, 1, number, static_cast<int>(diagrams.size()), 1, true);
            for (const auto& part : diagram->GetCurrentDrawnParts())
            {
                descriptions.insert(ToUtf8(MilledPartFacts::GetDescription(part->GetPart())));
                sizes.insert(ToUtf8(MilledPartFacts::GetFinalWidth(part->GetPart()).Format()));
                sizes.insert(ToUtf8(MilledPartFacts::GetFinalLength(part->GetPart()).Format()));
            }
            const auto cuts = KerfCollectionBuilder(*diagram).BuildFullLengthCuts();
            for (bool alongY : {false, true})
                if ((alongY ? cuts->GetHorizontalLines() : cuts->GetVerticalLines()).size() >= 2)
                    for (const auto& size : StripSizes(*diagram, alongY))
                        dimensions.insert(size);
        }
        // The painter ends, and the writer goes with the block, before pdftotext opens the file;
        // the PDF is complete only then.
        dc.Detach();
        painter.end();
    }
    // Text set up the page runs on over line breaks; read it as one line of words.
    std::string text = RunPdfToText(pdf);
    std::replace(text.begin(), text.end(), '\n', ' ');
    ASSERT_FALSE(text.empty()) << "pdftotext read nothing from " << pdf;
    for (const auto& description : descriptions)
        EXPECT_NE(text.find(description), std::string::npos) << description;
    for (const auto& size : sizes)
        EXPECT_NE(text.find(size), std::string::npos) << size;
    for (const auto& dimension : dimensions)
        EXPECT_NE(text.find(dimension), std::string::npos) << dimension;
    EXPECT_NE(text.find("Kerf:"), std::string::npos);
    EXPECT_NE(text.find("Diagram 1 of"), std::string::npos);
}
