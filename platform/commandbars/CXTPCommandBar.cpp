/*
 * Ties a bar's controls and settings to the Qt tool bar or menu bar held in its view. Settings
 * such as the title and docking flags are stored first and passed to Qt only when a tool bar
 * exists, so they can be made earlier. Changes to the controls end in Restructure, which derived
 * classes supply, while the update pass asks the frame for the state of each eligible control.
 */
#include "platform/commandbars/CXTPCommandBar.h"

#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPControlCmdUI.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/CXTPFrameWnd.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/QtConvert.h"

#include <QMenuBar>

IMPLEMENT_DYNAMIC(CXTPCommandBar, CObject)

CXTPCommandBar::CXTPCommandBar()
    : m_pControls(std::make_unique<CXTPControls>(this)), m_pView(std::make_unique<CXTPCommandBarView>())
{
}

CXTPCommandBar::~CXTPCommandBar()
{
    ++m_nFilling; // the controls go without rebuilding anything
    // Members are destroyed in reverse order, so without this reset the view would go before the
    // controls.
    m_pControls.reset();
    // Later, not now: the bar may go from a handler that one of its own widgets' events began.
    if (QToolBar* bar = m_pView->toolBar)
    {
        bar->hide();
        bar->deleteLater();
    }
}

CWnd* CXTPCommandBar::GetSite() const
{
    return m_pCommandBars ? m_pCommandBars->GetSite() : nullptr;
}

void CXTPCommandBar::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? CString(lpszTitle) : CString();
    if (QToolBar* bar = m_pView->toolBar)
        bar->setWindowTitle(pkui::ToQString(m_strTitle));
}

void CXTPCommandBar::SetBarID(UINT nID)
{
    m_nBarID = nID;
}

BOOL CXTPCommandBar::IsVisible() const
{
    // isHidden looks at the bar itself, so a bar in a frame that is not on screen can still count
    // as visible.
    if (QToolBar* bar = m_pView->toolBar)
        return bar->isHidden() ? FALSE : TRUE;
    if (QMenuBar* bar = m_pView->menuBar)
        return bar->isHidden() ? FALSE : TRUE;
    return FALSE;
}

void CXTPCommandBar::SetVisible(BOOL bVisible)
{
    // The menu bar has no tool bar in its view, so this leaves it as it is.
    if (QToolBar* bar = m_pView->toolBar)
        bar->setVisible(bVisible != FALSE);
}

void CXTPCommandBar::EnableDocking(DWORD dwFlags)
{
    m_dwDockingFlags = dwFlags;
    QToolBar* bar = m_pView->toolBar;
    if (!bar)
        return;
    Qt::ToolBarAreas areas;
    if (dwFlags & xtpFlagAlignTop)
        areas |= Qt::TopToolBarArea;
    if (dwFlags & xtpFlagAlignBottom)
        areas |= Qt::BottomToolBarArea;
    if (dwFlags & xtpFlagAlignLeft)
        areas |= Qt::LeftToolBarArea;
    if (dwFlags & xtpFlagAlignRight)
        areas |= Qt::RightToolBarArea;
    // Flags that name no side fall back to the top: xtpFlagFloating alone gives a bar that floats
    // or docks at the top.
    bar->setAllowedAreas(areas ? areas : Qt::TopToolBarArea);
    bar->setFloatable((dwFlags & xtpFlagFloating) != 0);
}

void CXTPCommandBar::SetShowGripper(BOOL bShow)
{
    m_bShowGripper = bShow;
    if (QToolBar* bar = m_pView->toolBar)
        bar->setMovable(bShow != FALSE);
}

void CXTPCommandBar::OnControlsChanged()
{
    // A count rather than a flag, so nested fills hold the rebuild back until the last has ended.
    if (m_nFilling == 0)
        Restructure();
}

void CXTPCommandBar::OnUpdateCmdUI()
{
    CWnd* site = GetSite();
    if (!site)
        return;
    const int count = m_pControls->GetCount();
    // An update handler may remove controls, so the index is checked against the current count as
    // well. Controls added meanwhile wait for the next pass.
    for (int i = 0; i < count && i < m_pControls->GetCount(); ++i)
    {
        CXTPControl* control = m_pControls->GetAt(i);
        if (!control->IsVisible() || (control->GetFlags() & xtpFlagManualUpdate) || control->GetID() == 0)
            continue;
        CXTPControlCmdUI state(control);
        state.m_nID = control->GetID();
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(count);
        // A plain button nobody handles is disabled; a combo box or drop-down button stays as set.
        state.DoUpdate(site, control->GetType() == xtpControlButton ? TRUE : FALSE);
    }
}

void CXTPCommandBar::RedrawBar()
{
    // Each control's Refresh fetches its icon again, which is how a changed icon size reaches the
    // buttons.
    for (int i = 0; i < m_pControls->GetCount(); ++i)
        m_pControls->GetAt(i)->Refresh();
    if (QToolBar* bar = m_pView->toolBar)
        bar->update();
}
