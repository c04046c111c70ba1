/*
 * Offers the languages the resource provider knows and the order of width and length. The provider
 * also turns the chosen name into the language file that is stored, so without a provider the list
 * stays empty and OnOK leaves the language setting alone.
 */
#include "preferences/ui/CRegionalPrefsPg.h"

#include "foundation/ResourceBase.h"
#include "platform/ui/CDataExchange.h"

#include <vector>

namespace
{
constexpr int IDC_LANGUAGE_LABEL = 478;
constexpr int IDC_DIMENSIONS_GROUP = 479;
constexpr int IDC_RESTART_NOTE = 480;
} // namespace

CDialogTemplate CRegionalPrefsPg::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"Regional");
    t.items = {
        dlg::LText(L"Language", IDC_LANGUAGE_LABEL, 7, 9, 80, 8),
        dlg::ComboBox(IDC_LANGUAGE, 90, 7, 150, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        dlg::GroupBox(L"Dimensions", IDC_DIMENSIONS_GROUP, 7, 30, 276, 45),
        dlg::AutoRadioButton(L"Width x Length", IDC_WXL, 15, 43, 200, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Length x Width", IDC_LXW, 15, 57, 200, 10),
        dlg::LText(L"", IDC_RESTART_NOTE, 7, 85, 276, 30),
    };
    return t;
}

CRegionalPrefsPg::CRegionalPrefsPg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
}

void CRegionalPrefsPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LANGUAGE, m_language);
}

BOOL CRegionalPrefsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetTexts({{IDC_LANGUAGE_LABEL, 4721},
              {IDC_DIMENSIONS_GROUP, 4720},
              {IDC_WXL, 4725},
              {IDC_LXW, 4722},
              {IDC_RESTART_NOTE, 4719}});
    if (ResourceBase* texts = GetResourceProvider())
    {
        std::vector<CString> names;
        texts->GetLanguageNames(names);
        // The box sorts its entries, so their positions need not match those in names; later steps
        // go by the text.
        for (const CString& name : names)
            m_language.AddString(name);
        // If the current language is not listed, FindString gives -1 and nothing is selected.
        m_language.SetCurSel(m_language.FindString(-1, texts->GetLanguageName()));
    }
    Check(m_settings.GetBool(GeneralSettings::DisplayWxL) ? IDC_WXL : IDC_LXW, true);
    return TRUE;
}

void CRegionalPrefsPg::OnOK()
{
    if (ResourceBase* texts = GetResourceProvider(); texts && m_language.GetCount() > 0)
    {
        CString name;
        // Without a selection the first entry in the sorted list is stored. The count check above
        // ensures that entry 0 exists.
        m_language.GetLBText(m_language.GetCurSel() >= 0 ? m_language.GetCurSel() : 0, name);
        m_settings.Set(GeneralSettings::Language, texts->GetLanguageFile(name));
    }
    // The two radio buttons exclude each other, so length first is stored as false.
    m_settings.Set(GeneralSettings::DisplayWxL, Checked(IDC_WXL));
}
