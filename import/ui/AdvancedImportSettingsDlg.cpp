/*
 * Shows check boxes for the advanced options of a parts import and edits the dialog's own copy of
 * the values. The Boxes table drives layout, captions, loading and storing, and Member ties a box
 * id to the bool behind it, so loading and storing use the same pairing. The copy changes only in
 * OnOK; after Cancel the getters still give the values passed in.
 */
#include "import/ui/AdvancedImportSettingsDlg.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int CaptionText = 54;
constexpr int OkText = 4549;
constexpr int CancelText = 4539;
constexpr int HelpText = 4543;

struct Box
{
    int id;
    int textId;
};
// The order here is the order on screen. A new entry also needs a case in Member, whose default is
// the flag of AddBackId.
const Box Boxes[] = {
    {AdvancedImportSettingsDlg::SkipZeroId, 4360},   {AdvancedImportSettingsDlg::CombineId, 4301},
    {AdvancedImportSettingsDlg::FourColumnsId, 158}, {AdvancedImportSettingsDlg::StripAtId, 169},
    {AdvancedImportSettingsDlg::ExtractId, 171},     {AdvancedImportSettingsDlg::AddBackId, 159}};

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 250;
    t.cy = 150;
    int y = 7;
    // The boxes start at 7, 23, 39, 55, 71 and 87, a step of 10 + 6 units; the last ends at 107,
    // above the buttons at 129.
    for (const Box& box : Boxes)
    {
        // The last text needs two lines.
        const int height = box.id == AdvancedImportSettingsDlg::AddBackId ? 20 : 10;
        // Captions stay empty here; OnInitDialog fills them from the resources.
        t.items.push_back(dlg::AutoCheckBox(L"", box.id, 7, y, 236, height, WS_TABSTOP | BS_MULTILINE));
        y += height + 6;
    }
    t.items.push_back(dlg::PushButton(L"", kHelpButtonId, 7, 129, 50, 14));
    t.items.push_back(dlg::DefPushButton(L"", IDOK, 137, 129, 50, 14));
    t.items.push_back(dlg::PushButton(L"", IDCANCEL, 193, 129, 50, 14));
    return t;
}

// The pointer aims into the caller's objects and is good only while they live. stripAfterAt comes
// separately because it is not a member of the advanced options.
bool* Member(PartsImportAdvancedOptions& advanced, bool& stripAfterAt, int id)
{
    switch (id)
    {
    case AdvancedImportSettingsDlg::SkipZeroId:
        return &advanced.skipZeroCopies;
    case AdvancedImportSettingsDlg::CombineId:
        return &advanced.combineWithCurrent;
    case AdvancedImportSettingsDlg::FourColumnsId:
        return &advanced.bandingInFourColumns;
    case AdvancedImportSettingsDlg::StripAtId:
        return &stripAfterAt;
    case AdvancedImportSettingsDlg::ExtractId:
        return &advanced.extractThickness;
    default:
        return &advanced.addBackBandingThickness;
    }
}
} // namespace

AdvancedImportSettingsDlg::AdvancedImportSettingsDlg(const PartsImportAdvancedOptions& advanced,
                                                     bool stripAfterAt, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_advanced(advanced), m_stripAfterAt(stripAfterAt)
{
    m_nIDTemplate = TemplateId;
}

BOOL AdvancedImportSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    SetDlgItemText(IDOK, GetResourceText(OkText));
    SetDlgItemText(IDCANCEL, GetResourceText(CancelText));
    SetDlgItemText(kHelpButtonId, GetResourceText(HelpText));
    for (const Box& box : Boxes)
    {
        SetDlgItemText(box.id, GetResourceText(box.textId));
        CheckDlgButton(box.id, *Member(m_advanced, m_stripAfterAt, box.id) ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void AdvancedImportSettingsDlg::OnOK()
{
    // The boxes are read before the base call, which ends the dialog. Any state but BST_CHECKED
    // counts as off.
    for (const Box& box : Boxes)
        *Member(m_advanced, m_stripAfterAt, box.id) = IsDlgButtonChecked(box.id) == BST_CHECKED;
    CDialog::OnOK();
}
