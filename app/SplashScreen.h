#pragma once

#include "platform/ui/CDialog.h"

// The window shown while the program starts: a centred pop-up without caption, the program's
// picture and a status line.
class SplashScreen : public CDialogEx
{
public:
    static constexpr UINT TemplateId = 32070;
    static constexpr int IDC_PICTURE = 32094;
    static constexpr int IDC_STATUS = 32277;
    // A Windows colour value (0x00BBGGRR).
    static constexpr COLORREF Background = 0xEE833A;

    static CDialogTemplate MakeTemplate();

    // Creates the window modeless over the desktop with the status text; nothing more happens when
    // it cannot be made. Destroying the window ends it.
    void Show(const CString& status);
};
