#pragma once

// COX: the prefix of the UI kit's classes. A tooltip control: each tool is a window with the text
// shown while the pointer rests on it. Tools whose window is gone are dropped. Header free of Qt.

#include "platform/ui/CWnd.h"

#include <map>

class COXToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(COXToolTipCtrl)

public:
    COXToolTipCtrl() = default;
    BOOL Create(CWnd* pParentWnd);

    // Answers FALSE for a window without a handle.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText);
    void DelTool(CWnd* pWnd);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd);
    void GetText(CString& str, CWnd* pWnd) const;
    int GetToolCount() const;
    // An inactive control keeps its tools but shows no tip.
    void Activate(BOOL bActivate);
    BOOL IsActive() const { return m_bActive; }

private:
    void DropGoneTools() const;
    void Show(HWND hWnd, const CString& text) const;

    mutable std::map<HWND, CString> m_tools;
    BOOL m_bActive = TRUE;
};
