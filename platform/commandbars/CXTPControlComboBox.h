#pragma once

#include "platform/commandbars/CXTPControl.h"

#include <vector>

// A combo box on a tool bar. A choice made by the user sends the control's id to the frame as
// WM_COMMAND, after the selection has changed; choices made by calls send nothing.
class CXTPControlComboBox : public CXTPControl
{
public:
    // The width a combo box gets unless told otherwise.
    static constexpr int DefaultWidth = 100;

    CXTPControlComboBox() : CXTPControl(xtpControlComboBox) { m_nWidth = DefaultWidth; }

    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_nCurSel; }
    // -1 clears the selection; an index past the end is refused (CB_ERR) and changes nothing.
    int SetCurSel(int nSelect);
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    void GetLBText(int nIndex, CString& rString) const;
    CString GetLBText(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void SetDropDownListStyle(BOOL bDropDownList = TRUE) { m_bDropDownList = bDropDownList; }
    BOOL GetDropDownListStyle() const { return m_bDropDownList; }
    // The text shown: the chosen item's, or none.
    CString GetText() const;

    void Refresh() override;
    // Called by the Qt side when the user picks an item.
    void OnUserSelect(int nIndex);

private:
    struct Item
    {
        CString text;
        DWORD_PTR data = 0;
    };
    std::vector<Item> m_items;
    int m_nCurSel = -1;
    BOOL m_bDropDownList = TRUE;
};
