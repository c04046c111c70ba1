#pragma once

// The command-bar toolkit's constants: control types, bar positions, button styles, docking and
// control flags, and the create-control notification a frame gets while a tool bar is built.
// ("XTP": the toolkit's prefix.)

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

class CXTPCommandBar;
class CXTPControl;

enum XTPControlType
{
    xtpControlError = 0, // also "any type" when finding a control
    xtpControlButton = 1,
    xtpControlPopup = 2,
    xtpControlButtonPopup = 3, // a tool bar button that opens a drop-down menu
    xtpControlSplitButtonPopup = 4,
    xtpControlComboBox = 5,
    xtpControlEdit = 6,
    xtpControlCustom = 7,
    xtpControlLabel = 8,
};

enum XTPBarPosition
{
    xtpBarTop = 0,
    xtpBarBottom = 1,
    xtpBarLeft = 2,
    xtpBarRight = 3,
    xtpBarFloating = 4,
};

enum XTPButtonStyle
{
    xtpButtonAutomatic = 0,
    xtpButtonCaption = 1,
    xtpButtonIcon = 2,
    xtpButtonIconAndCaption = 3,
    xtpButtonIconAndCaptionBelow = 4,
};

enum XTPPaintTheme
{
    xtpThemeOffice2000 = 0,
    xtpThemeOfficeXP = 1,
    xtpThemeOffice2003 = 2,
    xtpThemeNativeWinXP = 3,
};

enum XTPImageState
{
    xtpImageNormal = 0,
    xtpImageDisabled = 1,
    xtpImageHot = 2,
    xtpImageChecked = 3,
};

// Where a bar may dock (CXTPCommandBar::EnableDocking).
constexpr DWORD xtpFlagAlignTop = 0x0001;
constexpr DWORD xtpFlagAlignBottom = 0x0002;
constexpr DWORD xtpFlagAlignLeft = 0x0004;
constexpr DWORD xtpFlagAlignRight = 0x0008;
constexpr DWORD xtpFlagAlignAny = 0x000F;
constexpr DWORD xtpFlagFloating = 0x0010;
constexpr DWORD xtpFlagStretched = 0x0040;

// Control flags (CXTPControl::SetFlags).
constexpr DWORD xtpFlagRightAlign = 0x0001;
constexpr DWORD xtpFlagSkipFocus = 0x0002;
constexpr DWORD xtpFlagLeftPopup = 0x0004;
// The program sets the control's state itself; the update pass leaves it alone.
constexpr DWORD xtpFlagManualUpdate = 0x0008;
constexpr DWORD xtpFlagNoMovable = 0x0010;

// Sent to the frame for each control a tool bar or menu bar is about to make; lParam points to
// the structure below. The frame may change the type or hand over a control of its own
// (allocated with new; the bar takes it) and answers TRUE when it did.
constexpr UINT WM_XTP_CREATECONTROL = 0x285E;

struct XTP_COMMANDBARS_CREATECONTROL
{
    CXTPCommandBar* pCommandBar = nullptr;
    UINT nID = 0;
    int nIndex = 0;
    BOOL bToolBar = TRUE;
    XTPControlType controlType = xtpControlButton;
    CXTPControl* pControl = nullptr;
    CString strCaption;
};
using LPCREATECONTROLSTRUCT = XTP_COMMANDBARS_CREATECONTROL*;
