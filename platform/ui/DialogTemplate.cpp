/*
 * Builds dialog layouts row by row and keeps finished templates in one process-wide map keyed by
 * resource id. The control builders go through Item, which fills the fields they share; the named
 * ones put in a window class and default style bits and OR the caller's style on top. Registration
 * moves a template into the map under a lock, and a lookup hands back a copy, so a caller may
 * change what it gets without touching the registered layout.
 */
#include "platform/ui/DialogTemplate.h"

#include <map>
#include <mutex>

namespace
{

constexpr DWORD ChildVisible = WS_CHILD | WS_VISIBLE;

// A function-local static is built on the first call, so code that registers a dialog from a
// static initialiser in another source file finds the mutex ready whatever the link order.
// Templates() works the same way.
std::mutex& TemplatesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Not locked here: a caller must hold TemplatesMutex() for as long as it uses the map or an
// iterator into it.
std::map<UINT, CDialogTemplate>& Templates()
{
    static std::map<UINT, CDialogTemplate> templates;
    return templates;
}

DialogItem Item(LPCTSTR className, LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    DialogItem item;
    item.className = className;
    // Null stands for no text: EditText, ComboBox and ListBox pass nullptr and get an empty
    // string.
    item.text = text ? text : L"";
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = style;
    return item;
}

} // namespace

namespace dlg
{

CDialogTemplate PropertyPage(int cx, int cy, LPCTSTR caption)
{
    CDialogTemplate page;
    page.caption = caption;
    page.cx = cx;
    page.cy = cy;
    // Replaces the struct's default style as a whole, so a page loses WS_POPUP, WS_SYSMENU and
    // DS_MODALFRAME. A page that kept WS_POPUP would ask to be a top-level window.
    page.style = WS_CHILD | WS_CAPTION;
    return page;
}

DialogItem Control(LPCTSTR text, int id, LPCTSTR className, DWORD style, int x, int y, int cx, int cy,
                   DWORD exStyle)
{
    // ORing in ChildVisible lets the caller pass just the class's own bits; it also means that a
    // row made here cannot start hidden.
    DialogItem item = Item(className, text, id, x, y, cx, cy, style | ChildVisible);
    item.exStyle = exStyle;
    return item;
}

DialogItem PushButton(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item(WC_BUTTON, text, id, x, y, cx, cy, ChildVisible | WS_TABSTOP | BS_PUSHBUTTON | style);
}

DialogItem DefPushButton(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item(WC_BUTTON, text, id, x, y, cx, cy, ChildVisible | WS_TABSTOP | BS_DEFPUSHBUTTON | style);
}

DialogItem CheckBox(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    // The button kind is a number in the low four bits, not a flag, so a second kind in style
    // merges with this one: BS_CHECKBOX 2 | BS_DEFPUSHBUTTON 1 gives 3, which is BS_AUTOCHECKBOX.
    return Item(WC_BUTTON, text, id, x, y, cx, cy, ChildVisible | WS_TABSTOP | BS_CHECKBOX | style);
}

DialogItem AutoCheckBox(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item(WC_BUTTON, text, id, x, y, cx, cy, ChildVisible | WS_TABSTOP | BS_AUTOCHECKBOX | style);
}

DialogItem RadioButton(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    // Neither WS_TABSTOP nor WS_GROUP is set: the caller adds them to the first button of a set,
    // as in a resource script.
    return Item(WC_BUTTON, text, id, x, y, cx, cy, ChildVisible | BS_RADIOBUTTON | style);
}

DialogItem AutoRadioButton(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item(WC_BUTTON, text, id, x, y, cx, cy, ChildVisible | BS_AUTORADIOBUTTON | style);
}

DialogItem GroupBox(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item(WC_BUTTON, text, id, x, y, cx, cy, ChildVisible | BS_GROUPBOX | style);
}

DialogItem LText(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    // WS_GROUP makes a label begin a new group, which ends a run of radio buttons listed before
    // it.
    return Item(WC_STATIC, text, id, x, y, cx, cy, ChildVisible | WS_GROUP | SS_LEFT | style);
}

DialogItem RText(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item(WC_STATIC, text, id, x, y, cx, cy, ChildVisible | WS_GROUP | SS_RIGHT | style);
}

DialogItem CText(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item(WC_STATIC, text, id, x, y, cx, cy, ChildVisible | WS_GROUP | SS_CENTER | style);
}

DialogItem EditText(int id, int x, int y, int cx, int cy, DWORD style)
{
    DialogItem item = Item(WC_EDIT, nullptr, id, x, y, cx, cy, ChildVisible | WS_TABSTOP | WS_BORDER | style);
    item.exStyle = WS_EX_CLIENTEDGE;
    return item;
}

DialogItem ComboBox(int id, int x, int y, int cx, int cy, DWORD style)
{
    return Item(WC_COMBOBOX, nullptr, id, x, y, cx, cy, ChildVisible | WS_TABSTOP | style);
}

DialogItem ListBox(int id, int x, int y, int cx, int cy, DWORD style)
{
    DialogItem item = Item(WC_LISTBOX, nullptr, id, x, y, cx, cy,
                           ChildVisible | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | style);
    item.exStyle = WS_EX_CLIENTEDGE;
    return item;
}

} // namespace dlg

void RegisterDialogTemplate(UINT nIDTemplate, CDialogTemplate dialogTemplate)
{
    const std::lock_guard lock(TemplatesMutex());
    // Registering an id again replaces its earlier template.
    Templates()[nIDTemplate] = std::move(dialogTemplate);
}

std::optional<CDialogTemplate> FindDialogTemplate(UINT nIDTemplate)
{
    const std::lock_guard lock(TemplatesMutex());
    const auto it = Templates().find(nIDTemplate);
    if (it == Templates().end())
        return std::nullopt;
    // The copy is made before the lock is released, so a registration on another thread cannot
    // change it halfway.
    return it->second;
}
