/*
 * Runs the print and page setup dialogs on one QPrinter that the whole program shares through
 * CPrinterSettings. What the user accepts stays in that printer, and the device name, DEVMODE and
 * margins are read back from it. Code that shows a dialog gets the printer from pkui::GetPrinter,
 * which first directs it to the PDF file if an output path is set.
 */
#include "platform/ui/CPrintDialog.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtPrinting.h"
#include "platform/ui/QtWnd.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <cmath>

namespace
{

constexpr double ThousandthsPerInch = 1000.0;

// Without a window the main window is used. Its top-level window becomes the dialog's parent, or
// none if there is no widget.
QWidget* OwnerOf(CWnd* wnd)
{
    QWidget* widget = pkui::GetWidget(wnd ? wnd : AfxGetMainWnd());
    return widget ? widget->window() : nullptr;
}

// Sizes other than A4 and Legal become Letter, and PaperOf does the same on the way back, so an A5
// page reads as DMPAPER_LETTER.
QPageSize PageSizeOf(short paper)
{
    switch (paper)
    {
    case DMPAPER_A4:
        return QPageSize(QPageSize::A4);
    case DMPAPER_LEGAL:
        return QPageSize(QPageSize::Legal);
    default:
        return QPageSize(QPageSize::Letter);
    }
}

short PaperOf(const QPageSize& size)
{
    switch (size.id())
    {
    case QPageSize::A4:
        return DMPAPER_A4;
    case QPageSize::Legal:
        return DMPAPER_LEGAL;
    default:
        return DMPAPER_LETTER;
    }
}

} // namespace

CPrinterSettings::CPrinterSettings() : d(std::make_unique<CPrinterSettingsPrivate>())
{
    d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// The single instance is made on first use, and its QPrinter with it.
CPrinterSettings& CPrinterSettings::Get()
{
    static CPrinterSettings settings;
    return settings;
}

DEVMODE CPrinterSettings::GetDevMode() const
{
    DEVMODE mode;
    QPrinter& printer = *d->printer;
    mode.dmDeviceName = pkui::FromQString(printer.printerName());
    mode.dmOrientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmPaperSize = PaperOf(printer.pageLayout().pageSize());
    mode.dmCopies = static_cast<short>(printer.copyCount());
    switch (printer.duplex())
    {
    case QPrinter::DuplexLongSide:
        mode.dmDuplex = DMDUP_VERTICAL;
        break;
    case QPrinter::DuplexShortSide:
        mode.dmDuplex = DMDUP_HORIZONTAL;
        break;
    // Qt's automatic duplex mode is also reported as single-sided.
    default:
        mode.dmDuplex = DMDUP_SIMPLEX;
        break;
    }
    return mode;
}

void CPrinterSettings::SetDevMode(const DEVMODE& devMode)
{
    QPrinter& printer = *d->printer;
    // An empty name keeps the present printer, and so does a name that is not installed; the other
    // settings are applied either way. The printer is switched first so that they go to the new
    // one.
    if (!devMode.dmDeviceName.IsEmpty())
        SelectPrinter(devMode.dmDeviceName);
    printer.setPageOrientation(devMode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    printer.setPageSize(PageSizeOf(devMode.dmPaperSize));
    // Zero or negative counts become one copy.
    printer.setCopyCount(std::max<short>(1, devMode.dmCopies));
    printer.setDuplex(devMode.dmDuplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                      : devMode.dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                             : QPrinter::DuplexNone);
}

CString CPrinterSettings::GetDeviceName() const
{
    return pkui::FromQString(d->printer->printerName());
}

BOOL CPrinterSettings::SelectPrinter(LPCTSTR lpszDeviceName)
{
    const QString name = pkui::ToQString(lpszDeviceName);
    // The name must match an installed printer exactly; otherwise the printer is left as it was.
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        return FALSE;
    d->printer->setPrinterName(name);
    return TRUE;
}

void CPrinterSettings::SetOutputFile(LPCTSTR lpszPath)
{
    // The file set here goes with it; a file the user chose in the print dialog stays.
    if (!d->outputFile.IsEmpty() && d->printer->outputFileName() == pkui::ToQString(d->outputFile))
        d->printer->setOutputFileName(QString());
    // Only remembered here; the printer is pointed at the new path when GetPrinter is next called.
    d->outputFile = lpszPath;
}

CString CPrinterSettings::GetOutputFile() const
{
    return d->outputFile;
}

// The rectangle carries four distances from the paper's edges, in thousandths of an inch, not two
// corners. Half an inch on each side gives 500 in all four fields.
RECT CPrinterSettings::GetMargins() const
{
    const QMarginsF margins = d->printer->pageLayout().margins(QPageLayout::Inch);
    // To the nearest: cut down, a margin read back after it was set would shrink by one.
    const auto thousandths = [](qreal inches) {
        return static_cast<int>(std::lround(inches * ThousandthsPerInch));
    };
    return CRect(thousandths(margins.left()), thousandths(margins.top()), thousandths(margins.right()),
                 thousandths(margins.bottom()));
}

void CPrinterSettings::SetMargins(const RECT& margins)
{
    d->printer->setPageMargins(QMarginsF(margins.left / ThousandthsPerInch, margins.top / ThousandthsPerInch,
                                         margins.right / ThousandthsPerInch,
                                         margins.bottom / ThousandthsPerInch),
                               QPageLayout::Inch);
}

namespace pkui
{

QPrinter& GetPrinter()
{
    CPrinterSettingsPrivate* d = CPrinterSettings::Get().GetPrivate();
    QPrinter& printer = *d->printer;
    // Applied on each call, since a dialog may have changed the format or file in between. The
    // format is set explicitly so that a path without a .pdf ending also gives a PDF. With no path
    // the printer keeps its own settings.
    if (!d->outputFile.IsEmpty())
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQString(d->outputFile));
    }
    return printer;
}

} // namespace pkui

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_dwFlags(dwFlags), m_bPrintSetupOnly(bPrintSetupOnly), m_pParentWnd(pParentWnd)
{
}

INT_PTR CPrintDialog::DoModal()
{
    QPrinter& printer = pkui::GetPrinter();
    // A job sent to a file needs no choice of printer.
    if (!CPrinterSettings::Get().GetOutputFile().IsEmpty() || (m_dwFlags & PD_RETURNDEFAULT))
        return IDOK;
    // Setup only changes the shared printer; the page range and copy fields of this object stay as
    // they were.
    if (m_bPrintSetupOnly)
    {
        QPageSetupDialog dialog(&printer, OwnerOf(m_pParentWnd));
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    QPrintDialog dialog(&printer, OwnerOf(m_pParentWnd));
    dialog.setMinMax(m_nMinPage, m_nMaxPage);
    // The PD_ flags say what to hide while Qt's options say what to offer, hence the negations.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !(m_dwFlags & PD_HIDEPRINTTOFILE));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(m_dwFlags & PD_NOSELECTION));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(m_dwFlags & PD_NOPAGENUMS));
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // The page fields are filled only when the user chose a range, and PD_PAGENUMS tells the
    // caller to read them.
    if (printer.printRange() == QPrinter::PageRange)
    {
        m_dwFlags |= PD_PAGENUMS;
        m_nFromPage = printer.fromPage();
        m_nToPage = printer.toPage();
    }
    m_nCopies = printer.copyCount();
    return IDOK;
}

CString CPrintDialog::GetDeviceName() const
{
    return CPrinterSettings::Get().GetDeviceName();
}

DEVMODE CPrintDialog::GetDevMode() const
{
    return CPrinterSettings::Get().GetDevMode();
}

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd)
    : m_dwFlags(dwFlags), m_pParentWnd(pParentWnd)
{
    // Starts from the shared printer's margins, so they show what was set last.
    m_rtMargin = CPrinterSettings::Get().GetMargins();
}

INT_PTR CPageSetupDialog::DoModal()
{
    CPrinterSettings& settings = CPrinterSettings::Get();
    // Set before the dialog runs so that it opens with these margins. They stay in the shared
    // printer even if the user cancels.
    settings.SetMargins(m_rtMargin);
    QPageSetupDialog dialog(&pkui::GetPrinter(), OwnerOf(m_pParentWnd));
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // Read back from the printer, so GetMargins answers what the user accepted; after a cancel the
    // old values stay.
    m_rtMargin = settings.GetMargins();
    return IDOK;
}

// Either pointer may be null. The minimum margins are reported as zero.
void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins)
        *lpRectMargins = m_rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = CRect();
}

DEVMODE CPageSetupDialog::GetDevMode() const
{
    return CPrinterSettings::Get().GetDevMode();
}
