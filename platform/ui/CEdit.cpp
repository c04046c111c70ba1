/*
 * Gives edit boxes the Windows edit-control interface on top of Qt. The widget behind the window
 * is either a QLineEdit or a QPlainTextEdit, and the methods find out which by casting it on each
 * call, so no widget pointer is kept here. When neither cast succeeds, calls do nothing or return
 * a default. Focus changes are passed to the parent as notifications, and the Enter key is sorted
 * out between the box and its dialog.
 */
#include "platform/ui/CEdit.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtConvert.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace
{

// Null when the widget is of another class or there is none, as qobject_cast passes null through.
// Callers test the result before use.
QLineEdit* Line(const CWnd* wnd)
{
    return qobject_cast<QLineEdit*>(pkui::GetWidget(wnd));
}

QPlainTextEdit* Text(const CWnd* wnd)
{
    return qobject_cast<QPlainTextEdit*>(pkui::GetWidget(wnd));
}

} // namespace

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* widget = pkui::CreateControlWidget(WC_EDIT, dwStyle, WS_EX_CLIENTEDGE, CString(),
                                                pkui::GetClientWidget(pParentWnd));
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect, WS_EX_CLIENTEDGE);
}

// Positions are clamped to the text. With "hello", (0, -1) selects all five characters and (2, 99)
// selects "llo"; a negative start removes the selection instead.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    if (QLineEdit* line = Line(this))
    {
        const int length = static_cast<int>(line->text().size());
        if (nStartChar < 0)
        {
            line->deselect();
            return;
        }
        const int end = nEndChar < 0 || nEndChar > length ? length : nEndChar;
        const int start = std::min(nStartChar, length);
        // Qt takes a start and a length here, not an end. An end before the start gives a negative
        // length, which Qt accepts: (4, 1) becomes start 4, length -3.
        line->setSelection(start, end - start);
    }
    else if (QPlainTextEdit* text = Text(this))
    {
        QTextCursor cursor = text->textCursor();
        // Qt counts the final paragraph separator as a character, so "abc" reports 4 and an empty
        // document 1. Taking one off gives the last valid cursor position.
        const int length = text->document()->characterCount() - 1;
        if (nStartChar < 0)
        {
            cursor.clearSelection();
            text->setTextCursor(cursor);
            return;
        }
        // The first call places the anchor, the second moves the caret and keeps the anchor. The
        // cursor is a copy, so the selection shows once setTextCursor hands it back.
        cursor.setPosition(std::min(nStartChar, length));
        cursor.setPosition(nEndChar < 0 || nEndChar > length ? length : nEndChar, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
}

// Without a selection both values are the caret position. Both stay 0 if there is no edit widget.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    nStartChar = nEndChar = 0;
    if (QLineEdit* line = Line(this))
    {
        // QLineEdit reports -1 as selection start when nothing is selected, so the caret position
        // is used in that case. QTextCursor needs no such check: both its ends then equal the
        // position.
        if (line->hasSelectedText())
        {
            nStartChar = line->selectionStart();
            nEndChar = line->selectionEnd();
        }
        else
            nStartChar = nEndChar = line->cursorPosition();
    }
    else if (QPlainTextEdit* text = Text(this))
    {
        const QTextCursor cursor = text->textCursor();
        nStartChar = cursor.selectionStart();
        nEndChar = cursor.selectionEnd();
    }
}

// Both Qt calls replace the selected text, or insert at the caret if nothing is selected.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    if (QLineEdit* line = Line(this))
        line->insert(pkui::ToQString(lpszNewText));
    else if (QPlainTextEdit* text = Text(this))
        text->insertPlainText(pkui::ToQString(lpszNewText));
}

void CEdit::Clear()
{
    if (QLineEdit* line = Line(this))
        line->del();
    else if (QPlainTextEdit* text = Text(this))
        text->textCursor().removeSelectedText();
}

void CEdit::Copy()
{
    if (QLineEdit* line = Line(this))
        line->copy();
    else if (QPlainTextEdit* text = Text(this))
        text->copy();
}

void CEdit::Cut()
{
    if (QLineEdit* line = Line(this))
        line->cut();
    else if (QPlainTextEdit* text = Text(this))
        text->cut();
}

void CEdit::Paste()
{
    if (QLineEdit* line = Line(this))
        line->paste();
    else if (QPlainTextEdit* text = Text(this))
        text->paste();
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (QLineEdit* line = Line(this))
        line->setReadOnly(bReadOnly != FALSE);
    else if (QPlainTextEdit* text = Text(this))
        text->setReadOnly(bReadOnly != FALSE);
    else
        return FALSE;
    // The window style must follow the widget, because OnKeyDown reads ES_READONLY from the style
    // to decide whether Ctrl+Enter may insert a line.
    ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
    return TRUE;
}

void CEdit::SetLimitText(UINT nMax)
{
    // Zero means the largest text the box can hold.
    constexpr int Unlimited = 32767;
    // LimitText() without an argument passes 0 and so sets 32767.
    if (QLineEdit* line = Line(this))
        line->setMaxLength(nMax == 0 ? Unlimited : static_cast<int>(nMax));
}

UINT CEdit::GetLimitText() const
{
    QLineEdit* line = Line(this);
    return line ? static_cast<UINT>(line->maxLength()) : 0;
}

// Counts text blocks, which are separated by line breaks: "a\nb" gives 2 and an empty box 1. A
// long line wrapped on screen still counts once.
int CEdit::GetLineCount() const
{
    if (QPlainTextEdit* text = Text(this))
        return text->document()->blockCount();
    return 1;
}

BOOL CEdit::GetModify() const
{
    if (QLineEdit* line = Line(this))
        return line->isModified() ? TRUE : FALSE;
    if (QPlainTextEdit* text = Text(this))
        return text->document()->isModified() ? TRUE : FALSE;
    return FALSE;
}

void CEdit::SetModify(BOOL bModified)
{
    if (QLineEdit* line = Line(this))
        line->setModified(bModified != FALSE);
    else if (QPlainTextEdit* text = Text(this))
        text->document()->setModified(bModified != FALSE);
}

void CEdit::ScrollCaret()
{
    if (QLineEdit* line = Line(this))
        line->setCursorPosition(line->selectionEnd() >= 0 ? line->selectionEnd() : line->cursorPosition());
    else if (QPlainTextEdit* text = Text(this))
        text->ensureCursorVisible();
}

void CEdit::OnSetFocus(CWnd* pOldWnd)
{
    // The base class handles the focus change first, so the parent is notified after that.
    CWnd::OnSetFocus(pOldWnd);
    NotifyParent(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    NotifyParent(EN_KILLFOCUS);
}

UINT CEdit::OnGetDlgCode()
{
    CWnd::OnGetDlgCode();
    // Asks for characters and arrow keys, but not for Tab or all keys, so those stay with the
    // dialog's own navigation.
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
}

void CEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const DWORD style = GetStyle();
    // A negative key state means the key is down. This test precedes the default-button case, so
    // Ctrl+Enter adds a line even without ES_WANTRETURN; a read-only box falls through to the next
    // test.
    if (nChar == VK_RETURN && (style & ES_MULTILINE) && GetKeyState(VK_CONTROL) < 0 && !(style & ES_READONLY))
    {
        ReplaceSel(L"\n", TRUE);
        return;
    }
    if (nChar == VK_RETURN && (style & ES_MULTILINE) && !(style & ES_WANTRETURN))
    {
        // Dialogs with DS_CONTROL are pages embedded in another dialog, so the search goes on to
        // the outer dialog. If none is found, the key gets the base handling.
        for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
            if (auto* dialog = dynamic_cast<CDialog*>(wnd); dialog && !(dialog->GetStyle() & DS_CONTROL))
            {
                const UINT id = LOWORD(dialog->GetDefID());
                CWnd* button = dialog->GetDlgItem(static_cast<int>(id));
                // A disabled default button swallows the key. If no control has the id, the
                // command is still sent, with a null window handle, so a dialog without a visible
                // button can handle it.
                if (!button || button->IsWindowEnabled())
                    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                        reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
                // The command may have closed the dialog, so nothing of this box is used after it.
                return;
            }
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
