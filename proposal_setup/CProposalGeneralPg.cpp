/*
 * Moves the general proposal options between the shared settings and a page of edits, radio
 * buttons and check boxes. The template lays out the controls without texts, OnInitDialog adds
 * captions and values, and OnOK reads them all back. Each pair of radio buttons becomes one bool,
 * and the group of three becomes the detail level. The return-after-preview box belongs to the
 * preferences and not to the settings, so its state is held apart for the sheet to store.
 */
#include "proposal_setup/CProposalGeneralPg.h"

#include "document/ProposalSettings.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
// The widths share one right edge: 70 + 183 and 7 + 246 both end at 253, which leaves a margin of
// 7 on the page of 260. The literal widths in the template end there too, such as 100 + 153 for
// the date, so a change here has to be carried over to them.
constexpr int LabelX = 7;
constexpr int LabelWidth = 60;
constexpr int FieldX = 70;
constexpr int FieldWidth = 183;
constexpr int OptionX = 15;
constexpr int FullWidth = 246;
constexpr int EditHeight = 14;
constexpr int TextHeight = 30;
constexpr int LineHeight = 10;

CDialogTemplate MakeTemplate()
{
    using P = CProposalGeneralPg;
    CDialogTemplate t = dlg::PropertyPage(260, 245);
    // WS_GROUP on the first radio button of a set opens a group, and on the control after the set
    // it closes it. An automatic radio button clears the others of its group, so without these
    // flags choosing a validity could clear the date choice. Within a set the buttons must stay
    // next to each other.
    t.items = {
        dlg::LText(L"", P::ProjectIdLabel, LabelX, 8, LabelWidth, 8),
        dlg::EditText(P::ProjectId, FieldX, 5, FieldWidth, EditHeight, ES_AUTOHSCROLL),
        dlg::LText(L"", P::DescriptionLabel, LabelX, 24, LabelWidth, 8),
        dlg::EditText(P::Description, FieldX, 22, FieldWidth, TextHeight, ES_MULTILINE | ES_WANTRETURN),
        dlg::LText(L"", P::TermsLabel, LabelX, 58, LabelWidth, 8),
        dlg::EditText(P::Terms, FieldX, 56, FieldWidth, TextHeight, ES_MULTILINE | ES_WANTRETURN),
        dlg::LText(L"", P::DatesTitle, LabelX, 92, FullWidth, 8),
        dlg::AutoRadioButton(L"", P::CurrentDate, OptionX, 104, 200, LineHeight, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", P::ThisDate, OptionX, 118, 80, LineHeight),
        dlg::EditText(P::DateEdit, 100, 116, 153, EditHeight, ES_AUTOHSCROLL | WS_GROUP),
        dlg::AutoRadioButton(L"", P::ValidUntil, OptionX, 136, 110, LineHeight, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", P::ValidFor, 130, 136, 123, LineHeight),
        dlg::EditText(P::Validity, OptionX, 149, 238, EditHeight, ES_AUTOHSCROLL | WS_GROUP),
        dlg::LText(L"", P::ShowLabel, LabelX, 169, 30, 8),
        dlg::AutoRadioButton(L"", P::Detailed, 40, 168, 213, LineHeight, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", P::SubTotals, 40, 180, 213, LineHeight),
        dlg::AutoRadioButton(L"", P::ProjectTotal, 40, 192, 213, LineHeight),
        dlg::AutoCheckBox(L"", P::Signature, LabelX, 206, FullWidth, LineHeight, WS_GROUP | WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::AllowIfLocked, LabelX, 218, FullWidth, LineHeight, WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::ReturnAfterPreview, LabelX, 230, FullWidth, LineHeight, WS_TABSTOP),
    };
    return t;
}

struct Caption
{
    int control;
    int text;
};
// The template gives these controls empty texts, so a new control with a caption needs an entry
// here or it stays blank.
constexpr Caption Captions[] = {
    {CProposalGeneralPg::ProjectIdLabel, 4954},     {CProposalGeneralPg::DescriptionLabel, 4931},
    {CProposalGeneralPg::TermsLabel, 4967},         {CProposalGeneralPg::DatesTitle, 4930},
    {CProposalGeneralPg::CurrentDate, 4927},        {CProposalGeneralPg::ThisDate, 4959},
    {CProposalGeneralPg::ValidUntil, 4969},         {CProposalGeneralPg::ValidFor, 285},
    {CProposalGeneralPg::ShowLabel, 297},           {CProposalGeneralPg::Detailed, 294},
    {CProposalGeneralPg::SubTotals, 295},           {CProposalGeneralPg::ProjectTotal, 296},
    {CProposalGeneralPg::Signature, 288},           {CProposalGeneralPg::AllowIfLocked, 4916},
    {CProposalGeneralPg::ReturnAfterPreview, 3025},
};
} // namespace

CProposalGeneralPg::CProposalGeneralPg(ProposalSettings& settings)
    : CPropertyPage(MakeTemplate()), m_settings(settings)
{
    m_nIDTemplate = TemplateId;
    // Only the date choice affects another control while the page is open; the other buttons are
    // simply read in OnOK.
    ON_BN_CLICKED(CurrentDate, [this] { OnDateChoice(); });
    ON_BN_CLICKED(ThisDate, [this] { OnDateChoice(); });
}

BOOL CProposalGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const Caption& caption : Captions)
        if (CWnd* control = GetDlgItem(caption.control))
            SetWindowTextFromResource(*control, caption.text);
    SetDlgItemText(ProjectId, m_settings.projectID);
    SetDlgItemText(Description, m_settings.description);
    SetDlgItemText(Terms, m_settings.terms);
    // This call clears the buttons whose IDs lie between 201 and 566, and that range also holds
    // ValidFor (434) and SubTotals (435). Validity and detail level must therefore be set after
    // it.
    CheckRadioButton(CurrentDate, ThisDate, m_settings.useCurrentDate ? CurrentDate : ThisDate);
    SetDlgItemText(DateEdit, m_settings.proposalDate);
    SetDlgItemText(Validity, m_settings.validity);
    // The two buttons are set one by one because a range from 434 to 32248 would also take in
    // ThisDate (566) and Signature (669).
    CheckDlgButton(ValidUntil, m_settings.validityIsPeriod ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(ValidFor, m_settings.validityIsPeriod ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(AllowIfLocked, m_settings.allowChangesIfLocked ? BST_CHECKED : BST_UNCHECKED);
    // A level that is neither of the two named ones is shown as Detailed, so one button of the
    // three is checked in every case.
    const int level = m_settings.detailLevel == ProposalSettings::MaterialsSubTotals ? SubTotals
                      : m_settings.detailLevel == ProposalSettings::ProjectSubTotal  ? ProjectTotal
                                                                                     : Detailed;
    for (const int radio : {Detailed, SubTotals, ProjectTotal})
        CheckDlgButton(radio, radio == level ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Signature, m_settings.includeSignature ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ReturnAfterPreview,
                   PrefValue::Bool(PrefId::ProposalRetAfterPreview) ? BST_CHECKED : BST_UNCHECKED);
    // Setting the buttons from code sends no click, so the date edit gets its first enabled state
    // here.
    OnDateChoice();
    return TRUE;
}

void CProposalGeneralPg::OnDateChoice()
{
    if (CWnd* date = GetDlgItem(DateEdit))
        date->EnableWindow(IsDlgButtonChecked(ThisDate) == BST_CHECKED);
}

void CProposalGeneralPg::OnOK()
{
    GetDlgItemText(ProjectId, m_settings.projectID);
    GetDlgItemText(Description, m_settings.description);
    GetDlgItemText(Terms, m_settings.terms);
    m_settings.useCurrentDate = IsDlgButtonChecked(CurrentDate) == BST_CHECKED;
    // A disabled date keeps its text, and the text is kept.
    GetDlgItemText(DateEdit, m_settings.proposalDate);
    GetDlgItemText(Validity, m_settings.validity);
    // One button decides for the pair: if ValidFor is not checked, the text counts as an end and
    // not as a period.
    m_settings.validityIsPeriod = IsDlgButtonChecked(ValidFor) == BST_CHECKED;
    m_settings.includeSignature = IsDlgButtonChecked(Signature) == BST_CHECKED;
    m_settings.allowChangesIfLocked = IsDlgButtonChecked(AllowIfLocked) == BST_CHECKED;
    // The reverse of the choice in OnInitDialog, with detailed prices again as the fallback.
    m_settings.detailLevel =
        IsDlgButtonChecked(SubTotals) == BST_CHECKED      ? ProposalSettings::MaterialsSubTotals
        : IsDlgButtonChecked(ProjectTotal) == BST_CHECKED ? ProposalSettings::ProjectSubTotal
                                                          : ProposalSettings::DetailedPrices;
    // The assignment gives the optional a value even for a cleared box, so the sheet can tell
    // "cleared" from "OK never ran".
    m_returnAfterPreview = IsDlgButtonChecked(ReturnAfterPreview) == BST_CHECKED;
    CPropertyPage::OnOK();
}
