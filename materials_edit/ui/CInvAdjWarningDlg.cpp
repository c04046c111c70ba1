/*
 * Shows an InvAdjWarning in a modal dialog whose template holds the controls for every case. On
 * opening, the values are written to their controls first; then the warning's kind, details flag
 * and hide flags decide which labels are filled and which controls are hidden. The dialog works on
 * its own copy of the warning and reports only whether it was closed with OK.
 */
#include "materials_edit/ui/CInvAdjWarningDlg.h"

#include "foundation/ResourceText.h"
#include "platform/ui/DialogTemplate.h"

#include <utility>

namespace
{
constexpr int TextCaption = 4002;
constexpr int TextOk = 4549;
constexpr int TextCancel = 4539;
constexpr int TextFirstMessage = 5184;
constexpr int TextClosing = 5200;

using D = CInvAdjWarningDlg;

// Pairs a static control's id with the resource number of its text.
struct Label
{
    int id;
    int text;
};
// The labels of the first two blocks, then those of the details.
constexpr Label ItemLabels[] = {{32110, 4978}, {32111, 5186}, {32112, 5187}, {32113, 5188},
                                {32114, 5189}, {32115, 5190}, {32116, 5191}, {32117, 5192}};
// With details off, these labels and the values below are hidden together. A new detail therefore
// needs an entry in both tables, two controls in the template and a line in the value table of
// OnInitDialog.
constexpr Label DetailLabels[] = {{32118, 5193}, {32119, 5194}, {32120, 5195}, {32121, 5196},
                                  {32122, 5197}, {32123, 5198}, {32124, 5199}};
constexpr int DetailValues[] = {D::NominalThicknessId, D::NominalWidthId, D::BinId, D::VendorId,
                                D::MarkupId,           D::Tax1Id,         D::Tax2Id};

// Heights are in dialog units, like the template's coordinates. A label at 33 ends at 41, two
// units above its value at 43.
constexpr int LabelHeight = 8;
constexpr int ValueHeight = 14;

// The sunken edge makes the text look like a field, although it cannot be edited.
DialogItem Value(int id, int x, int y, int cx)
{
    return dlg::LText(L"", id, x, y, cx, ValueHeight, SS_SUNKEN);
}

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 290;
    t.cy = 164;
    t.fontName = L"MS Sans Serif";
    // The layout is fixed: hiding a control leaves its space empty, as nothing moves up. The label
    // numbers written out here must agree with the two label tables, and 32115, 32116, 32118 and
    // 32119 also with the named label ids that OnInitDialog hides.
    t.items = {
        dlg::LText(L"", D::MessageId, 7, 7, 276, 21),
        dlg::LText(L"", 32110, 15, 33, 90, LabelHeight),
        dlg::LText(L"", 32111, 113, 33, 150, LabelHeight),
        Value(D::MaterialTypeId, 14, 43, 85),
        Value(D::MaterialNameId, 113, 43, 153),
        dlg::LText(L"", 32112, 15, 64, 38, LabelHeight),
        dlg::LText(L"", 32113, 56, 64, 36, LabelHeight),
        dlg::LText(L"", 32114, 96, 64, 42, LabelHeight),
        dlg::LText(L"", 32115, 142, 64, 36, LabelHeight),
        dlg::LText(L"", 32116, 181, 64, 40, LabelHeight),
        dlg::LText(L"", 32117, 225, 64, 58, LabelHeight),
        Value(D::ThicknessId, 15, 74, 38),
        Value(D::WidthId, 56, 74, 36),
        Value(D::LengthId, 96, 74, 42),
        Value(D::TBTrimId, 142, 74, 36),
        Value(D::LRTrimId, 181, 74, 40),
        Value(D::UnitsId, 225, 74, 58),
        dlg::LText(L"", 32118, 16, 95, 38, LabelHeight),
        dlg::LText(L"", 32119, 57, 95, 36, LabelHeight),
        dlg::LText(L"", 32120, 97, 95, 36, LabelHeight),
        dlg::LText(L"", 32121, 136, 95, 52, LabelHeight),
        dlg::LText(L"", 32122, 191, 95, 36, LabelHeight),
        dlg::LText(L"", 32123, 230, 95, 24, LabelHeight),
        dlg::LText(L"", 32124, 256, 95, 27, LabelHeight),
        Value(D::NominalThicknessId, 16, 105, 38),
        Value(D::NominalWidthId, 57, 105, 36),
        Value(D::BinId, 97, 105, 36),
        Value(D::VendorId, 136, 105, 52),
        Value(D::MarkupId, 191, 105, 36),
        Value(D::Tax1Id, 230, 105, 24),
        Value(D::Tax2Id, 256, 105, 27),
        dlg::LText(L"", D::ClosingId, 7, 126, 276, LabelHeight),
        dlg::DefPushButton(L"OK", IDOK, 111, 143, 50, 14, WS_TABSTOP),
        dlg::PushButton(L"Cancel", IDCANCEL, 168, 143, 50, 14, WS_TABSTOP),
    };
    return t;
}
} // namespace

CInvAdjWarningDlg::CInvAdjWarningDlg(InvAdjWarning warning, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_warning(std::move(warning))
{
    m_nIDTemplate = TemplateId;
}

// An id without a control is passed over, so callers need not check which controls exist.
void CInvAdjWarningDlg::Hide(int id)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(SW_HIDE);
}

BOOL CInvAdjWarningDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const InvAdjWarning& w = m_warning;
    // The table holds pointers into m_warning, which outlives this call, so no string is copied
    // into it.
    const std::pair<int, const CString*> values[] = {
        {MaterialTypeId, &w.materialType},
        {MaterialNameId, &w.materialName},
        {ThicknessId, &w.thickness},
        {WidthId, &w.width},
        {LengthId, &w.length},
        {TBTrimId, &w.tbTrim},
        {LRTrimId, &w.lrTrim},
        {UnitsId, &w.units},
        {NominalThicknessId, &w.nominalThickness},
        {NominalWidthId, &w.nominalWidth},
        {BinId, &w.bin},
        {VendorId, &w.vendor},
        {MarkupId, &w.markup},
        {Tax1Id, &w.tax1},
        {Tax2Id, &w.tax2},
    };
    for (const auto& [id, text] : values)
        SetDlgItemText(id, *text);

    SetWindowText(GetResourceText(TextCaption));
    SetDlgItemText(IDOK, GetResourceText(TextOk));
    SetDlgItemText(IDCANCEL, GetResourceText(TextCancel));
    // The kind is an offset from the first message: WillBeAdded loads text 5184 and Insufficient
    // 5185. The message resources must keep the order of the enum.
    SetDlgItemText(MessageId, GetResourceText(TextFirstMessage + w.kind));
    for (const Label& label : ItemLabels)
        SetDlgItemText(label.id, GetResourceText(label.text));
    if (w.details)
        for (const Label& label : DetailLabels)
            SetDlgItemText(label.id, GetResourceText(label.text));
    else
    {
        for (const Label& label : DetailLabels)
            Hide(label.id);
        for (int id : DetailValues)
            Hide(id);
    }
    // Any kind but WillBeAdded merely informs, so the closing line and the Cancel button go away
    // and OK is the one button left in view.
    if (w.kind != InvAdjWarning::WillBeAdded)
    {
        Hide(ClosingId);
        Hide(IDCANCEL);
    }
    else
        SetDlgItemText(ClosingId, GetResourceText(TextClosing));
    // The hide flags are applied last and never show anything. With details off, the nominal
    // controls are already hidden and this changes nothing.
    if (w.hideNominalThickness)
    {
        Hide(NominalThicknessLabelId);
        Hide(NominalThicknessId);
    }
    if (w.hideNominalWidth)
    {
        Hide(NominalWidthLabelId);
        Hide(NominalWidthId);
    }
    // The trims belong to the item block, so this flag has an effect whether details are on or
    // off.
    if (w.hideTrims)
        for (int id : {TBTrimLabelId, TBTrimId, LRTrimLabelId, LRTrimId})
            Hide(id);
    return TRUE;
}

bool ShowInvAdjWarning(const InvAdjWarning& warning, CWnd* parent)
{
    CInvAdjWarningDlg dialog(warning, parent);
    // Every result other than IDOK counts as a refusal. For a warning that only informs, the
    // caller can ignore the value.
    return dialog.DoModal() == IDOK;
}
