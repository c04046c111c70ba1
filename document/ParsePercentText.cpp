#include "document/ParsePercentText.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>

namespace
{
constexpr double PercentPerUnit = 100.0;
}

bool ParsePercentText(const CString& typed, float& fraction, int& decimals)
{
    std::wstring text = typed.GetString();
    int commas = 0;
    for (wchar_t& c : text)
        if (c == L',')
        {
            c = L'.';
            ++commas;
        }
    if (commas > 1)
        return false;

    const size_t point = text.find(L'.');
    const int shown = point == std::wstring::npos ? 0 : static_cast<int>(text.size() - point - 1);

    // The C locale's conversion takes the point as the decimal mark whatever the user's locale.
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    const double number = std::wcstod(start, &end);
    if (end == start)
    {
        // Nothing numeric: only a blank text means zero; anything else typed is refused rather
        // than read as 0 %.
        for (const wchar_t c : text)
            if (!std::iswspace(static_cast<wint_t>(c)))
                return false;
    }
    const float value = static_cast<float>(number);
    if (!std::isfinite(value) || value < 0.0f) // "nan" and "inf" read as numbers too
        return false;
    fraction = static_cast<float>(value / PercentPerUnit);
    decimals = shown;
    return true;
}
