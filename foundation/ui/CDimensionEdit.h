#pragma once

#include "foundation/CDimension.h"
#include "platform/ui/CEdit.h"

// The edit box of a length. The typed text is taken in when the box loses the focus (or when the
// value is asked for while it has it): a valid length within the range becomes the value, and
// the box then shows the value in its own format either way, so a bad text quietly turns back.
// TAB sends the parent WM_DIMENSION_TAB (wParam the box's handle, lParam 1 with Shift held) for
// the parent to move the focus along its own list of boxes.
class CDimensionEdit : public CEdit
{
    DECLARE_DYNAMIC(CDimensionEdit)

public:
    static constexpr UINT WM_DIMENSION_TAB = WM_USER + 0x100;

    CDimensionEdit();

    void Init(const CDimension& min, const CDimension& max, bool allowZero);
    void SetValue(const CDimension& value);
    CDimension GetValue();
    void SetFormat(int mode, int precisionIndex, int decimals);
    CString GetText() const;
    void RefreshText();
    void ResetText();
    bool IsModified() const { return m_modified; }
    void ClearModified() { m_modified = false; }

protected:
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    UINT OnGetDlgCode() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    void TakeInText();
    void ShowText(const CString& text);

    CDimension m_minimum;
    CDimension m_maximum;
    CDimension m_value;
    bool m_modified = false;
    bool m_updating = false;
    bool m_allowZero = true;
    int m_mode;
    int m_precisionIndex;
    int m_decimals;
};
