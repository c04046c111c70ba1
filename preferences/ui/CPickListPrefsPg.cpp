/*
 * Edits three yes-or-no settings through two radio buttons and two check boxes. OnInitDialog sets
 * the controls from the settings and OnOK reads them back; in between, clicks change only the
 * controls.
 */
#include "preferences/ui/CPickListPrefsPg.h"

namespace
{
constexpr int IDC_ROUNDING_GROUP = 468;
constexpr int IDC_ROUNDING_LABEL = 469;
} // namespace

CDialogTemplate CPickListPrefsPg::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"Pick List");
    // WS_GROUP on the first radio button starts the set in which the two exclude each other, and
    // WS_GROUP on the first check box ends it.
    t.items = {
        dlg::GroupBox(L"Rounding", IDC_ROUNDING_GROUP, 7, 7, 276, 70),
        dlg::LText(L"For dimensioned lumber and sheet goods:", IDC_ROUNDING_LABEL, 15, 20, 260, 8),
        dlg::AutoRadioButton(L"Round up", IDC_ROUND_UP, 15, 33, 260, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Pro-rate", IDC_PRO_RATE, 15, 47, 260, 18, BS_MULTILINE),
        dlg::AutoCheckBox(L"Warn when there are skipped parts", IDC_WARN_SKIPPED, 7, 86, 276, 10,
                          WS_GROUP | WS_TABSTOP),
        dlg::AutoCheckBox(L"Show categories only", IDC_CATEGORIES_ONLY, 7, 101, 276, 10, WS_TABSTOP),
    };
    return t;
}

CPickListPrefsPg::CPickListPrefsPg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
}

BOOL CPickListPrefsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetTexts({{IDC_ROUNDING_GROUP, 4705},
              {IDC_ROUNDING_LABEL, 4703},
              {IDC_ROUND_UP, 4706},
              {IDC_PRO_RATE, 4704},
              {IDC_WARN_SKIPPED, 4707},
              {IDC_CATEGORIES_ONLY, 4640}});
    // One setting drives both radio buttons: true checks pro-rate, false checks round up, so one
    // of them is checked from the start.
    Check(m_settings.GetBool(GeneralSettings::ProRateCosts) ? IDC_PRO_RATE : IDC_ROUND_UP, true);
    Check(IDC_WARN_SKIPPED, m_settings.GetBool(GeneralSettings::SkippedPartsAlert));
    Check(IDC_CATEGORIES_ONLY, m_settings.GetBool(GeneralSettings::OtherItemCategoriesOnly));
    return TRUE;
}

void CPickListPrefsPg::OnOK()
{
    // Reading the pro-rate button is enough, since round up is its opposite and is stored as
    // false.
    m_settings.Set(GeneralSettings::ProRateCosts, Checked(IDC_PRO_RATE));
    m_settings.Set(GeneralSettings::SkippedPartsAlert, Checked(IDC_WARN_SKIPPED));
    m_settings.Set(GeneralSettings::OtherItemCategoriesOnly, Checked(IDC_CATEGORIES_ONLY));
}
