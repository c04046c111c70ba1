/*
 * Shows and edits the optimization options as a page of the project settings sheet. The dialog
 * template is built in code and registered before the first page is constructed; Register gives
 * the sheet a factory for the page. The constructor takes the options from the document,
 * OnInitDialog puts texts and current choices on the controls, and OnOK reads the controls back
 * into the sheet's settings, not into the document.
 */
#include "optimize_bom/ui/COptOptionsPP.h"

#include "document/CPKRDoc.h"
#include "document/ui/CProjSettingsSheet.h"
#include "document/ui/DialogTexts.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"

#include <algorithm>
#include <iterator>
#include <mutex>

namespace
{
constexpr int IDC_OBJECTIVE_GROUP = 454;
constexpr int IDC_MINIMIZE = 457;
constexpr int IDC_CONSTRAINTS = 32219;
constexpr int IDC_PACKING_GROUP = 458;
constexpr int IDC_INSTRUCTIONS = 32231;
// Twelve points, in the tenths a point font is given in.
constexpr LONG HeaderFontHeight = 120;
constexpr LPCTSTR DefaultHeaderFace = L"Tahoma";
constexpr int StrategyCount = 4;
// Tops of the four strategy rows in dialog units, 16 apart, shared by the three columns so that
// their buttons line up.
constexpr int RowY[StrategyCount] = {149, 165, 181, 197};

// A control and the string resource that replaces its template caption when the dialog opens.
struct PageText
{
    int id;
    int textId;
};
constexpr PageText Texts[] = {
    {IDC_OBJECTIVE_GROUP, 4862},
    {IDC_MINIMIZE, 4873},
    {COptOptionsPP::IDC_WASTE, 4878},
    {COptOptionsPP::IDC_TOTAL_COST, 4872},
    {COptOptionsPP::IDC_PRO_RATED, 4864},
    {IDC_CONSTRAINTS, 210},
    {COptOptionsPP::IDC_OFFCUTS_FIRST, 4876},
    {COptOptionsPP::IDC_INVENTORY_FIRST, 4875},
    {IDC_PACKING_GROUP, 4860},
    {COptOptionsPP::IDC_HEADER_P, 3045},
    {COptOptionsPP::IDC_HEADER_S, 3046},
    {COptOptionsPP::IDC_HEADER_O, 3047},
    {IDC_INSTRUCTIONS, 216},
};
// The strategies' texts, shown on the O column after their numbers.
constexpr int StrategyTextIds[StrategyCount] = {4854, 209, 4855, 211};
constexpr LPCTSTR StrategyPrefixes[StrategyCount] = {L" 1  ", L" 2  ", L" 3  ", L" 4  "};

void RegisterTemplateOnce()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { RegisterDialogTemplate(COptOptionsPP::TemplateId, COptOptionsPP::MakeTemplate()); });
}
} // namespace

CDialogTemplate COptOptionsPP::MakeTemplate()
{
    CDialogTemplate t = CProjSettingsSheet::PageTemplate(L"Optimization");
    t.items = {
        dlg::GroupBox(L"Primary Objective", IDC_OBJECTIVE_GROUP, 7, 7, 268, 85),
        dlg::LText(L"Minimize:", IDC_MINIMIZE, 15, 20, 100, 8),
        dlg::AutoRadioButton(L"Waste", IDC_WASTE, 15, 32, 70, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Total cost", IDC_TOTAL_COST, 95, 32, 80, 10),
        dlg::AutoRadioButton(L"Pro-rated cost", IDC_PRO_RATED, 180, 32, 90, 10),
        dlg::LText(L"Subject to these constraints:", IDC_CONSTRAINTS, 15, 49, 250, 8),
        dlg::AutoCheckBox(L"Use off-cuts first, even if cost is higher", IDC_OFFCUTS_FIRST, 15, 62, 250, 10,
                          WS_GROUP | WS_TABSTOP),
        dlg::AutoCheckBox(L"Use inventory before new purchases when feasible", IDC_INVENTORY_FIRST, 15, 75,
                          250, 10, WS_TABSTOP),
        dlg::GroupBox(L"Packing Strategy", IDC_PACKING_GROUP, 7, 99, 268, 117),
        dlg::CText(L"P", IDC_HEADER_P, 14, 122, 12, 12),
        dlg::CText(L"S", IDC_HEADER_S, 30, 122, 12, 12),
        dlg::CText(L"O", IDC_HEADER_O, 48, 122, 12, 12),
        dlg::LText(L"You can specify different optimization settings for Primary (P), Secondary (S) and all "
                   L"Other (O) materials.",
                   IDC_INSTRUCTIONS, 71, 117, 190, 25),
    };
    const std::pair<const int*, int> columns[] = {
        {PrimaryColumn, 16}, {SecondaryColumn, 32}, {OtherColumn, 50}};
    for (const auto& [column, x] : columns)
        for (int i = 0; i < StrategyCount; ++i)
        {
            // Columns are told apart by the address of their ID array. The O buttons are 218 units
            // wide because they carry the strategy text; the P and S buttons are bare circles of
            // 10.
            const bool other = column == OtherColumn;
            // WS_GROUP on the first button of each column starts a new radio group. Without it the
            // twelve buttons would form one group, and choosing a strategy for P would clear the
            // choice for S and O.
            t.items.push_back(dlg::AutoRadioButton(L"", column[i], x, RowY[i], other ? 218 : 10, 10,
                                                   i == 0 ? WS_GROUP | WS_TABSTOP : 0));
        }
    return t;
}

void COptOptionsPP::Register()
{
    CProjSettingsSheet::RegisterPage(
        CProjSettingsSheet::OptimizationPage,
        [](CPKRDoc& doc, CProjSettingsSheet& sheet) -> std::unique_ptr<CPropertyPage> {
            return std::make_unique<COptOptionsPP>(doc, sheet);
        });
}

// The comma expression registers the template before the base class constructor receives its ID; a
// call in the constructor body would come after the base was built.
COptOptionsPP::COptOptionsPP(CPKRDoc& doc, CProjSettingsSheet& sheet)
    : CPropertyPage((RegisterTemplateOnce(), TemplateId)), m_doc(doc), m_sheet(sheet),
      m_options(doc.GetProjSettings().GetOptimizationOptions())
{
}

BOOL COptOptionsPP::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const PageText& text : Texts)
        SetDlgItemTextFromResource(*this, text.id, text.textId);
    for (int i = 0; i < StrategyCount; ++i)
        SetDlgItemText(OtherColumn[i], CString(StrategyPrefixes[i]) + GetResourceText(StrategyTextIds[i]));

    LOGFONT header;
    header.lfHeight = HeaderFontHeight;
    header.lfWeight = FW_BOLD;
    CString face;
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        face = prefs->GetString(PrefId::FontMainTabFace);
    if (face.IsEmpty())
        face = DefaultHeaderFace;
    if (face.GetLength() >= LF_FACESIZE)
        face = face.Left(LF_FACESIZE - 1);
    std::copy(face.GetString(), face.GetString() + face.GetLength(), header.lfFaceName);
    m_headerFont.CreatePointFontIndirect(&header);
    // SetFont does not take over the font, so it is a member that lives as long as the page and
    // its labels.
    for (const int id : {IDC_HEADER_P, IDC_HEADER_S, IDC_HEADER_O})
        if (CWnd* label = GetDlgItem(id))
            label->SetFont(&m_headerFont);

    ShowOptions();
    // Disabling the page window keeps mouse and keyboard input from all its controls at once,
    // while the options stay visible.
    if (m_sheet.IsReadOnly())
        EnableWindow(FALSE);
    return TRUE;
}

// A button is checked when its position equals the stored number, so the order of the arrays is
// part of the data format. A primaryObjective of 1 checks IDC_TOTAL_COST and clears the other two;
// a number outside the range leaves the whole group unchecked.
void COptOptionsPP::ShowOptions()
{
    const int objectives[] = {IDC_WASTE, IDC_TOTAL_COST, IDC_PRO_RATED};
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(objectives[i], m_options.primaryObjective == i ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OFFCUTS_FIRST, m_options.useOffCutsFirst ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_INVENTORY_FIRST, m_options.useInventoryFirst ? BST_CHECKED : BST_UNCHECKED);
    const std::pair<const int*, int> columns[] = {
        {OtherColumn, m_options.packingOther},
        {PrimaryColumn, m_options.packingPrimary},
        {SecondaryColumn, m_options.packingSecondary},
    };
    for (const auto& [column, strategy] : columns)
        for (int i = 0; i < StrategyCount; ++i)
            CheckDlgButton(column[i], strategy == i ? BST_CHECKED : BST_UNCHECKED);
}

// The last button is not tested but implied when the first three are unchecked. The third button
// checked gives 2; a column with nothing checked gives 3, the same as its fourth button.
int COptOptionsPP::ReadColumn(const int (&column)[4]) const
{
    for (int i = 0; i < StrategyCount - 1; ++i)
        if (IsDlgButtonChecked(column[i]) == BST_CHECKED)
            return i;
    return StrategyCount - 1;
}

void COptOptionsPP::OnOK()
{
    // A locked project leaves the sheet's settings untouched, whatever the controls show.
    if (m_doc.IsProjectLocked())
        return;
    // Starts from the sheet's present options instead of the copy made at construction, so any
    // option without a control on this page keeps its current value when the whole set is written
    // back.
    m_options = m_sheet.GetSettings().GetOptimizationOptions();
    // Pro-rated cost is the fallback, taken when neither of the first two buttons is checked.
    m_options.primaryObjective =
        IsDlgButtonChecked(IDC_WASTE) == BST_CHECKED        ? OptimizationOptions::LeastWaste
        : IsDlgButtonChecked(IDC_TOTAL_COST) == BST_CHECKED ? OptimizationOptions::LeastCost
                                                            : OptimizationOptions::ProRatedCost;
    m_options.useOffCutsFirst = IsDlgButtonChecked(IDC_OFFCUTS_FIRST) == BST_CHECKED;
    m_options.useInventoryFirst = IsDlgButtonChecked(IDC_INVENTORY_FIRST) == BST_CHECKED;
    m_options.packingPrimary = ReadColumn(PrimaryColumn);
    m_options.packingSecondary = ReadColumn(SecondaryColumn);
    m_options.packingOther = ReadColumn(OtherColumn);
    m_sheet.GetSettings().SetOptimizationOptions(m_options);
}
