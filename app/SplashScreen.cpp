/*
 * Registers an in-memory dialog template under a number, then creates and paints the splash window
 * from it.
 */
#include "app/SplashScreen.h"

#include "platform/ui/DialogTemplate.h"

#include <mutex>

namespace
{
void RegisterTemplateOnce()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { RegisterDialogTemplate(SplashScreen::TemplateId, SplashScreen::MakeTemplate()); });
}
} // namespace

CDialogTemplate SplashScreen::MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 215;
    t.cy = 93;
    t.style = WS_POPUP | DS_CENTER;
    t.items = {
        dlg::CText(L"Plankora", IDC_PICTURE, 18, 12, 179, 50),
        dlg::CText(L"", IDC_STATUS, 7, 71, 201, 8),
    };
    return t;
}

void SplashScreen::Show(const CString& status)
{
    // Create finds the template by its number, so it has to be registered first.
    RegisterTemplateOnce();
    if (!Create(TemplateId, nullptr))
        return;
    SetDlgItemText(IDC_STATUS, status);
    SetBackgroundColor(Background, TRUE);
    ShowWindow(SW_SHOWNORMAL);
    // Paints at once instead of waiting for the message loop.
    UpdateWindow();
}
