/*
 * Supplies the types, packing helpers and numbers that window code written for Windows messages
 * needs. The helpers join two 16-bit halves into one message parameter and split them again, as
 * unsigned words or as signed coordinates. The constants after them fall into two kinds: bits to
 * be combined with OR, and plain numbers to be compared whole. A style word can hold both kinds at
 * once, so check which one a constant is before testing it with &.
 */
#pragma once

#include "platform/core/DialogIds.h"
#include "platform/core/Geometry.h"
#include "platform/core/Tchar.h"

#include <cstdint>

// The system's window-level types and constants that window code is written against. A window
// handle is a number from the layer's handle table shaped as an opaque pointer: it is compared and
// passed around, never dereferenced, and a number is never given out twice.
struct HWND__;
using HWND = HWND__*;
using COLORREF = DWORD;
using LPVOID = void*;
using DWORD_PTR = UINT_PTR;
using ULONG_PTR = UINT_PTR;
using HCURSOR = const void*;
using LPCREATESTRUCT = struct CREATESTRUCT*;

// Height stands before width and y before x, as in the system's structure, so a positional
// initialiser must follow that order: {parent, 20, 100} makes a window 100 wide and 20 high.
struct CREATESTRUCT
{
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
};

// Where a top-level window sits: its show state and its normal (restored) rectangle.
struct WINDOWPLACEMENT
{
    // Filled in beforehand because the system's convention is that the caller states the
    // structure's size.
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    // The value of SW_SHOWNORMAL, which is declared further down.
    UINT showCmd = 1;
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    RECT rcNormalPosition{0, 0, 0, 0};
};

// Unsigned: 0x00030064 gives 0x0064, or 100. For a coordinate that may be negative use
// GET_X_LPARAM.
constexpr WORD LOWORD(UINT_PTR value)
{
    return static_cast<WORD>(value & 0xFFFF);
}
// Takes bits 16 to 31, so 0x00030064 gives 3; higher bits of a 64-bit value are dropped.
constexpr WORD HIWORD(UINT_PTR value)
{
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
// For WM_COMMAND the id goes low and the notification code high: id 0x03E9 with EN_CHANGE gives
// 0x030003E9. A high half of 0 reads as BN_CLICKED, so a menu command looks like a button click.
// Each half is cut to 16 bits: an id of 0x12345 would arrive as 0x2345.
constexpr WPARAM MAKEWPARAM(UINT low, UINT high)
{
    return (low & 0xFFFF) | ((high & 0xFFFF) << 16);
}
// Masking keeps a negative low half from spilling into the high one: (-10, 5) packs to 0x0005FFF6.
// The step through the unsigned DWORD stops a high half with its top bit set from being
// sign-extended into a wider LPARAM.
constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>(static_cast<DWORD>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
// Signed coordinates packed in a message's lParam.
constexpr int GET_X_LPARAM(LPARAM value)
{
    // The cast to short brings the sign back: 0xFFF6 becomes -10, where LOWORD would give 65526.
    // Negative positions occur when the mouse is captured and dragged past the left or top edge.
    return static_cast<short>(value & 0xFFFF);
}
// The high half, signed in the same way: 0x0005FFF6 gives 5.
constexpr int GET_Y_LPARAM(LPARAM value)
{
    return static_cast<short>((value >> 16) & 0xFFFF);
}

// Red sits in the lowest byte, the reverse of the usual RRGGBB notation: RGB(255, 128, 0) is
// 0x000080FF. Each part is masked, not clamped, so 256 becomes 0.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
// The mask discards bits 24 to 31, so anything kept in the top byte does not reach the blue value.
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// A nonzero answer says that the background has been dealt with.
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
// The wheel distance is the signed high half of wParam: -120 reads as 65416 through HIWORD until
// it is cast to short. Its lParam holds screen coordinates, unlike the button and move messages.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Numbers from here up to WM_APP are private to a window class, so the same one may mean different
// things to two windows.
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Notification codes carried in the high word of WM_COMMAND's wParam.
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
// Codes overlap between control classes: 1 is also CBN_SELCHANGE, and 5 is both BN_DOUBLECLICKED
// and CBN_EDITCHANGE. A handler must know which control sent the code.
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

// Answers to WM_GETDLGCODE.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
// These answers are bits: a control that wants arrows and characters returns 0x0081.
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_HASSETSEL = 0x0008;

// Mouse key flags of mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
// Flags add up, so a left drag with Shift held carries 0x0005; test with &, not ==.
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Virtual keys.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
// The Alt key.
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
// Function keys follow in sequence, so F5 is VK_F1 + 4, or 0x74.
constexpr UINT VK_F1 = 0x70;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
// Two bits, WS_BORDER | WS_DLGFRAME. A nonzero & is not enough to find a caption, since WS_BORDER
// alone passes; compare the masked value with WS_CAPTION.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Includes the bits of WS_GROUP and WS_TABSTOP, which on a top-level window stand for the minimize
// and maximize boxes. Read those two as group and tab stop on child controls.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
// The same number as WS_TABSTOP, so extended styles must stay in their own word.
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

// Dialog template styles.
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;

// Button styles.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
// Mask with this before comparing the kind. Testing single bits misleads: BS_AUTORADIOBUTTON, 9,
// contains the bit of BS_DEFPUSHBUTTON, 1.
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_LEFTTEXT = 0x20;
// The same bit as DS_MODALFRAME and ES_AUTOHSCROLL: the low 16 bits of a style mean something just
// for one window class.
constexpr DWORD BS_BITMAP = 0x80;
constexpr DWORD BS_TOP = 0x400;
constexpr DWORD BS_BOTTOM = 0x800;
// Equal to BS_TOP | BS_BOTTOM, so check for both bits before treating a button as top or bottom
// aligned.
constexpr DWORD BS_VCENTER = 0xC00;
constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_MULTILINE = 0x2000;
constexpr DWORD BST_UNCHECKED = 0;
constexpr DWORD BST_CHECKED = 1;
// Also nonzero, so a three-state box must be compared with BST_CHECKED, not tested for truth.
constexpr DWORD BST_INDETERMINATE = 2;

// Edit styles.
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Static styles.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ETCHEDHORZ = 0x10;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_CENTERIMAGE = 0x200;
constexpr DWORD SS_SUNKEN = 0x1000;
// Covers the static's kind, SS_ETCHEDHORZ included; SS_NOTIFY, SS_CENTERIMAGE and SS_SUNKEN lie
// outside it and can be combined with a kind.
constexpr DWORD SS_TYPEMASK = 0x1F;

// Combo box and list box styles.
constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
// Equal to CBS_SIMPLE | CBS_DROPDOWN, so style & CBS_DROPDOWN is true for this kind as well;
// compare style & 3.
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;
constexpr DWORD LBS_MULTIPLESEL = 0x8;
constexpr DWORD LBS_EXTENDEDSEL = 0x800;
// List positions start at 0, so -1 cannot be a real one; check for it before using the answer as
// an index.
constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

// Up-down and progress styles.
constexpr DWORD UDS_WRAP = 0x1;
constexpr DWORD UDS_SETBUDDYINT = 0x2;
constexpr DWORD UDS_ALIGNRIGHT = 0x4;
// The buddy is the control just before the spin button, so its row must directly follow that of
// its edit field.
constexpr DWORD UDS_AUTOBUDDY = 0x10;
constexpr DWORD UDS_ARROWKEYS = 0x20;
constexpr DWORD UDS_HORZ = 0x40;
constexpr DWORD UDS_HOTTRACK = 0x100;
constexpr DWORD PBS_SMOOTH = 0x1;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
// Shares its value with SW_SHOWMAXIMIZED, as SW_NORMAL does with SW_SHOWNORMAL; a switch cannot
// have a case for both names.
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
// The SWP_NO flags switch parts off, so 0 moves, sizes and restacks together. To resize alone,
// pass SWP_NOMOVE | SWP_NOZORDER, 0x0006.
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
// Asks for painting before the call returns, not when the next paint message comes round.
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;

// WM_SIZE types.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// Standard cursors (ids of the system's cursor set).
constexpr UINT_PTR IDC_ARROW_ID = 32512;
constexpr UINT_PTR IDC_IBEAM_ID = 32513;
constexpr UINT_PTR IDC_WAIT_ID = 32514;
constexpr UINT_PTR IDC_CROSS_ID = 32515;
constexpr UINT_PTR IDC_SIZEWE_ID = 32644;
constexpr UINT_PTR IDC_SIZENS_ID = 32645;
constexpr UINT_PTR IDC_SIZEALL_ID = 32646;
constexpr UINT_PTR IDC_NO_ID = 32648;
constexpr UINT_PTR IDC_HAND_ID = 32649;
// Macros, since a constexpr cannot hold a reinterpret_cast. The pointer carries a number and must
// never be read as text.
#define IDC_ARROW (reinterpret_cast<LPCTSTR>(IDC_ARROW_ID))
#define IDC_IBEAM (reinterpret_cast<LPCTSTR>(IDC_IBEAM_ID))
#define IDC_WAIT (reinterpret_cast<LPCTSTR>(IDC_WAIT_ID))
#define IDC_CROSS (reinterpret_cast<LPCTSTR>(IDC_CROSS_ID))
#define IDC_SIZEWE (reinterpret_cast<LPCTSTR>(IDC_SIZEWE_ID))
#define IDC_SIZENS (reinterpret_cast<LPCTSTR>(IDC_SIZENS_ID))
#define IDC_SIZEALL (reinterpret_cast<LPCTSTR>(IDC_SIZEALL_ID))
#define IDC_NO (reinterpret_cast<LPCTSTR>(IDC_NO_ID))
#define IDC_HAND (reinterpret_cast<LPCTSTR>(IDC_HAND_ID))

// The framework's standard command ids.
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_PAGE_SETUP = 0xE105;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
// Closes a run of sixteen ids; a file's index is the id less ID_FILE_MRU_FILE1, so 0xE112 is index
// 2.
constexpr UINT ID_FILE_MRU_FILE16 = 0xE11F;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_HELP = 0xE146;
constexpr UINT ID_APPLY_NOW = 0x3021;
constexpr UINT ID_WIZBACK = 0x3023;
constexpr UINT ID_WIZNEXT = 0x3024;
constexpr UINT ID_WIZFINISH = 0x3025;
// The id of a child window inside a frame, not a command.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
