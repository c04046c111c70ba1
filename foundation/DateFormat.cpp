/*
 * Asks Windows for the current local date and time in the user's locale, with fixed buffers and an
 * empty text for a part that fails.
 */
#include "foundation/DateFormat.h"

#include "platform/core/LocaleFormat.h"

#include <string>

namespace
{
CString DateText(DWORD flags, int size)
{
    std::wstring buffer(static_cast<size_t>(size), L'\0');
    if (GetDateFormatW(LOCALE_USER_DEFAULT, flags, nullptr, nullptr, buffer.data(), size) == 0)
        return CString();
    // Built from c_str(), so the unused zeros after the text are left out.
    return CString(buffer.c_str());
}
} // namespace

CString FormatShortDate()
{
    return DateText(DATE_SHORTDATE, 100);
}

CString FormatLongDateTime()
{
    std::wstring time(200, L'\0');
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time.data(), 200) == 0)
        time.clear();
    return DateText(DATE_LONGDATE, 200) + L" " + CString(time.c_str());
}
