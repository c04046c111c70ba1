/*
 * Puts each shared-file question to the user as a modal dialog and turns its result into the plain
 * value the caller works with. Each dialog lives on the stack of one call, so its answer must be
 * read before the method returns.
 */
#include "materials/ui/DialogSharedFilePrompts.h"

#include "materials/ui/CheckoutRequiredDlg.h"
#include "materials/ui/NetworkStatusPromptDlg.h"
#include "materials/ui/OfflineReintegrationDlg.h"

CheckoutPromptAnswer DialogSharedFilePrompts::AskCheckoutRequired()
{
    CheckoutRequiredDlg dialog(m_parent);
    CheckoutPromptAnswer answer;
    answer.checkOut = dialog.DoModal() == IDOK;
    // The tick counts only together with OK, so a cancelled prompt can never switch automatic
    // check-out on.
    answer.autoCheckout = answer.checkOut && dialog.GetAutoCheckout();
    return answer;
}

bool DialogSharedFilePrompts::ShowNetworkStatus(const NetworkStatusPromptTexts& texts)
{
    NetworkStatusPromptDlg dialog(texts, m_parent);
    return dialog.DoModal() == IDOK;
}

int DialogSharedFilePrompts::AskOfflineReintegration()
{
    OfflineReintegrationDlg dialog(m_parent);
    // Closing the question without OK is an answer too: the edits stay offline and nothing is
    // overwritten.
    if (dialog.DoModal() != IDOK)
        return OfflineReintegrationDlg::RemainOffline;
    return dialog.GetAnswer();
}
