/*
 * Carries a stored printer setup to and from three places: a QPrinter, a DEVMODE block and the
 * print dialogs. Before a dialog opens, a Prepare function looks the setup's printer up, starts
 * from that printer's defaults, writes the setup's codes over them and makes the result the
 * program's current device mode. After the dialog, a Store function reads the stored setup,
 * replaces what the dialog decides and saves it for labels or documents.
 */
#include "app/PrinterSetup.h"

#include "foundation/UserPrefsBase.h"
#include "platform/ui/QtConvert.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <utility>

namespace PrinterSetup
{
namespace
{
// One thousandth of an inch is 0.0254 mm, which makes 2.54 hundredths of a millimetre.
constexpr double HundredthsMmPerThousandthInch = 2.54;
constexpr double ThousandthsPerInch = 1000.0;

// Searched both ways, by code and by Qt size. Each code and each size stands in one row only, so a
// search matches at most once.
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

// Rounding keeps a value stable there and back: 333 gives 845.82, stored as 846, and 846 / 2.54 =
// 333.07 returns to 333.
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
    // The name is set for native output only; a printer that writes a PDF file is left without it.
    if (!setup.device.IsEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(pkui::ToQString(setup.device));
    for (const auto& [code, id] : PaperSizes)
        if (code == setup.paperSize)
            printer.setPageSize(QPageSize(id));
    // Any value other than OrientationLandscape gives portrait, an unset 0 included.
    printer.setPageOrientation(setup.orientation == OrientationLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    for (const auto& [code, mode] : DuplexModes)
        if (code == setup.duplex)
            printer.setDuplex(mode);
    // Margins go last because Qt checks them against the page size and orientation in force. A
    // stored 250 becomes 0.25 inch.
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
    // A size without a row, such as a custom one, matches nothing and leaves setup.paperSize as it
    // was.
    for (const auto& [code, size] : PaperSizes)
        if (size == id)
            setup.paperSize = code;
    setup.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? OrientationLandscape
                                                                                     : OrientationPortrait;
    for (const auto& [code, mode] : DuplexModes)
        if (mode == printer.duplex())
            setup.duplex = code;
    // Asked for in inches whatever unit the layout uses, then rounded to thousandths: 0.25 inch
    // becomes 250.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Inch);
    auto toThousandths = [](double inches) {
        return static_cast<int>(std::lround(inches * ThousandthsPerInch));
    };
    setup.marginLeft = toThousandths(margins.left());
    setup.marginTop = toThousandths(margins.top());
    setup.marginRight = toThousandths(margins.right());
    setup.marginBottom = toThousandths(margins.bottom());
}

// A field at 0 leaves the block's value alone, so a block already filled with the printer's
// defaults keeps them for whatever the setup leaves open.
bool WriteDevMode(DEVMODE* devMode, const PrintTextGroup& setup)
{
    if (devMode == nullptr)
        return false;
    if (setup.orientation != 0)
        devMode->dmOrientation = static_cast<short>(setup.orientation);
    if (setup.paperSize != 0)
        devMode->dmPaperSize = static_cast<short>(setup.paperSize);
    if (setup.bin != 0)
        devMode->dmDefaultSource = static_cast<short>(setup.bin);
    if (setup.duplex != 0)
        devMode->dmDuplex = static_cast<short>(setup.duplex);
    return true;
}

void ReadDevMode(const DEVMODE* devMode, PrintTextGroup& setup)
{
    if (devMode == nullptr)
    {
        setup.orientation = OrientationPortrait;
        return;
    }
    // Only orientation falls back when the block holds 0. The three codes below are copied as they
    // are, so a 0 there replaces the stored code and then counts as unset.
    setup.orientation = devMode->dmOrientation != 0 ? devMode->dmOrientation : OrientationPortrait;
    setup.paperSize = static_cast<WORD>(devMode->dmPaperSize);
    setup.bin = static_cast<WORD>(devMode->dmDefaultSource);
    setup.duplex = static_cast<WORD>(devMode->dmDuplex);
}

bool GetPrinterDevice(const CString& name, DEVMODE& devMode)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(pkui::ToQString(name));
    // Checked before devMode is touched, so the caller's block is unchanged when the result is
    // false.
    if (name.IsEmpty() || info.isNull())
        return false;
    // Starts from a fresh block so that nothing from an earlier printer remains where the tables
    // have no matching row.
    devMode = DEVMODE();
    devMode.dmDeviceName = name;
    for (const auto& [code, id] : PaperSizes)
        if (id == info.defaultPageSize().id())
            devMode.dmPaperSize = static_cast<short>(code);
    for (const auto& [code, mode] : DuplexModes)
        if (mode == info.defaultDuplexMode())
            devMode.dmDuplex = static_cast<short>(code);
    return true;
}

namespace
{
// Without a preferences object the result is a default-constructed setup.
PrintTextGroup StoredSetup(bool labels)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr ? prefs->GetPrintSetup().GetPrinterBlock(labels) : PrintTextGroup();
}

void SaveSetup(const PrintTextGroup& setup, bool labels)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    if (prefs == nullptr)
        return;
    // The whole settings object is read, changed and written back, so that saving one kind's block
    // keeps the other's.
    PrintSetupSettings settings = prefs->GetPrintSetup();
    settings.SetPrinterBlock(setup, labels);
    prefs->SetPrintSetup(settings);
}

bool PutOnPrinter(const PrintTextGroup& setup)
{
    DEVMODE devMode;
    if (!GetPrinterDevice(setup.device, devMode))
        return false;
    // Must follow GetPrinterDevice, which resets the block; written earlier, the setup's codes
    // would be lost.
    WriteDevMode(&devMode, setup);
    CPrinterSettings::Get().SetDevMode(devMode);
    return true;
}

// The dialog's printer and codes into the setup; a dialog without a printer name keeps the stored one.
void TakeFromDialog(const CString& device, const DEVMODE& devMode, PrintTextGroup& setup)
{
    if (!device.IsEmpty())
        setup.device = device;
    ReadDevMode(&devMode, setup);
}
} // namespace

bool PreparePrintDialog(bool labels)
{
    const PrintTextGroup setup = StoredSetup(labels);
    // A setup that names no printer leaves the program's device mode untouched.
    return !setup.device.IsEmpty() && PutOnPrinter(setup);
}

bool PreparePageSetup(CPageSetupDialog& dialog, const PrintTextGroup& setup)
{
    // The two unit flags exclude each other, so the metric one is cleared before the margins are
    // given in thousandths; 1000 then means one inch. Flags and margins are set even when the
    // printer is not found, as the result speaks only for the printer.
    dialog.m_dwFlags =
        (dialog.m_dwFlags & ~PSD_INHUNDREDTHSOFMILLIMETERS) | PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES;
    dialog.m_rtMargin = CRect(setup.marginLeft, setup.marginTop, setup.marginRight, setup.marginBottom);
    return PutOnPrinter(setup);
}

void StorePrintDialogSetup(const CPrintDialog& dialog, bool labels)
{
    // Starting from the stored setup keeps the margins, which this dialog does not supply.
    PrintTextGroup setup = StoredSetup(labels);
    TakeFromDialog(dialog.GetDeviceName(), dialog.GetDevMode(), setup);
    SaveSetup(setup, labels);
}

void StorePageSetup(const CPageSetupDialog& dialog, bool labels)
{
    PrintTextGroup setup = StoredSetup(labels);
    // The printer's name comes from the program's printer settings here, not from the dialog as in
    // StorePrintDialogSetup.
    TakeFromDialog(CPrinterSettings::Get().GetDeviceName(), dialog.GetDevMode(), setup);
    RECT margins{};
    dialog.GetMargins(&margins, nullptr);
    // The flag is read from the dialog again, since it decides the unit of the returned margins:
    // in metric 2540 is stored as 1000, otherwise the number is kept.
    const bool metric = (dialog.m_dwFlags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0;
    const auto stored = [metric](LONG value) {
        return metric ? HundredthsMmToThousandthsInch(static_cast<int>(value)) : static_cast<int>(value);
    };
    setup.marginLeft = stored(margins.left);
    setup.marginTop = stored(margins.top);
    setup.marginRight = stored(margins.right);
    setup.marginBottom = stored(margins.bottom);
    SaveSetup(setup, labels);
}
} // namespace PrinterSetup
