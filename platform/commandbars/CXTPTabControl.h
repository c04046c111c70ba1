#pragma once

#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CWnd.h"

#include <memory>
#include <vector>

class CXTPTabControl;

// The notification the parent gets (WM_NOTIFY) after the selected tab changed; the value of the
// framework's tab-change code, so one handler serves both kinds of tab control.
constexpr int XTP_TCN_SELCHANGE = -551;

enum XTPTabPosition
{
    xtpTabPositionTop = 0,
    xtpTabPositionLeft = 1,
    xtpTabPositionBottom = 2,
    xtpTabPositionRight = 3,
};

// One tab: its caption, the window it shows while selected, and the program's data.
class CXTPTabManagerItem
{
public:
    CXTPTabManagerItem(CXTPTabControl* pControl, HWND hWnd) : m_pControl(pControl), m_hWnd(hWnd) {}

    int GetIndex() const;
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption);
    HWND GetHandle() const { return m_hWnd; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    BOOL IsSelected() const;
    void Select();
    CXTPTabControl* GetTabControl() const { return m_pControl; }

private:
    friend class CXTPTabControl;
    CXTPTabControl* m_pControl;
    HWND m_hWnd;
    CString m_strCaption;
    DWORD_PTR m_dwData = 0;
};

// How the tabs look; Qt's style draws them, the values are kept for the program.
class CXTPTabPaintManager
{
public:
    void SetAppearance(int nAppearance) { m_nAppearance = nAppearance; }
    int GetAppearance() const { return m_nAppearance; }
    void SetColor(int nColor) { m_nColor = nColor; }
    int GetColor() const { return m_nColor; }

private:
    int m_nAppearance = 0;
    int m_nColor = 0;
};

// The toolkit's tab control: a row of tabs, each showing its window in the area below (or
// above) them while selected. A click on a tab goes to OnItemClick, whose base selects it; a
// derived control may refuse by not calling the base. Selecting by call tells nobody; a change
// made through OnItemClick sends XTP_TCN_SELCHANGE to the parent.
class CXTPTabControl : public CWnd
{
    DECLARE_DYNAMIC(CXTPTabControl)

public:
    CXTPTabControl();
    ~CXTPTabControl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // nItem past the end (or -1) appends. The window, when given, is shown in the tab area.
    CXTPTabManagerItem* InsertItem(int nItem, LPCTSTR lpszItem, HWND hwndChild = nullptr, int nImage = -1);
    void DeleteItem(int nItem);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CXTPTabManagerItem* GetItem(int nIndex) const;
    CXTPTabManagerItem* FindItem(HWND hWnd) const;
    CXTPTabManagerItem* GetSelectedItem() const;
    int GetCurSel() const;
    int SetCurSel(int nIndex);
    void SetSelectedItem(CXTPTabManagerItem* pItem);

    // A click on the tab (the user's choice).
    virtual void OnItemClick(CXTPTabManagerItem* pItem);

    void SetPosition(XTPTabPosition tabPosition);
    XTPTabPosition GetPosition() const { return m_position; }
    CXTPTabPaintManager* GetPaintManager() { return &m_paintManager; }
    void SetAllowReorder(BOOL bAllowReorder);
    BOOL GetAllowReorder() const { return m_bAllowReorder; }
    // The area the items' windows fill, in the control's coordinates.
    CRect GetClientArea() const;
    // Lays the tabs and the selected item's window out again.
    void Reposition();

    // Called by the Qt side for a click on a tab.
    void ClickTab(int nIndex);

protected:
    void OnSize(UINT nType, int cx, int cy) override;

private:
    void ShowSelected();
    std::vector<std::unique_ptr<CXTPTabManagerItem>> m_items;
    XTPTabPosition m_position = xtpTabPositionTop;
    CXTPTabPaintManager m_paintManager;
    BOOL m_bAllowReorder = FALSE;
    bool m_bClicking = false;
    bool m_bChanged = false;
};
