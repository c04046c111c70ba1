// The drawing device on a picture: what each operation leaves behind on the context, the sizes
// that follow the device's resolution, and when a text has room in a rectangle.
#include "tests/common/DiagramFixtures.h"

#include "layouts/CdcDriver.h"
#include "layouts/CdcPrintDriver.h"
// Qt last: its keywords clash with the task library's names.
#include "platform/ui/QtGdi.h"
#include "tests/common/UiTestEnvironment.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

namespace
{
// A white picture at a resolution, with a context drawing on it.
struct DevicePicture
{
    explicit DevicePicture(int dpi, int width = 800, int height = 600)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        const int perMetre = static_cast<int>(dpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
        image.fill(Qt::white);
        painter.begin(&image);
        pkui::AttachPainter(dc, &painter, &image);
    }
    ~DevicePicture()
    {
        dc.Detach();
        painter.end();
    }
    QImage image;
    QPainter painter;
    CDC dc;
};

struct ContextState
{
    CFont* font;
    CPen* pen;
    CBrush* brush;
    COLORREF text;
    COLORREF back;
    int backMode;

    bool operator==(const ContextState&) const = default;
};

ContextState StateOf(const CDC& dc)
{
    return {dc.GetCurrentFont(), dc.GetCurrentPen(), dc.GetCurrentBrush(),
            dc.GetTextColor(),   dc.GetBkColor(),    dc.GetBkMode()};
}

std::unique_ptr<IDeviceDriver> MakeDriver(bool paper, CDC* dc)
{
    if (paper)
        return std::make_unique<Printing::CdcPrintDriver>(dc);
    return std::make_unique<CDCScreenDriver>(dc);
}
}

// Every drawing operation, on the screen and on paper, gives the context back with the font,
// pen, brush, colours and background mode it had.
TEST(DeviceDriver, EveryDrawingLeavesTheContextAsItFoundIt)
{
    ScopedPrefs prefs;
    const CRect box(20, 20, 300, 120);
    const CString text(L"Base side 23 1/4\" x 34 1/2\"");
    struct Operation
    {
        const char* name;
        std::function<void(IDeviceDriver&)> draw;
    };
    const Operation operations[] = {
        {"font text", [&](IDeviceDriver& d) { d.DrawFontText(text, box, IDeviceDriver::HeadingFont); }},
        {"single line", [&](IDeviceDriver& d) { d.DrawSingleLine(text, box, DT_LEFT); }},
        {"fitted across", [&](IDeviceDriver& d) { d.DrawFittedText(text, box, false); }},
        {"fitted upright", [&](IDeviceDriver& d) { d.DrawFittedText(text, CRect(20, 20, 60, 400), true); }},
        {"wrapped", [&](IDeviceDriver& d) { d.DrawWrappedText(text, box, IDeviceDriver::GridFont, 1); }},
        {"rectangle", [&](IDeviceDriver& d) { d.DrawRect(box); }},
        {"shaded", [&](IDeviceDriver& d) { d.DrawShadedRect(box, 1); }},
        {"cell", [&](IDeviceDriver& d) { d.DrawCellText(text, box, IDeviceDriver::GridBoldFont, 2, 1); }},
        {"line", [&](IDeviceDriver& d) { d.DrawLine(10, 10, 200, 150); }},
        {"styled line", [&](IDeviceDriver& d) { d.DrawStyledLine(CPoint(10, 10), CPoint(200, 10), 2); }},
        {"bracket", [&](IDeviceDriver& d) { d.DrawBracket(box, 1); }},
        {"boxed label", [&](IDeviceDriver& d) { d.DrawBoxedLabel(box, text); }},
        {"scaled", [&](IDeviceDriver& d) { d.DrawScaledText(L"4", box, RGB(128, 128, 128)); }},
        {"bold", [&](IDeviceDriver& d) { d.DrawBoldText(text, box, true); }},
        {"bold upright",
         [&](IDeviceDriver& d) { d.DrawBoldTextVertical(text, CRect(20, 20, 60, 400), false); }},
        {"edge text", [&](IDeviceDriver& d) { d.DrawEdgeText(L"Oak", 2, box); }},
        {"dimension", [&](IDeviceDriver& d) { d.DrawDimText(L"33\"", box, false); }},
        {"dimension upright",
         [&](IDeviceDriver& d) { d.DrawDimTextVertical(L"12\"", CRect(20, 20, 60, 400)); }},
        {"dimension right", [&](IDeviceDriver& d) { d.DrawDimTextRight(L"12\"", box); }},
    };
    for (bool paper : {false, true})
        for (const Operation& operation : operations)
        {
            SCOPED_TRACE(std::string(paper ? "paper, " : "screen, ") + operation.name);
            DevicePicture picture(paper ? 300 : 96);
            auto driver = MakeDriver(paper, &picture.dc);
            picture.dc.SetTextColor(RGB(1, 2, 3));
            picture.dc.SetBkColor(RGB(4, 5, 6));
            picture.dc.SetBkMode(OPAQUE);
            const ContextState before = StateOf(picture.dc);
            operation.draw(*driver);
            EXPECT_TRUE(StateOf(picture.dc) == before);
        }
}

// The margins of texts are fixed on the screen and follow the resolution on paper.
TEST(DeviceDriver, PaperSizesFollowTheResolution)
{
    ScopedPrefs prefs;
    struct Case
    {
        bool paper;
        int dpi;
        int margin;
        int gap;
    };
    for (const Case c :
         {Case{false, 96, 5, 3}, Case{false, 192, 5, 3}, Case{true, 300, 15, 7}, Case{true, 600, 30, 15}})
    {
        SCOPED_TRACE(std::to_string(c.dpi) + (c.paper ? " dpi paper" : " dpi screen"));
        DevicePicture picture(c.dpi, 100, 100);
        auto driver = MakeDriver(c.paper, &picture.dc);
        EXPECT_EQ(driver->GetPixelsPerInch(), c.dpi);
        EXPECT_EQ(driver->GetTextMargin(), c.margin);
        EXPECT_EQ(driver->GetSmallGap(), c.gap);
        EXPECT_EQ(driver->Scale(1.0F), c.dpi);
    }
}

// A text has room in a rectangle only when the rectangle is wider than one and a half times the
// text.
TEST(DeviceDriver, TextHasRoomOnlyBeyondOneAndAHalfItsWidth)
{
    ScopedPrefs prefs;
    DevicePicture picture(96);
    CDCScreenDriver driver(&picture.dc);
    const CString text(L"Drawer");
    const int width = picture.dc.GetTextExtent(text).cx;
    ASSERT_GT(width, 0);
    struct Case
    {
        int rectWidth;
        bool room;
    };
    for (const Case c : {Case{width, false}, Case{width * 3 / 2, false}, Case{width * 3 / 2 + 1, true},
                         Case{width * 2, true}})
    {
        SCOPED_TRACE(c.rectWidth);
        EXPECT_EQ(driver.TextHasRoom(text, CRect(0, 0, c.rectWidth, 20)), c.room);
    }
}
