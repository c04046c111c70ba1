#pragma once

#include "platform/ui/CDialog.h"

// The note of one row of a project list: a multi-line box for the note and, under it, a line the
// row's kind says of itself (hidden when there is none). Enter accepts, Ctrl+Enter starts a line.
class CNotesEditDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 10;
    static constexpr int NoteId = 541;
    static constexpr int LineId = 32178;

    explicit CNotesEditDlg(const CString& note, const CString& line = CString(), CWnd* parent = nullptr);

    // The note given, and after OK the edited one.
    const CString& GetText() const { return m_note; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_note;
    CString m_line;
};
