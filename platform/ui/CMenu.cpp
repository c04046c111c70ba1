/*
 * Keeps menus as trees of items in CMenuData, which CMenu objects edit and which become Qt menus
 * only for showing. Handles are numbers looked up in a table of weak pointers; what keeps a menu
 * alive is a CMenu, an item holding it as a sub-menu, or the list of detached menus. On showing,
 * the owner window is notified first, then the items are read, and the chosen command comes back
 * through a callback. The tables, the handle counter and the scripted choices are shared by the
 * whole process.
 */
#include "platform/ui/CMenu.h"

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtMenu.h"
#include "platform/ui/QtWnd.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include <deque>
#include <map>

namespace
{

// When popup is set the item is a sub-menu, and this pointer shares in keeping that menu alive; id
// then holds NoItem.
struct MenuItem
{
    UINT id = 0;
    UINT flags = MF_STRING;
    CString text;
    std::shared_ptr<CMenuData> popup;
};

// The item flags that GetMenuState lets through; it adds the separator and sub-menu bits itself.
constexpr UINT StateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_RADIOCHECK | MF_DEFAULT;
constexpr UINT NoItem = static_cast<UINT>(-1);
constexpr int PopupCountShift = 8;

// Never freed, so a menu destroyed during the program's exit still finds its table.
std::map<UINT_PTR, std::weak_ptr<CMenuData>>& MenuTable()
{
    static auto* table = new std::map<UINT_PTR, std::weak_ptr<CMenuData>>;
    return *table;
}

// Menus whose object let go of them (Detach) live on, as a system menu does, until they are
// attached, appended to another menu or destroyed.
std::vector<std::shared_ptr<CMenuData>>& DetachedMenus()
{
    static auto* menus = new std::vector<std::shared_ptr<CMenuData>>;
    return *menus;
}

// Drops the detached list's hold on a menu that has found another holder. Callers keep a shared
// pointer of their own across the call, since this entry may be the last other one.
void Adopt(const CMenuData* data)
{
    std::erase_if(DetachedMenus(), [data](const std::shared_ptr<CMenuData>& m) { return m.get() == data; });
}

// Incremented before use, so the first handle is 1 and no menu gets the null handle.
UINT_PTR& LastHandle()
{
    static UINT_PTR last = 0;
    return last;
}

std::deque<UINT>& ScriptedChoices()
{
    static std::deque<UINT> choices;
    return choices;
}

std::map<UINT, CMenuTemplate>& MenuTemplates()
{
    static std::map<UINT, CMenuTemplate> templates;
    return templates;
}

// Answers a counted pointer, so the menu stays alive while the caller holds the result. A null or
// outdated handle gives null.
std::shared_ptr<CMenuData> Lookup(HMENU hMenu)
{
    const auto it = MenuTable().find(reinterpret_cast<UINT_PTR>(hMenu));
    return it == MenuTable().end() ? nullptr : it->second.lock();
}

} // namespace

class CMenuData
{
public:
    explicit CMenuData(bool bar) : isBar(bar)
    {
        handle = reinterpret_cast<HMENU>(++LastHandle());
        // The table learns the menu once a shared pointer holds it (Make).
    }
    // The table holds only weak pointers, so the entry must be removed here or dead handles would
    // pile up in it.
    ~CMenuData() { MenuTable().erase(reinterpret_cast<UINT_PTR>(handle)); }
    CMenuData(const CMenuData&) = delete;
    CMenuData& operator=(const CMenuData&) = delete;

    // Menus have to be made through here: one constructed directly would have a handle that Lookup
    // cannot find.
    static std::shared_ptr<CMenuData> Make(bool bar)
    {
        auto data = std::make_shared<CMenuData>(bar);
        MenuTable()[reinterpret_cast<UINT_PTR>(data->handle)] = data;
        return data;
    }

    // The menu object FromHandle and GetSubMenu answer; it does not keep the menu alive.
    CMenu* Temporary()
    {
        // Made once and then reused, so repeated lookups of one menu answer the same object.
        if (!temporary)
        {
            temporary = std::make_unique<CMenu>();
            // Keeps ~CMenu from calling DestroyMenu when this object is destroyed along with its
            // menu.
            temporary->m_bTemporary = true;
            // Shares ownership with an empty pointer, so it points at this menu without counting.
            // A counted pointer would make the menu hold itself and never be freed.
            temporary->m_data = std::shared_ptr<CMenuData>(std::shared_ptr<CMenuData>(), this);
            temporary->m_hMenu = handle;
        }
        return temporary.get();
    }

    // The item at a position, or the first with the command id here or in a sub-menu.
    MenuItem* Find(UINT nPosition, UINT nFlags, CMenuData** owner = nullptr)
    {
        // A position counts in this menu only; sub-menus are not searched.
        if (nFlags & MF_BYPOSITION)
        {
            if (nPosition >= items.size())
                return nullptr;
            if (owner)
                *owner = this;
            return &items[nPosition];
        }
        // This level is searched in full before any sub-menu, so a command here wins over one with
        // the same id inside an earlier sub-menu. The result points into the items vector and is
        // valid only until items are inserted or removed; owner receives the menu that directly
        // holds the item.
        for (MenuItem& item : items)
            if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == nPosition)
            {
                if (owner)
                    *owner = this;
                return &item;
            }
        for (MenuItem& item : items)
            if (item.popup)
                if (MenuItem* found = item.popup->Find(nPosition, nFlags, owner))
                    return found;
        return nullptr;
    }

    // Looks through all depths and counts a menu as containing itself. MakeItem uses it to keep
    // the menus free of loops, which the recursive walks here, this one included, rely on to end.
    bool Contains(const CMenuData* other) const
    {
        if (other == this)
            return true;
        for (const MenuItem& item : items)
            if (item.popup && item.popup->Contains(other))
                return true;
        return false;
    }

    HMENU handle;
    bool isBar;
    std::vector<MenuItem> items;
    std::unique_ptr<CMenu> temporary;
};

namespace
{

// Builds an item from AppendMenu-style arguments; false when a sub-menu handle is bad or would
// make the menu hold itself.
bool MakeItem(CMenuData* target, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem, MenuItem& item)
{
    // MF_BYPOSITION tells how the place was given and is no property of the item, so it is not
    // stored.
    item.flags = nFlags & ~MF_BYPOSITION;
    item.text = lpszNewItem ? CString(lpszNewItem) : CString();
    if (nFlags & MF_SEPARATOR)
    {
        item.flags = MF_SEPARATOR;
        item.text.Empty();
        return true;
    }
    if (nFlags & MF_POPUP)
    {
        item.popup = Lookup(reinterpret_cast<HMENU>(nIDNewItem));
        // If menu A already holds B, appending A to B finds B inside A and is refused.
        if (!item.popup || item.popup->Contains(target))
            return false;
        // The item now holds the menu, so the detached list can let go of it without freeing it.
        Adopt(item.popup.get());
        item.id = NoItem;
        return true;
    }
    item.id = static_cast<UINT>(nIDNewItem);
    return true;
}

// Turns each nested template list into a menu with its own handle, held by the item above it. Each
// call builds a fresh tree, so menus loaded from one template do not share items.
std::shared_ptr<CMenuData> Build(const std::vector<MenuTemplateItem>& items, bool bar)
{
    auto data = CMenuData::Make(bar);
    for (const MenuTemplateItem& entry : items)
    {
        MenuItem item;
        item.flags = entry.flags;
        item.text = entry.text;
        item.id = entry.id;
        // The flag alone is enough, so a sub-menu whose list is empty still becomes a sub-menu and
        // not a command.
        if (!entry.popup.empty() || (entry.flags & MF_POPUP))
        {
            item.popup = Build(entry.popup, false);
            item.flags |= MF_POPUP;
            item.id = NoItem;
        }
        data->items.push_back(std::move(item));
    }
    return data;
}

// SendMessage returns after the owner has handled the message, so changes its handler makes to the
// menu are in place when the caller goes on. A null or dead window is skipped.
void NotifyOwner(HWND hOwner, const CMenuData* data, int index)
{
    if (hOwner && ::IsWindow(hOwner))
        ::SendMessage(hOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(data->handle), index);
}

// Tells the owner of the menu and every sub-menu, as opening each would.
void NotifyAll(HWND hOwner, CMenuData* data, int index)
{
    NotifyOwner(hOwner, data, index);
    // The handlers may change the menus while this runs, so the size is read again on each step
    // and the sub-menu is held by a copied shared pointer.
    for (size_t i = 0; i < data->items.size(); ++i)
        if (auto popup = data->items[i].popup)
            NotifyAll(hOwner, popup.get(), static_cast<int>(i));
}

// A greyed sub-menu hides all commands below it. The search goes on past a disabled item, so an id
// disabled in one place and enabled in another counts as enabled.
bool IsEnabledCommand(CMenuData* data, UINT id)
{
    for (const MenuItem& item : data->items)
    {
        if (item.popup)
        {
            if (!(item.flags & (MF_GRAYED | MF_DISABLED)) && IsEnabledCommand(item.popup.get(), id))
                return true;
        }
        else if (!(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) && item.id == id)
            return true;
    }
    return false;
}

// Marks the Qt sub-menus made by RefreshQMenu, so that it later deletes those and no other child
// menus.
const char* const SubMenuName = "pkSubMenu";

} // namespace

namespace pkui
{

void RefreshQMenu(QMenu* qmenu, HMENU hMenu, HWND hOwner, const std::function<void(UINT)>& onCommand)
{
    std::shared_ptr<CMenuData> data = Lookup(hMenu);
    // Must come before the items are read, so that what the owner enables, checks or adds in its
    // handler shows in this opening.
    if (data)
        NotifyOwner(hOwner, data.get(), 0);
    // Sub-menus made for the last opening go with it (none of them is open now).
    for (QMenu* sub : qmenu->findChildren<QMenu*>(SubMenuName, Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    // Cleared even when the handle finds no menu, so a destroyed menu opens empty instead of with
    // old items.
    qmenu->clear();
    if (!data)
        return;
    for (const MenuItem& item : data->items)
    {
        if (item.flags & MF_SEPARATOR)
        {
            qmenu->addSeparator();
            continue;
        }
        const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        if (item.popup)
        {
            auto* sub = new QMenu(ToQString(item.text), qmenu);
            sub->setObjectName(SubMenuName);
            sub->setEnabled(enabled);
            // The sub-menu stays empty for now; it is filled, and the owner notified, when it is
            // about to show.
            BindQMenu(sub, item.popup->handle, hOwner, onCommand);
            qmenu->addMenu(sub);
            continue;
        }
        // The text after a tab shows as the item's shortcut.
        QAction* action = qmenu->addAction(ToQString(item.text));
        action->setData(item.id);
        action->setEnabled(enabled);
        // Only checked items are made checkable. A click may flip the mark in Qt, but the next
        // refresh sets it again from the item's flags.
        if (item.flags & MF_CHECKED)
        {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // Copied because the action fires after the loop, when the item may have changed or gone.
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
    }
}

// Captures the handle rather than the menu, so each opening looks the menu up anew and the
// connection does not keep it alive. Call it once for a QMenu, since another call adds another
// refresh to each opening.
void BindQMenu(QMenu* qmenu, HMENU hMenu, HWND hOwner, std::function<void(UINT)> onCommand)
{
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu,
                     [qmenu, hMenu, hOwner, onCommand] { RefreshQMenu(qmenu, hMenu, hOwner, onCommand); });
}

} // namespace pkui

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    if (!m_bTemporary)
        DestroyMenu();
}

CMenuData* CMenu::GetData() const
{
    return m_data.get();
}

// Sets the pointer and the public handle together; other methods rely on the two naming the same
// menu.
void CMenu::AttachData(const std::shared_ptr<CMenuData>& data)
{
    m_data = data;
    m_hMenu = data ? data->handle : nullptr;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    std::shared_ptr<CMenuData> data = Lookup(hMenu);
    return data ? data->Temporary() : nullptr;
}

BOOL CMenu::CreateMenu()
{
    // An object that already has a menu refuses a new one, so its present menu is not dropped
    // unnoticed.
    if (m_data)
        return FALSE;
    AttachData(CMenuData::Make(true));
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_data)
        return FALSE;
    AttachData(CMenuData::Make(false));
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    if (m_data)
        return FALSE;
    const auto found = MenuTemplates().find(nIDResource);
    if (found == MenuTemplates().end())
        return FALSE;
    AttachData(Build(found->second, true));
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_data)
        return FALSE;
    // A temporary object belongs to its menu, which may go with this call: nothing of the
    // object is touched once the last holder is released.
    std::shared_ptr<CMenuData> last = Lookup(m_hMenu);
    // Gives up the detached list's hold and then this object's. The menu itself survives if an
    // outer menu or another CMenu still holds it.
    Adopt(m_data.get());
    AttachData(nullptr);
    return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_data)
        return FALSE;
    std::shared_ptr<CMenuData> data = Lookup(hMenu);
    if (!data)
        return FALSE;
    // The menu is already held by data here; the detached list may have been its only other
    // holder.
    Adopt(data.get());
    AttachData(data);
    return TRUE;
}

HMENU CMenu::Detach()
{
    // Read first, because AttachData(nullptr) clears m_hMenu.
    const HMENU handle = m_hMenu;
    // Without this entry the menu could be freed at once and the returned handle would find
    // nothing. A temporary object's pointer does not count as a holder, so storing it would keep
    // nothing alive.
    if (m_data && !m_bTemporary)
        DetachedMenus().push_back(m_data);
    AttachData(nullptr);
    return handle;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!m_data)
        return FALSE;
    MenuItem item;
    // On failure nothing has been added to the menu yet.
    if (!MakeItem(m_data.get(), nFlags, nIDNewItem, lpszNewItem, item))
        return FALSE;
    m_data->items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!m_data)
        return FALSE;
    MenuItem item;
    if (!MakeItem(m_data.get(), nFlags, nIDNewItem, lpszNewItem, item))
        return FALSE;
    std::vector<MenuItem>* items = &m_data->items;
    size_t at = items->size();
    // A position past the end appends: 9 in a menu of 4 items becomes 4.
    if (nFlags & MF_BYPOSITION)
        at = std::min<size_t>(nPosition, items->size());
    else
    {
        CMenuData* owner = nullptr;
        MenuItem* before = m_data->Find(nPosition, MF_BYCOMMAND, &owner);
        if (!before)
            return FALSE;
        // The command may have been found in a sub-menu, and the new item then goes before it
        // there, not into this menu. Subtracting the start of the vector turns the pointer into an
        // index.
        items = &owner->items;
        at = static_cast<size_t>(before - items->data());
    }
    items->insert(items->begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!m_data)
        return FALSE;
    CMenuData* owner = nullptr;
    // The item is found first because MakeItem needs the menu that really holds it for its loop
    // check. The new item then replaces the old one whole: state flags not passed are lost, and
    // the old sub-menu is released.
    MenuItem* target = m_data->Find(nPosition, nFlags, &owner);
    if (!target)
        return FALSE;
    MenuItem item;
    if (!MakeItem(owner, nFlags, nIDNewItem, lpszNewItem, item))
        return FALSE;
    *target = std::move(item);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    if (!m_data)
        return FALSE;
    CMenuData* owner = nullptr;
    MenuItem* target = m_data->Find(nPosition, nFlags, &owner);
    if (!target)
        return FALSE;
    // Erased from the menu that holds it, which for a command id may be a sub-menu of this one.
    owner->items.erase(owner->items.begin() + (target - owner->items.data()));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return RemoveMenu(nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    MenuItem* item = m_data ? m_data->Find(nIDEnableItem, nEnable) : nullptr;
    if (!item)
        return NoItem;
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    // Only the two enabling bits change. For a greyed and checked item, flags 0x0009, passing
    // MF_ENABLED leaves 0x0008 and answers 0x0001. nEnable also carries the MF_BYPOSITION choice
    // used for the lookup.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    MenuItem* item = m_data ? m_data->Find(nIDCheckItem, nCheck) : nullptr;
    if (!item)
        return NoItem;
    const UINT previous = item->flags & MF_CHECKED;
    // The radio mark is cleared too, so an item set by CheckMenuRadioItem gets a plain check mark
    // here.
    item->flags = (item->flags & ~(MF_CHECKED | MF_RADIOCHECK)) | (nCheck & MF_CHECKED);
    return previous;
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    if (!m_data)
        return FALSE;
    BOOL found = FALSE;
    // Both ends are included and ids without an item are passed over. For 10 to 12 with 11 chosen,
    // 10 and 12 lose their marks and 11 gets the radio mark. If the chosen one is not met the
    // others are still cleared and the answer is FALSE.
    for (UINT n = nIDFirst; n <= nIDLast; ++n)
        if (MenuItem* item = m_data->Find(n, nFlags))
        {
            item->flags &= ~(MF_CHECKED | MF_RADIOCHECK);
            if (n == nIDItem)
            {
                item->flags |= MF_CHECKED | MF_RADIOCHECK;
                found = TRUE;
            }
        }
    return found;
}

int CMenu::GetMenuItemCount() const
{
    // An object without a menu answers -1, which sets it apart from an empty menu's 0.
    return m_data ? static_cast<int>(m_data->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (!m_data || nPos < 0 || static_cast<size_t>(nPos) >= m_data->items.size())
        return NoItem;
    const MenuItem& item = m_data->items[static_cast<size_t>(nPos)];
    if (item.popup)
        return NoItem;
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    const MenuItem* item = m_data ? m_data->Find(nID, nFlags) : nullptr;
    if (!item)
        return NoItem;
    UINT state = item->flags & (StateFlags | MF_SEPARATOR);
    // A sub-menu also reports how many items it has, shifted left by 8: with 3 items and no other
    // flags the state is 0x0310.
    if (item->popup)
        state |= MF_POPUP | (static_cast<UINT>(item->popup->items.size()) << PopupCountShift);
    return state;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const MenuItem* item = m_data ? m_data->Find(nIDItem, nFlags) : nullptr;
    rString = item ? item->text : CString();
    return rString.GetLength();
}

// The object belongs to the sub-menu and goes with it, so callers must not delete it.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (!m_data || nPos < 0 || static_cast<size_t>(nPos) >= m_data->items.size())
        return nullptr;
    const auto& popup = m_data->items[static_cast<size_t>(nPos)].popup;
    return popup ? popup->Temporary() : nullptr;
}

void CMenu::UpdateItems(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    if (!m_data)
        return;
    // The handlers may change the menu; keep it alive and step by position as the framework does.
    std::shared_ptr<CMenuData> keep = Lookup(m_hMenu);
    CCmdUI state;
    state.m_pMenu = this;
    state.m_nIndexMax = static_cast<UINT>(m_data->items.size());
    for (UINT i = 0; i < m_data->items.size(); ++i)
    {
        // The reference is used only before DoUpdate, since a handler that adds or removes items
        // can move the vector.
        const MenuItem& item = m_data->items[i];
        if (item.popup || (item.flags & MF_SEPARATOR) || item.id == 0)
            continue;
        state.m_nIndex = i;
        state.m_nID = item.id;
        // Set again for each item, as an earlier handler may have changed the count.
        state.m_nIndexMax = static_cast<UINT>(m_data->items.size());
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    if (!m_data)
        return FALSE;
    // Looked up rather than copied from m_data, which in a temporary object does not keep the menu
    // alive while handlers run.
    std::shared_ptr<CMenuData> keep = Lookup(m_hMenu);
    const HWND hOwner = pWnd ? pWnd->m_hWnd : nullptr;
    UINT chosen = 0;
    // Each tracked menu uses up one scripted entry, even when that entry ends as no choice.
    if (!ScriptedChoices().empty())
    {
        const UINT scripted = ScriptedChoices().front();
        ScriptedChoices().pop_front();
        // Nothing really opens here, so the whole tree is notified at once, and before the check
        // below, which then sees the states the handlers set.
        if (!(nFlags & TPM_NONOTIFY))
            NotifyAll(hOwner, keep.get(), 0);
        if (scripted != 0 && IsEnabledCommand(keep.get(), scripted))
            chosen = scripted;
    }
    else
    {
        QMenu qmenu(pWnd ? pkui::GetWidget(pWnd) : nullptr);
        // Capturing chosen by reference works because exec does not return until the menu has
        // closed.
        const auto onCommand = [&chosen](UINT id) { chosen = id; };
        // Filled before sizeHint, which needs the items for the alignment below. The null owner
        // under TPM_NONOTIFY is passed on to the sub-menus too.
        pkui::RefreshQMenu(&qmenu, m_hMenu, (nFlags & TPM_NONOTIFY) ? nullptr : hOwner, onCommand);
        const QSize size = qmenu.sizeHint();
        QPoint at(x, y);
        // x is the right edge or the middle instead of the left edge: with a width of 120 and x
        // 300, the menu starts at 180 or 240.
        if (nFlags & TPM_RIGHTALIGN)
            at.rx() -= size.width();
        else if (nFlags & TPM_CENTERALIGN)
            at.rx() -= size.width() / 2;
        if (nFlags & TPM_BOTTOMALIGN)
            at.ry() -= size.height();
        else if (nFlags & TPM_VCENTERALIGN)
            at.ry() -= size.height() / 2;
        qmenu.exec(at);
    }
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // Posted rather than sent, so the command is handled later from the message queue and not
    // inside this call.
    if (chosen != 0 && hOwner)
        ::PostMessage(hOwner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

void CMenu::ScriptChoices(std::vector<UINT> choices)
{
    // Replaces whatever was still left from an earlier script.
    ScriptedChoices().assign(choices.begin(), choices.end());
}

namespace menu
{

MenuTemplateItem Item(LPCTSTR text, UINT id, UINT flags)
{
    return MenuTemplateItem{text, id, flags, {}};
}

MenuTemplateItem Separator()
{
    return MenuTemplateItem{CString(), 0, MF_SEPARATOR, {}};
}

MenuTemplateItem Popup(LPCTSTR text, std::vector<MenuTemplateItem> items)
{
    return MenuTemplateItem{text, NoItem, MF_POPUP, std::move(items)};
}

} // namespace menu

void RegisterMenuTemplate(UINT nIDResource, CMenuTemplate menuTemplate)
{
    // Registering an id again replaces its template; menus already loaded were built as copies and
    // do not change.
    MenuTemplates()[nIDResource] = std::move(menuTemplate);
}

std::optional<CMenuTemplate> FindMenuTemplate(UINT nIDResource)
{
    const auto found = MenuTemplates().find(nIDResource);
    if (found == MenuTemplates().end())
        return std::nullopt;
    return found->second;
}
