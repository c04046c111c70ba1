/*
 * Runs a small dialog whose two buttons each delete a file, one holding the grid layouts and one
 * the preferences. The template is built in code with empty captions, the constructor binds the
 * buttons to the two reset methods, and the texts come from the resources when the dialog opens.
 * The button handlers drop the results that both methods return.
 */
#include "app/CSupportTools.h"

#include "app/CPKRView.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/DialogTemplate.h"

#include <filesystem>
#include <system_error>

namespace
{
constexpr int TitleTextId = 5033;
constexpr int WarningTextId = 5035;
constexpr int ResetGridsTextId = 5034;
constexpr int ResetPreferencesTextId = 196;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 256;
    t.cy = 102;
    t.items = {
        dlg::LText(L"", CSupportTools::IDC_WARNING, 7, 7, 242, 20),
        dlg::PushButton(L"", CSupportTools::IDC_RESET_GRIDS, 7, 35, 120, 14, WS_TABSTOP),
        dlg::PushButton(L"", CSupportTools::IDC_RESET_PREFERENCES, 7, 55, 120, 14, WS_TABSTOP),
        dlg::DefPushButton(L"OK", IDOK, 199, 81, 50, 14, WS_GROUP),
    };
    return t;
}
} // namespace

CSupportTools::CSupportTools(CPKRView* view, CWnd* parent) : CDialog(MakeTemplate(), parent), m_view(view)
{
    m_nIDTemplate = TemplateId;
    ON_BN_CLICKED(IDC_RESET_GRIDS, [this] { ResetGridStatus(); });
    ON_BN_CLICKED(IDC_RESET_PREFERENCES, [this] { ResetPreferences(); });
}

BOOL CSupportTools::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(TitleTextId));
    SetDlgItemText(IDC_WARNING, GetResourceText(WarningTextId));
    SetDlgItemText(IDC_RESET_GRIDS, GetResourceText(ResetGridsTextId));
    SetDlgItemText(IDC_RESET_PREFERENCES, GetResourceText(ResetPreferencesTextId));
    return TRUE;
}

bool CSupportTools::ResetGridStatus()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Without a preferences object the path stays empty, and the deletion below is not tried.
    const CString path = prefs != nullptr ? prefs->GetString(PrefId::FolderGridStatPath) : CString();
    // The overload with an error code reports a failed deletion here instead of throwing. A
    // missing file also gives false but leaves the code clear, which is how the two reasons below
    // are told apart.
    std::error_code error;
    const bool removed =
        !path.IsEmpty() && std::filesystem::remove(std::filesystem::path(path.GetString()), error);
    if (!removed)
    {
        // A file already gone is said so: the layouts will not be reset by this press.
        const CString reason =
            error ? CString(FromUtf8(error.message())) : CString(L"The file was not found.");
        AfxMessageBox(FormatString(L"Unable to remove %s.\n%s", static_cast<LPCTSTR>(path),
                                   static_cast<LPCTSTR>(reason)),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    // Suppressing the save before the deletion had succeeded would lose this session's layouts
    // while the old file stayed.
    if (m_view != nullptr)
        m_view->SuppressGridStateSave();
    return true;
}

bool CSupportTools::ResetPreferences()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr && prefs->DeletePrefsFile();
}
