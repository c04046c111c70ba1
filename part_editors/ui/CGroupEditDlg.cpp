/*
 * Runs the dialog that edits several parts together. The values and their rules live in
 * GroupEditFields; this code builds the window, shows those values and passes each entry on when a
 * field loses the focus or a list or box changes. Several handlers then write the fields' own
 * answer back into the control, so a refused or adjusted entry does not stay on screen. The
 * entries are committed only from OnOK. Unpinning is the exception: it runs as a command of its
 * own as soon as the user agrees.
 */
#include "part_editors/ui/CGroupEditDlg.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceText.h"
#include "materials/ui/PinnedEditAlert.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtWnd.h"
#include "project/CMilledPart.h"
#include "project/MultiPartEditTracker.h"

#include <QWidget>

namespace
{
constexpr int TitleText = 4274;
constexpr int LockedNoteText = 63;
// The locked note's dark blue.
constexpr const char* LockedNoteStyle = "color: #0000c8;";

// One line of the form. list picks a drop-down instead of a text field.
struct Row
{
    int labelId;
    int labelText;
    int controlId;
    bool list;
};

// Label and control of each row, top to bottom.
const Row Rows[] = {
    {CGroupEditDlg::PartNumberLabelId, 4279, CGroupEditDlg::PartNumberId, false},
    {442, 4280, CGroupEditDlg::SubAssemblyId, true},
    {443, 4273, CGroupEditDlg::DescriptionId, false},
    {450, 62, CGroupEditDlg::InfoId, false},
    {444, 4278, CGroupEditDlg::MaterialTypeId, true},
    {445, 4277, CGroupEditDlg::MaterialNameId, true},
    {446, 4272, CGroupEditDlg::CopiesId, false},
    {447, 4281, CGroupEditDlg::ThicknessId, false},
    {448, 4282, CGroupEditDlg::WidthId, false},
    {449, 4276, CGroupEditDlg::LengthId, false},
};

// Dialog units.
constexpr int Margin = 7;
constexpr int LabelWidth = 62;
constexpr int ControlX = Margin + LabelWidth + 4;
constexpr int ControlWidth = 150;
constexpr int RowHeight = 17;
constexpr int FirstRowY = 36;
constexpr int DialogWidth = ControlX + ControlWidth + Margin;

// Builds the dialog in memory, with captions left empty for OnInitDialog to fill from the
// resources. Ten rows of 17 units from y 36 end at 206, which makes the dialog 258 high. The check
// box then sits at 208, the locked note at 222 and the buttons at 237. A new entry in Rows moves
// all of these down by itself.
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = DialogWidth;
    const int rowsEnd = FirstRowY + RowHeight * static_cast<int>(std::size(Rows));
    t.cy = rowsEnd + 52;
    t.items.push_back(dlg::LText(L"", CGroupEditDlg::HeaderId, Margin, Margin, DialogWidth - 2 * Margin, 20));
    int y = FirstRowY;
    for (const Row& row : Rows)
    {
        t.items.push_back(dlg::LText(L"", row.labelId, Margin, y + 2, LabelWidth, 10));
        if (row.list)
            t.items.push_back(dlg::ComboBox(row.controlId, ControlX, y, ControlWidth, 120,
                                            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        else
            t.items.push_back(
                dlg::EditText(row.controlId, ControlX, y, ControlWidth, 13, ES_AUTOHSCROLL | WS_TABSTOP));
        y += RowHeight;
    }
    t.items.push_back(
        dlg::AutoCheckBox(L"", CGroupEditDlg::CanRotateId, ControlX, y + 2, ControlWidth, 10, WS_TABSTOP));
    t.items.push_back(
        dlg::LText(L"", CGroupEditDlg::LockedNoteId, Margin, y + 16, DialogWidth - 2 * Margin, 10));
    const int buttonsY = t.cy - Margin - 14;
    t.items.push_back(dlg::PushButton(L"", kHelpButtonId, Margin, buttonsY, 50, 14));
    t.items.push_back(dlg::DefPushButton(L"", IDOK, DialogWidth - Margin - 104, buttonsY, 50, 14, WS_GROUP));
    t.items.push_back(dlg::PushButton(L"", IDCANCEL, DialogWidth - Margin - 50, buttonsY, 50, 14));
    return t;
}

// The fields that report when they lose the focus and that OnOK enters once more. A text field
// added to Rows also needs a place here and a case in OnTextField.
const int TextFieldIds[] = {CGroupEditDlg::PartNumberId, CGroupEditDlg::DescriptionId, CGroupEditDlg::InfoId,
                            CGroupEditDlg::CopiesId,     CGroupEditDlg::ThicknessId,   CGroupEditDlg::WidthId,
                            CGroupEditDlg::LengthId};
} // namespace

// The callback captures this dialog, which is sound because the dialog owns the fields and they
// cannot outlive it. The host may be null; AskToUnpin checks for that.
CGroupEditDlg::CGroupEditDlg(CPKRDoc& doc, std::vector<CMilledPart*> parts, IPartEditHost* host, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_host(host),
      m_fields(std::make_unique<GroupEditFields>(
          doc, std::move(parts),
          [this](int textId, const std::vector<CMilledPart*>& pinned) { return AskToUnpin(textId, pinned); }))
{
    m_nIDTemplate = TemplateId;
    for (int id : TextFieldIds)
        MapControl(EN_KILLFOCUS, static_cast<UINT>(id), [this, id] { OnTextField(id); });
    ON_CBN_SELCHANGE(SubAssemblyId, [this] { OnSubAssembly(); });
    ON_CBN_SELCHANGE(MaterialTypeId, [this] { OnMaterialType(); });
    ON_CBN_SELCHANGE(MaterialNameId, [this] { OnMaterialName(); });
    ON_BN_CLICKED(CanRotateId, [this] { OnCanRotate(); });
}

CGroupEditDlg::~CGroupEditDlg() = default;

// Called by the fields when an edit concerns pinned parts. False means the user declined. After a
// yes, the unpin command goes through the command history at once, ahead of Commit. A null host or
// an empty command skips that step but still counts as a yes.
bool CGroupEditDlg::AskToUnpin(int textId, const std::vector<CMilledPart*>& parts)
{
    PinnedEditAlert alert(textId, this);
    if (alert.DoModal() != IDOK)
        return false;
    if (m_host)
        if (auto command = m_host->MakeUnpinCommand(parts))
            GetCmdHistory().Execute(command);
    return true;
}

BOOL CGroupEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(TitleText));
    for (const Row& row : Rows)
        SetDlgItemText(row.labelId, GetResourceText(row.labelText));
    SetDlgItemText(CanRotateId, GetResourceText(4271));
    SetOkCancelCaptions(*this);
    SetHelpButtonText(*this);
    // The program has no help topics for its dialogs yet.
    if (CWnd* help = GetDlgItem(kHelpButtonId))
        help->EnableWindow(FALSE);
    if (CWnd* note = GetDlgItem(LockedNoteId))
    {
        note->SetWindowText(GetResourceText(LockedNoteText));
        if (QWidget* widget = pkui::GetWidget(note))
            widget->setStyleSheet(QString::fromLatin1(LockedNoteStyle));
        note->ShowWindow(m_fields->IsProjectLocked() ? SW_SHOW : SW_HIDE);
    }
    // In a locked project only the info text stays open among the rows. FillControls comes later
    // and sets the part number and material name controls again from what the fields answer.
    if (m_fields->IsProjectLocked())
        for (const Row& row : Rows)
            if (row.controlId != InfoId)
                if (CWnd* control = GetDlgItem(row.controlId))
                    control->EnableWindow(FALSE);
    if (CWnd* box = GetDlgItem(CanRotateId))
        box->ShowWindow(m_fields->IsCanRotateShown() ? SW_SHOW : SW_HIDE);
    // The lists must be filled first, because FillControls selects entries in them.
    FillLists();
    FillControls();
    return TRUE;
}

void CGroupEditDlg::FillLists()
{
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(SubAssemblyId)))
        for (const CString& name : m_fields->GetSubAssemblyNames())
            list->AddString(name);
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(MaterialTypeId)))
        for (const CString& text : GroupEditFields::GetMaterialTypeTexts())
            list->AddString(text);
}

// Selects the entry whose whole text matches. An empty or unknown text selects the first entry, so
// the list is not left without a selection while it has entries.
void CGroupEditDlg::SelectStartingWith(int id, const CString& text)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(id));
    if (!list)
        return;
    const int index = text.IsEmpty() ? 0 : list->FindStringExact(-1, text);
    list->SetCurSel(index >= 0 ? index : 0);
}

// Gives an empty text when the control is absent or nothing is selected.
CString CGroupEditDlg::ListText(int id) const
{
    CString text;
    const auto* list = static_cast<const CComboBox*>(const_cast<CGroupEditDlg*>(this)->GetDlgItem(id));
    if (list && list->GetCurSel() >= 0)
        list->GetLBText(list->GetCurSel(), text);
    return text;
}

// Writes the fields' current values into all the controls. When the parts belong to different
// subassemblies, an empty text is passed and the first entry is shown.
void CGroupEditDlg::FillControls()
{
    GroupEditFields& f = *m_fields;
    SetDlgItemText(HeaderId, f.GetHeaderText());
    SetDlgItemText(PartNumberId, f.partNumber.value);
    const BOOL partNumberEditable = f.IsPartNumberEditable() ? TRUE : FALSE;
    for (int id : {PartNumberId, PartNumberLabelId})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(partNumberEditable);
    SelectStartingWith(SubAssemblyId, f.subAssembly.same ? f.GetSubAssemblyName() : CString());
    SetDlgItemText(DescriptionId, f.description.value);
    SetDlgItemText(InfoId, f.info.value);
    SelectStartingWith(MaterialTypeId, f.materialType.value);
    FillMaterialNames();
    SetDlgItemText(CopiesId, f.GetCopiesText());
    SetDlgItemText(ThicknessId, f.GetDimensionText(f.thickness));
    SetDlgItemText(WidthId, f.GetDimensionText(f.width));
    SetDlgItemText(LengthId, f.GetDimensionText(f.length));
    ShowCanRotate();
}

// Shows a common value as an ordinary check box and differing values as a three-state box in the
// middle state. The style goes first, since a two-state box has no middle state to show.
void CGroupEditDlg::ShowCanRotate()
{
    auto* box = static_cast<CButton*>(GetDlgItem(CanRotateId));
    if (!box)
        return;
    box->EnableWindow(m_fields->IsCanRotateEnabled() ? TRUE : FALSE);
    if (m_fields->canRotate.same)
    {
        box->SetButtonStyle(BS_AUTOCHECKBOX);
        box->SetCheck(m_fields->canRotate.value ? BST_CHECKED : BST_UNCHECKED);
    }
    else
    {
        box->SetButtonStyle(BS_AUTO3STATE);
        box->SetCheck(BST_INDETERMINATE);
    }
}

// Rebuilds the list, as the names on offer depend on the chosen material type. The old entries
// must go first or the new names would be added behind them. An empty list is left without a
// selection.
void CGroupEditDlg::FillMaterialNames()
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(MaterialNameId));
    if (!list)
        return;
    list->EnableWindow(m_fields->AreMaterialNamesEnabled() ? TRUE : FALSE);
    list->ResetContent();
    for (const CString& name : m_fields->GetMaterialNames())
        list->AddString(name);
    if (list->GetCount() > 0)
        SelectStartingWith(MaterialNameId, m_fields->material.same ? m_fields->GetMaterialName() : CString());
}

// Passes one field's text to the matching entry method. Copies and dimensions are then written
// back from the fields, so the user sees the value as it was taken; part number, description and
// info stay as typed.
void CGroupEditDlg::OnTextField(int id)
{
    CString text;
    GetDlgItemText(id, text);
    GroupEditFields& f = *m_fields;
    switch (id)
    {
    case PartNumberId:
        f.EnterPartNumber(text);
        return;
    case DescriptionId:
        f.EnterDescription(text);
        return;
    case InfoId:
        f.EnterInfo(text);
        return;
    case CopiesId:
        f.EnterCopies(text);
        SetDlgItemText(CopiesId, f.GetCopiesText());
        return;
    case ThicknessId:
        f.EnterThickness(text);
        SetDlgItemText(ThicknessId, f.GetDimensionText(f.thickness));
        return;
    case WidthId:
        f.EnterWidth(text);
        SetDlgItemText(WidthId, f.GetDimensionText(f.width));
        return;
    case LengthId:
        f.EnterLength(text);
        SetDlgItemText(LengthId, f.GetDimensionText(f.length));
        return;
    default:
        return;
    }
}

void CGroupEditDlg::OnSubAssembly()
{
    m_fields->ChooseSubAssembly(ListText(SubAssemblyId));
}

void CGroupEditDlg::OnMaterialType()
{
    // An accepted type can change both the rotation box and the names on offer, so both are
    // refreshed. A refused one puts the list back on the type the fields still hold.
    if (m_fields->ChooseMaterialType(ListText(MaterialTypeId)))
    {
        ShowCanRotate();
        FillMaterialNames();
    }
    else
        SelectStartingWith(MaterialTypeId, m_fields->materialType.value);
}

void CGroupEditDlg::OnMaterialName()
{
    // On refusal the list returns to the name the fields still hold.
    if (!m_fields->ChooseMaterialName(ListText(MaterialNameId)))
        SelectStartingWith(MaterialNameId, m_fields->GetMaterialName());
}

void CGroupEditDlg::OnCanRotate()
{
    auto* box = static_cast<CButton*>(GetDlgItem(CanRotateId));
    if (!box)
        return;
    // The automatic style has already changed the box by now, so this reads the new state.
    // Anything other than checked counts as unchecked.
    const bool checked = box->GetCheck() == BST_CHECKED;
    if (m_fields->ClickCanRotate(checked))
    {
        // An accepted click gives all the parts one value, so the box loses its middle state. A
        // refused click falls through to ShowCanRotate, which restores the previous display.
        box->SetButtonStyle(BS_AUTOCHECKBOX);
        box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    ShowCanRotate();
}

void CGroupEditDlg::OnOK()
{
    // Enter keeps the focus in the field typed last: its text counts as entered.
    for (int id : TextFieldIds)
        OnTextField(id);
    // All texts have been read by this point. The fields belong to the dialog object and not to
    // its window, so they can still be committed after the base class has ended the dialog.
    CDialog::OnOK();
    m_fields->Commit();
}
