/*
 * Runs an edit box that holds a file or folder name: browsing, reading the name as a full path,
 * checking it and exchanging it with a dialog. modeFolder selects the folder chooser and the
 * folder check; without it the control works in file mode. Validate builds on GetPathName, so the
 * check sees the same path that the exchange saves. The message texts are shared by all controls.
 * DDX_FileEditCtrl has to come before DDV_FileEditCtrl, which passes over an edit that is not yet
 * a CFileEditCtrl.
 */
#include "platform/uikit/CFileEditCtrl.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

IMPLEMENT_DYNAMIC(CFileEditCtrl, CEdit)

namespace
{

const char* const kBrowseAction = "pkBrowse";

CFileEditCtrl::Texts& CurrentTexts()
{
    static CFileEditCtrl::Texts texts;
    return texts;
}

QLineEdit* Line(const CWnd* wnd)
{
    return qobject_cast<QLineEdit*>(pkui::GetWidget(wnd));
}

CString WithSeparator(const CString& folder)
{
    if (folder.IsEmpty() || IsPathSeparator(folder[folder.GetLength() - 1]))
        return folder;
    return folder + L"/";
}

} // namespace

void CFileEditCtrl::SetTexts(const Texts& texts)
{
    CurrentTexts() = texts;
}

const CFileEditCtrl::Texts& CFileEditCtrl::GetTexts()
{
    return CurrentTexts();
}

BOOL CFileEditCtrl::Create(DWORD dwFlags, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CEdit::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    SetFlags(dwFlags);
    return TRUE;
}

void CFileEditCtrl::SetFlags(DWORD dwFlags)
{
    m_dwFlags = dwFlags;
    ShowBrowseButton();
}

void CFileEditCtrl::ShowBrowseButton()
{
    QLineEdit* line = Line(this);
    if (!line)
        return;
    // The action is found by its object name, so repeated SetFlags calls reuse one button instead
    // of adding more.
    QAction* action = line->findChild<QAction*>(kBrowseAction);
    if (!action)
    {
        action =
            line->addAction(line->style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        action->setObjectName(kBrowseAction);
        action->setToolTip(QStringLiteral("Browse"));
        // The widget is the connection's context, so the connection ends with it. The control is
        // looked up at click time instead of being captured.
        QObject::connect(action, &QAction::triggered, line, [line] {
            if (auto* control = dynamic_cast<CFileEditCtrl*>(pkui::FindWindow(line)))
                control->Browse();
        });
    }
    action->setVisible((m_dwFlags & browseButton) != 0);
}

BOOL CFileEditCtrl::Browse()
{
    CString current;
    GetWindowText(current);
    current.Trim();
    const HWND self = m_hWnd;
    CString chosen;
    if (m_dwFlags & modeFolder)
    {
        CFolderPickerDialog dialog(current, 0, GetParent());
        dialog.m_strTitle = m_strTitle;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        chosen = dialog.GetPathName();
        if (m_dwFlags & trailingSeparator)
            chosen = WithSeparator(chosen);
    }
    else
    {
        CFECFileDialog dialog(TRUE, m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString(), current,
                              OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                              m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString(), GetParent());
        dialog.m_ofn.lpstrTitle = m_strTitle;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        chosen = dialog.GetPathName();
    }
    // The dialog may have outlived the control.
    if (FromHandle(self) != this || chosen.IsEmpty())
        return FALSE;
    SetWindowText(chosen);
    SetModify(TRUE);
    // The parent hears that a name was chosen, as the kit's edits tell it.
    if (CWnd* parent = GetParent())
    {
        // The notice lives on the stack, so the parent must not keep the pointer after its handler
        // returns.
        NMHDR notice;
        notice.hwndFrom = m_hWnd;
        notice.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        notice.code = FEC_NM_POSTBROWSING;
        parent->SendMessage(WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
    }
    return TRUE;
}

CString CFileEditCtrl::GetPathName() const
{
    CString text;
    GetWindowText(text);
    text.Trim();
    if (text.IsEmpty())
        return text;
    // Noted before GetFullPath rebuilds the text. In folder mode a typed "out/" keeps its
    // separator even without trailingSeparator; in file mode none is added.
    const bool separatorTyped = IsPathSeparator(text[text.GetLength() - 1]);
    CString path = GetFullPath(text);
    if ((m_dwFlags & modeFolder) && ((m_dwFlags & trailingSeparator) || separatorTyped))
        path = WithSeparator(path);
    return path;
}

BOOL CFileEditCtrl::Validate(CString& message) const
{
    const Texts& texts = GetTexts();
    const CString path = GetPathName();
    if (path.IsEmpty())
    {
        message = texts.mustExist;
        return FALSE;
    }
    // The entry itself, without the separator a folder name ends with.
    CString entry = path;
    // Stops at one character so that a root such as "/" is not emptied; "/tmp//" becomes "/tmp".
    while (entry.GetLength() > 1 && IsPathSeparator(entry[entry.GetLength() - 1]))
        entry.Delete(entry.GetLength() - 1);
    const bool folderWanted = (m_dwFlags & modeFolder) != 0;
    const bool isFolder = DoesFolderExist(entry);
    if (!isFolder && !DoesFileExist(entry))
    {
        message = texts.doesNotExist;
        message.Replace(L"%1", entry);
        return FALSE;
    }
    // Something exists under the name by now, so a mismatch means it is the wrong kind.
    if (folderWanted != isFolder)
    {
        message = folderWanted ? texts.notAFolder : texts.notAFile;
        message.Replace(L"%s", entry);
        return FALSE;
    }
    return TRUE;
}

void CFileEditCtrl::PostNcDestroy()
{
    CEdit::PostNcDestroy();
    // Deletion comes last because no member may be touched after it. Controls not made by the
    // exchange keep the flag false and are left to their owner.
    if (m_bAutoDelete)
        delete this;
}

void DDX_FileEditCtrl(CDataExchange* pDX, int nIDC, CFileEditCtrl& rControl, DWORD dwFlags)
{
    DDX_Control(pDX, nIDC, rControl);
    rControl.SetFlags(dwFlags);
}

void DDX_FileEditCtrl(CDataExchange* pDX, int nIDC, CString& rText, DWORD dwFlags)
{
    CWnd* item = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    auto* control = dynamic_cast<CFileEditCtrl*>(item);
    if (!control && item)
    {
        // The unique_ptr frees the control if subclassing fails. After success the control belongs
        // to its window, and PostNcDestroy deletes it because the flag is set.
        auto owned = std::make_unique<CFileEditCtrl>();
        if (!owned->SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd))
            return;
        owned->m_bAutoDelete = true;
        control = owned.release();
    }
    if (!control)
        return;
    // Set before the text is read, since GetPathName depends on the mode and separator bits.
    control->SetFlags(dwFlags);
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        rText = control->GetPathName();
    else
        control->SetWindowText(rText);
}

void DDV_FileEditCtrl(CDataExchange* pDX, int nIDC)
{
    if (!pDX->m_bSaveAndValidate || !pDX->m_pDlgWnd)
        return;
    const auto* control = dynamic_cast<const CFileEditCtrl*>(pDX->m_pDlgWnd->GetDlgItem(nIDC));
    if (!control || !control->IsWindowEnabled())
        return;
    CString message;
    if (control->Validate(message))
        return;
    pDX->PrepareEditCtrl(nIDC);
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}
