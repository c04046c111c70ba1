#include "preferences/ui/CShadingPg.h"

#include "foundation/ResourceText.h"
#include "platform/ui/CDataExchange.h"
#include "preferences/FillPattern.h"

namespace
{
using G = GeneralSettings;
constexpr int IDC_PARTS_GROUP = 481;
constexpr int IDC_WASTE_GROUP = 485;
constexpr int IDC_WASTE_SCREEN_LABEL = 486;
constexpr int IDC_WASTE_PRINTED_LABEL = 487;
constexpr int RowLabels[CShadingPg::RowCount] = {482, 483, 484, IDC_WASTE_SCREEN_LABEL,
                                                 IDC_WASTE_PRINTED_LABEL};
constexpr int RowLabelTexts[CShadingPg::RowCount] = {4728, 4732, 4731, 4729, 4734};
constexpr int ColorFields[CShadingPg::RowCount] = {
    G::NormalPartColor, G::SelectedPartColor, G::PrintedPartColor, G::ScreenWasteColor, G::PrintedWasteColor};
constexpr int PatternFields[CShadingPg::RowCount] = {G::NormalPartPattern, G::SelectedPartPattern,
                                                     G::PrintedPartPattern, G::ScreenWastePattern,
                                                     G::PrintedWastePattern};
constexpr DWORD DefaultColors[CShadingPg::RowCount] = {0xFEDCD3, 0xCAFFFF, 0xFFFFFF, 0xFFFFFF, 0x808080};
constexpr int RowY[CShadingPg::RowCount] = {20, 38, 56, 112, 130};
constexpr int WasteRows[] = {3, 4};
} // namespace

CDialogTemplate CShadingPg::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"Shading");
    t.items = {
        dlg::GroupBox(L"Parts", IDC_PARTS_GROUP, 7, 7, 276, 68),
        dlg::GroupBox(L"Waste", IDC_WASTE_GROUP, 7, 80, 276, 70),
        dlg::AutoRadioButton(L"Show material grain direction in waste area.", IDC_SHOW_GRAIN, 15, 92, 260, 9,
                             WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Shade waste area using these settings:", IDC_SHADE_WASTE, 15, 101, 260, 9),
    };
    for (int row = 0; row < RowCount; ++row)
    {
        t.items.push_back(dlg::LText(L"", RowLabels[row], 15, RowY[row] + 3, 80, 8));
        t.items.push_back(dlg::ComboBox(PatternIds[row], 150, RowY[row], 120, 100,
                                        CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    }
    return t;
}

CShadingPg::CShadingPg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
    for (const int radio : {IDC_SHOW_GRAIN, IDC_SHADE_WASTE})
        ON_BN_CLICKED(radio, [this] { EnableWaste(); });
}

void CShadingPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int row = 0; row < RowCount; ++row)
        DDX_Control(pDX, PatternIds[row], m_patterns[static_cast<size_t>(row)]);
}

BOOL CShadingPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetTexts(
        {{IDC_PARTS_GROUP, 4730}, {IDC_WASTE_GROUP, 4733}, {IDC_SHOW_GRAIN, 278}, {IDC_SHADE_WASTE, 279}});
    Check(m_settings.GetBool(G::ShowGrain) ? IDC_SHOW_GRAIN : IDC_SHADE_WASTE, true);
    for (int row = 0; row < RowCount; ++row)
    {
        const auto index = static_cast<size_t>(row);
        SetDlgItemText(RowLabels[row], GetResourceText(RowLabelTexts[row]));
        MakeColorPicker(m_colors[index], ColorIds[row], CRect(100, RowY[row], 140, RowY[row] + 14),
                        static_cast<DWORD>(m_settings.GetInt(ColorFields[row])), DefaultColors[row]);
        CComboBox& patterns = m_patterns[index];
        const int current = m_settings.GetInt(PatternFields[row]);
        for (const FillPattern::Named& named : FillPattern::Names)
        {
            const int item = patterns.AddString(GetResourceText(named.textId));
            patterns.SetItemData(item, static_cast<DWORD_PTR>(static_cast<unsigned>(named.pattern)));
            if (named.pattern == current)
                patterns.SetCurSel(item);
        }
    }
    EnableWaste();
    return TRUE;
}

void CShadingPg::EnableWaste()
{
    const bool shaded = !Checked(IDC_SHOW_GRAIN);
    for (const int row : WasteRows)
    {
        m_colors[static_cast<size_t>(row)].EnableWindow(shaded ? TRUE : FALSE);
        Enable(PatternIds[row], shaded);
        Enable(RowLabels[row], shaded);
    }
}

void CShadingPg::OnOK()
{
    for (int row = 0; row < RowCount; ++row)
    {
        const auto index = static_cast<size_t>(row);
        m_settings.Set(ColorFields[row], static_cast<int>(m_colors[index].GetColor()));
        CComboBox& patterns = m_patterns[index];
        if (patterns.GetCurSel() >= 0)
            m_settings.Set(PatternFields[row], static_cast<int>(static_cast<unsigned>(
                                                   patterns.GetItemData(patterns.GetCurSel()))));
    }
    m_settings.Set(G::ShowGrain, Checked(IDC_SHOW_GRAIN));
}
