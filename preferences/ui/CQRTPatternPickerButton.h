#pragma once

// QRT: the prefix of the program's own kit controls. A drop-down button that shows a fill pattern
// on its face and, when clicked, opens a pop-up of the eight patterns and a "Default" button. A
// pick sets the pattern, repaints and tells the parent BN_CLICKED; dismissing changes nothing.

#include "platform/uikit/COXBitmapButton.h"
#include "platform/uikit/COXPopupBarCtrl.h"

#include <memory>

class CDC;

// The pattern pop-up: eight buttons in two rows, solid by default; with no values given it offers
// the patterns in their usual order.
class CQRTPatternPickerCtrl : public COXPopupBarCtrl
{
public:
    static constexpr UINT ButtonCount = 8;
    static constexpr UINT RowCount = 2;
    static constexpr int ButtonPixels = 30;

    CQRTPatternPickerCtrl();
    BOOL Pick(UINT nAlignment = 0, CRect* pParentRect = nullptr, CSize offset = CSize(0, 0)) override;

    // The brush a pattern is drawn with: black hatch, solid black, or white for hollow.
    static void FillPattern(CDC* pDC, const CRect& rect, int pattern, COLORREF color);

protected:
    void DrawButton(CDC* pDC, UINT nIndex) override;
    void DrawDefaultButton(CDC* pDC) override;
};

class CQRTPatternPickerButton : public COXBitmapButton
{
public:
    CQRTPatternPickerButton();
    ~CQRTPatternPickerButton() override;
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetPattern(int pattern, BOOL bRedraw = TRUE);
    int GetPattern() const { return m_pattern; }
    CQRTPatternPickerCtrl& GetPatternPickerCtrl() { return *m_pPicker; }

    // Opens the pop-up from the current pattern.
    void OnClicked() override;

protected:
    void DrawSample(CDC* pDC, UINT nState, const CRect& rect) override;

private:
    std::unique_ptr<CQRTPatternPickerCtrl> m_pPicker;
    int m_pattern = -1;
};
