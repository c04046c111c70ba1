#pragma once

// COX: the prefix of the UI kit's classes. A pop-up bar of value buttons in rows, with an
// optional "Default" button above them and a custom button below: Pick opens it under its owner
// and waits until the user picks a button or dismisses it. A pick of a value or of the default
// button makes it the selected value, tells the owner window WM_POPUPBAR_PICKED (lParam: the
// bar's handle) and answers TRUE; the custom button picks nothing unless a derived class says so.
// Each button draws itself through a virtual call, so a derived bar shows patterns instead of
// colours. Header free of Qt.

#include "platform/ui/CWnd.h"

#include <vector>

class CDC;

constexpr UINT WM_POPUPBAR_PICKED = WM_APP + 0x96;
// Pop-up style bits.
constexpr DWORD POPUPBAR_NOTEAROFF = 0x0004;
constexpr DWORD POPUPBAR_NOAUTOCLOSE = 0x0010;

class COXPopupBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(COXPopupBarCtrl)

public:
    // What a scripted or real pick chose, besides a button index.
    static constexpr int pickDefault = -1;
    static constexpr int pickCustom = -2;
    static constexpr int pickNothing = -3;

    COXPopupBarCtrl(UINT nButtons = 40, UINT nRows = 4, DWORD dwDefault = 0, CSize buttonSize = CSize(18, 18),
                    LPCTSTR lpszDefaultText = nullptr, LPCTSTR lpszCustomText = nullptr);
    ~COXPopupBarCtrl() override;

    // Makes the (hidden) pop-up window of the owner.
    BOOL Create(CWnd* pOwner, DWORD dwPopupStyle = 0);

    void SetButtonCount(UINT nButtons) { m_nButtons = nButtons; }
    UINT GetButtonCount() const { return m_nButtons; }
    void SetRowCount(UINT nRows) { m_nRows = nRows > 0 ? nRows : 1; }
    UINT GetRowCount() const { return m_nRows; }
    void SetButtonSize(CSize size) { m_buttonSize = size; }
    CSize GetButtonSize() const { return m_buttonSize; }
    // The values of the buttons, in order, and a name for each (its tooltip).
    void SetValues(const std::vector<DWORD>& values, const std::vector<CString>& names = {});
    std::vector<DWORD>& GetValues() { return m_values; }
    const std::vector<CString>& GetNames() const { return m_names; }
    void SetSelectedValue(DWORD value) { m_selected = value; }
    DWORD GetSelectedValue() const { return m_selected; }
    void SetDefaultValue(DWORD value) { m_default = value; }
    DWORD GetDefaultValue() const { return m_default; }
    void SetDefaultButtonText(LPCTSTR text) { m_defaultText = text ? text : L""; }
    const CString& GetDefaultButtonText() const { return m_defaultText; }
    void SetCustomButtonText(LPCTSTR text) { m_customText = text ? text : L""; }
    const CString& GetCustomButtonText() const { return m_customText; }
    void SetPopupStyle(DWORD dwStyle) { m_popupStyle = dwStyle; }
    DWORD GetPopupStyle() const { return m_popupStyle; }

    // Opens the bar under the owner (or the parent rectangle, in screen coordinates, when given)
    // and waits for the user; TRUE when a value or the default was picked.
    virtual BOOL Pick(UINT nAlignment = 0, CRect* pParentRect = nullptr, CSize offset = CSize(0, 0));

    // Where the buttons are, in the bar's client coordinates; empty for an index out of range.
    CRect GetButtonRect(UINT nIndex) const;
    CRect GetDefaultButtonRect() const;
    CRect GetCustomButtonRect() const;
    CSize GetBarSize() const;
    // The button at the point: an index, pickDefault, pickCustom or pickNothing.
    int HitTest(CPoint point) const;

    // For tests and scripted runs: the next picks answer these instead of waiting, in order.
    static void ScriptPicks(std::vector<int> picks);

protected:
    virtual void DrawButton(CDC* pDC, UINT nIndex);
    virtual void DrawDefaultButton(CDC* pDC);
    virtual void DrawCustomButton(CDC* pDC);
    // The custom button: TRUE when it set a selected value.
    virtual BOOL OnCustomButton() { return FALSE; }
    // The frame of a button, raised when it holds the selected value.
    void DrawButtonFrame(CDC* pDC, const CRect& rect, bool selected);

    void OnPaint() override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // A click outside closes the pop-up: a pick of nothing.
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

private:
    // Ends a running pick with the choice.
    void Finish(int choice);
    bool Choose(int choice);

    UINT m_nButtons;
    UINT m_nRows;
    CSize m_buttonSize;
    std::vector<DWORD> m_values;
    std::vector<CString> m_names;
    DWORD m_selected = 0;
    DWORD m_default;
    CString m_defaultText;
    CString m_customText;
    DWORD m_popupStyle = 0;
    CWnd* m_pOwner = nullptr;
    struct Loop;
    Loop* m_pLoop = nullptr;
};
