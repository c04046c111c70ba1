/*
 * Edits the customer's contact block and picks the proposal's language. FillControls gathers the
 * languages on offer in m_languages, sorts them and fills the combo box in the same order, so an
 * index in the list is also an index into that vector. OnOK uses this to turn the selection back
 * into a name for the shared settings. The save box is only recorded here; the sheet passes it on
 * to its command.
 */
#include "proposal_setup/CCustomerInfoPg.h"

#include "document/ProposalSettings.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceBase.h"
#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceText.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "proposal_setup/ContactFields.h"

#include <algorithm>

namespace
{
constexpr int MissingTextId = 435;
constexpr int LanguageTextId = 434;
constexpr int SaveTextId = 4957;

const ContactFields& Fields()
{
    static const ContactFields fields = {{
        {171, 184, 4928, &ContactInfo::name},
        {173, 185, 287, &ContactInfo::contact},
        {172, 189, 4915, &ContactInfo::address},
        {174, 190, 4922, &ContactInfo::city},
        {176, 191, 4960, &ContactInfo::state},
        {178, 192, 4970, &ContactInfo::zip},
        {179, 193, 4926, &ContactInfo::country},
        {180, 194, 4950, &ContactInfo::phone},
        {181, 195, 4935, &ContactInfo::fax},
        {183, 196, 4934, &ContactInfo::email},
    }};
    return fields;
}

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t = dlg::PropertyPage(260, 190);
    AddContactRows(t.items, Fields());
    t.items.push_back(dlg::LText(L"", CCustomerInfoPg::LanguageLabel, 7, 145, 118, 8));
    // CBS_DROPDOWNLIST allows no typing, so the choice is one of the listed entries. The height of
    // 100 includes the opened list.
    t.items.push_back(dlg::ComboBox(CCustomerInfoPg::Language, 7, 155, 118, 100,
                                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    t.items.push_back(dlg::AutoCheckBox(L"", CCustomerInfoPg::SaveAsDefault, 132, 157, 118, 10, WS_TABSTOP));
    return t;
}

bool LessIgnoringCase(const CCustomerInfoPg::LanguageEntry& a, const CCustomerInfoPg::LanguageEntry& b)
{
    // The plain name is compared, not the display text, so "[Missing!] Deutsch" is sorted under D
    // and not under the bracket.
    return a.name.CompareNoCase(b.name) < 0;
}
} // namespace

CCustomerInfoPg::CCustomerInfoPg(ProposalSettings& settings)
    : CPropertyPage(MakeTemplate()), m_settings(settings)
{
    m_nIDTemplate = TemplateId;
}

CString CCustomerInfoPg::FormatMissingLanguage(const CString& language)
{
    CString text;
    // FormatMessage uses numbered inserts, so a bracketed %1 takes the resource text and %2 the
    // language.
    text.FormatMessage(L"[%1] %2", GetResourceText(MissingTextId).GetString(), language.GetString());
    return text;
}

BOOL CCustomerInfoPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CWnd* label = GetDlgItem(LanguageLabel))
        SetWindowTextFromResource(*label, LanguageTextId);
    if (CWnd* box = GetDlgItem(SaveAsDefault))
        SetWindowTextFromResource(*box, SaveTextId);
    FillControls();
    return TRUE;
}

void CCustomerInfoPg::FillControls()
{
    ShowContact(*this, Fields(), m_settings.customer);
    std::vector<CString> names;
    if (ResourceBase* resources = GetResourceProvider())
        resources->GetProposalLanguages(names);
    const CString regional = PrefValue::Text(PrefId::RegionalLanguage);
    // An empty regional language names no language to offer.
    if (!regional.IsEmpty() && std::find(names.begin(), names.end(), regional) == names.end())
        names.push_back(regional);
    m_languages.clear();
    for (const CString& name : names)
        m_languages.push_back({name, name});
    const CString& language = m_settings.GetLanguage();
    // The search runs over names, which by now includes the regional language, so that one is not
    // marked as missing. With names {English}, regional Deutsch and the setting Italiano, the list
    // gets three entries and only Italiano carries the mark.
    if (std::find(names.begin(), names.end(), language) == names.end())
        m_languages.push_back({language, FormatMissingLanguage(language)});
    // Sorting must happen before the box is filled, since OnOK looks the selected index up in
    // m_languages. The box must not sort by itself either.
    std::stable_sort(m_languages.begin(), m_languages.end(), LessIgnoringCase);

    auto* list = static_cast<CComboBox*>(GetDlgItem(Language));
    if (list)
    {
        list->ResetContent();
        int selected = -1;
        for (size_t i = 0; i < m_languages.size(); ++i)
        {
            list->AddString(m_languages[i].display);
            // The current language is in the vector either way, from names or from the entry added
            // above, so a match is found.
            if (m_languages[i].name == language)
                selected = static_cast<int>(i);
        }
        list->SetCurSel(selected);
    }
    // The box starts ticked when the current language already is the stored preference.
    CheckDlgButton(SaveAsDefault,
                   PrefValue::Text(PrefId::ProposalLanguage) == language ? BST_CHECKED : BST_UNCHECKED);
}

void CCustomerInfoPg::OnOK()
{
    m_settings.customer = ReadContact(*this, Fields());
    const auto* list = static_cast<CComboBox*>(GetDlgItem(Language));
    const int selected = list ? list->GetCurSel() : -1;
    // A missing control or an empty selection gives -1, and the language then stays as it is.
    if (selected >= 0 && selected < static_cast<int>(m_languages.size()))
    {
        const CString& chosen = m_languages[static_cast<size_t>(selected)].name;
        // Only a real change reloads the proposal texts; confirming the same language costs no
        // load.
        if (chosen != m_settings.GetLanguage())
        {
            m_settings.SetLanguage(chosen);
            if (ResourceBase* resources = GetResourceProvider())
                resources->LoadProposalTexts(chosen);
        }
    }
    m_saveAsDefault = IsDlgButtonChecked(SaveAsDefault) == BST_CHECKED;
    CPropertyPage::OnOK();
}
