/*
 * Shows three yes/no sharing settings as two check boxes and a pair of radio buttons, and writes
 * them back when the sheet is accepted. OnInitDialog fills the controls from the settings object
 * and OnOK reads them back into it; between the two, the controls alone hold the user's changes. A
 * page that is not editable shows the same values but is disabled and never writes.
 */
#include "materials/ui/NetworkPrefsPg.h"

#include "foundation/ResourceText.h"
#include "materials/NetworkSettings.h"
#include "materials/ui/SettingsNote.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int TitleText = 314;
constexpr int AutoCheckoutText = 421;
constexpr int OfflineEditingText = 422;
constexpr int CheckInLabelText = 426;
constexpr int ManualText = 427;
constexpr int AutomaticText = 428;

// The captions are left blank here and filled from the text resources in OnInitDialog. WS_GROUP on
// the first radio button starts the group that makes the two exclude each other. The note sits at
// the same place as on the setup page, so it does not jump when the user changes tabs.
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t = dlg::PropertyPage(270, 172);
    t.items = {
        dlg::AutoCheckBox(L"", NetworkPrefsPg::AutoCheckoutId, 7, 9, 256, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", NetworkPrefsPg::OfflineEditingId, 7, 24, 256, 10, WS_TABSTOP),
        dlg::LText(L"", NetworkPrefsPg::CheckInLabelId, 7, 44, 256, 8),
        dlg::AutoRadioButton(L"", NetworkPrefsPg::ManualId, 15, 56, 120, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", NetworkPrefsPg::AutomaticId, 15, 69, 120, 10),
        dlg::LText(L"", SettingsNote::ControlId, 7, 140, 256, 24),
    };
    return t;
}
}

NetworkPrefsPg::NetworkPrefsPg(NetworkSettings& settings, bool editable, bool checkedOutNote)
    : CPropertyPage(MakeTemplate()), m_settings(settings), m_editable(editable), m_note(checkedOutNote)
{
    m_nIDTemplate = TemplateId;
    m_strCaption = GetResourceText(TitleText);
}

BOOL NetworkPrefsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(AutoCheckoutId, GetResourceText(AutoCheckoutText));
    SetDlgItemText(OfflineEditingId, GetResourceText(OfflineEditingText));
    SetDlgItemText(CheckInLabelId, GetResourceText(CheckInLabelText));
    SetDlgItemText(ManualId, GetResourceText(ManualText));
    SetDlgItemText(AutomaticId, GetResourceText(AutomaticText));
    CheckDlgButton(AutoCheckoutId,
                   m_settings.GetBool(NetworkSettings::EnableAutoCheckout) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(OfflineEditingId,
                   m_settings.GetBool(NetworkSettings::AllowOfflineEditing) ? BST_CHECKED : BST_UNCHECKED);
    const bool automatic = m_settings.GetBool(NetworkSettings::AutomaticCheckins);
    // One setting drives both buttons, so exactly one of them starts checked. Each is set by its
    // own id because the ids are not a clean range: 32279, between 32278 and 32280, is the label.
    CheckDlgButton(automatic ? AutomaticId : ManualId, BST_CHECKED);
    SettingsNote::Apply(*this, m_note);
    if (!m_editable)
        EnableWindow(FALSE);
    return TRUE;
}

void NetworkPrefsPg::OnOK()
{
    // The sheet can still be closed with OK when it is read-only, so the guard belongs here as
    // well as on the window.
    if (!m_editable)
        return;
    m_settings.SetBool(NetworkSettings::EnableAutoCheckout,
                       IsDlgButtonChecked(AutoCheckoutId) == BST_CHECKED);
    m_settings.SetBool(NetworkSettings::AllowOfflineEditing,
                       IsDlgButtonChecked(OfflineEditingId) == BST_CHECKED);
    // Reading the automatic button is enough, since manual is simply its opposite.
    m_settings.SetBool(NetworkSettings::AutomaticCheckins, IsDlgButtonChecked(AutomaticId) == BST_CHECKED);
}
