#include "app/PrinterSetup.h"

#include "platform/ui/QtConvert.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cmath>
#include <utility>

namespace PrinterSetup
{
namespace
{
constexpr double HundredthsMmPerThousandthInch = 2.54;
constexpr double ThousandthsPerInch = 1000.0;

constexpr std::pair<WORD, QPageSize::PageSizeId> PaperSizes[] = {
    {PaperLetter, QPageSize::Letter},
    {PaperTabloid, QPageSize::Tabloid},
    {PaperLedger, QPageSize::Ledger},
    {PaperLegal, QPageSize::Legal},
    {PaperExecutive, QPageSize::Executive},
    {PaperA3, QPageSize::A3},
    {PaperA4, QPageSize::A4},
    {PaperA5, QPageSize::A5},
    {PaperB5, QPageSize::JisB5},
    {PaperEnvelope10, QPageSize::Envelope10},
};
constexpr std::pair<WORD, QPrinter::DuplexMode> DuplexModes[] = {
    {DuplexSimplex, QPrinter::DuplexNone},
    {DuplexVertical, QPrinter::DuplexLongSide},
    {DuplexHorizontal, QPrinter::DuplexShortSide},
};
} // namespace

int ThousandthsInchToHundredthsMm(int thousandthsInch)
{
    return static_cast<int>(std::lround(thousandthsInch * HundredthsMmPerThousandthInch));
}

int HundredthsMmToThousandthsInch(int hundredthsMm)
{
    return static_cast<int>(std::lround(hundredthsMm / HundredthsMmPerThousandthInch));
}

void ApplyToPrinter(const PrintTextGroup& setup, QPrinter& printer)
{
    if (!setup.device.IsEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(pkui::ToQString(setup.device));
    for (const auto& [code, id] : PaperSizes)
        if (code == setup.paperSize)
            printer.setPageSize(QPageSize(id));
    printer.setPageOrientation(setup.orientation == OrientationLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    for (const auto& [code, mode] : DuplexModes)
        if (code == setup.duplex)
            printer.setDuplex(mode);
    printer.setPageMargins(
        QMarginsF(setup.marginLeft / ThousandthsPerInch, setup.marginTop / ThousandthsPerInch,
                  setup.marginRight / ThousandthsPerInch, setup.marginBottom / ThousandthsPerInch),
        QPageLayout::Inch);
}

void ReadFromPrinter(const QPrinter& printer, PrintTextGroup& setup)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        setup.device = pkui::FromQString(printer.printerName());
    const QPageSize::PageSizeId id = printer.pageLayout().pageSize().id();
    for (const auto& [code, size] : PaperSizes)
        if (size == id)
            setup.paperSize = code;
    setup.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? OrientationLandscape
                                                                                     : OrientationPortrait;
    for (const auto& [code, mode] : DuplexModes)
        if (mode == printer.duplex())
            setup.duplex = code;
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Inch);
    auto toThousandths = [](double inches) {
        return static_cast<int>(std::lround(inches * ThousandthsPerInch));
    };
    setup.marginLeft = toThousandths(margins.left());
    setup.marginTop = toThousandths(margins.top());
    setup.marginRight = toThousandths(margins.right());
    setup.marginBottom = toThousandths(margins.bottom());
}
} // namespace PrinterSetup
