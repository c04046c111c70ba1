// layouts_bench: how long the main diagram of a sheet of many parts takes to paint, and how long a
// zone of thumbnails of many sheets takes, on the offscreen platform.
// Usage: layouts_bench [parts] [sheets] (default 200 and 100).

#include "tests/common/DiagramFixtures.h"

#include "layouts/CdcDriver.h"
#include "layouts/MainDiagramPainter.h"
#include "layouts/ThumbnailLayoutPainter.h"
#include "platform/ui/QtGdi.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

namespace
{
constexpr long kDefaultParts = 200;
constexpr long kDefaultSheets = 100;
// The main diagram is painted this many times and the average printed, which evens out single slow
// paints.
constexpr int kPaints = 20;

double Milliseconds(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A sheet holding the parts in rows of 4" x 9" pieces with a kerf between them.
std::shared_ptr<DisplayDiagram> MakeSheetOf(const Sheet& sheet, std::deque<CMilledPart>& parts, long count)
{
    // Each entry points at a part in the caller's deque. A deque's push_back leaves existing
    // elements in place, so the pointers hold while later parts and sheets are added; a vector
    // could move them. The deque must outlive the diagrams.
    std::vector<Placed> placed;
    const int perRow = 20;
    for (long i = 0; i < count; ++i)
    {
        parts.push_back(MakePart(static_cast<int>(parts.size() + 1), 4, 9));
        // The steps are the 9 and 4 in sizes plus a 0.125 in kerf. Part 21 is in column 1 of row
        // 1, so it starts at 9.625, 4.375 and ends at 18.625, 8.375.
        const double left = 0.5 + (i % perRow) * 9.125;
        const double top = 0.25 + (i / perRow) * 4.125;
        placed.push_back({&parts.back(), left, top, left + 9, top + 4});
    }
    auto diagram = MakeDiagram(sheet.Spec(), {{Diagram::StdLayout, placed}});
    return std::make_shared<DisplayDiagram>(MakeStack(diagram, 1), 0);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is made, so the variable has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long partCount = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : kDefaultParts;
    const long sheetCount = argc > 2 ? std::max(1L, std::strtol(argv[2], nullptr, 10)) : kDefaultSheets;
    ScopedPrefs prefs;

    // Rounds up to whole rows: 200 parts take 10 and 201 take 11. The 20 here and in the sheet's
    // length must match perRow in MakeSheetOf.
    const long rows = (partCount + 19) / 20;
    const Sheet big = MakeSheet(20 * 9.125 + 1.0, rows * 4.125 + 0.5, 0.5, 0.25);
    std::deque<CMilledPart> parts;
    const auto diagram = MakeSheetOf(big, parts, partCount);

    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    QPainter qp(&image);
    CDC dc;
    pkui::AttachPainter(dc, &qp, &image);
    const double main = Milliseconds([&] {
        for (int i = 0; i < kPaints; ++i)
        {
            // A new painter and driver are made for each paint, so their construction is part of
            // the time.
            MainDiagramPainter painter(std::make_shared<CDCScreenDriver>(&dc));
            painter.Paint(diagram, CRect(0, 0, 1600, 1000), 0, 1, 1, 0, false);
        }
    });
    std::printf("main diagram of %ld parts: %.2f ms a paint\n", partCount, main / kPaints);

    const Sheet sheet = MakeSheet(96, 48, 0.5, 0.25);
    std::vector<std::shared_ptr<DisplayDiagram>> sheets;
    // Sheets hold 10 to 29 parts in a repeating cycle of 20, so neighbouring thumbnails differ in
    // work.
    for (long i = 0; i < sheetCount; ++i)
        sheets.push_back(MakeSheetOf(sheet, parts, 10 + i % 20));
    const double zone = Milliseconds([&] {
        for (size_t i = 0; i < sheets.size(); ++i)
        {
            ThumbnailLayoutPainter painter(std::make_shared<CDCScreenDriver>(&dc), false);
            // Cells of 160 by 100 pixels tile the 1600 by 1000 image ten by ten, with 4 pixels
            // left between thumbnails. Sheet 37 goes to 1120, 300; sheet 100 starts over at 0, 0
            // and paints over the first.
            const int x = static_cast<int>(i % 10) * 160;
            const int y = static_cast<int>(i / 10 % 10) * 100;
            painter.Paint(sheets[i], CRect(x, y, x + 156, y + 96), 0, 1, 1, 0, false);
        }
    });
    std::printf("thumbnails of %ld sheets: %.2f ms in all\n", sheetCount, zone);
    // The device context lets go of the painter before the painter ends.
    dc.Detach();
    qp.end();
    return 0;
}
