#pragma once

// A row of tabs. A change of tab by the user first sends the parent WM_NOTIFY with TCN_SELCHANGING
// (a non-zero answer keeps the tab), then TCN_SELCHANGE. Changes made by the program notify no one.
// Header free of Qt.

#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CWnd.h"

constexpr int TCN_FIRST = -550;
constexpr int TCN_SELCHANGE = TCN_FIRST - 1;
constexpr int TCN_SELCHANGING = TCN_FIRST - 2;
constexpr DWORD TCS_HOTTRACK = 0x0040;

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)

public:
    CTabCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Answers the index of the new tab, -1 on failure.
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    CString GetItemText(int nItem) const;
    int GetCurSel() const;
    // Answers the previous tab, -1 when the index is out of range.
    int SetCurSel(int nItem);

    // The user picking a tab: asks the parent, then changes and tells it.
    void SelectByUser(int nItem);

private:
    LRESULT Notify(int code);
    bool m_quiet = false;
};
