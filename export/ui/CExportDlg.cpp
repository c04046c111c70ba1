/*
 * Lets the user pick one delimiter and any number of sections, and keeps the answer in members
 * that can be read after the dialog has closed. The dialog is laid out in memory with empty texts;
 * OnInitDialog fills in the texts and shows the members in the controls, and OnOK copies the
 * controls back. Cancel does not reach OnOK, so the members then keep their earlier values. The
 * id, text and sign tables are matched by position alone.
 */
#include "export/ui/CExportDlg.h"

#include "export/ui/ExportHelpButton.h"
#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

#include <iterator>

namespace
{
constexpr int CaptionText = 4248;
constexpr int DelimiterGroupText = 4307;
constexpr int CommaText = 4302;
constexpr int TabText = 4363;
constexpr int SemicolonText = 4354;
constexpr int SectionsGroupText = 4247;
// Runs parallel to SectionIds and follows the Section enum, so a new section needs an entry at the
// same place in all three.
constexpr int SectionTexts[CExportDlg::SectionCount] = {4246, 4250, 4251, 4252, 4255, 4253, 5068, 33, 34};
constexpr int DelimiterIds[] = {CExportDlg::CommaId, CExportDlg::TabId, CExportDlg::SemicolonId};
constexpr int DelimiterTexts[] = {CommaText, TabText, SemicolonText};
// Indexed by m_delimiter, as are the two tables above: index 1 gives the button TabId, its text
// and the tab character.
constexpr const wchar_t* DelimiterSigns[] = {L",", L"\t", L";"};

using D = CExportDlg;

CDialogTemplate MakeTemplate()
{
    constexpr int BoxHeight = 10;
    constexpr int RowStep = 13;
    constexpr int SectionsTop = 20;
    CDialogTemplate t;
    t.cx = 260;
    t.cy = 167;
    t.fontName = L"MS Sans Serif";
    t.items = {
        dlg::GroupBox(L"", D::DelimiterGroupId, 7, 7, 70, 58),
        dlg::AutoRadioButton(L"", D::CommaId, 14, SectionsTop, 58, BoxHeight, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", D::TabId, 14, SectionsTop + RowStep, 58, BoxHeight),
        dlg::AutoRadioButton(L"", D::SemicolonId, 14, SectionsTop + 2 * RowStep, 58, BoxHeight),
        dlg::GroupBox(L"", D::SectionsGroupId, 84, 7, 169, 132),
    };
    // Rows are 13 units apart from 20, so the ninth box starts at 20 + 8 * 13 = 124 and ends at
    // 134, inside the group box that ends at 139. WS_GROUP on the first box ends the radio
    // buttons' group.
    for (int i = 0; i < D::SectionCount; ++i)
        t.items.push_back(dlg::AutoCheckBox(L"", D::SectionIds[i], 91, SectionsTop + i * RowStep, 157,
                                            BoxHeight, i == 0 ? WS_GROUP | WS_TABSTOP : WS_TABSTOP));
    t.items.push_back(dlg::DefPushButton(L"", IDOK, 7, 146, 50, 14, WS_GROUP | WS_TABSTOP));
    t.items.push_back(dlg::PushButton(L"", IDCANCEL, 61, 146, 50, 14, WS_TABSTOP));
    t.items.push_back(dlg::PushButton(L"", D::HelpId, 203, 146, 50, 14, WS_TABSTOP));
    return t;
}
} // namespace

CExportDlg::CExportDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    m_nIDTemplate = TemplateId;
}

CString CExportDlg::GetDelimiterText() const
{
    return DelimiterSigns[m_delimiter];
}

// False for a newly made dialog, since m_sections starts with every entry false.
bool CExportDlg::AnySectionChosen() const
{
    for (const bool chosen : m_sections)
        if (chosen)
            return true;
    return false;
}

BOOL CExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    SetDlgItemText(DelimiterGroupId, GetResourceText(DelimiterGroupText));
    for (int i = 0; i < static_cast<int>(std::size(DelimiterIds)); ++i)
    {
        SetDlgItemText(DelimiterIds[i], GetResourceText(DelimiterTexts[i]));
        CheckDlgButton(DelimiterIds[i], i == m_delimiter ? BST_CHECKED : BST_UNCHECKED);
    }
    SetDlgItemText(SectionsGroupId, GetResourceText(SectionsGroupText));
    for (int i = 0; i < SectionCount; ++i)
    {
        SetDlgItemText(SectionIds[i], GetResourceText(SectionTexts[i]));
        CheckDlgButton(SectionIds[i], m_sections[static_cast<size_t>(i)] ? BST_CHECKED : BST_UNCHECKED);
    }
    SetExportDialogButtons(*this);
    return TRUE;
}

void CExportDlg::OnOK()
{
    // If no radio button is checked, m_delimiter keeps its value, so it remains a valid index into
    // the tables.
    for (int i = 0; i < static_cast<int>(std::size(DelimiterIds)); ++i)
        if (IsDlgButtonChecked(DelimiterIds[i]) == BST_CHECKED)
            m_delimiter = i;
    for (int i = 0; i < SectionCount; ++i)
        m_sections[static_cast<size_t>(i)] = IsDlgButtonChecked(SectionIds[i]) == BST_CHECKED;
    // The base class closes the dialog, so the controls are read before this call.
    CDialog::OnOK();
}
