/*
 * Runs the folder dialog shared by backup, restore and reduced copy, and adapts it to the folder
 * prompt interface. The two mode flags choose the texts when the dialog opens. The folder travels
 * from the caller into the dialog's member, through the data exchange to the edit box, and back to
 * the caller on OK.
 */
#include "materials/ui/CMatBackupDlg.h"

#include "foundation/ResourceText.h"
#include "materials/ui/FolderField.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
// Resource text numbers for the parts that change with the mode; Cancel and Help read the same in
// all three.
struct ModeTexts
{
    int caption;
    int prompt;
    int ok;
};
constexpr ModeTexts BackupTexts{4460, 4464, 4467};
constexpr ModeTexts RestoreTexts{4461, 4465, 4466};
constexpr ModeTexts ReducedCopyTexts{504, 505, 4467};
constexpr int CancelText = 4539;
constexpr int HelpText = 4543;

// The captions given here are replaced in OnInitDialog, except the "..." of the browse button.
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.caption = L"Raw Materials Backup";
    t.cx = 290;
    t.cy = 68;
    t.items = {
        dlg::LText(L"Folder to save a backup copy in:", CMatBackupDlg::PromptId, 7, 7, 271, 8),
        // The folder box and its browse button share the box's place.
        dlg::EditText(CMatBackupDlg::FolderId, 7, 19, 250, 14, ES_AUTOHSCROLL),
        dlg::PushButton(L"...", CMatBackupDlg::BrowseId, 261, 19, 21, 14),
        dlg::PushButton(L"Help", CMatBackupDlg::HelpId, 7, 47, 50, 14),
        dlg::DefPushButton(L"OK", IDOK, 149, 47, 75, 14),
        dlg::PushButton(L"Cancel", IDCANCEL, 232, 47, 50, 14),
    };
    return t;
}
}

CMatBackupDlg::CMatBackupDlg(bool saveMode, bool reducedCopy, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_folder(MaterialsBackup::GetBackupFolder()), m_saveMode(saveMode),
      m_reducedCopy(reducedCopy)
{
    m_nIDTemplate = TemplateId;
    m_nIDHelp = TemplateId;
    ON_BN_CLICKED(BrowseId, [this] { FolderField::Browse(*this, FolderId); });
}

BOOL CMatBackupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Restore is tested first, so reducedCopy has no effect unless saveMode is set.
    const ModeTexts& texts = !m_saveMode ? RestoreTexts : m_reducedCopy ? ReducedCopyTexts : BackupTexts;
    SetWindowText(GetResourceText(texts.caption));
    SetDlgItemText(PromptId, GetResourceText(texts.prompt));
    SetDlgItemText(IDOK, GetResourceText(texts.ok));
    SetDlgItemText(IDCANCEL, GetResourceText(CancelText));
    SetDlgItemText(HelpId, GetResourceText(HelpText));
    return TRUE;
}

void CMatBackupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    FolderField::Exchange(pDX, FolderId, m_folder);
}

bool BackupFolderDialogPrompt::ChooseFolder(bool saveMode, bool reducedCopy, CString& folder)
{
    CMatBackupDlg dialog(saveMode, reducedCopy, m_parent);
    // Replaces the last used folder that the constructor put in.
    dialog.SetFolder(folder);
    // Any answer but OK leaves the caller's folder unchanged.
    if (dialog.DoModal() != IDOK)
        return false;
    folder = dialog.GetFolder();
    return true;
}
