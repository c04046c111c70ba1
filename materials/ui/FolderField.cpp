/*
 * Moves a folder path between an edit box and a string, checking it on the way in, and lets a
 * folder chooser fill the same box. Browse only writes text to the box; the checks run later, when
 * the owning dialog's data exchange calls Exchange. Both pass the path through WithSeparator, so
 * chosen and typed folders end alike.
 */
#include "materials/ui/FolderField.h"

#include "foundation/ResourceText.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWnd.h"

namespace
{
constexpr int MustExistText = 4694;
constexpr int DoesNotExistText = 4693;
constexpr LPCTSTR NotAFolderText = L"%s is not a folder.";
}

CString FolderField::WithSeparator(const CString& folder)
{
    CString result = folder;
    PathAddBackslash(result);
    return result;
}

void FolderField::Exchange(CDataExchange* pDX, int nIDC, CString& folder)
{
    if (!pDX->m_bSaveAndValidate)
    {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, folder);
        return;
    }
    // Names the box as the current control, so that a later Fail can return the focus to it.
    pDX->PrepareEditCtrl(nIDC);
    CString typed;
    pDX->m_pDlgWnd->GetDlgItemText(nIDC, typed);
    typed.Trim();
    if (typed.IsEmpty())
    {
        AfxMessageBox(GetResourceText(MustExistText), MB_OK | MB_ICONEXCLAMATION);
        // Fail leaves by an exception, so each message must come before it, and the caller's
        // folder stays unchanged on every failed check.
        pDX->Fail();
    }
    // The checks use the path without its ending separator, while the messages show what was
    // typed.
    CString bare = typed;
    PathRemoveBackslash(bare);
    if (!PathFileExists(bare))
    {
        CString message;
        // FormatMessage takes numbered inserts such as %1, unlike the Format call below with its
        // %s; the two kinds of text can't be swapped.
        message.FormatMessage(GetResourceText(DoesNotExistText), typed.GetString());
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    if (!DoesFolderExist(bare))
    {
        CString message;
        message.Format(NotAFolderText, typed.GetString());
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    folder = WithSeparator(typed);
}

void FolderField::Browse(CWnd& dialog, int nIDC)
{
    CString current;
    dialog.GetDlgItemText(nIDC, current);
    CFolderPickerDialog picker(current, 0, &dialog);
    if (picker.DoModal() == IDOK)
        dialog.SetDlgItemText(nIDC, WithSeparator(picker.GetFolderPath()));
}
