/*
 * Lets the user edit one note in a dialog laid out in code. OnInitDialog fills the controls from
 * m_note and m_line, and only OK copies the box back into m_note, so after Cancel the caller still
 * reads the text it passed in.
 */
#include "grids/ui/CNotesEditDlg.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int TitleTextId = 4605;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 260;
    t.cy = 132;
    t.items = {
        dlg::EditText(CNotesEditDlg::NoteId, 7, 7, 246, 78, ES_MULTILINE | WS_BORDER | WS_TABSTOP),
        dlg::LText(L"", CNotesEditDlg::LineId, 7, 90, 246, 16),
        dlg::DefPushButton(L"", IDOK, 149, 111, 50, 14, WS_GROUP),
        dlg::PushButton(L"", IDCANCEL, 203, 111, 50, 14),
    };
    return t;
}
} // namespace

CNotesEditDlg::CNotesEditDlg(const CString& note, const CString& line, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_note(note), m_line(line)
{
    m_nIDTemplate = TemplateId;
}

BOOL CNotesEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(TitleTextId));
    // The template leaves both button captions empty; they are filled here.
    SetOkCancelCaptions(*this);
    SetDlgItemText(NoteId, m_note);
    if (CWnd* line = GetDlgItem(LineId))
    {
        line->SetWindowText(m_line);
        line->ShowWindow(m_line.IsEmpty() ? SW_HIDE : SW_SHOW);
    }
    return TRUE;
}

void CNotesEditDlg::OnOK()
{
    // Read before the base class ends the dialog.
    GetDlgItemText(NoteId, m_note);
    CDialog::OnOK();
}
