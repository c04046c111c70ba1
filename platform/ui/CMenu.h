#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

#include <memory>
#include <optional>
#include <vector>

class CCmdTarget;
class CWnd;
class CMenuData;

// A menu handle: a number from the menu table, never reused, so a handle of a destroyed menu
// finds nothing.
struct HMENU__;
using HMENU = HMENU__*;

// Item flags (AppendMenu, InsertMenu, ModifyMenu, EnableMenuItem, CheckMenuItem, GetMenuState).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_RADIOCHECK = 0x0200;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// A menu: a menu bar or a pop-up menu of items (commands, separators and sub-menus). The items
// live in the menu table; a CMenu object is a window onto one menu, as in the framework.
// Destroying a menu that another menu holds as a sub-menu leaves the outer menu whole. Header
// free of Qt; the menu is made into Qt menus only while it is shown.
class CMenu
{
public:
    CMenu();
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // The menu object of a handle (owned by the menu table); null for a handle that is gone.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // A menu registered under the resource id (RegisterMenuTemplate); FALSE when there is none.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    // A sub-menu item takes MF_POPUP and the sub-menu's handle as nIDNewItem. A separator, or a
    // command with an empty text, goes in as a separator.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // RemoveMenu leaves a removed sub-menu alive for its other holders; DeleteMenu does the same
    // here, since a sub-menu is freed when its last holder lets go.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // Both answer the item's previous state (MF_GRAYED, MF_CHECKED) or (UINT)-1 when there is no
    // such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);

    int GetMenuItemCount() const;
    // The command id at a position: 0 for a separator, (UINT)-1 for a sub-menu or no item.
    UINT GetMenuItemID(int nPos) const;
    // The item's flags; (UINT)-1 when there is no such item.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;

    // Shows the menu at the screen point and waits for a choice. The owner gets WM_INITMENUPOPUP
    // first (a frame then runs the update handlers of the items), and the chosen command as
    // WM_COMMAND afterwards; with TPM_RETURNCMD the command id is answered instead (0 when
    // nothing was chosen).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Runs the update handlers of the items on the target's command route (the framework's
    // pop-up initialisation); an item without a handler is disabled when bDisableIfNoHandler.
    void UpdateItems(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    // For tests: the next menus tracked answer these command ids in order instead of waiting for
    // a person (0 closes without a choice). A scripted id that is not an enabled command of the
    // menu counts as no choice, as a person cannot pick it either.
    static void ScriptChoices(std::vector<UINT> choices);

    CMenuData* GetData() const;

private:
    friend class CMenuData;
    void AttachData(const std::shared_ptr<CMenuData>& data);

    std::shared_ptr<CMenuData> m_data;
    bool m_bTemporary = false;
};

// A menu resource as data, written like the lines of a resource script.
struct MenuTemplateItem
{
    CString text;
    UINT id = 0;
    UINT flags = MF_STRING;
    std::vector<MenuTemplateItem> popup;
};

using CMenuTemplate = std::vector<MenuTemplateItem>;

namespace menu
{
MenuTemplateItem Item(LPCTSTR text, UINT id, UINT flags = MF_STRING);
MenuTemplateItem Separator();
MenuTemplateItem Popup(LPCTSTR text, std::vector<MenuTemplateItem> items);
} // namespace menu

// Menus by resource id, registered by the code that owns each menu.
void RegisterMenuTemplate(UINT nIDResource, CMenuTemplate menuTemplate);
std::optional<CMenuTemplate> FindMenuTemplate(UINT nIDResource);
