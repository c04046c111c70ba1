#include "printing/ui/CPrintOptsPage.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int PageConfigs = 4;
constexpr const wchar_t* PageConfigTexts[PageConfigs] = {L"1", L"2", L"2x2", L"1x4"};
constexpr int OneDiagram = 0;
constexpr int RowCount = 12;
constexpr int RowHeight = 12;

using O = CPrintOptsPage;
using R = CPrintOrientationPg;

CDialogTemplate MakeOptionsTemplate()
{
    CDialogTemplate t;
    t.cx = 260;
    t.cy = 150;
    t.style = WS_CHILD | WS_CAPTION;
    t.items = {
        dlg::GroupBox(L"", 471, 7, 7, 246, 32),
        dlg::AutoCheckBox(L"", O::NewPagesId, 15, 20, 230, 10, WS_TABSTOP),
        dlg::GroupBox(L"", 472, 7, 45, 246, 72),
        dlg::LText(L"", 473, 15, 58, 100, 8),
        dlg::LText(L"", 32289, 120, 58, 60, 8),
        dlg::ComboBox(O::SheetGoodsComboId, 185, 56, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
        dlg::LText(L"", 32290, 120, 76, 60, 8),
        dlg::ComboBox(O::DimLumberComboId, 185, 74, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
        dlg::AutoCheckBox(L"", O::TakeOffId, 15, 96, 230, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", O::ShadeId, 7, 126, 246, 10, WS_TABSTOP),
    };
    return t;
}

CDialogTemplate MakeOrientationTemplate()
{
    CDialogTemplate t;
    t.cx = 220;
    t.cy = 30 + RowCount * RowHeight;
    t.style = WS_CHILD | WS_CAPTION;
    t.items = {dlg::LText(L"", 32001, 7, 7, 110, 8), dlg::LText(L"", 32002, 120, 7, 45, 8),
               dlg::LText(L"", 32003, 168, 7, 45, 8)};
    for (int row = 0; row < RowCount; ++row)
    {
        const int y = 22 + row * RowHeight;
        t.items.push_back(dlg::LText(L"", 32040 + row, 7, y, 110, 8));
        // Each row's two buttons are a group of their own.
        t.items.push_back(
            dlg::AutoRadioButton(L"", R::FirstPortraitId + row, 130, y, 20, 10, WS_GROUP | WS_TABSTOP));
        t.items.push_back(dlg::AutoRadioButton(L"", R::FirstLandscapeId + row, 178, y, 20, 10));
    }
    return t;
}

constexpr int RowTexts[RowCount] = {4794, 4795, 4802, 4799, 92, 4793, 4800, 4804, 4816, 4821, 5154, 93};

UserPrefsBase* Prefs()
{
    return UserPrefsBase::GetInstance();
}
} // namespace

const std::array<int, 12> CPrintOrientationPg::RowPrefs = {
    PrefId::OrientationCoverPage,    PrefId::OrientationPartsList, PrefId::OrientationOtherItems,
    PrefId::OrientationLabor,        PrefId::OrientationBanding,   PrefId::OrientationComponents,
    PrefId::OrientationLayouts,      PrefId::OrientationBOM,       PrefId::OrientationTakeOffs,
    PrefId::OrientationRawMaterials, PrefId::OrientationPricing,   PrefId::OrientationReports};

PrintOptions PrintOptions::FromPreferences()
{
    PrintOptions options;
    UserPrefsBase* prefs = Prefs();
    if (!prefs)
        return options;
    const PrintSetupSettings& setup = prefs->GetPrintSetup();
    options.pickListsOnNewPages = setup.pickListsOnNewPages;
    options.layoutWithTakeOff = setup.layoutWithTakeOff;
    options.layoutsPerPageSG = setup.layoutsPerPageSG;
    options.layoutsPerPageDL = setup.layoutsPerPageDL;
    options.shadeRows = prefs->GetBool(PrefId::PrintShadeRowsForGridlines);
    for (size_t row = 0; row < options.portrait.size(); ++row)
        options.portrait[row] = prefs->GetBool(CPrintOrientationPg::RowPrefs[row]);
    return options;
}

void PrintOptions::Store() const
{
    UserPrefsBase* prefs = Prefs();
    if (!prefs)
        return;
    PrintSetupSettings setup = prefs->GetPrintSetup();
    setup.pickListsOnNewPages = pickListsOnNewPages;
    setup.layoutWithTakeOff = layoutWithTakeOff;
    setup.layoutsPerPageSG = layoutsPerPageSG;
    setup.layoutsPerPageDL = layoutsPerPageDL;
    prefs->SetPrintSetup(setup);
    prefs->SetBool(PrefId::PrintPickListsOnNewPages, pickListsOnNewPages);
    prefs->SetBool(PrefId::PrintLayoutWithTakeOff, layoutWithTakeOff);
    prefs->SetInt(PrefId::PrintLayoutsPageConfigSG, layoutsPerPageSG);
    prefs->SetInt(PrefId::PrintLayoutsPageConfigDL, layoutsPerPageDL);
    prefs->SetBool(PrefId::PrintShadeRowsForGridlines, shadeRows);
    for (size_t row = 0; row < portrait.size(); ++row)
        prefs->SetBool(CPrintOrientationPg::RowPrefs[row], portrait[row]);
}

CPrintOptsPage::CPrintOptsPage(PrintOptions& options)
    : CPropertyPage(MakeOptionsTemplate()), m_options(options)
{
    m_nIDTemplate = TemplateId;
}

BOOL CPrintOptsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const std::pair<int, int> texts[] = {{471, 4715},       {NewPagesId, 4718}, {472, 4712},   {473, 4709},
                                         {TakeOffId, 4714}, {ShadeId, 176},     {32289, 4209}, {32290, 4205}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetResourceText(text));
    m_sheetGoods.SubclassDlgItem(SheetGoodsComboId, this);
    m_dimLumber.SubclassDlgItem(DimLumberComboId, this);
    for (const wchar_t* text : PageConfigTexts)
    {
        m_sheetGoods.AddString(text);
        m_dimLumber.AddString(text);
    }
    CheckDlgButton(NewPagesId, m_options.pickListsOnNewPages ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(TakeOffId, m_options.layoutWithTakeOff ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ShadeId, m_options.shadeRows ? BST_CHECKED : BST_UNCHECKED);
    ShowTakeOffChoice();
    return TRUE;
}

void CPrintOptsPage::ShowTakeOffChoice()
{
    // A take-off list beside each diagram means one diagram a page.
    const bool beside = IsDlgButtonChecked(TakeOffId) != 0;
    m_sheetGoods.SetCurSel(beside ? OneDiagram : m_options.layoutsPerPageSG);
    m_dimLumber.SetCurSel(beside ? OneDiagram : m_options.layoutsPerPageDL);
    m_sheetGoods.EnableWindow(beside ? FALSE : TRUE);
    m_dimLumber.EnableWindow(beside ? FALSE : TRUE);
}

BOOL CPrintOptsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == TakeOffId)
    {
        ShowTakeOffChoice();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CPrintOptsPage::OnOK()
{
    m_options.pickListsOnNewPages = IsDlgButtonChecked(NewPagesId) != 0;
    m_options.layoutWithTakeOff = IsDlgButtonChecked(TakeOffId) != 0;
    m_options.shadeRows = IsDlgButtonChecked(ShadeId) != 0;
    m_options.layoutsPerPageSG = std::max(0, m_sheetGoods.GetCurSel());
    m_options.layoutsPerPageDL = std::max(0, m_dimLumber.GetCurSel());
}

CPrintOrientationPg::CPrintOrientationPg(PrintOptions& options)
    : CPropertyPage(MakeOrientationTemplate()), m_options(options)
{
    m_nIDTemplate = TemplateId;
}

BOOL CPrintOrientationPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(32001, GetResourceText(4822));
    SetDlgItemText(32002, GetResourceText(4820));
    SetDlgItemText(32003, GetResourceText(4819));
    for (int row = 0; row < RowCount; ++row)
    {
        SetDlgItemText(32040 + row, GetResourceText(RowTexts[row]));
        const bool portrait = m_options.portrait[static_cast<size_t>(row)];
        CheckDlgButton(FirstPortraitId + row, portrait ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(FirstLandscapeId + row, portrait ? BST_UNCHECKED : BST_CHECKED);
    }
    return TRUE;
}

void CPrintOrientationPg::OnOK()
{
    for (int row = 0; row < RowCount; ++row)
        m_options.portrait[static_cast<size_t>(row)] = IsDlgButtonChecked(FirstPortraitId + row) != 0;
}
