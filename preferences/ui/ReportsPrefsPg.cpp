/*
 * Builds the reports preferences page: two lists of units, a check box for padding cuts and a
 * limit on diagrams per part. OnInitDialog fills the controls from m_settings and OnOK stores them
 * again. The unit lists are sorted by text, so a position in a list says nothing about the unit
 * number, and the choice is turned back into a unit through its name.
 */
#include "preferences/ui/ReportsPrefsPg.h"

#include "foundation/UnitNames.h"
#include "platform/ui/CDataExchange.h"
#include "preferences/ReportsChoice.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int IDC_AREA_LABEL = 32154;
constexpr int IDC_LINEAL_LABEL = 32155;
constexpr int IDC_MAX_LABEL = 32288;
// FillUnits asks for names 0 to count - 1, so a count of 3 reads units 0, 1 and 2. The counts must
// agree with the units the name functions know.
constexpr int AreaUnitCount = 3;
constexpr int LinealUnitCount = 4;

// The unit names in ascending order of their texts, the current one selected.
void FillUnits(CComboBox& box, int count, CString (*name)(int), int current)
{
    std::vector<CString> names;
    for (int unit = 0; unit < count; ++unit)
        names.push_back(name(unit));
    std::sort(names.begin(), names.end());
    for (const CString& text : names)
        box.AddString(text);
    // The search from -1 covers the whole list. If the current name is not found, the result is -1
    // and SetCurSel leaves nothing selected.
    box.SetCurSel(box.FindStringExact(-1, name(current)));
}

// Returns an empty text when nothing is selected, because GetCurSel is then negative and there is
// no entry to read.
CString Selected(CComboBox& box)
{
    CString text;
    if (box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    return text;
}
} // namespace

CDialogTemplate ReportsPrefsPg::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"Reports");
    t.items = {
        dlg::LText(L"Units for area (on reports):", IDC_AREA_LABEL, 7, 9, 150, 8),
        dlg::ComboBox(IDC_AREA_UNITS, 160, 7, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        dlg::LText(L"Units for lineal dimensions:", IDC_LINEAL_LABEL, 7, 29, 150, 8),
        dlg::ComboBox(IDC_LINEAL_UNITS, 160, 27, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        dlg::AutoCheckBox(L"Include cuts needed to remove part padding", IDC_COUNT_PADDING, 7, 50, 276, 20,
                          BS_MULTILINE | WS_TABSTOP),
        dlg::LText(L"Maximum number of diagrams to report for each part", IDC_MAX_LABEL, 7, 80, 220, 8),
        dlg::EditText(IDC_MAX_DIAGRAMS, 230, 78, 40, 13, ES_NUMBER | WS_TABSTOP),
    };
    return t;
}

ReportsPrefsPg::ReportsPrefsPg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
}

void ReportsPrefsPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Ties the members to their combo boxes. The base OnInitDialog triggers this exchange, so the
    // boxes can be filled only after that call.
    DDX_Control(pDX, IDC_AREA_UNITS, m_area);
    DDX_Control(pDX, IDC_LINEAL_UNITS, m_lineal);
}

BOOL ReportsPrefsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetTexts({{IDC_AREA_LABEL, 88}, {IDC_LINEAL_LABEL, 140}, {IDC_COUNT_PADDING, 150}, {IDC_MAX_LABEL, 442}});
    FillUnits(m_area, AreaUnitCount, AreaUnitName, m_settings.GetInt(GeneralSettings::AreaUnits));
    FillUnits(m_lineal, LinealUnitCount, LinealUnitName, m_settings.GetInt(GeneralSettings::LinealUnits));
    Check(IDC_COUNT_PADDING, m_settings.GetBool(GeneralSettings::CountPadding));
    CString count;
    count.Format(L"%d", m_settings.GetInt(GeneralSettings::MaxDiagramsList));
    SetDlgItemText(IDC_MAX_DIAGRAMS, count);
    return TRUE;
}

void ReportsPrefsPg::OnOK()
{
    // The selected text is mapped back to a unit here; storing the list position would save the
    // wrong unit wherever sorting moved an entry.
    m_settings.Set(GeneralSettings::AreaUnits, AreaUnitFromName(Selected(m_area)));
    m_settings.Set(GeneralSettings::LinealUnits, LinealUnitFromName(Selected(m_lineal)));
    m_settings.Set(GeneralSettings::CountPadding, Checked(IDC_COUNT_PADDING));
    CString count;
    GetDlgItemText(IDC_MAX_DIAGRAMS, count);
    // ES_NUMBER restricts typing to digits but still allows an empty field, so the raw text goes
    // to MaxDiagramsFromText rather than being converted here.
    m_settings.Set(GeneralSettings::MaxDiagramsList, ReportsChoice::MaxDiagramsFromText(count));
}
