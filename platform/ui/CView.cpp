/*
 * Ties a window that shows a document to its painting, printing and command routing. Creating the
 * window registers the view with the document named in the create context, and teardown takes it
 * out of the frame and the document again. Screen painting and printing both pass through
 * OnPrepareDC and then OnDraw, so a mapping set in the first applies to both. A print command
 * fills a CPrintInfo, lets OnPreparePrinting settle the page range or cancel, then hands it to
 * RunPrintJob, which drives the begin, prepare, page and end steps.
 */
#include "platform/ui/CView.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtPrinting.h"
#include "platform/ui/QtWnd.h"

#include <QPainter>
#include <QPrintPreviewDialog>

#include <functional>

IMPLEMENT_DYNAMIC(CView, CWnd)

CPrintInfo::CPrintInfo() : m_pPD(std::make_unique<CPrintDialog>(FALSE)) {}

CPrintInfo::~CPrintInfo() = default;

// The framework's print commands, mapped first so that a view's own mapping of them (in its
// constructor) comes later and wins.
CView::CView()
{
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

CView::~CView()
{
    // Covers a view deleted without passing through PostNcDestroy.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd))
            return frame;
    return nullptr;
}

BOOL CView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // OnCreate reads this while CWnd::Create runs. The context belongs to the caller, so the
    // pointer is cleared before returning.
    m_pCreateContext = pContext;
    const BOOL created =
        CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
    m_pCreateContext = nullptr;
    return created;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pCreateContext && m_pCreateContext->m_pCurrentDoc)
        m_pCreateContext->m_pCurrentDoc->AddView(this);
    MapMessage(WM_INITIALUPDATE, [this](WPARAM, LPARAM) {
        OnInitialUpdate();
        return LRESULT(0);
    });
    return 0;
}

void CView::OnDestroy()
{
    // Done before the window goes, so the frame does not keep a dying view as its active one.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    // Must stay the last statement, since no member may be touched afterwards. A view with
    // m_bAutoDelete set has to live on the heap.
    if (m_bAutoDelete)
        delete this;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnDraw(CDC*) {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

// A maximum of 0xFFFF means the length is unknown: page 1 leaves m_bContinuePrinting true, page 2
// makes it false and PrintPages stops before starting a second sheet. An override that pages by
// itself sets the flag after calling this.
void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    // A job that does not know its length prints one page.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CPrintDialog* dialog = pInfo->m_pPD.get();
    dialog->m_nMinPage = static_cast<int>(pInfo->GetMinPage());
    dialog->m_nMaxPage = static_cast<int>(pInfo->GetMaxPage());
    // Preview and direct printing take the default printer settings without showing the dialog.
    if (pInfo->m_bPreview || pInfo->m_bDirect)
        dialog->m_dwFlags |= PD_RETURNDEFAULT;
    if (dialog->DoModal() != IDOK)
        return FALSE;
    if (!dialog->PrintAll())
    {
        pInfo->m_nFromPage = static_cast<UINT>(dialog->GetFromPage());
        pInfo->m_nToPage = static_cast<UINT>(dialog->GetToPage());
    }
    else
    {
        pInfo->m_nFromPage = pInfo->GetMinPage();
        pInfo->m_nToPage = pInfo->GetMaxPage();
    }
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CView*)
{
    OnEndPrinting(pDC, pInfo);
}

namespace
{

// One job on a printer (a real one, a PDF file or the preview's): the view's begin, page and end
// steps all draw on the printer's context.
struct PrintSteps
{
    std::function<void(CDC&, CPrintInfo&)> begin;
    std::function<void(CDC&, CPrintInfo&)> prepare;
    std::function<void(CDC&, CPrintInfo&)> page;
    std::function<void(CDC&, CPrintInfo&)> end;
};

void PrintPages(CPrintInfo& info, QPrinter& printer, const PrintSteps& steps)
{
    QPainter painter;
    // When the printer cannot be opened no step runs, so begin and end stay paired.
    if (!painter.begin(&printer))
        return;
    CDC dc;
    pkui::AttachPainter(dc, &painter, &printer, true);
    steps.begin(dc, info);
    // Read after the begin step, so OnBeginPrinting can still shorten the job: a range of 1 to
    // 0xFFFF with the maximum then set to 3 prints pages 1 to 3. If first exceeds last, no page is
    // drawn but the end step still runs.
    const UINT first = std::max(info.m_nFromPage, info.GetMinPage());
    const UINT last = std::min(info.m_nToPage, info.GetMaxPage());
    bool firstPage = true;
    for (info.m_nCurPage = first; info.m_nCurPage <= last && info.m_bContinuePrinting; ++info.m_nCurPage)
    {
        steps.prepare(dc, info);
        if (!info.m_bContinuePrinting)
            break;
        // The painter starts on a fresh page, so only later pages need a new one.
        if (!firstPage)
            printer.newPage();
        firstPage = false;
        // Reset for every page in device units, then converted with the mapping the prepare step
        // has just set; converting earlier would use the wrong mapping.
        info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&info.m_rectDraw);
        steps.page(dc, info);
    }
    steps.end(dc, info);
    dc.Detach();
    painter.end();
}

} // namespace

void CView::RunPrintJob(CPrintInfo& info, bool preview)
{
    QPrinter& printer = pkui::GetPrinter();
    PrintSteps steps;
    steps.begin = [this](CDC& dc, CPrintInfo& i) { OnBeginPrinting(&dc, &i); };
    steps.prepare = [this](CDC& dc, CPrintInfo& i) { OnPrepareDC(&dc, &i); };
    steps.page = [this](CDC& dc, CPrintInfo& i) { OnPrint(&dc, &i); };
    if (!preview)
    {
        steps.end = [this](CDC& dc, CPrintInfo& i) { OnEndPrinting(&dc, &i); };
        PrintPages(info, printer, steps);
        return;
    }
    // The preview draws its pages each time it is asked; the job ends when the preview closes.
    steps.end = [](CDC&, CPrintInfo&) {};
    QPrintPreviewDialog dialog(&printer, pkui::GetWidget(this) ? pkui::GetWidget(this)->window() : nullptr);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* previewPrinter) {
        // An earlier pass may have left this FALSE, which would make the next repaint draw no
        // pages.
        info.m_bContinuePrinting = TRUE;
        PrintPages(info, *previewPrinter, steps);
    });
    info.m_bPrintPressed = dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
    // The contexts used for drawing ended with their passes, so the closing handler gets a new one
    // with no painter attached here.
    CDC end;
    end.m_bPrinting = TRUE;
    OnEndPrintPreview(&end, &info, CPoint(), this);
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    RunPrintJob(info, false);
}

void CView::OnFilePrintDirect()
{
    CPrintInfo info;
    // Set before OnPreparePrinting, because DoPreparePrinting reads it to choose whether to ask
    // the user.
    info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    RunPrintJob(info, false);
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    RunPrintJob(info, true);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view has first claim on a command; the document sees only what the view leaves
    // unhandled.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}
