/*
 * Builds two property pages from templates made in code and carries values between their controls
 * and a settings object held by reference. The constructors only lay out controls with blank
 * captions; OnInitDialog then fills in the texts and the stored values. The settings change only
 * in OnOK, so a page left without it writes nothing. On the first page the take-off box rules both
 * combo boxes through one helper, run at opening and again on the box's commands. The second page
 * is driven by two tables that share a row index, one for captions and one for settings fields.
 */
#include "printing/ui/CPrintOptsPage.h"

#include "foundation/ResourceText.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>

namespace
{
constexpr int PageConfigs = 4;
// The position in this list is the value stored in the settings: choosing "2x2" saves 2. A new
// order would change what already stored numbers mean.
constexpr const wchar_t* PageConfigTexts[PageConfigs] = {L"1", L"2", L"2x2", L"1x4"};
// Position of "1" in PageConfigTexts, not a number of diagrams.
constexpr int OneDiagram = 0;
constexpr int RowHeight = 12;

using O = CPrintOptsPage;
using R = CPrintOrientationPg;

CDialogTemplate MakeOptionsTemplate()
{
    CDialogTemplate t = dlg::PropertyPage(260, 150);
    t.items = {
        dlg::GroupBox(L"", 471, 7, 7, 246, 32),
        dlg::AutoCheckBox(L"", O::NewPagesId, 15, 20, 230, 10, WS_TABSTOP),
        dlg::GroupBox(L"", 472, 7, 45, 246, 72),
        dlg::LText(L"", 473, 15, 58, 100, 8),
        dlg::LText(L"", 32289, 118, 58, 78, 8),
        dlg::ComboBox(O::SheetGoodsComboId, 198, 56, 48, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
        dlg::LText(L"", 32290, 118, 76, 78, 8),
        dlg::ComboBox(O::DimLumberComboId, 198, 74, 48, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
        dlg::AutoCheckBox(L"", O::TakeOffId, 15, 96, 230, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", O::ShadeId, 7, 126, 246, 10, WS_TABSTOP),
    };
    return t;
}

CDialogTemplate MakeOrientationTemplate()
{
    // The height follows the row count: 30 + 12 * 12 = 174 units. The last row starts at 22 + 11 *
    // 12 = 154 and is 10 high, so it ends at 164, inside the page.
    CDialogTemplate t = dlg::PropertyPage(220, 30 + R::RowCount * RowHeight);
    t.items = {dlg::LText(L"", 32001, 7, 7, 110, 8), dlg::LText(L"", 32002, 120, 7, 45, 8),
               dlg::LText(L"", 32003, 168, 7, 45, 8)};
    for (int row = 0; row < R::RowCount; ++row)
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

// Caption texts in the same order as RowFields: index 4 shows text 92 and edits
// OrientationBanding. A change of order in one table needs the same change in the other.
constexpr int RowTexts[R::RowCount] = {4794, 4795, 4802, 4799, 92, 4793, 4800, 4804, 4816, 4821, 5154, 93};
} // namespace

using G = GeneralSettings;
// A list shorter than RowCount would still compile and leave zeros at the end, so a new row needs
// an entry here and in RowTexts.
const std::array<int, CPrintOrientationPg::RowCount> CPrintOrientationPg::RowFields = {
    G::OrientationCoverPage, G::OrientationPartsList,    G::OrientationOtherItems, G::OrientationLabor,
    G::OrientationBanding,   G::OrientationComponents,   G::OrientationLayouts,    G::OrientationBOM,
    G::OrientationTakeOffs,  G::OrientationRawMaterials, G::OrientationPricing,    G::OrientationReports};

// The template is made by a free function because the base class needs it before this page's
// members exist. The settings are not copied, so they must outlive the page.
CPrintOptsPage::CPrintOptsPage(GeneralSettings& settings)
    : CPropertyPage(MakeOptionsTemplate()), m_settings(settings)
{
    m_nIDTemplate = TemplateId;
    m_strCaption = GetResourceText(TitleTextId);
}

BOOL CPrintOptsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const std::pair<int, int> texts[] = {{471, 4715},       {NewPagesId, 4718}, {472, 4712},   {473, 4709},
                                         {TakeOffId, 4714}, {ShadeId, 176},     {32289, 4209}, {32290, 4205}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetResourceText(text));
    // The combo members must be tied to their controls before AddString can fill them.
    m_sheetGoods.SubclassDlgItem(SheetGoodsComboId, this);
    m_dimLumber.SubclassDlgItem(DimLumberComboId, this);
    for (const wchar_t* text : PageConfigTexts)
    {
        m_sheetGoods.AddString(text);
        m_dimLumber.AddString(text);
    }
    CheckDlgButton(NewPagesId, m_settings.GetBool(G::PickListsOnNewPages) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(TakeOffId, m_settings.GetBool(G::LayoutWithTakeOff) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ShadeId, m_settings.GetBool(G::ShadeRowsForGridlines) ? BST_CHECKED : BST_UNCHECKED);
    // Comes last because it reads the take-off box and selects combo entries, so the box must be
    // set and both lists filled by now.
    ShowTakeOffChoice();
    return TRUE;
}

void CPrintOptsPage::ShowTakeOffChoice()
{
    // A take-off list beside each diagram means one diagram a page; without it the choices come
    // back as they were when the page opened.
    const bool beside = IsDlgButtonChecked(TakeOffId) != 0;
    // The values come from the settings, not from the combo. With 2 stored and 3 picked by hand,
    // ticking the box shows 0 and clearing it shows 2 again.
    m_sheetGoods.SetCurSel(beside ? OneDiagram : m_settings.GetInt(G::LayoutsPageConfigSG));
    m_dimLumber.SetCurSel(beside ? OneDiagram : m_settings.GetInt(G::LayoutsPageConfigDL));
    m_sheetGoods.EnableWindow(beside ? FALSE : TRUE);
    m_dimLumber.EnableWindow(beside ? FALSE : TRUE);
}

BOOL CPrintOptsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the control id in the low word is tested, and the command stops here. An automatic
    // check box has already changed its state when its click arrives, so the helper reads the new
    // one.
    if (LOWORD(wParam) == TakeOffId)
    {
        ShowTakeOffChoice();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CPrintOptsPage::OnOK()
{
    m_settings.Set(G::PickListsOnNewPages, IsDlgButtonChecked(NewPagesId) != 0);
    m_settings.Set(G::LayoutWithTakeOff, IsDlgButtonChecked(TakeOffId) != 0);
    m_settings.Set(G::ShadeRowsForGridlines, IsDlgButtonChecked(ShadeId) != 0);
    // GetCurSel gives -1 when nothing is selected, which is stored as 0. While the take-off box is
    // ticked both combos stand at 0, so 0 is also what gets saved for them.
    m_settings.Set(G::LayoutsPageConfigSG, std::max(0, m_sheetGoods.GetCurSel()));
    m_settings.Set(G::LayoutsPageConfigDL, std::max(0, m_dimLumber.GetCurSel()));
}

CPrintOrientationPg::CPrintOrientationPg(GeneralSettings& settings)
    : CPropertyPage(MakeOrientationTemplate()), m_settings(settings)
{
    m_nIDTemplate = TemplateId;
    m_strCaption = GetResourceText(TitleTextId);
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
        const bool portrait = m_settings.GetBool(RowFields[static_cast<size_t>(row)]);
        CheckDlgButton(FirstPortraitId + row, portrait ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(FirstLandscapeId + row, portrait ? BST_UNCHECKED : BST_CHECKED);
    }
    return TRUE;
}

void CPrintOrientationPg::OnOK()
{
    // The portrait button alone decides what is stored; when it is not checked the field becomes
    // false.
    for (int row = 0; row < RowCount; ++row)
        m_settings.Set(RowFields[static_cast<size_t>(row)], IsDlgButtonChecked(FirstPortraitId + row) != 0);
}
