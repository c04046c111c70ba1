/*
 * Keeps a length apart from the text that shows it. Setters change the value or its format and
 * rewrite the text; TakeInText goes the other way, parsing the text and then showing the resulting
 * value. Only an accepted typed change sets the modified flag, while Init, SetValue and ResetText
 * clear it. The window handle is tested before text is read or written, so values and formats can
 * be set before the box exists.
 */
#include "foundation/ui/CDimensionEdit.h"

#include "foundation/DimensionDisplayFormat.h"

IMPLEMENT_DYNAMIC(CDimensionEdit, CEdit)

namespace
{
constexpr UINT TabCharacter = 9;
}

CDimensionEdit::CDimensionEdit()
    : m_minimum(CDimension::Zero), m_maximum(CDimension::Max), m_value(CDimension::Zero),
      m_mode(DimensionDisplayFormat::GetStyle()),
      m_precisionIndex(DimensionDisplayFormat::GetPrecisionIndex()),
      m_decimals(DimensionDisplayFormat::GetDecimals())
{
}

void CDimensionEdit::Init(const CDimension& min, const CDimension& max, bool allowZero)
{
    m_minimum = min;
    m_maximum = max;
    m_allowZero = allowZero;
    // The minimum is the starting value; with a minimum of zero and zero not allowed, the box
    // starts empty.
    m_value = min;
    m_modified = false;
    RefreshText();
}

void CDimensionEdit::SetValue(const CDimension& value)
{
    // Taken as given: the range is applied to typed text only.
    m_value = value;
    m_modified = false;
    RefreshText();
}

CDimension CDimensionEdit::GetValue()
{
    // Without the focus there is nothing to take in, as OnKillFocus has already done it.
    if (m_hWnd && GetFocus() == this)
        TakeInText();
    return m_value;
}

void CDimensionEdit::SetFormat(int mode, int precisionIndex, int decimals)
{
    m_mode = mode;
    m_precisionIndex = precisionIndex;
    m_decimals = decimals;
    RefreshText();
}

CString CDimensionEdit::GetText() const
{
    // A zero that is not allowed stands for no value and shows as empty text.
    if (!m_allowZero && m_value == CDimension::Zero)
        return CString();
    return m_value.Format(m_mode, m_precisionIndex, m_decimals);
}

void CDimensionEdit::RefreshText()
{
    ShowText(GetText());
}

void CDimensionEdit::ResetText()
{
    m_updating = true;
    ShowText(GetText());
    m_updating = false;
    m_modified = false;
}

void CDimensionEdit::ShowText(const CString& text)
{
    if (m_hWnd)
        SetWindowText(text);
}

void CDimensionEdit::TakeInText()
{
    if (m_updating || !m_hWnd)
        return;
    CString typed;
    GetWindowText(typed);
    // Zero needs both the flag and a range that starts at zero.
    const bool zeroAccepted = m_allowZero && m_minimum == CDimension::Zero;
    const CDimension parsed =
        CDimension::ParseInUnit(typed, zeroAccepted, false, CDimension::DefaultInputUnitFor(m_mode));
    // Both ends of the range count as inside: with 1 to 10, a typed 10 is taken and 11 is not.
    // Retyping the present value does not mark the box modified.
    if (parsed.IsValid() && !parsed.IsLess(m_minimum) && !m_maximum.IsLess(parsed) && !(parsed == m_value))
    {
        m_value = parsed;
        m_modified = true;
    }
    const CString shown = GetText();
    if (shown != typed)
    {
        // The box's own writing is not typing: the focus handler must not take it in again.
        m_updating = true;
        SetWindowText(shown);
        m_updating = false;
    }
}

void CDimensionEdit::OnKillFocus(CWnd* pNewWnd)
{
    TakeInText();
    CEdit::OnKillFocus(pNewWnd);
}

void CDimensionEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    SetSel(0, -1);
    ScrollCaret();
}

UINT CDimensionEdit::OnGetDlgCode()
{
    // Without this flag a dialog would use TAB to move the focus itself, and OnKeyDown would not
    // see it.
    return CEdit::OnGetDlgCode() | DLGC_WANTTAB;
}

void CDimensionEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB)
    {
        // GetKeyState is negative while the key is down, so Shift+TAB sends 1 and TAB alone 0.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_DIMENSION_TAB, reinterpret_cast<WPARAM>(m_hWnd),
                                GetKeyState(VK_SHIFT) < 0 ? 1 : 0);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDimensionEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Handling the key press does not stop its character message, which must not reach the edit
    // control either.
    if (nChar == TabCharacter)
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}
