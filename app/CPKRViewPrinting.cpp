// The main view's printing: the print, preview and page setup commands, the print modes other
// windows start printing with, and the framework's print steps over the print engines.
#include "app/CPKRView.h"

#include "app/PrinterSetup.h"
#include "app/ViewMgr.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/CPrintInfo.h"
#include "preferences/ui/CUserPrefsPropSheet.h"
#include "printing/PrintEngineBase.h"
#include "printing/ui/CPrintLayoutsDlg.h"
#include "printing/ui/ProjectPrintSource.h"
#include "printing/ui/ViewPrintJob.h"
#include "shell/CommandIds.h"

namespace
{
constexpr wchar_t NothingToPrintText[] = L"There is nothing to print.";
constexpr wchar_t NothingToLabelText[] = L"There are no parts to label.";
constexpr wchar_t NoPrintDriverText[] = L"Could not access the print driver";

// "Ignore Prefs" is on while a print dialog runs.
class IgnorePrefs
{
public:
    IgnorePrefs() { Set(true); }
    // Clears the flag on every way out of the scope, early returns and exceptions included. It
    // doesn't restore an earlier value, so a nested instance would switch the flag off for the
    // outer one too.
    ~IgnorePrefs() { Set(false); }
    IgnorePrefs(const IgnorePrefs&) = delete;
    IgnorePrefs& operator=(const IgnorePrefs&) = delete;

private:
    static void Set(bool on)
    {
        if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
            prefs->SetBool(PrefId::PrintIgnorePrefs, on);
    }
};

// Falls back to 1 when there are no preferences. The value is read afresh at each call, so a
// change made in a dialog counts.
int PrintRange()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetPrintSetup().range : 1;
}
} // namespace

void CPKRView::MapPrintCommands()
{
    MapCommand(CmdId::FilePrint, [this] {
        // Print from a preview's Print button prints what the preview showed.
        if (m_printFromPreview)
            PrintWithMode(m_printLabels, m_printMode);
        else
            PrintWithMode(false, Printing::PrintMode::Dialog);
    });
    MapCommand(CmdId::FilePrintPreview, [this] { PreviewWithMode(false, Printing::PrintMode::Dialog); });
    MapCommand(CmdId::PageSetup, [this] { OnPageSetup(); });
}

// The framework's print steps take no labels or mode argument, so both are kept in members for
// them. Committing first puts an open edit into the printout.
void CPKRView::StartPrintJob(bool labels, int mode)
{
    if (m_viewMgr)
        m_viewMgr->CommitEdits();
    m_printLabels = labels;
    m_printMode = mode;
}

void CPKRView::PrintWithMode(bool labels, int mode)
{
    StartPrintJob(labels, mode);
    // Every mode but Dialog prints directly. Printing from a proposal preview arrives here with
    // ProposalPreview and so skips the layouts dialog.
    if (mode == Printing::PrintMode::Dialog)
        OnFilePrint();
    else
        OnFilePrintDirect();
    // Cleared after the job, so that the next Print command starts with the dialog again and
    // doesn't repeat the preview's mode.
    m_printFromPreview = false;
}

void CPKRView::PreviewWithMode(bool labels, int mode)
{
    StartPrintJob(labels, mode);
    OnFilePrintPreview();
}

void CPKRView::PrintDirect()
{
    PrintWithMode(false, Printing::PrintMode::Direct);
}

void CPKRView::PrintLabelsDirect()
{
    PrintWithMode(true, Printing::PrintMode::Direct);
}

void CPKRView::PrintLabels(bool preview)
{
    if (preview)
        PreviewWithMode(true, Printing::PrintMode::Dialog);
    else
        PrintWithMode(true, Printing::PrintMode::Dialog);
}

void CPKRView::PreviewProposal()
{
    PreviewWithMode(false, Printing::PrintMode::ProposalPreview);
}

// Makes a new source at each call; preparing and beginning a job each use their own. Null means
// there is no document.
std::shared_ptr<Printing::IPrintSource> CPKRView::MakePrintSource()
{
    CProjectDoc* document = GetProjectDoc();
    if (!document)
        return nullptr;
    return std::make_shared<Printing::ProjectPrintSource>(document->GetProject(), document->GetPathName(),
                                                          m_viewMgr.get());
}

// Returning FALSE at any step cancels the job before OnBeginPrinting. The steps run from choosing
// layouts through optimizing and checking for content to setting up the printer.
BOOL CPKRView::OnPreparePrinting(CPrintInfo* pInfo)
{
    const IgnorePrefs ignore;
    if (m_printMode == Printing::PrintMode::Dialog)
    {
        CPrintLayoutsDlg dialog(m_printLabels, pInfo->m_bPreview != FALSE, this, [this] {
            return m_viewMgr && m_viewMgr->EditPreferences(CUserPrefsPropSheet::PrintOptionsPage);
        });
        if (dialog.DoModal() != IDOK)
            return FALSE;
    }
    else
        pInfo->m_bDirect = TRUE;
    const auto source = MakePrintSource();
    if (!source)
        return FALSE;
    // Worked out after the dialog has closed, because the engine depends on the print range as
    // well as the mode and labels.
    const int kind = Printing::ViewPrintJob::EngineKindFor(m_printMode, m_printLabels, PrintRange());
    // The layouts come up to date before the printer is opened: a cancelled optimization prints
    // nothing, as does a job without anything to print.
    if (!Printing::ViewPrintJob::OptimizeFirst(*source, kind, m_printMode))
        return FALSE;
    if (!Printing::ViewPrintJob::WillPrintAnything(*source, kind, m_printMode))
    {
        AfxMessageBox(m_printLabels ? NothingToLabelText : NothingToPrintText, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // The stored printer of the kind, else the default one; the dialog's choice needs no second
    // dialog.
    PrinterSetup::PreparePrintDialog(m_printLabels);
    pInfo->m_pPD->m_dwFlags |= PD_RETURNDEFAULT;
    // Read after PreparePrintDialog has settled the printer. Only the orientation is changed, to
    // suit the first page, and the settings are written back before DoPreparePrinting uses them.
    DEVMODE devMode = CPrinterSettings::Get().GetDevMode();
    devMode.dmOrientation =
        static_cast<short>(Printing::ViewPrintJob::FirstPageOrientation(*source, kind, m_printMode));
    CPrinterSettings::Get().SetDevMode(devMode);
    pInfo->SetMinPage(1);
    // The page count isn't known until the job begins, so 65535 leaves the range open;
    // OnBeginPrinting sets the real end.
    pInfo->SetMaxPage(0xFFFF);
    return DoPreparePrinting(pInfo);
}

void CPKRView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_printJob = std::make_unique<Printing::ViewPrintJob>();
    const int kind = Printing::ViewPrintJob::EngineKindFor(m_printMode, m_printLabels, PrintRange());
    const bool pages = m_printJob->Begin(pDC, MakePrintSource(), kind, m_printMode);
    pInfo->SetMinPage(1);
    // A job that produced 12 pages runs from 1 to 12. If Begin reports none, the maximum of 0 lies
    // below the first page.
    pInfo->SetMaxPage(pages ? static_cast<UINT>(m_printJob->GetPageCount()) : 0);
    pInfo->m_nToPage = pInfo->GetMaxPage();
}

void CPKRView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The framework also prepares the screen's device context through this method, then without
    // print info.
    if (pInfo && m_printJob)
        m_printJob->PreparePage(pDC, static_cast<int>(pInfo->m_nCurPage));
}

void CPKRView::OnPrint(CDC*, CPrintInfo* pInfo)
{
    if (m_printJob)
        m_printJob->PrintPage(static_cast<int>(pInfo->m_nCurPage));
}

void CPKRView::OnEndPrinting(CDC*, CPrintInfo*)
{
    // The job lasts from OnBeginPrinting to here; the page steps do nothing without one.
    m_printJob.reset();
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
}

void CPKRView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView)
{
    // Remembered for the Print command that follows the closing preview, which reads it to repeat
    // the same mode and labels.
    m_printFromPreview = pInfo->m_bPrintPressed != FALSE;
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
    // A proposal preview closed without printing goes back to the proposal setup, when asked.
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // The command is posted, not sent, so the setup opens from the message loop after the preview
    // has finished closing.
    if (!m_printFromPreview && m_printMode == Printing::PrintMode::ProposalPreview && prefs &&
        prefs->GetBool(PrefId::ProposalRetAfterPreview))
        PostMessage(WM_COMMAND, CmdId::ProposalSetup);
}

void CPKRView::OnPageSetup()
{
    const IgnorePrefs ignore;
    // Only an exception counts as failure. A cancelled dialog returns true and stores nothing, so
    // it doesn't lead to the driver message.
    const auto attempt = [this] {
        try
        {
            UserPrefsBase* prefs = UserPrefsBase::GetInstance();
            const PrintTextGroup block = prefs ? prefs->GetPrintSetup().documentPrinter : PrintTextGroup();
            // Margins are in thousandths of an inch: half an inch is 500.
            CPageSetupDialog dialog(PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES, this);
            PrinterSetup::PreparePageSetup(dialog, block);
            if (dialog.DoModal() == IDOK)
                PrinterSetup::StorePageSetup(dialog, false);
            return true;
        }
        catch (const std::exception&)
        {
            return false;
        }
    };
    if (!Printing::RunPageSetup(attempt))
        AfxMessageBox(NoPrintDriverText, MB_OK | MB_ICONERROR);
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
}
