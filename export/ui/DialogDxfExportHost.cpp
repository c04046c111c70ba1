/*
 * Answers the DXF export's questions by showing modal dialogs and keeps count of the wait cursors
 * it has pushed. Begin and end calls may nest; the destructor pops whatever is still open.
 */
#include "export/ui/DialogDxfExportHost.h"

#include "export/ui/DxfFolderConfDlg.h"
#include "export/ui/DxfSettingsSheet.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CWaitCursor.h"

IDxfExportHost::FolderAnswer DialogDxfExportHost::ConfirmFolder(const CString& caption,
                                                                const CString& checkText,
                                                                const CString& message, bool& remember)
{
    DxfFolderConfDlg prompt(caption, checkText, message, m_parent);
    // On Cancel the caller's remember flag is left untouched, so it means something only with the
    // other two answers.
    if (prompt.DoModal() != IDOK)
        return FolderAnswer::Cancel;
    remember = prompt.GetChecked();
    return prompt.IsChangeSettingsChosen() ? FolderAnswer::ChangeSettings : FolderAnswer::Ok;
}

void DialogDxfExportHost::EditSettings()
{
    // The sheet has no parent window and saves the preferences itself on OK.
    DxfSettingsSheet sheet(m_prefs);
    sheet.DoModal();
}

void DialogDxfExportHost::ShowMessage(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void DialogDxfExportHost::BeginWaitCursor()
{
    CWaitCursor::Push();
    ++m_waiting;
}

void DialogDxfExportHost::EndWaitCursor()
{
    // An end without a begin is ignored, so this object never pops a wait cursor that it did not
    // push.
    if (m_waiting == 0)
        return;
    --m_waiting;
    CWaitCursor::Pop();
}

DialogDxfExportHost::~DialogDxfExportHost()
{
    // An export that failed on its way leaves no busy cursor behind.
    while (m_waiting > 0)
        EndWaitCursor();
}
