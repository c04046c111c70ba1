/*
 * Edits the sharing switch, the network folder and the user name. The switch goes into the
 * settings at once when clicked, while the folder and name wait for OnOK. Leaving the page first
 * runs OnKillActive, whose base call exchanges and checks the folder into m_folder, and then
 * checks the name; OnOK relies on that having happened. With sharing off neither value is checked,
 * and on a page that is not editable nothing is checked or written.
 */
#include "materials/ui/NetworkSetupPg.h"

#include "foundation/ResourceText.h"
#include "materials/NetworkSettings.h"
#include "materials/ui/FolderField.h"
#include "materials/ui/SettingsNote.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int TitleText = 313;
constexpr int OverviewText = 49;
constexpr int EnableText = 319;
constexpr int FolderLabelText = 316;
constexpr int UsernameLabelText = 317;
constexpr int InvalidUsernameText = 332;

// Widths follow a margin of 7 units: the folder box ends at 7 + 230 = 237, and the browse button
// runs from 241 to 263, which is 270 - 7.
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t = dlg::PropertyPage(270, 172);
    t.items = {
        dlg::LText(L"", NetworkSetupPg::OverviewId, 7, 7, 256, 42),
        dlg::AutoCheckBox(L"", NetworkSetupPg::EnableId, 7, 55, 256, 10, WS_TABSTOP),
        dlg::LText(L"", NetworkSetupPg::FolderLabelId, 7, 72, 256, 8),
        dlg::EditText(NetworkSetupPg::FolderId, 7, 83, 230, 14, ES_AUTOHSCROLL),
        dlg::PushButton(L"...", NetworkSetupPg::BrowseId, 241, 83, 22, 14),
        dlg::LText(L"", NetworkSetupPg::UsernameLabelId, 7, 104, 256, 8),
        dlg::EditText(NetworkSetupPg::UsernameId, 7, 115, 140, 14, ES_AUTOHSCROLL),
        dlg::LText(L"", SettingsNote::ControlId, 7, 140, 256, 24),
    };
    return t;
}
}

// The folder is copied from the settings here, before any window exists, because the data exchange
// reads and writes m_folder and not the settings.
NetworkSetupPg::NetworkSetupPg(NetworkSettings& settings, bool editable, bool checkedOutNote)
    : CPropertyPage(MakeTemplate()), m_settings(settings), m_editable(editable), m_note(checkedOutNote),
      m_folder(settings.GetString(NetworkSettings::NetworkFolder))
{
    m_nIDTemplate = TemplateId;
    m_strCaption = GetResourceText(TitleText);
    ON_BN_CLICKED(EnableId, [this] { OnEnableClicked(); });
    ON_BN_CLICKED(BrowseId, [this] { FolderField::Browse(*this, FolderId); });
}

BOOL NetworkSetupPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(OverviewId, GetResourceText(OverviewText));
    SetDlgItemText(EnableId, GetResourceText(EnableText));
    SetDlgItemText(FolderLabelId, GetResourceText(FolderLabelText));
    SetDlgItemText(UsernameLabelId, GetResourceText(UsernameLabelText));
    CheckDlgButton(EnableId,
                   m_settings.GetBool(NetworkSettings::SharingEnabled) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(UsernameId, m_settings.GetString(NetworkSettings::Username));
    SetDlgItemText(FolderId, m_folder);
    // Must follow the setting of the check box, since it reads the box and not the settings.
    EnableSharingControls();
    SettingsNote::Apply(*this, m_note);
    if (!m_editable)
        EnableWindow(FALSE);
    return TRUE;
}

// Stores the switch right away, so other holders of the same settings object see it before the
// sheet is closed.
void NetworkSetupPg::OnEnableClicked()
{
    m_settings.SetBool(NetworkSettings::SharingEnabled, IsDlgButtonChecked(EnableId) == BST_CHECKED);
    EnableSharingControls();
}

// Greys the folder and name controls, labels included, while sharing is off. Their text stays, so
// switching sharing back on brings the earlier entries back.
void NetworkSetupPg::EnableSharingControls()
{
    const BOOL sharing = IsDlgButtonChecked(EnableId) == BST_CHECKED;
    for (const int id : {FolderLabelId, FolderId, BrowseId, UsernameLabelId, UsernameId})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(sharing);
}

void NetworkSetupPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // A folder is needed only to share; without sharing whatever was typed is kept as it is.
    if (IsDlgButtonChecked(EnableId) == BST_CHECKED)
        FolderField::Exchange(pDX, FolderId, m_folder);
    else
        DDX_Text(pDX, FolderId, m_folder);
}

BOOL NetworkSetupPg::OnKillActive()
{
    // A sheet that cannot be edited changes nothing, so nothing in it is checked.
    if (!m_editable)
        return TRUE;
    // The base class runs the data exchange, so a bad folder has already been reported here and
    // the name is not checked on top of it.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    if (IsDlgButtonChecked(EnableId) == BST_CHECKED)
    {
        CString typed;
        GetDlgItemText(UsernameId, typed);
        if (!NetworkSettings::IsValidUsername(typed))
        {
            AfxMessageBox(GetResourceText(InvalidUsernameText), MB_OK | MB_ICONINFORMATION);
            if (CWnd* edit = GetDlgItem(UsernameId))
                edit->SetFocus();
            // FALSE keeps the user on this page, with the focus in the name box.
            return FALSE;
        }
    }
    return TRUE;
}

void NetworkSetupPg::OnOK()
{
    if (!m_editable)
        return;
    // The name is read straight from its box, as it has no part in the data exchange; the folder
    // comes from m_folder, as last exchanged.
    CString typed;
    GetDlgItemText(UsernameId, typed);
    m_settings.SetString(NetworkSettings::NetworkFolder, m_folder);
    m_settings.SetString(NetworkSettings::Username, typed);
}
