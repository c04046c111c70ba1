#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

#include <optional>
#include <vector>

// A dialog's layout as data: the dialog's caption, size and font, then one row per control with
// its window class, id, position and size in dialog units, style and text, in tab order. A Part's
// table of controls is copied into a template row by row; the helpers below read like the lines
// of a resource script.
//
// Window classes: L"BUTTON" (push button, check box, radio button or group box after the style),
// L"EDIT", L"STATIC", L"COMBOBOX", L"LISTBOX", L"msctls_updown32" (spin buttons),
// L"msctls_progress32"; any other class makes a plain placeholder window that a window class
// takes over with SubclassDlgItem.
struct DialogItem
{
    CString className;
    int id = -1;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = WS_CHILD | WS_VISIBLE;
    CString text;
    DWORD exStyle = 0;
};

struct CDialogTemplate
{
    CString caption;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    CString fontName = L"MS Shell Dlg";
    int pointSize = 8;
    std::vector<DialogItem> items;
};

constexpr LPCTSTR WC_BUTTON = L"BUTTON";
constexpr LPCTSTR WC_EDIT = L"EDIT";
constexpr LPCTSTR WC_STATIC = L"STATIC";
constexpr LPCTSTR WC_COMBOBOX = L"COMBOBOX";
constexpr LPCTSTR WC_LISTBOX = L"LISTBOX";
constexpr LPCTSTR UPDOWN_CLASS = L"msctls_updown32";
constexpr LPCTSTR PROGRESS_CLASS = L"msctls_progress32";

constexpr int IDC_STATIC = -1;

// The resource-script statements, with the styles the script gives each by default.
namespace dlg
{
DialogItem Control(LPCTSTR text, int id, LPCTSTR className, DWORD style, int x, int y, int cx, int cy,
                   DWORD exStyle = 0);
DialogItem PushButton(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem DefPushButton(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem CheckBox(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem AutoCheckBox(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem RadioButton(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem AutoRadioButton(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem GroupBox(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem LText(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem RText(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem CText(LPCTSTR text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem EditText(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem ComboBox(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItem ListBox(int id, int x, int y, int cx, int cy, DWORD style = 0);

// A property page's template: a captioned child of its sheet, of the size given in dialog units.
CDialogTemplate PropertyPage(int cx, int cy, LPCTSTR caption = L"");
} // namespace dlg

// Templates by resource id, registered by the code that owns each dialog.
void RegisterDialogTemplate(UINT nIDTemplate, CDialogTemplate dialogTemplate);
std::optional<CDialogTemplate> FindDialogTemplate(UINT nIDTemplate);
