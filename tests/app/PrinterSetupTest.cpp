/*
 * Checks how a stored print setup travels to the places that use it and back: margins between
 * thousandths of an inch and hundredths of a millimetre, codes through a QPrinter and through a
 * DEVMODE, and whole setups through the print and page setup dialogs. The first tests work on
 * values and a PDF printer alone. The last two start the program, because the dialogs' helpers
 * read and write the setup held by UserPrefsBase; they put that setup back in order before they
 * end.
 */
#include "tests/app/RunningProgram.h"

#include "app/PrinterSetup.h"
#include "foundation/UserPrefsBase.h"
#include "platform/ui/CPrintDialog.h"

#include <QPrinter>

#include <tuple>

using namespace PrinterSetup;

TEST(PrinterSetup, MarginsKeepTheirValueThroughAMetricPageSetup)
{
    // 1000 thousandths are one inch, 25.4 mm, which makes 2540 hundredths of a millimetre.
    EXPECT_EQ(ThousandthsInchToHundredthsMm(1000), 2540);
    // The metric unit is the finer one: rounding to it is off by at most half a hundredth of a
    // millimetre, about 0.2 thousandths of an inch, so rounding back lands on the margin it
    // started from.
    EXPECT_EQ(HundredthsMmToThousandthsInch(2540), 1000);
    // Confirming the dialog unchanged stores what it showed, for every margin a user may set.
    for (int margin = 0; margin <= 5000; ++margin)
        ASSERT_EQ(HundredthsMmToThousandthsInch(ThousandthsInchToHundredthsMm(margin)), margin) << margin;
    // One thousandth of an inch is 2.54 hundredths of a millimetre, which cutting down would turn
    // into 2.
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
        // PDF output needs no installed printer, so the result does not depend on the machine.
        printer.setOutputFormat(QPrinter::PdfFormat);
        PrintTextGroup setup;
        setup.paperSize = c.paper;
        setup.orientation = c.orientation;
        setup.duplex = c.duplex;
        // Four different margins, so that two sides swapped on the way would show. 333 is a whole
        // number of neither points nor millimetres, so it also tests the rounding.
        setup.marginLeft = 250;
        setup.marginTop = 333;
        setup.marginRight = 1000;
        setup.marginBottom = 125;
        ApplyToPrinter(setup, printer);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.size);
        PrintTextGroup read;
        // Cleared first, so that a matching paper size can only have come from the printer.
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
    // A3 is set beforehand as the size that must survive both codes.
    printer.setPageSize(QPageSize(QPageSize::A3));
    PrintTextGroup setup;
    for (WORD code : {WORD(0), WORD(999)})
    {
        setup.paperSize = code;
        ApplyToPrinter(setup, printer);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3) << code;
    }
    // B7 has no code in the setup, so reading must not overwrite the A4 stored before it.
    printer.setPageSize(QPageSize(QPageSize::B7));
    setup.paperSize = PaperA4;
    ReadFromPrinter(printer, setup);
    EXPECT_EQ(setup.paperSize, PaperA4) << "a size without a code keeps the stored one";
}

TEST(PrinterSetup, TheSetupsCodesGoIntoTheDeviceModeAndComeBack)
{
    const auto codes = [](int orientation, WORD paper, WORD bin, WORD duplex) {
        PrintTextGroup g;
        g.orientation = orientation;
        g.paperSize = paper;
        g.bin = bin;
        g.duplex = duplex;
        return g;
    };
    const PrintTextGroup cases[] = {codes(OrientationLandscape, PaperA4, 2, DuplexVertical),
                                    codes(OrientationPortrait, PaperLegal, 7, DuplexHorizontal)};
    for (const PrintTextGroup& setup : cases)
    {
        // A new block for each case, so that no code left by the case before can make this one
        // pass.
        DEVMODE devMode;
        ASSERT_TRUE(WriteDevMode(&devMode, setup));
        PrintTextGroup read;
        ReadDevMode(&devMode, read);
        EXPECT_EQ(std::tuple(read.orientation, read.paperSize, read.bin, read.duplex),
                  std::tuple(setup.orientation, setup.paperSize, setup.bin, setup.duplex));
    }
    // Unset codes (0) leave the device mode's own.
    DEVMODE devMode;
    devMode.dmPaperSize = DMPAPER_A4;
    PrintTextGroup unset;
    unset.paperSize = 0;
    unset.duplex = 0;
    ASSERT_TRUE(WriteDevMode(&devMode, unset));
    EXPECT_EQ(devMode.dmPaperSize, DMPAPER_A4);
    // The test sets no duplex mode itself, so simplex is what the new block started with.
    EXPECT_EQ(devMode.dmDuplex, DMDUP_SIMPLEX);
    EXPECT_FALSE(WriteDevMode(nullptr, unset));
    PrintTextGroup kept;
    // Landscape differs from the portrait expected after reading a null block, so the orientation
    // must really be written, while A3 must stay.
    kept.orientation = OrientationLandscape;
    kept.paperSize = PaperA3;
    ReadDevMode(nullptr, kept);
    EXPECT_EQ(kept.orientation, OrientationPortrait) << "no block says portrait";
    EXPECT_EQ(kept.paperSize, PaperA3) << "and keeps the rest";
}

TEST(PrinterSetup, APrinterThatIsNotThereLeavesTheDialogsOnTheDefaultOne)
{
    DEVMODE devMode;
    EXPECT_FALSE(GetPrinterDevice(L"No Such Printer 7", devMode));
    EXPECT_FALSE(GetPrinterDevice(L"", devMode));
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // Remembered to show that the failed preparation does not switch the current printer.
    const CString before = CPrinterSettings::Get().GetDeviceName();
    PrintSetupSettings settings = UserPrefsBase::GetInstance()->GetPrintSetup();
    settings.documentPrinter.device = L"No Such Printer 7";
    UserPrefsBase::GetInstance()->SetPrintSetup(settings);
    // The document printer now names a device that does not exist, so there is nothing to select
    // and the call reports false.
    EXPECT_FALSE(PreparePrintDialog(false));
    EXPECT_EQ(CPrinterSettings::Get().GetDeviceName(), before);
    CPageSetupDialog dialog;
    EXPECT_FALSE(PreparePageSetup(dialog, settings.documentPrinter));
    // The made-up name is taken out of the stored setup again, so that later tests do not meet it.
    settings.documentPrinter.device.Empty();
    UserPrefsBase::GetInstance()->SetPrintSetup(settings);
}

TEST(PrinterSetup, APageSetupConfirmedUnchangedStoresTheMarginsItShowed)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // Kept whole, both to compare the untouched block with and to restore at the end.
    const PrintSetupSettings original = UserPrefsBase::GetInstance()->GetPrintSetup();
    // A dialog that worked in hundredths of a millimetre.
    CPageSetupDialog metric(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
    // CRect takes left, top, right, bottom. 2540, 1270, 635 and 2540 hundredths of a millimetre
    // are 1, 0.5, 0.25 and 1 inch, stored as 1000, 500, 250 and 1000.
    metric.m_rtMargin = CRect(2540, 1270, 635, 2540);
    StorePageSetup(metric, true);
    const PrintTextGroup stored = UserPrefsBase::GetInstance()->GetPrintSetup().GetPrinterBlock(true);
    EXPECT_EQ(std::tuple(stored.marginLeft, stored.marginTop, stored.marginRight, stored.marginBottom),
              std::tuple(1000, 500, 250, 1000));
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetPrintSetup().GetPrinterBlock(false).marginLeft,
              original.documentPrinter.marginLeft)
        << "the other kind's setup is left alone";

    CPageSetupDialog again;
    // The result is ignored, since the margins must be filled in whether or not a printer is
    // found.
    PreparePageSetup(again, stored);
    EXPECT_TRUE((again.m_dwFlags & PSD_INTHOUSANDTHSOFINCHES) != 0);
    StorePageSetup(again, true);
    const PrintTextGroup confirmed = UserPrefsBase::GetInstance()->GetPrintSetup().GetPrinterBlock(true);
    EXPECT_EQ(
        std::tuple(confirmed.marginLeft, confirmed.marginTop, confirmed.marginRight, confirmed.marginBottom),
        std::tuple(1000, 500, 250, 1000));
    UserPrefsBase::GetInstance()->SetPrintSetup(original);
}
