/*
 * Runs the Reports panel: a tree frame with two tabs on the left, and on the right an upper grid
 * that the statistics and banding managers share, with a lower grid for banding requirements. Tab
 * and selection changes arrive here and are passed to m_statistics or m_banding, after which
 * captions and layout may be adjusted. Document updates go through OnUpdate, which collects their
 * flags in m_pending while the panel is not visible and acts on them when Show brings it up.
 * Create has to run before the panel can show anything; until then the methods find null members
 * and do little or nothing.
 */
#include "bom_window/ReportsViewMgr.h"

#include "bom_window/BandingPartDetailsGridMgr.h"
#include "bom_window/BandingReportsMgr.h"
#include "bom_window/BandingRequirementsGridMgr.h"
#include "bom_window/BandingTreePg.h"
#include "bom_window/RptsGridsMgr.h"
#include "bom_window/RptsTreeFrame.h"
#include "bom_window/StatsReportPg.h"
#include "bom_window/SummaryGridMgr.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/ui/CUGRowMode.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/commandbars/CXTPTabControl.h"
#include "platform/ui/CStatic.h"
#include "reports/BOM.h"
#include "reports/ReportsData.h"
#include "shell/ViewType.h"

#include <algorithm>

namespace
{
constexpr int PartsRecapTextId = 5217;
constexpr int RequirementsTextId = 16;
constexpr int PendingTextId = 5291;
constexpr int CaptionHeight = 20;
constexpr int NoticeHeight = 24;
constexpr int Gap = 6;
// The upper pane's share of the height in percent, used while the lower pane is shown.
constexpr int TopPercent = 67;
constexpr int MinimumPaneHeight = 50;
constexpr int DetailsReport = 1;
constexpr int PartsReport = 2;

// Changes only the alignment of the heading and grid defaults: each is read from the grid, altered
// and written back, which keeps its other settings.
void SetupReportGrid(CUGRowMode& grid)
{
    grid.SetReadOnly(true);
    grid.SetCurrentCellMode(UG_CURCELL_NONE);
    grid.SetFirstColumnFrozen(true);
    CUGCell cell;
    grid.GetHeadingDefault(&cell);
    cell.SetAlignment(33);
    grid.SetHeadingDefault(&cell);
    grid.GetGridDefault(&cell);
    cell.SetAlignment(33);
    grid.SetGridDefault(&cell);
}
} // namespace

// The panel's window. It passes size changes on to the owner, whose Layout places the child
// windows.
class ReportsViewMgr::Frame : public CWnd
{
public:
    explicit Frame(ReportsViewMgr& owner) : m_owner(owner) {}

protected:
    void OnSize(UINT nType, int cx, int cy) override
    {
        CWnd::OnSize(nType, cx, cy);
        m_owner.Layout();
    }

private:
    ReportsViewMgr& m_owner;
};

ReportsViewMgr::ReportsViewMgr(IViewMgr* viewMgr, CPKRDoc* document, LayoutsRunner runner)
    : m_viewMgr(viewMgr), m_document(document), m_runner(std::move(runner))
{
}

ReportsViewMgr::~ReportsViewMgr()
{
    // The grids go before the managers whose cells they show.
    m_topGrid.reset();
    // Layout returns when either grid is missing, so a size message during the teardown places
    // nothing.
    m_bottomGrid.reset();
    m_statistics.reset();
    m_banding.reset();
}

int ReportsViewMgr::GetViewType() const
{
    return ViewType::Reports;
}

CWnd* ReportsViewMgr::GetWindow() const
{
    return m_frame.get();
}

void ReportsViewMgr::Create(CWnd* parent, const CRect& panelRect)
{
    // m_frame is set before its window is created, so a size message may already reach Layout
    // during the call; Layout returns because the tree frame and grids do not exist yet.
    m_frame = std::make_unique<Frame>(*this);
    m_frame->Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, panelRect, parent, FrameId);
    // The controls start with an empty rectangle and get their real places from the Layout call at
    // the end.
    const CRect empty(0, 0, 0, 0);
    m_treeFrame = std::make_unique<RptsTreeFrame>(*this);
    m_treeFrame->Create(m_frame.get(), CRect(0, 0, TreeWidth, panelRect.Height()), TreeFrameId);

    m_notice = std::make_unique<CStatic>();
    m_notice->Create(GetResourceText(PendingTextId), WS_CHILD, empty, m_frame.get());
    m_topCaption = std::make_unique<CStatic>();
    m_topCaption->Create(GetResourceText(PartsRecapTextId), WS_CHILD | WS_VISIBLE, empty, m_frame.get());
    m_bottomCaption = std::make_unique<CStatic>();
    m_bottomCaption->Create(GetResourceText(RequirementsTextId), WS_CHILD, empty, m_frame.get());
    m_topGrid = std::make_unique<CUGRowMode>();
    m_topGrid->CreateGrid(WS_CHILD | WS_VISIBLE, empty, m_frame.get(), TopGridId);
    m_bottomGrid = std::make_unique<CUGRowMode>();
    m_bottomGrid->CreateGrid(WS_CHILD, empty, m_frame.get(), BottomGridId);
    SetupReportGrid(*m_topGrid);
    SetupReportGrid(*m_bottomGrid);
    ApplyGridlines();

    // The banding manager starts on a blank bill and blank report data, so it exists even without
    // a document. BindCurrentBills, which needs m_banding, then swaps in the document's own when
    // there are any.
    m_banding = std::make_unique<BandingReportsMgr>(std::make_shared<BOM>()->GetBandingBOM(),
                                                    std::make_shared<ReportsData>(), GetTree(),
                                                    m_topGrid.get(), m_bottomGrid.get());
    BindCurrentBills();
    // The statistics manager gets the same upper grid as the banding manager; the selected tab
    // decides which of them fills it.
    m_statistics = std::make_unique<RptsGridsMgr>(m_document, GetList(), m_topGrid.get(), m_runner);
    // The panel opens as the statistics page, which has no lower pane.
    ShowBottomPane(false);
    SetTopCaption(m_statistics->GetTitle());
    m_statistics->ResetView();
    Layout();
}

void ReportsViewMgr::BindCurrentBills()
{
    // New and Open replace the document's contents and with them its bills and report data.
    auto manager = m_document ? GetBOMOptMgr(m_document->GetOptMgr()) : nullptr;
    if (!manager || !m_banding)
        return;
    std::shared_ptr<BOM> bom = manager->GetBOM();
    std::shared_ptr<ReportsData> data = manager->GetReportsData();
    // Rebinds when either pointer differs, so a new bill with the old report data is enough. When
    // one of them is null, the banding manager keeps what it has.
    if (!bom || !data || (bom == m_bom && data == m_data))
        return;
    // The panel holds its own shared references, which keep the bill and data alive and serve as
    // the comparison for the next call.
    m_bom = std::move(bom);
    m_data = std::move(data);
    m_banding->SetBills(m_bom->GetBandingBOM(), m_data);
}

CListBox* ReportsViewMgr::GetList() const
{
    return m_treeFrame ? m_treeFrame->GetStatsPage().GetList() : nullptr;
}

CTreeCtrl* ReportsViewMgr::GetTree() const
{
    return m_treeFrame ? m_treeFrame->GetBandingPage().GetTree() : nullptr;
}

StatsReportPg* ReportsViewMgr::GetStatsPage() const
{
    return m_treeFrame ? &m_treeFrame->GetStatsPage() : nullptr;
}

BandingTreePg* ReportsViewMgr::GetBandingPage() const
{
    return m_treeFrame ? &m_treeFrame->GetBandingPage() : nullptr;
}

void ReportsViewMgr::RebuildBandingTree()
{
    if (!m_banding)
        return;
    // Binding comes first, or the tree would be rebuilt from the bills of the document's former
    // contents.
    BindCurrentBills();
    m_banding->Rebuild();
}

void ReportsViewMgr::SetTopCaption(const CString& text)
{
    if (m_topCaption)
        m_topCaption->SetWindowText(text);
}

CString ReportsViewMgr::GetTopCaption() const
{
    CString text;
    if (m_topCaption)
        m_topCaption->GetWindowText(text);
    return text;
}

CString ReportsViewMgr::GetBottomCaption() const
{
    CString text;
    if (m_bottomCaption)
        m_bottomCaption->GetWindowText(text);
    return text;
}

// Layout reads m_bottomShown to divide the height, so the flag is set before it is called.
void ReportsViewMgr::ShowBottomPane(bool show)
{
    m_bottomShown = show;
    if (m_bottomCaption)
        m_bottomCaption->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (m_bottomGrid)
        m_bottomGrid->ShowWindow(show ? SW_SHOW : SW_HIDE);
    Layout();
}

// The notice belongs to the statistics page alone, so a pending report does not show it on the
// banding page.
bool ReportsViewMgr::IsNoticeShown() const
{
    return !IsBandingTab() && m_statistics && m_statistics->IsPending();
}

// Places the tree frame on the left and stacks notice, captions and grids in the remaining width.
// Clamping to zero keeps widths and heights from turning negative in a very small window.
void ReportsViewMgr::Layout()
{
    // Create makes the notice and captions before the grids, so once both grids exist those can be
    // used without a test of their own.
    if (!m_frame || !m_treeFrame || !m_topGrid || !m_bottomGrid)
        return;
    CRect client;
    m_frame->GetClientRect(&client);
    const int treeRight = std::min(client.right, client.left + TreeWidth);
    m_treeFrame->MoveWindow(client.left, client.top, treeRight - client.left, client.Height());
    const int left = std::min(client.right, treeRight + Gap);
    const int width = std::max(0, client.right - left);
    int top = client.top;
    const bool notice = IsNoticeShown();
    m_notice->ShowWindow(notice ? SW_SHOW : SW_HIDE);
    if (notice)
    {
        m_notice->MoveWindow(left, top, width, NoticeHeight);
        // The panes move down by the notice's height and share what is left: of 600, they get 576.
        top += NoticeHeight;
    }
    const int height = std::max(0, client.bottom - top);
    int topHeight = height;
    // With a height of 600 the upper pane gets 402: a caption of 20 and a grid of 382. The lower
    // caption then starts at 408 and its grid at 428, with 172 left. A height of 60 would give 40,
    // which is raised to 50.
    if (m_bottomShown)
        topHeight = std::max(MinimumPaneHeight, height * TopPercent / 100);
    m_topCaption->MoveWindow(left, top, width, CaptionHeight);
    m_topGrid->MoveWindow(left, top + CaptionHeight, width, std::max(0, topHeight - CaptionHeight));
    if (m_bottomShown)
    {
        const int bottomTop = top + topHeight + Gap;
        m_bottomCaption->MoveWindow(left, bottomTop, width, CaptionHeight);
        m_bottomGrid->MoveWindow(left, bottomTop + CaptionHeight, width,
                                 std::max(0, client.bottom - bottomTop - CaptionHeight));
    }
    // The grids' widths may have changed, so their columns are sized again after the move.
    m_topGrid->ApplyColumnSizing();
    m_bottomGrid->ApplyColumnSizing();
}

void ReportsViewMgr::Show(int showCmd)
{
    if (!m_frame)
        return;
    m_visible = showCmd != SW_HIDE;
    m_frame->ShowWindow(showCmd);
    if (m_visible)
    {
        // Updates collected while the panel was hidden are carried out now, before the final
        // layout.
        OnUpdate(m_pending, true);
        Layout();
    }
}

void ReportsViewMgr::Place(const CRect& panelRect)
{
    if (m_frame)
        m_frame->MoveWindow(&panelRect, FALSE);
    Layout();
}

void ReportsViewMgr::OnDocumentUpdate(const UpdateHint& hint, bool selected)
{
    // An update counts as visible only when the panel is both shown and selected; otherwise its
    // flags wait in m_pending.
    OnUpdate(hint.GetFlags(), m_visible && selected);
}

// Does only the work the current tab needs. Flags are joined with a bitwise or while waiting, so
// repeated updates of one kind lead to one rebuild.
void ReportsViewMgr::OnUpdate(uint64_t flags, bool visible)
{
    if (!visible || !m_statistics || !m_banding)
    {
        m_pending |= flags;
        return;
    }
    if (!IsBandingTab())
    {
        if ((flags & StatisticsFlags) != 0)
            m_statistics->RebuildCurrent();
    }
    else
    {
        // The statistics page is not in view, so its reports are only dropped here, not rebuilt.
        if ((flags & StatisticsFlags) != 0)
            m_statistics->DropReports();
        if ((flags & BandingFlags) != 0)
            RebuildBandingTree();
    }
    // Banding flags are cleared on the statistics tab too, without a rebuild. Nothing is lost,
    // because OnTabChanged rebuilds the banding tree each time that page is chosen.
    m_pending = 0;
    Layout();
}

void ReportsViewMgr::RefreshCurrent(bool visible)
{
    if (!visible)
    {
        // Only the current tab's flag is noted, and OnUpdate does the work when the panel is next
        // shown.
        m_pending |= IsBandingTab() ? BandingPending : StatisticsPending;
        return;
    }
    if (IsBandingTab())
        RebuildBandingTree();
    else
        m_statistics->ShowCurrent();
    Layout();
}

void ReportsViewMgr::SelectPage(int tab)
{
    if (!m_treeFrame || tab < StatisticsPage || tab > BandingPage)
        return;
    // The tab control is set first, because IsBandingTab reads the page from it and Layout depends
    // on that answer.
    m_treeFrame->GetTabs().SetCurSel(tab);
    OnTabChanged(tab);
}

void ReportsViewMgr::OnTabChanged(int tab)
{
    if (!m_banding || !m_statistics)
        return;
    if (tab == BandingPage)
    {
        ShowBottomPane(true);
        SetTopCaption(GetResourceText(PartsRecapTextId));
        m_bottomCaption->SetWindowText(GetResourceText(RequirementsTextId));
        // The tree is rebuilt on every switch to this page, which also picks up a replaced bill
        // through BindCurrentBills.
        RebuildBandingTree();
    }
    else
    {
        ShowBottomPane(false);
        SetTopCaption(m_statistics->GetTitle());
        m_statistics->ShowCurrent();
    }
    Layout();
}

void ReportsViewMgr::OnStatsSelectionChanged()
{
    if (!m_statistics)
        return;
    m_statistics->OnSelectionChanged();
    // The title is read after the manager has taken the new selection. Layout follows because the
    // pending notice may have to appear or go.
    SetTopCaption(m_statistics->GetTitle());
    Layout();
}

void ReportsViewMgr::OnBandingSelectionChanged()
{
    if (m_banding)
        m_banding->OnSelectionChanged();
}

void ReportsViewMgr::Focus()
{
    if (m_frame)
        m_frame->SetFocus();
}

bool ReportsViewMgr::IsBandingTab() const
{
    return m_treeFrame && m_treeFrame->GetTabs().GetCurSel() == BandingPage;
}

bool ReportsViewMgr::HasRows() const
{
    if (!m_statistics || !m_banding)
        return false;
    // On the banding page only the parts recap is counted; rows in the requirements grid alone do
    // not make this true.
    if (IsBandingTab())
        return m_banding->GetPartDetails().GetData().GetNumRowsConst() > 0;
    return m_statistics->GetGridMgr().GetData().GetNumRowsConst() > 0;
}

bool ReportsViewMgr::CopyCurrent()
{
    if (!m_statistics || !m_banding)
        return false;
    if (!IsBandingTab())
        return m_statistics->CopyToClipboard();
    // Both banding grids go into one set of rows, so a single clipboard write carries them
    // together.
    TextRows rows;
    m_banding->CopyBoth(rows);
    return CopyTextRowsToClipboard(rows);
}

bool ReportsViewMgr::CopyPartDetails()
{
    if (!m_banding)
        return false;
    TextRows rows;
    m_banding->GetPartDetails().CopyRows(rows, false);
    return CopyTextRowsToClipboard(rows);
}

bool ReportsViewMgr::CopyRequirements()
{
    if (!m_banding)
        return false;
    TextRows rows;
    m_banding->GetRequirements().CopyRows(rows, false);
    return CopyTextRowsToClipboard(rows);
}

void ReportsViewMgr::AddPartDetailsPrintSection(PrintSections& sections)
{
    if (!m_banding)
        return;
    // Printing may come before the banding page has been opened for this document, so the bills
    // are bound here as well.
    BindCurrentBills();
    m_banding->GetPartDetails().AddPrintSection(sections);
}

void ReportsViewMgr::AddRequirementsPrintSection(PrintSections& sections)
{
    if (!m_banding)
        return;
    BindCurrentBills();
    m_banding->GetRequirements().AddPrintSection(sections);
}

void ReportsViewMgr::BuildDetailsReport()
{
    if (m_statistics)
        m_statistics->BuildAndShow(DetailsReport);
}

void ReportsViewMgr::BuildPartsReport()
{
    if (m_statistics)
        m_statistics->BuildAndShow(PartsReport);
}

void ReportsViewMgr::ShowAllPartDetails()
{
    if (!m_banding)
        return;
    // Binds first, so that the unfiltered fill reads the document's present bills.
    BindCurrentBills();
    m_banding->GetPartDetails().FillUnfiltered();
}

void ReportsViewMgr::ShowAllRequirements()
{
    if (!m_banding)
        return;
    BindCurrentBills();
    m_banding->GetRequirements().FillUnfiltered();
}

void ReportsViewMgr::ShowComponentColumn(bool show)
{
    // Kept while the Banding page is not shown: the page fills the recap with it when it comes up.
    if (m_banding)
        m_banding->GetPartDetails().ShowComponentColumn(show, IsBandingTab());
}

void ReportsViewMgr::ApplyHeadings()
{
    if (!m_statistics || !m_banding)
        return;
    // On the statistics page only the heading texts are set again; on the banding page both grids
    // are refilled.
    if (!IsBandingTab())
        m_statistics->GetGridMgr().SetHeadings();
    else
    {
        m_banding->GetPartDetails().Refill();
        m_banding->GetRequirements().Refill();
    }
}

// Acts on the banding page only, by refilling both of its grids.
void ReportsViewMgr::ApplySizingMode()
{
    if (!m_banding || !IsBandingTab())
        return;
    m_banding->GetPartDetails().Refill();
    m_banding->GetRequirements().Refill();
}

void ReportsViewMgr::ApplyGridSettings()
{
    ApplySizingMode();
    ApplyHeadings();
    ApplyGridlines();
}

void ReportsViewMgr::ApplyGridlines()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Without a preferences object the grid lines are on.
    const BOOL lines = prefs == nullptr || prefs->GetBool(PrefId::GridGridlines) ? TRUE : FALSE;
    // A grid may still be null here, since the settings can be applied before Create has run.
    for (CUGRowMode* grid : {m_topGrid.get(), m_bottomGrid.get()})
        if (grid)
        {
            grid->SetGridLines(lines);
            grid->RedrawAll();
        }
}

std::unique_ptr<IMainPanel> MakeReportsPanel(IViewMgr* viewMgr, IDoc* doc)
{
    // A document of another type gives a null pointer here, which BindCurrentBills accepts by
    // leaving the blank bills in place.
    return std::make_unique<ReportsViewMgr>(viewMgr, dynamic_cast<CPKRDoc*>(doc),
                                            MakeDocumentLayoutsRunner(viewMgr));
}
