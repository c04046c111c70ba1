/*
 * Builds a tool bar in two stages: command ids become controls, and Restructure turns the controls
 * into Qt actions and widgets. LoadToolBar finds the ids in a registry filled by
 * RegisterToolBarTemplate and hands them to SetButtons, which makes each control through
 * CreateControl and builds the Qt side once at the end. The Qt objects are disposable: each
 * Restructure drops the old ones and makes new ones from the controls.
 */
#include "platform/commandbars/CXTPToolBar.h"

#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPControlComboBox.h"
#include "platform/commandbars/CXTPControlPopup.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/QtMenu.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include <map>

IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)

namespace
{

std::map<UINT, std::vector<UINT>>& ToolBarTemplates()
{
    // Made on first use, so a registration during static initialisation finds the map already
    // constructed.
    static std::map<UINT, std::vector<UINT>> templates;
    return templates;
}

const char* const BarMenuName = "pkBarMenu";

} // namespace

void RegisterToolBarTemplate(UINT nIDResource, std::vector<UINT> buttons)
{
    // Registering an id again replaces its earlier list.
    ToolBarTemplates()[nIDResource] = std::move(buttons);
}

std::optional<std::vector<UINT>> FindToolBarTemplate(UINT nIDResource)
{
    const auto found = ToolBarTemplates().find(nIDResource);
    if (found == ToolBarTemplates().end())
        return std::nullopt;
    // A copy, so later registrations do not affect it. A registered empty list is still found,
    // unlike an unknown id.
    return found->second;
}

CXTPToolBar::CXTPToolBar() = default;

CXTPToolBar::~CXTPToolBar() = default;

BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL)
{
    const auto buttons = FindToolBarTemplate(nIDResource);
    if (!buttons || !m_pCommandBars)
        return FALSE;
    // Set before the buttons are made, so the create-control hook is handed a bar that already has
    // its id.
    SetBarID(nIDResource);
    return SetButtons(buttons->data(), static_cast<int>(buttons->size()));
}

BOOL CXTPToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (!m_pCommandBars || nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    // Stays raised until the last control exists; Restructure is called only after it is lowered
    // again.
    ++m_nFilling;
    m_pControls->RemoveAll();
    bool group = false;
    int index = 0;
    for (int i = 0; i < nIDCount; ++i)
    {
        if (lpIDArray[i] == 0)
        {
            // A separator only marks the next control. The ids {0, 10, 0, 0, 11, 0} give 10
            // without a group and 11 with one: the leading zero is ignored, the double zero counts
            // once and the last one has nothing to mark.
            group = index > 0;
            continue;
        }
        CreateControl(lpIDArray[i], index++, group ? TRUE : FALSE);
        group = false;
    }
    --m_nFilling;
    Restructure();
    return TRUE;
}

CXTPControl* CXTPToolBar::CreateControl(UINT nID, int nIndex, BOOL bBeginGroup)
{
    XTP_COMMANDBARS_CREATECONTROL create;
    create.pCommandBar = this;
    create.nID = nID;
    create.nIndex = nIndex;
    create.bToolBar = TRUE;
    create.controlType = xtpControlButton;
    // SendMessage returns after the frame has answered, so the structure can live on the stack and
    // its fields can be read straight away.
    if (CWnd* site = GetSite())
        site->SendMessage(WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&create));
    // A control handed over by the frame wins over any type it may have set.
    CXTPControl* control = create.pControl ? m_pControls->Add(create.pControl, static_cast<int>(nID))
                                           : m_pControls->Add(create.controlType, static_cast<int>(nID));
    // The command's string: "description\ntooltip"; the tooltip is the caption unless the hook
    // gave one.
    CString prompt;
    if (prompt.LoadString(nID))
    {
        const CString caption = control->GetCaption();
        control->SetPrompt(prompt);
        // A control from the hook may arrive with a caption, which is kept.
        if (caption.IsEmpty())
            control->SetCaption(control->GetTooltip());
    }
    if (!create.strCaption.IsEmpty())
        control->SetCaption(create.strCaption);
    // A drop-down button without a menu of its own shows the menu of its id.
    if (auto* popup = dynamic_cast<CXTPControlPopup*>(control); popup && !popup->GetCommandBar())
    {
        CMenu menu;
        if (menu.LoadMenu(nID))
        {
            // A menu resource with a single submenu is unwrapped, so the button drops that
            // submenu's entries and not one entry leading to them. With two or more top entries
            // the whole menu is used.
            CMenu* only = menu.GetMenuItemCount() == 1 ? menu.GetSubMenu(0) : nullptr;
            popup->SetCommandBar(only ? only : &menu);
        }
    }
    control->SetBeginGroup(bBeginGroup);
    return control;
}

void CXTPToolBar::SetVisible(BOOL bVisible)
{
    CXTPCommandBar::SetVisible(bVisible);
}

void CXTPToolBar::Restructure()
{
    QToolBar* bar = m_pView->toolBar;
    if (!bar)
        return;
    // Later, not now: the bar may be rebuilt from a handler of one of its own buttons.
    for (QAction* action : bar->actions())
    {
        bar->removeAction(action);
        // This covers the actions behind combo boxes as well; such an action takes its box with it
        // when it is deleted.
        if (action->parent() == bar)
            action->deleteLater();
    }
    for (QMenu* menu : bar->findChildren<QMenu*>(BarMenuName, Qt::FindDirectChildrenOnly))
    {
        // The old menu lives on until the event loop deletes it, so without its name a second
        // rebuild before then does not pick it up again.
        menu->setObjectName(QString());
        menu->deleteLater();
    }
    CWnd* site = GetSite();
    // The menu callbacks below capture this handle and not the site pointer, which could be gone
    // by the time an entry is chosen.
    const HWND hSite = site ? site->m_hWnd : nullptr;
    if (m_pCommandBars)
        bar->setIconSize(QSize(m_pCommandBars->GetIconSize().cx, m_pCommandBars->GetIconSize().cy));
    bool first = true;
    for (int i = 0; i < m_pControls->GetCount(); ++i)
    {
        CXTPControl* control = m_pControls->GetAt(i);
        CXTPControlView* view = control->GetView();
        // Cleared before the visibility test, or a hidden control would go on pointing at its old
        // action until the deferred deletion.
        view->action = nullptr;
        view->widget = nullptr;
        if (!control->IsVisible())
            continue;
        // Counts visible controls only, so a bar never starts with a separator; a hidden control's
        // separator is left out with it.
        if (control->GetBeginGroup() && !first)
            bar->addSeparator();
        first = false;
        if (auto* combo = dynamic_cast<CXTPControlComboBox*>(control))
        {
            auto* box = new QComboBox(bar);
            // Qt emits activated only for the user's choice, so setting the index from code does
            // not come back as a selection. The control must outlive the box, as its pointer is
            // captured.
            QObject::connect(box, &QComboBox::activated, box,
                             [combo](int index) { combo->OnUserSelect(index); });
            view->widget = box;
            view->action = bar->addWidget(box);
        }
        else
        {
            auto* action = new QAction(bar);
            auto* popup = dynamic_cast<CXTPControlPopup*>(control);
            if (popup)
            {
                auto* menu = new QMenu(bar);
                menu->setObjectName(BarMenuName);
                if (CMenu* items = popup->GetCommandBar())
                    pkui::BindQMenu(menu, items->GetSafeHmenu(), hSite, [hSite](UINT id) {
                        // Posted, as the menu bar's commands are.
                        ::PostMessage(hSite, WM_COMMAND, MAKEWPARAM(id, 0), 0);
                    });
                action->setMenu(menu);
            }
            // A plain drop-down only opens its menu. A split button does both: its main part
            // executes and its arrow opens the menu.
            if (!popup || control->GetType() == xtpControlSplitButtonPopup)
                QObject::connect(action, &QAction::triggered, action, [control] { control->OnExecute(); });
            bar->addAction(action);
            view->action = action;
            view->widget = bar->widgetForAction(action);
            if (auto* button = qobject_cast<QToolButton*>(view->widget.data()); button && popup)
                button->setPopupMode(control->GetType() == xtpControlSplitButtonPopup
                                         ? QToolButton::MenuButtonPopup
                                         : QToolButton::InstantPopup);
        }
        // Comes after the view is filled in, since the new action or box has no text or state of
        // its own yet.
        control->Refresh();
    }
}
