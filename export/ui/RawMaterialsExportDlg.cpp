/*
 * Shows the export settings as check boxes and turns the boxes back into settings. The layout is
 * built in memory with mostly empty captions; OnInitDialog fills in the resource texts and ticks
 * the boxes from the settings given to Init, so Init has to come before ShowModal. OnOK gathers
 * the boxes into the same member, which GetSettings returns afterwards.
 */
#include "export/ui/RawMaterialsExportDlg.h"

#include "export/ui/ExportHelpButton.h"
#include "foundation/ResourceDialogHelpers.h"
#include "platform/core/Prompt.h"
#include "platform/ui/DialogTemplate.h"
#include "shell/ViewFactoryRegistry.h"

namespace materialsExport
{
namespace
{
constexpr int CaptionText = 457;
constexpr int IntroText = 456;
constexpr int KindsGroupText = 465;
// Entry i belongs to KindIds[i] and to bit 1 << i of the kinds mask, so a new kind goes at the
// same place in both arrays and raises KindCount.
constexpr int KindTexts[] = {458, 459, 460, 461, 462, 463};
constexpr int HeaderText = 464;
constexpr int DecimalInchesText = 480;
constexpr int NoKindText = 466;
constexpr int KindCount = 6;
constexpr int KindsPerColumn = 3;

using D = RawMaterialsExportDlg;

CDialogTemplate MakeTemplate()
{
    constexpr int BoxHeight = 10;
    constexpr int LeftColumn = 20;
    constexpr int RightColumn = 165;
    constexpr int ColumnWidth = 130;
    constexpr int FirstRow = 55;
    constexpr int RowStep = 14;
    CDialogTemplate t;
    t.cx = 316;
    t.cy = 183;
    t.fontName = L"MS Sans Serif";
    t.items = {
        dlg::LText(L"", D::IntroId, 7, 7, 302, 27),
        dlg::GroupBox(L"Material types to export", D::KindsGroupId, 7, 40, 302, 62),
    };
    for (int i = 0; i < KindCount; ++i)
    {
        // The left column fills first: i = 4 gives x = 165 and y = 55 + 1 * 14 = 69.
        const int x = i < KindsPerColumn ? LeftColumn : RightColumn;
        const int y = FirstRow + (i % KindsPerColumn) * RowStep;
        // WS_GROUP on the first box alone keeps the kinds in one arrow-key group, which the header
        // box ends by starting its own.
        t.items.push_back(dlg::AutoCheckBox(L"", D::KindIds[i], x, y, ColumnWidth, BoxHeight,
                                            i == 0 ? WS_GROUP | WS_TABSTOP : WS_TABSTOP));
    }
    t.items.push_back(dlg::AutoCheckBox(L"", D::HeaderId, 7, 112, 302, BoxHeight, WS_GROUP | WS_TABSTOP));
    t.items.push_back(dlg::AutoCheckBox(L"", D::DecimalInchesId, 7, 127, 302, BoxHeight, WS_TABSTOP));
    t.items.push_back(dlg::PushButton(L"", D::HelpId, 7, 162, 50, 14, WS_GROUP | WS_TABSTOP));
    t.items.push_back(dlg::DefPushButton(L"", IDOK, 205, 162, 50, 14, WS_TABSTOP));
    t.items.push_back(dlg::PushButton(L"", IDCANCEL, 259, 162, 50, 14, WS_TABSTOP));
    return t;
}
} // namespace

RawMaterialsExportDlg::RawMaterialsExportDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    m_nIDTemplate = TemplateId;
}

BOOL RawMaterialsExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    SetDlgItemText(IntroId, GetResourceText(IntroText));
    SetDlgItemText(KindsGroupId, GetResourceText(KindsGroupText));
    for (int i = 0; i < KindCount; ++i)
    {
        SetDlgItemText(KindIds[i], GetResourceText(KindTexts[i]));
        // A kinds mask of 5 ticks boxes 0 and 2.
        CheckDlgButton(KindIds[i], (m_settings.kinds & (1 << i)) != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    SetDlgItemText(HeaderId, GetResourceText(HeaderText));
    SetDlgItemText(DecimalInchesId, GetResourceText(DecimalInchesText));
    CheckDlgButton(HeaderId, m_settings.includeHeader ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(DecimalInchesId, m_settings.decimalInches ? BST_CHECKED : BST_UNCHECKED);
    SetExportDialogButtons(*this);
    return TRUE;
}

void RawMaterialsExportDlg::OnOK()
{
    MaterialsExportSettings chosen;
    // Cleared because the loop only adds bits: boxes 1 and 3 ticked give 2 + 8 = 10.
    chosen.kinds = 0;
    for (int i = 0; i < KindCount; ++i)
        if (IsDlgButtonChecked(KindIds[i]) == BST_CHECKED)
            chosen.kinds |= 1 << i;
    chosen.includeHeader = IsDlgButtonChecked(HeaderId) == BST_CHECKED;
    chosen.decimalInches = IsDlgButtonChecked(DecimalInchesId) == BST_CHECKED;
    m_settings = chosen;
    // Without a kind the base OnOK is not reached, so the dialog stays open for another choice.
    if (chosen.kinds == 0)
    {
        AfxMessageBox(GetResourceText(NoKindText), MB_OK);
        return;
    }
    CDialog::OnOK();
}

// Has to run before AskSettings creates the view by name; each creation makes a new dialog.
void RegisterMaterialsExportView()
{
    ViewFactoryRegistry::GetInstance().Register(IMaterialsExportView::FactoryName, [](CWnd*) {
        // The export's dialog has no parent window.
        return std::static_pointer_cast<fhvm::IView>(std::make_shared<RawMaterialsExportDlg>());
    });
}
} // namespace materialsExport
