#pragma once

#include "platform/ui/CDialog.h"

// Asks to check the shared raw-materials file out before an edit, and whether to do so by itself
// from now on.
class CheckoutRequiredDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32066;
    static constexpr int IntroId = 32265;
    static constexpr int AutoCheckoutId = 32266;

    explicit CheckoutRequiredDlg(CWnd* parent = nullptr);

    // Whether the box was ticked when the user pressed OK; false after Cancel.
    bool GetAutoCheckout() const { return m_autoCheckout; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool m_autoCheckout = false;
};
