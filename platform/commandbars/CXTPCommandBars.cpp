/*
 * Owns a frame's bars and places them in its QMainWindow. New bars pass through Adopt, which links
 * each to this object, gives it its Qt side and stores it, the menu bar at the front. Docking and
 * layout saving then work on the Qt window, while updating, redrawing and searching walk the
 * stored bars in order. The icon size comes from the options, and RecalcFrameLayout must run after
 * they change for the tool bars to follow.
 */
#include "platform/commandbars/CXTPCommandBars.h"

#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/CXTPFrameWnd.h"
#include "platform/commandbars/CXTPImageManager.h"
#include "platform/commandbars/CXTPMenuBar.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

namespace
{

// Bumped when the bars a frame makes change, so an old saved layout is not applied.
constexpr int LayoutVersion = 1;
constexpr LPCTSTR LayoutEntry = L"Layout";
constexpr int SmallIcon = 16;
constexpr int LargeIcon = 32;

// Positions other than bottom, left and right map to the top.
Qt::ToolBarArea AreaOf(XTPBarPosition position)
{
    switch (position)
    {
    case xtpBarBottom:
        return Qt::BottomToolBarArea;
    case xtpBarLeft:
        return Qt::LeftToolBarArea;
    case xtpBarRight:
        return Qt::RightToolBarArea;
    default:
        return Qt::TopToolBarArea;
    }
}

} // namespace

CXTPCommandBars::CXTPCommandBars(CXTPFrameWnd* pSite)
    : m_pSite(pSite), m_pImageManager(std::make_unique<CXTPImageManager>())
{
}

CXTPCommandBars::~CXTPCommandBars()
{
    // The controls go before the image manager and the frame's widgets they show on.
    m_bars.clear();
}

// Takes ownership of pBar at once: without a main window the bar is deleted and null returned, so
// a caller must go on with the result and not with its own pointer.
CXTPToolBar* CXTPCommandBars::Adopt(CXTPToolBar* pBar, LPCTSTR lpszName, XTPBarPosition barPosition)
{
    auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(m_pSite));
    if (!window)
    {
        delete pBar;
        return nullptr;
    }
    pBar->m_pCommandBars = this;
    pBar->m_strTitle = lpszName ? CString(lpszName) : CString();
    pBar->m_barPosition = barPosition;
    if (auto* menuBar = dynamic_cast<CXTPMenuBar*>(pBar))
    {
        // The window's own menu bar is used, which QMainWindow creates on first request. It needs
        // no area, object name or docking flags, so the rest of the method is for tool bars.
        pBar->GetView()->menuBar = window->menuBar();
        m_pMenuBar = menuBar;
        m_bars.emplace(m_bars.begin(), pBar);
        return pBar;
    }
    auto* toolBar = new QToolBar(pkui::ToQString(pBar->m_strTitle), window);
    // Saved layouts find each bar by this name: the bars are made in the same order every run.
    int toolBars = 0;
    for (const auto& bar : m_bars)
        if (bar->GetView()->toolBar)
            ++toolBars;
    // The bar itself is not stored yet and the menu bar is not counted, so the first tool bar is
    // PKBar0 and the second PKBar1. Changing the order in which bars are added would give saved
    // places to the wrong bars.
    toolBar->setObjectName(QString("PKBar%1").arg(toolBars));
    toolBar->setIconSize(QSize(GetIconSize().cx, GetIconSize().cy));
    window->addToolBar(AreaOf(barPosition), toolBar);
    pBar->GetView()->toolBar = toolBar;
    // Applies the flags the bar already holds. The view must have its tool bar by now, or
    // EnableDocking would only store them again.
    pBar->EnableDocking(pBar->m_dwDockingFlags);
    m_bars.emplace_back(pBar);
    return pBar;
}

CXTPMenuBar* CXTPCommandBars::SetMenu(LPCTSTR lpszName, UINT nID)
{
    // A second call loads the new menu into the existing bar, so a frame has one menu bar at most.
    CXTPMenuBar* bar = m_pMenuBar;
    if (!bar)
        bar = static_cast<CXTPMenuBar*>(Adopt(new CXTPMenuBar, lpszName, xtpBarTop));
    if (!bar)
        return nullptr;
    if (!bar->LoadMenuBar(nID))
        return nullptr;
    bar->SetTitle(lpszName);
    return bar;
}

CXTPToolBar* CXTPCommandBars::Add(LPCTSTR lpszName, XTPBarPosition barPosition, CRuntimeClass* pToolbarClass)
{
    CXTPToolBar* bar = nullptr;
    if (pToolbarClass)
    {
        CObject* object = pToolbarClass->CreateObject();
        bar = dynamic_cast<CXTPToolBar*>(object);
        // A menu bar is a CXTPToolBar too, so the first test lets it through; it has to be made by
        // SetMenu and is refused here.
        if (!bar || dynamic_cast<CXTPMenuBar*>(object))
        {
            delete object;
            return nullptr;
        }
    }
    else
        bar = new CXTPToolBar;
    return Adopt(bar, lpszName, barPosition);
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_bars[static_cast<size_t>(nIndex)].get() : nullptr;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nBarID) const
{
    // The first match wins. Bars start with id 0, so a search for 0 finds the first bar that was
    // given no id, possibly the menu bar.
    for (const auto& bar : m_bars)
        if (bar->GetBarID() == nBarID)
            return bar.get();
    return nullptr;
}

void CXTPCommandBars::ToggleVisible(int nIndex)
{
    if (CXTPToolBar* bar = GetAt(nIndex))
        bar->SetVisible(!bar->IsVisible());
}

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, XTPBarPosition barPosition)
{
    auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(m_pSite));
    QToolBar* toolBar = pBar ? pBar->GetView()->toolBar : nullptr;
    if (!window || !toolBar)
        return FALSE;
    const Qt::ToolBarArea area = AreaOf(barPosition);
    // Read now because removeToolBar hides the bar; the state is put back once the bar is in its
    // new place.
    const bool visible = !toolBar->isHidden();
    // The bars' places are known once the frame is laid out, which a frame not yet shown is not.
    if (QLayout* layout = window->layout())
        layout->activate();
    // The first bar of that side: the top-left one.
    QToolBar* first = nullptr;
    // Lowest y wins, then lowest x: of bars at (0,26), (200,0) and (0,0) the last is chosen. The
    // bar being moved takes part, which is how the check below can tell that it is already first.
    for (const auto& bar : m_bars)
    {
        QToolBar* other = bar->GetView()->toolBar;
        if (!other || window->toolBarArea(other) != area)
            continue;
        const QPoint at = other->pos();
        if (!first || at.y() < first->pos().y() || (at.y() == first->pos().y() && at.x() < first->pos().x()))
            first = other;
    }
    // Already there: moving it in front of the next bar would take it out of its row.
    if (first == toolBar)
    {
        pBar->m_barPosition = barPosition;
        return TRUE;
    }
    // This takes the bar out of the layout without deleting it, so the same widget can be inserted
    // again.
    window->removeToolBar(toolBar);
    if (first)
        window->insertToolBar(first, toolBar);
    else
        window->addToolBar(area, toolBar);
    pBar->m_barPosition = barPosition;
    toolBar->setVisible(visible);
    return TRUE;
}

BOOL CXTPCommandBars::DockOnNewRow(CXTPToolBar* pBar)
{
    auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(m_pSite));
    QToolBar* toolBar = pBar ? pBar->GetView()->toolBar : nullptr;
    // A bar that is in none of the window's tool bar areas has no row to break.
    if (!window || !toolBar || window->toolBarArea(toolBar) == Qt::NoToolBarArea)
        return FALSE;
    // Calling again for a bar that already starts a row adds no second break.
    if (!window->toolBarBreak(toolBar))
        window->insertToolBarBreak(toolBar);
    return TRUE;
}

CSize CXTPCommandBars::GetIconSize() const
{
    // Only the width decides whether a size was set: 24 by 24 is used as given, 0 by 0 becomes 32
    // by 32 here and 16 by 16 below.
    if (m_options.bLargeIcons)
        return m_options.szLargeIcons.cx > 0 ? m_options.szLargeIcons : CSize(LargeIcon, LargeIcon);
    return m_options.szIcons.cx > 0 ? m_options.szIcons : CSize(SmallIcon, SmallIcon);
}

BOOL CXTPCommandBars::SaveBarState(LPCTSTR lpszProfileName) const
{
    auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(m_pSite));
    CWinApp* app = AfxGetApp();
    if (!window || !app || !lpszProfileName)
        return FALSE;
    // The state is binary; Base64 turns it into plain ASCII that a profile string can hold and
    // Latin-1 converts without loss.
    const QByteArray state = window->saveState(LayoutVersion).toBase64();
    return app->WriteProfileString(lpszProfileName, LayoutEntry,
                                   pkui::FromQString(QString::fromLatin1(state)));
}

BOOL CXTPCommandBars::LoadBarState(LPCTSTR lpszProfileName)
{
    auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(m_pSite));
    CWinApp* app = AfxGetApp();
    if (!window || !app || !lpszProfileName)
        return FALSE;
    const QString text = pkui::ToQString(app->GetProfileString(lpszProfileName, LayoutEntry, L""));
    if (text.isEmpty())
        return FALSE;
    // Strict decoding: by default Qt skips invalid characters and would hand on altered bytes.
    // Damaged text ends here, before any bar is touched.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return FALSE;
    // Qt checks the whole layout before it moves any bar.
    return window->restoreState(*decoded, LayoutVersion) ? TRUE : FALSE;
}

void CXTPCommandBars::RecalcFrameLayout(BOOL)
{
    // The order matters: tool bars get the new size first, RedrawBar then has the controls fetch
    // icons of that size, and the frame is laid out last, when the bars' sizes may have changed.
    // The delay argument is ignored, so this happens at once.
    const CSize size = GetIconSize();
    for (const auto& bar : m_bars)
    {
        if (QToolBar* toolBar = bar->GetView()->toolBar)
            toolBar->setIconSize(QSize(size.cx, size.cy));
        bar->RedrawBar();
    }
    m_pSite->RecalcLayout();
}

void CXTPCommandBars::RedrawCommandBars()
{
    for (const auto& bar : m_bars)
        bar->RedrawBar();
}

void CXTPCommandBars::UpdateCommandBars() const
{
    // Walked by index with the size read anew each time, because update handlers run inside the
    // loop and an added bar would invalidate iterators.
    for (size_t i = 0; i < m_bars.size(); ++i)
        m_bars[i]->OnUpdateCmdUI();
}

BOOL CXTPCommandBars::TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner)
{
    if (!pMenu)
        return FALSE;
    return pMenu->TrackPopupMenu(nFlags, x, y, pWndOwner ? pWndOwner : m_pSite);
}

CXTPControl* CXTPCommandBars::FindControl(XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive) const
{
    // Bars are searched in stored order, so a match on the menu bar comes before one on a tool
    // bar.
    for (const auto& bar : m_bars)
        if (CXTPControl* control =
                bar->GetControls()->FindControl(type, static_cast<int>(nId), bVisible, bRecursive))
            return control;
    return nullptr;
}
