/*
 * Turns a menu resource into bar controls, and those into the menus and actions of a QMenuBar.
 * LoadMenuBar fills the control list from the top-level items; Restructure then rebuilds the Qt
 * side from that list, leaving out hidden controls. m_nFilling stays raised while the list is
 * being filled, and the explicit Restructure follows once it is lowered. Commands chosen in the
 * menus are posted to the site window.
 */
#include "platform/commandbars/CXTPMenuBar.h"

#include "platform/commandbars/CXTPControlPopup.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

IMPLEMENT_DYNCREATE(CXTPMenuBar, CXTPToolBar)

namespace
{

const char* const BarMenuName = "pkBarMenu";

// Later, not now: one of the menus may still be inside its own event (the bar is rebuilt or
// destroyed from a command chosen in it).
void DropMenus(QMenuBar* bar)
{
    // The name and the direct-children option limit this to the menus made by Restructure, leaving
    // other children of the bar alone.
    for (QMenu* menu : bar->findChildren<QMenu*>(BarMenuName, Qt::FindDirectChildrenOnly))
    {
        // The menu lives on until its deferred deletion; without its name, another call in the
        // meantime does not find it again.
        menu->setObjectName(QString());
        bar->removeAction(menu->menuAction());
        menu->deleteLater();
    }
}

} // namespace

CXTPMenuBar::CXTPMenuBar()
{
    m_dwDockingFlags = xtpFlagAlignTop;
}

CXTPMenuBar::~CXTPMenuBar()
{
    // RemoveAll reports back to this bar through OnControlsChanged, so the counter is raised first
    // and stays raised while the bar is torn down.
    ++m_nFilling;
    m_pControls->RemoveAll();
    if (QMenuBar* bar = m_pView->menuBar)
        DropMenus(bar);
}

BOOL CXTPMenuBar::LoadMenuBar(UINT nIDResource)
{
    // Loading into a local menu first means that a failed load leaves the current menu and
    // controls as they are.
    CMenu menu;
    if (!menu.LoadMenu(nIDResource))
        return FALSE;
    m_menu.DestroyMenu();
    // Detach gives up the local object's handle, so its destructor does not destroy the menu now
    // held by m_menu.
    m_menu.Attach(menu.Detach());
    ++m_nFilling;
    m_pControls->RemoveAll();
    for (int i = 0; i < m_menu.GetMenuItemCount(); ++i)
    {
        CString caption;
        m_menu.GetMenuString(static_cast<UINT>(i), caption, MF_BYPOSITION);
        if (CMenu* sub = m_menu.GetSubMenu(i))
        {
            // The cast holds because CreateControl makes a CXTPControlPopup for this type. A popup
            // gets id 0, as it opens a menu and has no command of its own.
            auto* popup = static_cast<CXTPControlPopup*>(m_pControls->Add(xtpControlPopup, 0, caption));
            popup->SetCommandBar(sub);
        }
        else if (const UINT id = m_menu.GetMenuItemID(i); id != 0 && id != static_cast<UINT>(-1))
            m_pControls->Add(xtpControlButton, static_cast<int>(id), caption);
    }
    --m_nFilling;
    Restructure();
    return TRUE;
}

void CXTPMenuBar::SetVisible(BOOL bVisible)
{
    if (QMenuBar* bar = m_pView->menuBar)
        bar->setVisible(bVisible != FALSE);
}

void CXTPMenuBar::Restructure()
{
    QMenuBar* bar = m_pView->menuBar;
    if (!bar)
        return;
    bar->clear();
    // clear takes the actions off the bar but leaves the QMenu objects, which are its children,
    // alive; without this call they would pile up with each rebuild.
    DropMenus(bar);
    CWnd* site = GetSite();
    const HWND hSite = site ? site->m_hWnd : nullptr;
    // The chosen command is posted: it runs once the menu's own key or mouse event is over, so a
    // command that closes the frame (Exit) does not delete the menu inside that event.
    const auto send = [hSite](UINT id) { ::PostMessage(hSite, WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    for (int i = 0; i < m_pControls->GetCount(); ++i)
    {
        CXTPControl* control = m_pControls->GetAt(i);
        if (!control->IsVisible())
            continue;
        if (auto* popup = dynamic_cast<CXTPControlPopup*>(control))
        {
            auto* menu = new QMenu(pkui::ToQString(control->GetCaption()), bar);
            menu->setObjectName(BarMenuName);
            // A popup without a menu still gets its title on the bar, with nothing under it.
            if (CMenu* items = popup->GetCommandBar())
                pkui::BindQMenu(menu, items->GetSafeHmenu(), hSite, send);
            bar->addMenu(menu);
            control->GetView()->action = menu->menuAction();
        }
        else
        {
            QAction* action = bar->addAction(pkui::ToQString(control->GetCaption()));
            // A top-level item without a menu calls its control's OnExecute when triggered,
            // instead of going through send.
            QObject::connect(action, &QAction::triggered, action, [control] { control->OnExecute(); });
            control->GetView()->action = action;
        }
        // Refresh comes last, when the view already holds the new action.
        control->Refresh();
    }
}
