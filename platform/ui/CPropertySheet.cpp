/*
 * Builds a tabbed dialog sized from its pages' templates and controls the switching between them.
 * CreateDialogWindow lays out the buttons and empty tabs, OnInitDialog opens the start page, and
 * ActivatePage creates a page's window on its first visit. Tab clicks and SetActivePage on a live
 * sheet both go through ActivatePage, which moves m_nActive along with the visible tab. m_pages
 * and the tabs share their indexes, so both must change together. OK and Apply check only the
 * active page, because other shown pages were checked when they were left.
 */
#include "platform/ui/CPropertySheet.h"

#include "platform/ui/CPropertyPage.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QTabWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace
{

const char* const TabsName = "pkSheetTabs";

// The sheet's layout in dialog units: the tab around the largest page, the buttons below.
constexpr int Margin = 7;
constexpr int TabBorderX = 8;
constexpr int TabBorderY = 22;
constexpr int ButtonWidth = 50;
constexpr int ButtonHeight = 14;
constexpr int ButtonGap = 4;

QTabWidget* TabsOf(const CWnd* sheet)
{
    QWidget* widget = pkui::GetWidget(sheet);
    return widget ? widget->findChild<QTabWidget*>(QString::fromLatin1(TabsName)) : nullptr;
}

} // namespace

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(CDialogTemplate(), pParentWnd), m_strCaption(pszCaption)
{
    m_psh.nStartPage = iSelectPage;
    // Clicks on Apply reach the virtual OnApplyNow, so a derived sheet can replace what they do.
    MapCommand(ID_APPLY_NOW, [this] { OnApplyNow(); });
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(static_cast<LPCTSTR>(nullptr), pParentWnd, iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    // The page joins m_pages before its tab is made: the first tab put into an empty QTabWidget
    // emits currentChanged, and the handler looks the page up by index.
    m_pages.push_back(pPage);
    if (QTabWidget* tabs = TabsOf(this))
        tabs->addTab(new QWidget, pkui::ToQString(pPage->GetTitle()));
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    const int index = GetPageIndex(pPage);
    if (index < 0)
        return;
    if (pPage->m_hWnd)
        pPage->DestroyWindow();
    m_pages.erase(m_pages.begin() + index);
    if (QTabWidget* tabs = TabsOf(this))
    {
        // Deleting the current tab makes Qt pick another and emit currentChanged; it is blocked
        // because m_nActive still has the old numbering here.
        const QSignalBlocker blocker(tabs);
        delete tabs->widget(index);
    }
    // With page 3 active, removing page 1 makes it page 2; removing page 3 itself leaves m_nActive
    // at -1.
    if (m_nActive == index)
        m_nActive = -1;
    else if (m_nActive > index)
        --m_nActive;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_nActive >= 0 ? m_nActive : static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const
{
    return m_nActive >= 0 ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Before the window exists the choice is only stored as the start page, which OnInitDialog
    // opens.
    if (!m_hWnd)
    {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return ActivatePage(nPage);
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT)
{
    m_strCaption = lpszText;
    if (m_hWnd)
        SetWindowText(lpszText);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    // The commands are posted, so this returns before the sheet has handled them.
    switch (nButton)
    {
    case PSBTN_OK:
        return PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    case PSBTN_CANCEL:
        return PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    case PSBTN_APPLYNOW:
        return PostMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED));
    default:
        return FALSE;
    }
}

BOOL CPropertySheet::CreateDialogWindow(CWnd* pParentWnd, bool modal)
{
    int pageCx = 0;
    int pageCy = 0;
    CDialogTemplate t;
    bool fontTaken = false;
    for (CPropertyPage* page : m_pages)
    {
        const CDialogTemplate& pageTemplate = page->GetTemplate();
        pageCx = std::max(pageCx, pageTemplate.cx);
        pageCy = std::max(pageCy, pageTemplate.cy);
        if (!fontTaken)
        {
            t.fontName = pageTemplate.fontName;
            t.pointSize = pageTemplate.pointSize;
            fontTaken = true;
        }
    }
    // For a largest page of 200 by 100 units the tab is 208 by 122, the buttons start at y = 136
    // and the sheet is 222 by 157.
    const int tabCx = pageCx + TabBorderX;
    const int tabCy = pageCy + TabBorderY;
    const int buttonY = Margin + tabCy + Margin;
    t.caption = m_strCaption;
    t.cx = Margin + tabCx + Margin;
    t.cy = buttonY + ButtonHeight + Margin;
    // OK, Cancel, Apply and Help from left to right, ending at the right margin.
    std::vector<std::pair<int, CString>> buttons = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        buttons.emplace_back(ID_APPLY_NOW, L"&Apply");
    if (m_psh.dwFlags & PSH_HASHELP)
        buttons.emplace_back(IDHELP, L"Help");
    // With that width of 222 and three buttons, x = 222 - 7 - 3 * 54 + 4 = 57, and the last button
    // spans 165 to 215, ending at the margin. The added ButtonGap cancels the gap counted after
    // the last button.
    int x = t.cx - Margin - static_cast<int>(buttons.size()) * (ButtonWidth + ButtonGap) + ButtonGap;
    for (const auto& [id, text] : buttons)
    {
        DialogItem item = id == IDOK ? dlg::DefPushButton(text, id, x, buttonY, ButtonWidth, ButtonHeight)
                                     : dlg::PushButton(text, id, x, buttonY, ButtonWidth, ButtonHeight);
        if (id == ID_APPLY_NOW)
            item.style |= WS_DISABLED;
        t.items.push_back(item);
        x += ButtonWidth + ButtonGap;
    }
    SetTemplate(t);
    if (!CDialog::CreateDialogWindow(pParentWnd, modal))
        return FALSE;
    QWidget* widget = pkui::GetWidget(this);
    auto* tabs = new QTabWidget(widget);
    tabs->setObjectName(QString::fromLatin1(TabsName));
    tabs->setFont(widget->font());
    CRect area(Margin, Margin, Margin + tabCx, Margin + tabCy);
    // The layout is in dialog units, which depend on the dialog's font, so the mapping to pixels
    // waits until the window exists.
    MapDialogRect(&area);
    tabs->setGeometry(pkui::ToQRect(area));
    for (CPropertyPage* page : m_pages)
        tabs->addTab(new QWidget, pkui::ToQString(page->GetTitle()));
    m_nActive = -1;
    // Connected after the tabs are added, so that the first addTab does not activate a page ahead
    // of OnInitDialog.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int index) {
        if (!m_bSwitching)
            ActivatePage(index);
    });
    return TRUE;
}

BOOL CPropertySheet::ActivatePage(int nPage)
{
    QTabWidget* tabs = TabsOf(this);
    CPropertyPage* next = GetPage(nPage);
    if (!tabs || !next)
        return FALSE;
    if (nPage == m_nActive)
        return TRUE;
    // setCurrentIndex below emits currentChanged, and the flag keeps the handler from entering
    // ActivatePage again. Each way out from here must clear it, or later tab clicks would be
    // ignored.
    m_bSwitching = true;
    // On the first activation m_nActive is -1, GetPage gives null and no page is asked.
    if (CPropertyPage* current = GetPage(m_nActive); current && current->m_hWnd && !current->OnKillActive())
    {
        // The page refused: its tab comes back.
        tabs->setCurrentIndex(m_nActive);
        m_bSwitching = false;
        return FALSE;
    }
    if (!next->m_hWnd)
    {
        QWidget* container = tabs->widget(nPage);
        // The tab's container serves as the sheet's client widget just while the page's window is
        // made, so that the page lands in its own tab. It is reset before the result is tested, so
        // a failure does not leave it set.
        pkui::SetClientWidget(this, container);
        const BOOL created = next->CreateDialogWindow(this, false);
        pkui::SetClientWidget(this, nullptr);
        if (!created)
        {
            m_bSwitching = false;
            return FALSE;
        }
        next->SendMessage(WM_INITDIALOG);
        next->ShowWindow(SW_SHOW);
    }
    m_nActive = nPage;
    tabs->setCurrentIndex(nPage);
    m_bSwitching = false;
    next->OnSetActive();
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A start index past the last page falls back to the first page.
    const int start = m_psh.nStartPage < m_pages.size() ? static_cast<int>(m_psh.nStartPage) : 0;
    if (!m_pages.empty())
        ActivatePage(start);
    return TRUE;
}

void CPropertySheet::OnOK()
{
    if (CPropertyPage* current = GetPage(m_nActive); current && current->m_hWnd && !current->OnKillActive())
        return;
    // Pages never shown have no window and are skipped, so their members stay as they were.
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnApply();
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    // Cancel asks OnQueryCancel rather than OnKillActive, so the data is not read or checked on
    // this way out.
    if (CPropertyPage* current = GetPage(m_nActive); current && current->m_hWnd && !current->OnQueryCancel())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
        {
            page->OnReset();
            page->OnCancel();
        }
    EndDialog(IDCANCEL);
}

void CPropertySheet::HideApplyButton()
{
    CWnd* apply = GetDlgItem(ID_APPLY_NOW);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!apply || !ok || !cancel)
        return;
    CRect applyRect;
    CRect cancelRect;
    // Both rectangles are read before a button moves, because OK takes the place Cancel had. They
    // arrive in screen coordinates, while MoveWindow places a child in its parent's client
    // coordinates.
    apply->GetWindowRect(&applyRect);
    cancel->GetWindowRect(&cancelRect);
    ScreenToClient(&applyRect);
    ScreenToClient(&cancelRect);
    apply->ShowWindow(SW_HIDE);
    cancel->MoveWindow(&applyRect);
    ok->MoveWindow(&cancelRect);
}

void CPropertySheet::OnApplyNow()
{
    if (CPropertyPage* current = GetPage(m_nActive); current && current->m_hWnd && !current->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnApply();
    // Apply stays disabled until a page calls SetModified(TRUE) again.
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(FALSE);
}
