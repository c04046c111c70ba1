/*
 * Hosts three pages that work on m_settings, the sheet's own copy of the document's proposal
 * settings. The pages write their fields to that copy in OnOK, and Apply then hands it to the
 * command history. The Preview button closes the sheet the way OK does and leaves a flag that
 * tells the caller of the request.
 */
#include "proposal_setup/CProposalSetupSheet.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "commands/IDoc.h"
#include "document/CProposalEdit.h"
#include "document/GeneralSettings.h"
#include "document/GeneralSettingsEditCmd.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceText.h"
#include "proposal_setup/CCompanyInfoPg.h"
#include "proposal_setup/CCustomerInfoPg.h"
#include "proposal_setup/CProposalGeneralPg.h"

namespace
{
constexpr int CaptionTextId = 4932;
constexpr int CompanyTitleId = 4923;
constexpr int CustomerTitleId = 4929;
constexpr int GeneralTitleId = 4937;
constexpr int PreviewTextId = 4952;
constexpr int OkTextId = 4549;
constexpr int CancelTextId = 4539;

// The snapshot's field of a preference, or 0 when no field mirrors it.
int FieldOf(int preference)
{
    // Fields are counted from 1 up to and including FieldCount, which keeps 0 free as the answer
    // for "none".
    for (int field = 1; field <= GeneralSettings::FieldCount; ++field)
        if (GeneralSettings::PreferenceOf(field) == preference)
            return field;
    return 0;
}
} // namespace

CProposalSetupSheet::CProposalSetupSheet(IDoc* doc, UINT startPage, bool withPreview)
    : CPropertySheet(L"", nullptr, startPage), m_doc(doc), m_withPreview(withPreview)
{
    // The copy must be filled before the pages are made, because the company page takes its logo
    // path from it in its constructor. Without a document or stored settings it keeps its default
    // values.
    if (m_doc)
        if (const ProposalSettings* stored = m_doc->GetProposalSettings())
            m_settings = *stored;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_company = std::make_unique<CCompanyInfoPg>(m_settings);
    m_customer = std::make_unique<CCustomerInfoPg>(m_settings);
    m_general = std::make_unique<CProposalGeneralPg>(m_settings);
    m_company->SetCaption(GetResourceText(CompanyTitleId));
    m_customer->SetCaption(GetResourceText(CustomerTitleId));
    m_general->SetCaption(GetResourceText(GeneralTitleId));
    // The order of these calls fixes the index that startPage refers to: 0 is General, 1 Customer,
    // 2 Company.
    AddPage(m_general.get());
    AddPage(m_customer.get());
    AddPage(m_company.get());
    ON_BN_CLICKED(PreviewButtonId, [this] { OnPreview(); });
}

CProposalSetupSheet::~CProposalSetupSheet() = default;

BOOL CProposalSetupSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    SetWindowText(GetResourceText(CaptionTextId));
    if (CWnd* ok = GetDlgItem(IDOK))
        SetWindowTextFromResource(*ok, OkTextId);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel)
        SetWindowTextFromResource(*cancel, CancelTextId);
    if (m_withPreview && cancel)
    {
        // The mirror image of the rightmost button across the dialog.
        CRect client, button;
        GetClientRect(&client);
        cancel->GetWindowRect(&button);
        ScreenToClient(&button);
        // In a client area 400 wide, a Cancel button from 310 to 390 puts Preview from 10 to 90,
        // with the same size and margin.
        const CRect place(client.Width() - button.right, button.top, client.Width() - button.left,
                          button.bottom);
        m_preview.Create(GetResourceText(PreviewTextId), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                         place, this, PreviewButtonId);
        m_preview.SetFont(cancel->GetFont(), FALSE);
    }
    return TRUE;
}

void CProposalSetupSheet::OnPreview()
{
    // The flag is set before the button is pressed, so it is in place once the sheet has closed.
    m_previewRequested = true;
    PressButton(PSBTN_OK);
}

void CProposalSetupSheet::Apply()
{
    // The page getters return what OnOK left there, so Apply gives the user's choices only after
    // the sheet was closed with OK.
    const int scope =
        m_company->GetSaveAsDefaults() ? ProposalSettings::GeneralDefaults : ProposalSettings::NoDefaults;
    auto edit = std::make_shared<CProposalEdit>(m_settings, scope, m_customer->GetSaveAsDefault());
    CmdHistory& history = GetCmdHistory();
    // The scope object has to live until the end of the method, so that both commands fall into
    // it.
    const auto undoScope = history.BeginUndoableScope(edit->GetDescription());
    history.Execute(edit);
    GeneralSettings snapshot;
    // The command receives the whole snapshot, so it is read just before the change to keep the
    // other fields at their current values.
    snapshot.ReadFromPrefs();
    const int field = FieldOf(PrefId::ProposalRetAfterPreview);
    const std::optional<bool> shown = m_general->GetReturnAfterPreview();
    // No second command runs if no field mirrors the preference, if the general page's OK never
    // ran, or if the value is unchanged.
    if (field && shown && snapshot.GetBool(field) != *shown)
    {
        snapshot.Set(field, *shown);
        history.Execute(std::make_shared<GeneralSettingsEditCmd>(snapshot));
    }
}
