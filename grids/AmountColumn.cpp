/*
 * Turns a grid column's typed text into a finite amount from 0 to Max, and an amount back into
 * text.
 */
#include "grids/AmountColumn.h"

#include "foundation/NumberFormat.h"

#include <cmath>
#include <cwchar>

namespace AmountText
{
bool Parse(const CString& text, double& value)
{
    CString number(text);
    number.Trim();
    // One comma is a decimal sign, so "1,5" reads as 1.5; two are refused. A refusal leaves value
    // untouched.
    if (number.IsEmpty() || number.Find(L',') != number.ReverseFind(L','))
        return false;
    number.Replace(L',', L'.');
    for (const wchar_t c : number.str())
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+'))
            return false;
    wchar_t* end = nullptr;
    const double read = std::wcstod(number.GetString(), &end);
    if (!end || *end != L'\0' || !std::isfinite(read) || read < 0.0 || read > Max)
        return false;
    value = read;
    return true;
}

CString Format(double value)
{
    return FormatNumber(value, Decimals, true);
}
} // namespace AmountText
