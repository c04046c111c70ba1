/*
 * Shows a row of text panes in a Qt status bar and keeps them in step with the program's state.
 * m_panes holds the panes, and ShowPane carries one entry to the screen: the message pane through
 * showMessage, another pane through its own label. In the idle pass OnUpdateCmdUI takes the panes
 * that have an id through the target's handlers, and CStatusCmdUI turns the answers into styles
 * and texts. Create must come before SetIndicators, which needs the widget.
 */
#include "platform/ui/CStatusBar.h"

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

namespace
{

// An indicator pane keeps the width of its text, so it does not jump when it goes blank.
constexpr int PaneMargin = 8;

QStatusBar* Bar(const CWnd* wnd)
{
    // The cast gives null when the window has no widget or one of another kind, so callers test
    // the result.
    return qobject_cast<QStatusBar*>(pkui::GetWidget(wnd));
}

// The update object of one pane.
class CStatusCmdUI : public CCmdUI
{
public:
    explicit CStatusCmdUI(CStatusBar* bar) : m_pBar(bar) {}
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        const int index = static_cast<int>(m_nIndex);
        // The style is read back and one bit changed, so the other flags survive; SetPaneStyle
        // then redraws the pane.
        const UINT style = m_pBar->GetPaneStyle(index);
        m_pBar->SetPaneStyle(index, bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        const int index = static_cast<int>(m_nIndex);
        const UINT style = m_pBar->GetPaneStyle(index);
        m_pBar->SetPaneStyle(index, nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetText(LPCTSTR lpszText) override
    {
        CCmdUI::SetText(lpszText);
        m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }

private:
    CStatusBar* m_pBar;
};

bool IsMessagePane(UINT id, UINT style, bool first)
{
    // Only the first pane can be the message pane. A separator further along gets a label like an
    // indicator.
    return first && (id == ID_SEPARATOR || (style & SBPS_STRETCH));
}

} // namespace

CStatusBar::CStatusBar()
{
    MapMessage(WM_IDLEUPDATECMDUI, [this](WPARAM wParam, LPARAM) {
        // The search stops at the nearest frame above the bar, and the handlers are looked for
        // from there. Without a frame nothing is updated.
        for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
            if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            {
                OnUpdateCmdUI(frame, static_cast<BOOL>(wParam));
                break;
            }
        return LRESULT(0);
    });
}

CStatusBar::~CStatusBar()
{
    DestroyWindow();
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    auto* bar = new CHostWidget<QStatusBar>();
    bar->setSizeGripEnabled(false);
    auto* frame = qobject_cast<QMainWindow*>(pkui::GetWidget(pParentWnd));
    if (frame)
        frame->setStatusBar(bar);
    // A message that goes away (a tool tip's prompt) gives the pane its own text back.
    QObject::connect(bar, &QStatusBar::messageChanged, bar, [this](const QString& message) {
        // Showing a message raises this signal too, with a text that is not empty. Returning here
        // keeps the showMessage below from setting off another round.
        if (!message.isEmpty())
            return;
        for (size_t i = 0; i < m_panes.size(); ++i)
            if (IsMessagePane(m_panes[i].id, m_panes[i].style, i == 0) && !m_panes[i].text.IsEmpty())
                if (QStatusBar* qbar = Bar(this))
                    qbar->showMessage(pkui::ToQString(m_panes[i].text));
    });
    const DWORD style = dwStyle & ~WS_VISIBLE;
    // A frame's bar already got its Qt parent from setStatusBar, so no parent window is passed for
    // it.
    if (!pkui::AttachWidget(this, bar, frame ? nullptr : pParentWnd, nID, style, CRect()))
        return FALSE;
    if (dwStyle & WS_VISIBLE)
        bar->show();
    else
        bar->hide();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    QStatusBar* bar = Bar(this);
    if (!bar || nIDCount < 0)
        return FALSE;
    // Labels made here are known by their pkPane property, so other labels in the bar are left
    // alone. removeWidget only takes a label out of the layout, hence the delete.
    for (QLabel* label : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->property("pkPane").isValid())
        {
            bar->removeWidget(label);
            delete label;
        }
    m_panes.assign(static_cast<size_t>(nIDCount), Pane());
    BOOL allFound = TRUE;
    for (int i = 0; i < nIDCount; ++i)
    {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        pane.id = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        if (pane.id != ID_SEPARATOR && !pane.text.LoadString(pane.id))
            allFound = FALSE;
        // The message pane gets no label: it uses the status bar's own message area, and its width
        // stays 0.
        if (IsMessagePane(pane.id, pane.style, i == 0))
        {
            pane.style |= SBPS_NOBORDERS | SBPS_STRETCH;
            continue;
        }
        auto* label = new QLabel(bar);
        label->setProperty("pkPane", i);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // The width is measured while the text is at hand and kept in the pane, since the label
        // may later go blank. A text 30 pixels wide gives a minimum of 38.
        pane.width = QFontMetrics(label->font()).horizontalAdvance(pkui::ToQString(pane.text)) + PaneMargin;
        label->setMinimumWidth(pane.width);
        bar->addPermanentWidget(label);
        ShowPane(i);
    }
    return allFound;
}

int CStatusBar::GetCount() const
{
    return static_cast<int>(m_panes.size());
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : ID_SEPARATOR;
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = GetPaneText(nIndex);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // The message pane is read from the bar itself, so a prompt shown over the pane's own text is
    // what the caller gets.
    if (IsMessagePane(pane.id, pane.style, nIndex == 0))
        if (QStatusBar* bar = Bar(this))
            return pkui::FromQString(bar->currentMessage());
    return pane.text;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_panes[static_cast<size_t>(nIndex)].text = lpszNewText ? CString(lpszNewText) : CString();
    ShowPane(nIndex);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount())
    {
        nID = ID_SEPARATOR;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.id;
    nStyle = pane.style;
    cxWidth = pane.width;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    // The pane's text is left as it was, even when its id changes.
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.width = cxWidth;
    ShowPane(nIndex);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_panes[static_cast<size_t>(nIndex)].style = nStyle;
    ShowPane(nIndex);
}

void CStatusBar::ShowPane(int nIndex)
{
    QStatusBar* bar = Bar(this);
    if (!bar)
        return;
    // The index is not checked here; callers pass one that is within m_panes.
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    if (IsMessagePane(pane.id, pane.style, nIndex == 0))
    {
        bar->showMessage(pkui::ToQString(pane.text));
        return;
    }
    for (QLabel* label : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->property("pkPane").toInt() == nIndex && label->property("pkPane").isValid())
        {
            // A disabled pane shows nothing, as a key indicator whose key is off.
            label->setText((pane.style & SBPS_DISABLED) ? QString() : pkui::ToQString(pane.text));
            // A width of 0 leaves the label's earlier minimum in place.
            if (pane.width > 0)
                label->setMinimumWidth(pane.width);
            label->setFrameStyle((pane.style & SBPS_NOBORDERS) ? QFrame::NoFrame
                                 : (pane.style & SBPS_POPOUT)  ? (QFrame::Panel | QFrame::Raised)
                                                               : (QFrame::Panel | QFrame::Sunken));
        }
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state(this);
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (size_t i = 0; i < m_panes.size(); ++i)
    {
        // A separator has no command to ask about. For the others the same update object is
        // reused, so its index and id must be set before DoUpdate.
        if (m_panes[i].id == ID_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[i].id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
