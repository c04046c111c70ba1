#pragma once

#include "platform/ui/CWnd.h"

// Edit boxes: one line or several (ES_MULTILINE), read-only, digits only (ES_NUMBER). The parent
// hears EN_CHANGE, EN_SETFOCUS and EN_KILLFOCUS.
class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)

public:
    CEdit() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // nEndChar -1 selects to the end.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
    int GetLineCount() const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    // Scrolls the caret into view.
    void ScrollCaret();

protected:
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    UINT OnGetDlgCode() override;
    // Enter in a box of several lines without ES_WANTRETURN presses the dialog's default button;
    // Ctrl+Enter starts a new line.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};
