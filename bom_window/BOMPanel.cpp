/*
 * Runs one child window that holds a tab strip, a notice line and the grids of a BOMViewMgr.
 * Create has to come first; until then the other methods do nothing or fall back to sub-tab 0. A
 * click on the strip arrives as WM_NOTIFY and SelectSubTab acts directly, and both end in
 * OnSubTabChanged, which shows the bill and lays the window out. Document hints refresh just the
 * bill in view, and Show brings a hidden panel up to date. Layout follows these steps because the
 * need for the notice may have changed with the bill.
 */
#include "bom_window/BOMPanel.h"

#include "bom_window/BOMViewMgr.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/commandbars/CXTPTabControl.h"
#include "platform/ui/CSpinButtonCtrl.h" // NMHDR
#include "platform/ui/CStatic.h"
#include "shell/ViewType.h"

namespace
{
constexpr int NoticeHeight = 24;
constexpr int NoticeMargin = 4;
} // namespace

// Hands tab changes and new sizes to the panel, which owns this window and so outlives it.
class BOMPanel::Window : public CWnd
{
public:
    explicit Window(BOMPanel& panel) : m_panel(panel)
    {
        MapMessage(WM_NOTIFY, [this](WPARAM, LPARAM lParam) {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            if (notice && notice->code == XTP_TCN_SELCHANGE)
                m_panel.OnSubTabChanged();
            return LRESULT(0);
        });
    }

protected:
    void OnSize(UINT nType, int cx, int cy) override
    {
        CWnd::OnSize(nType, cx, cy);
        // A size message can come while Create is still at work; Layout then returns early, as the
        // tabs or bills are not there yet.
        m_panel.Layout();
    }

private:
    BOMPanel& m_panel;
};

BOMPanel::BOMPanel(IViewMgr* viewMgr, CPKRDoc* document, LayoutsRunner runner)
    : m_viewMgr(viewMgr), m_document(document), m_runner(std::move(runner))
{
}

BOMPanel::~BOMPanel()
{
    // The grids before the windows they live in.
    m_bills.reset();
}

int BOMPanel::GetViewType() const
{
    return ViewType::BOM;
}

CWnd* BOMPanel::GetWindow() const
{
    return m_window.get();
}

void BOMPanel::Create(CWnd* parent, const CRect& panelRect)
{
    m_window = std::make_unique<Window>(*this);
    // Created without WS_VISIBLE, so the panel stays hidden until Show.
    m_window->Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, panelRect, parent, WindowId);
    m_tabs = std::make_unique<CXTPTabControl>();
    m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), m_window.get(), SubTabsId);
    m_tabs->SetAllowReorder(FALSE);
    for (int index = 0; index < BOMViewMgr::SubTabCount; ++index)
        m_tabs->InsertItem(index, BOMViewMgr::GetCategoryText(index));
    m_tabs->SetCurSel(0);
    m_notice = std::make_unique<CStatic>();
    m_notice->Create(GetResourceText(PendingTextId), WS_CHILD, CRect(0, 0, 0, 0), m_window.get());
    m_bills = std::make_unique<BOMViewMgr>(m_document, m_window.get(), m_runner);
    m_bills->HideAll();
    Layout();
}

void BOMPanel::Layout()
{
    if (!m_window || !m_tabs || !m_bills)
        return;
    CRect client;
    m_window->GetClientRect(&client);
    m_tabs->MoveWindow(&client);
    // Read after the strip is moved, since the area inside it depends on its new size. With the
    // notice shown, an area from 30 to 700 leaves the grids 54 to 700.
    CRect area = m_tabs->GetClientArea();
    const bool notice = IsNoticeShown();
    m_notice->ShowWindow(notice ? SW_SHOW : SW_HIDE);
    if (notice)
    {
        m_notice->MoveWindow(area.left + NoticeMargin, area.top, area.Width() - 2 * NoticeMargin,
                             NoticeHeight);
        area.top += NoticeHeight;
    }
    m_bills->MoveGrids(area);
}

void BOMPanel::Show(int showCmd)
{
    if (!m_window)
        return;
    m_visible = showCmd != SW_HIDE;
    m_window->ShowWindow(showCmd);
    if (m_visible)
    {
        m_bills->ShowCategory(GetSubTab());
        Layout();
    }
}

void BOMPanel::Place(const CRect& panelRect)
{
    if (m_window)
        m_window->MoveWindow(&panelRect);
    Layout();
}

void BOMPanel::OnDocumentUpdate(const UpdateHint& hint, bool selected)
{
    // A hidden tab refreshes when it is shown next.
    if (!selected || !m_visible || !m_bills || !hint.HasFlags(BillHintFlags))
        return;
    m_bills->RefreshCategory(GetSubTab());
    Layout();
}

void BOMPanel::Focus()
{
    if (m_bills)
        m_bills->SetFocus(GetSubTab());
}

bool BOMPanel::CanCopy() const
{
    return m_bills != nullptr;
}

bool BOMPanel::Copy()
{
    if (!m_bills)
        return false;
    TextRows rows;
    m_bills->CopyAsText(rows, GetSubTab());
    // Laid out again in case making the text changed whether the bill is pending, which decides if
    // the notice is shown.
    Layout();
    return CopyTextRowsToClipboard(rows);
}

void BOMPanel::ApplyGridSettings()
{
    if (!m_bills)
        return;
    m_bills->ApplySizingMode();
    m_bills->ApplyHeadings();
    m_bills->ApplyGridlines();
    m_bills->InvalidateAll();
}

int BOMPanel::GetSubTab() const
{
    const int index = m_tabs ? m_tabs->GetCurSel() : 0;
    // A strip with no selection reports a negative index, which is read as the first sub-tab so
    // that callers get one they can use.
    return index < 0 ? 0 : index;
}

void BOMPanel::SelectSubTab(int index)
{
    if (!m_tabs || index < 0 || index >= BOMViewMgr::SubTabCount)
        return;
    m_tabs->SetCurSel(index);
    // Called here so that the switch does not depend on SetCurSel sending a notification.
    OnSubTabChanged();
}

void BOMPanel::OnSubTabChanged()
{
    if (!m_bills)
        return;
    m_bills->ShowCategory(GetSubTab());
    Layout();
}

bool BOMPanel::IsNoticeShown() const
{
    return m_bills && m_bills->IsPending(GetSubTab());
}

std::unique_ptr<IMainPanel> MakeBOMPanel(IViewMgr* viewMgr, IDoc* doc)
{
    return std::make_unique<BOMPanel>(viewMgr, dynamic_cast<CPKRDoc*>(doc),
                                      MakeDocumentLayoutsRunner(viewMgr));
}
