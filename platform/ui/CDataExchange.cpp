/*
 * Carries values between dialog controls and variables, with m_bSaveAndValidate choosing the
 * direction: true reads the control, false fills it. The DDX functions find their control through
 * PrepareCtrl or PrepareEditCtrl, which also remember it as the last one. A DDV check has no
 * control of its own, so it must directly follow the DDX call for its value. On bad input a
 * message is shown, the remembered control gets the focus, and an exception ends the rest of the
 * exchange.
 */
#include "platform/ui/CDataExchange.h"

#include "platform/core/Prompt.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CWnd.h"

#include <cerrno>
#include <cfloat>
#include <cwchar>

namespace
{

constexpr LPCTSTR PromptInteger = L"Please enter an integer.";
constexpr LPCTSTR PromptNumber = L"Please enter a number.";
// Inserted() replaces %1 and %2 with the limits.
constexpr LPCTSTR PromptIntegerRange = L"Please enter an integer between %1 and %2.";
constexpr LPCTSTR PromptNumberRange = L"Please enter a number between %1 and %2.";
constexpr LPCTSTR PromptMaxChars = L"Please enter no more than %1 characters.";

// A missing control yields empty text, which both parsers reject.
CString Trimmed(CWnd* control)
{
    CString text;
    if (control)
        control->GetWindowText(text);
    text.Trim();
    return text;
}

// The whole text as a number; blanks around it allowed.
bool ParseLong(const CString& text, long long& value)
{
    // wcstoll would turn empty text into 0 without an error, so it is refused here.
    if (text.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    // The library sets errno on overflow but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    value = std::wcstoll(text.GetString(), &end, 10);
    // Parsing must reach the end of the text: "12abc" stops at the "a" and is refused.
    return errno == 0 && end && *end == L'\0';
}

// Follows the rules of ParseLong, but also takes forms such as "1e3".
bool ParseDouble(const CString& text, double& value)
{
    if (text.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    value = std::wcstod(text.GetString(), &end);
    return errno == 0 && end && *end == L'\0';
}

// Does not return, because Fail() throws. Callers rely on this and store the parsed value right
// after it without an else.
void FailWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString Inserted(LPCTSTR pattern, const CString& first, const CString& second)
{
    CString text(pattern);
    text.Replace(L"%1", first);
    text.Replace(L"%2", second);
    return text;
}

} // namespace

// Remembers the control even when it is null, so a later failure cannot focus one from an earlier
// call.
CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    m_pLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC)
{
    CWnd* control = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // Focus moves only if the control still has a window; the exception is thrown either way.
    if (m_pLastControl && m_pLastControl->m_hWnd)
    {
        m_pLastControl->SetFocus();
        // Selecting the whole text lets the user type over the wrong entry. A control that is not
        // a CEdit only gets the focus.
        if (m_bEditLastControl)
            if (auto* edit = dynamic_cast<CEdit*>(m_pLastControl))
                edit->SetSel(0, -1);
    }
    throw CUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs repeatedly, so a control already attached to this dialog and id must not
    // be subclassed again.
    if (rControl.m_hWnd && rControl.GetParent() == pDX->m_pDlgWnd && rControl.GetDlgCtrlID() == nIDC)
        return;
    rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}

// Text is passed as it stands, neither trimmed nor checked.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        long long parsed = 0;
        // Parsing into a wider type lets the range be tested before narrowing: 3000000000 parses
        // but exceeds INT_MAX. On failure the variable keeps its old value.
        if (!ParseLong(Trimmed(control), parsed) || parsed < INT_MIN || parsed > INT_MAX)
            FailWith(pDX, PromptInteger);
        value = static_cast<int>(parsed);
    }
    else
        control->SetWindowText(FormatString(L"%d", value));
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        long long parsed = 0;
        // Negative input is refused here; the cast would turn -1 into a huge positive number.
        if (!ParseLong(Trimmed(control), parsed) || parsed < 0 || parsed > UINT_MAX)
            FailWith(pDX, PromptInteger);
        value = static_cast<UINT>(parsed);
    }
    else
        control->SetWindowText(FormatString(L"%u", value));
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        long long parsed = 0;
        if (!ParseLong(Trimmed(control), parsed))
            FailWith(pDX, PromptInteger);
        value = static_cast<long>(parsed);
    }
    else
        control->SetWindowText(FormatString(L"%ld", value));
}

// Writing uses DBL_DIG significant digits, so 0.1 appears as 0.1 without the binary rounding tail.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        double parsed = 0;
        if (!ParseDouble(Trimmed(control), parsed))
            FailWith(pDX, PromptNumber);
        value = parsed;
    }
    else
        control->SetWindowText(FormatString(L"%.*g", DBL_DIG, value));
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    double wide = value;
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        // The limits are tested on the double, before the cast to float could go out of range.
        if (!ParseDouble(Trimmed(control), wide) || wide > FLT_MAX || wide < -FLT_MAX)
            FailWith(pDX, PromptNumber);
        // Writing uses FLT_DIG digits, which hides the extra digits a float gains when widened to
        // double.
        value = static_cast<float>(wide);
    }
    else
        control->SetWindowText(FormatString(L"%.*g", FLT_DIG, wide));
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    // A control of another type gives null from the cast and is skipped like a missing one. The
    // variable then stays unchanged.
    auto* button = dynamic_cast<CButton*>(pDX->PrepareCtrl(nIDC));
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate)
        value = button->GetCheck();
    else
        button->SetCheck(value);
}

// Maps a group of radio buttons to the position of the checked one, counted from 0 at nIDC.
// Writing -1 matches no position and therefore clears the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* first = pDX->PrepareCtrl(nIDC);
    if (!first)
        return;
    // Stays -1 if no button is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (CWnd* wnd = first; wnd; wnd = wnd->GetWindow(GW_HWNDNEXT), ++index)
    {
        // WS_GROUP on a later control starts the next group. The first control is exempt because
        // it normally carries that style itself.
        if (wnd != first && (wnd->GetStyle() & WS_GROUP))
            break;
        auto* button = dynamic_cast<CButton*>(wnd);
        const DWORD type = wnd->GetStyle() & BS_TYPEMASK;
        // Anything that is not a radio button ends the group too, even without WS_GROUP.
        if (!button || (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON))
            break;
        if (pDX->m_bSaveAndValidate)
        {
            // The test for -1 makes the first checked button win.
            if (button->GetCheck() == BST_CHECKED && value == -1)
                value = index;
        }
        else
            button->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

// Reading takes the selected item from a drop-down list and the edit text from other kinds.
// Writing first tries SelectString, which accepts an item that merely begins with the value; if
// nothing matches, the text goes into the edit part, while a drop-down list is left as it is.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        const int selected = combo->GetCurSel();
        // The low two style bits tell the kind of combo box.
        if ((combo->GetStyle() & 0x3) == CBS_DROPDOWNLIST)
        {
            if (selected == CB_ERR)
                value.Empty();
            else
                combo->GetLBText(selected, value);
        }
        else
            combo->GetWindowText(value);
    }
    else if (combo->SelectString(-1, value) == CB_ERR && (combo->GetStyle() & 0x3) != CBS_DROPDOWNLIST)
        combo->SetWindowText(value);
}

// Differs from DDX_CBString only in writing: the whole item must match, so "Main" does not select
// "Main Street".
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    const int index = combo->FindStringExact(-1, value);
    if (index != CB_ERR)
        combo->SetCurSel(index);
    else if ((combo->GetStyle() & 0x3) != CBS_DROPDOWNLIST)
        combo->SetWindowText(value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

// Reading without a selection empties the value. When writing, a value not in the list passes
// LB_ERR to SetCurSel, which clears the selection.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        const int selected = list->GetCurSel();
        if (selected == LB_ERR)
            value.Empty();
        else
            list->GetText(selected, value);
    }
    else
        list->SetCurSel(list->FindStringExact(-1, value));
}

// Both limits are allowed values. The test runs only while reading, so an out-of-range value can
// still be shown in the dialog.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX, Inserted(PromptIntegerRange, FormatString(L"%d", minVal), FormatString(L"%d", maxVal)));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX, Inserted(PromptIntegerRange, FormatString(L"%u", minVal), FormatString(L"%u", maxVal)));
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX,
                 Inserted(PromptIntegerRange, FormatString(L"%ld", minVal), FormatString(L"%ld", maxVal)));
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX, Inserted(PromptNumberRange, FormatString(L"%.*g", DBL_DIG, minVal),
                               FormatString(L"%.*g", DBL_DIG, maxVal)));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // Exactly nChars characters still pass. The message has no %2, so the second insert is empty.
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars)
        FailWith(pDX, Inserted(PromptMaxChars, FormatString(L"%d", nChars), CString()));
}
