/*
 * Declares a list box window whose contents live in the Qt widget made by Create, so the class
 * adds no data fields of its own.
 */
#pragma once

#include "platform/ui/CWnd.h"

// A list of texts; the parent hears LBN_SELCHANGE and LBN_DBLCLK (with LBS_NOTIFY).
class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)

public:
    CListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    // Compares whole texts without regard to case, beginning after nIndexStart; pass -1 to begin
    // at the first item.
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
};
