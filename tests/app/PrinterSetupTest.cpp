#include "tests/common/UiTestEnvironment.h"

#include "app/PrinterSetup.h"

#include <QPrinter>

#include <tuple>

using namespace PrinterSetup;

TEST(PrinterSetup, MarginsKeepTheirValueThroughAMetricPageSetup)
{
    EXPECT_EQ(ThousandthsInchToHundredthsMm(1000), 2540);
    EXPECT_EQ(HundredthsMmToThousandthsInch(2540), 1000);
    // Confirming the dialog unchanged stores what it showed, for every margin a user may set.
    for (int margin = 0; margin <= 5000; ++margin)
        ASSERT_EQ(HundredthsMmToThousandthsInch(ThousandthsInchToHundredthsMm(margin)), margin) << margin;
    EXPECT_EQ(ThousandthsInchToHundredthsMm(1), 3) << "to the nearest, not down";
}

TEST(PrinterSetup, AStoredSetupGoesOntoQtsPrinterAndComesBackTheSame)
{
    struct Case
    {
        WORD paper;
        QPageSize::PageSizeId size;
        int orientation;
        WORD duplex;
    };
    const Case cases[] = {
        {PaperLetter, QPageSize::Letter, OrientationPortrait, DuplexSimplex},
        {PaperA4, QPageSize::A4, OrientationLandscape, DuplexVertical},
        {PaperLegal, QPageSize::Legal, OrientationPortrait, DuplexHorizontal},
        {PaperTabloid, QPageSize::Tabloid, OrientationLandscape, DuplexSimplex},
        {PaperA5, QPageSize::A5, OrientationPortrait, DuplexSimplex},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.paper);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        PrintTextGroup setup;
        setup.paperSize = c.paper;
        setup.orientation = c.orientation;
        setup.duplex = c.duplex;
        setup.marginLeft = 250;
        setup.marginTop = 333;
        setup.marginRight = 1000;
        setup.marginBottom = 125;
        ApplyToPrinter(setup, printer);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.size);
        PrintTextGroup read;
        read.paperSize = 0;
        read.duplex = 0;
        ReadFromPrinter(printer, read);
        EXPECT_EQ(read.paperSize, setup.paperSize);
        EXPECT_EQ(read.orientation, setup.orientation);
        // The PDF printer has no duplex unit: it keeps no duplex mode to read back.
        EXPECT_EQ(std::tuple(read.marginLeft, read.marginTop, read.marginRight, read.marginBottom),
                  std::tuple(250, 333, 1000, 125));
    }
}

TEST(PrinterSetup, AnUnsetOrUnknownPaperSizeLeavesThePrintersOwn)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A3));
    PrintTextGroup setup;
    for (WORD code : {WORD(0), WORD(999)})
    {
        setup.paperSize = code;
        ApplyToPrinter(setup, printer);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3) << code;
    }
    printer.setPageSize(QPageSize(QPageSize::B7));
    setup.paperSize = PaperA4;
    ReadFromPrinter(printer, setup);
    EXPECT_EQ(setup.paperSize, PaperA4) << "a size without a code keeps the stored one";
}
