#pragma once

#include "platform/core/CString.h"
#include "platform/core/CTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Tchar.h"

#include <array>
#include <memory>

// Locale-dependent texts (numbers, money, dates, times) come from one settings record of the
// user's conventions. It starts as United States English; the program replaces it from the
// user's preferences or desktop settings. The same calls with locale 1033 always use United
// States English.

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_NEUTRAL = 0x0000;
constexpr LCID LOCALE_INVARIANT = 0x007F;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LANG_USER_DEFAULT = 0x0400;
constexpr LCID LANG_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LANG_EN_US = 0x0409; // 1033

// Failures leave their reason (ErrorCodes.h) for GetLastError (FileSystem.h).

struct LocaleSettings
{
    CString englishLanguage = L"English";
    CString englishCountry = L"United States";
    CString listSeparator = L",";
    int measure = 1; // 0 metric, 1 U.S.

    CString decimalSep = L".";
    CString thousandSep = L",";
    CString grouping = L"3;0";
    int digits = 2;
    int leadingZero = 1;
    int negNumber = 1; // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
    CString negativeSign = L"-";
    CString positiveSign;

    CString currencySymbol = L"$";
    CString monDecimalSep = L".";
    CString monThousandSep = L",";
    CString monGrouping = L"3;0";
    int currDigits = 2;
    int posCurr = 0; // 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $"
    int negCurr = 0; // 0..15 as the system numbers them, 0 is "($1.1)"

    CString shortDate = L"M/d/yyyy";
    CString longDate = L"dddd, MMMM d, yyyy";
    CString timeFormat = L"h:mm:ss tt";
    CString shortTime = L"h:mm tt";
    CString am = L"AM";
    CString pm = L"PM";
    // Sunday first.
    std::array<CString, 7> dayNames{L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                    L"Thursday", L"Friday", L"Saturday"};
    std::array<CString, 7> abbrevDayNames{L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    std::array<CString, 12> monthNames{L"January",   L"February", L"March",    L"April",
                                       L"May",       L"June",     L"July",     L"August",
                                       L"September", L"October",  L"November", L"December"};
    std::array<CString, 12> abbrevMonthNames{L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                             L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
};

// A copy of the user's settings; safe to call from any thread.
LocaleSettings GetUserLocaleSettings();
void SetUserLocaleSettings(const LocaleSettings& settings);
const LocaleSettings& UsEnglishLocaleSettings();
// The settings a locale id stands for: 1033 and the invariant locale are United States English,
// every other id is the user's. The shared form avoids a copy on hot paths.
LocaleSettings ResolveLocale(LCID locale);
std::shared_ptr<const LocaleSettings> GetLocaleSettings(LCID locale);

// GetLocaleInfoW ids.
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr LCTYPE LOCALE_RETURN_NUMBER = 0x20000000;
constexpr LCTYPE LOCALE_ILANGUAGE = 0x0001;
constexpr LCTYPE LOCALE_SENGLANGUAGE = 0x1001;
constexpr LCTYPE LOCALE_SENGLISHLANGUAGENAME = 0x1001;
constexpr LCTYPE LOCALE_SENGCOUNTRY = 0x1002;
constexpr LCTYPE LOCALE_SENGLISHCOUNTRYNAME = 0x1002;
constexpr LCTYPE LOCALE_SLIST = 0x000C;
constexpr LCTYPE LOCALE_IMEASURE = 0x000D;
constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
constexpr LCTYPE LOCALE_SGROUPING = 0x0010;
constexpr LCTYPE LOCALE_IDIGITS = 0x0011;
constexpr LCTYPE LOCALE_ILZERO = 0x0012;
constexpr LCTYPE LOCALE_INEGNUMBER = 0x1010;
constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x0016;
constexpr LCTYPE LOCALE_SMONTHOUSANDSEP = 0x0017;
constexpr LCTYPE LOCALE_SMONGROUPING = 0x0018;
constexpr LCTYPE LOCALE_ICURRDIGITS = 0x0019;
constexpr LCTYPE LOCALE_ICURRENCY = 0x001B;
constexpr LCTYPE LOCALE_INEGCURR = 0x001C;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x0020;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
constexpr LCTYPE LOCALE_SSHORTTIME = 0x0079;
constexpr LCTYPE LOCALE_S1159 = 0x0028;
constexpr LCTYPE LOCALE_S2359 = 0x0029;
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x002A; // Monday; ..7 = Sunday
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x0031;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x0038;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x0044;
constexpr LCTYPE LOCALE_SPOSITIVESIGN = 0x0050;
constexpr LCTYPE LOCALE_SNEGATIVESIGN = 0x0051;

// Copies the value with its terminator and answers the characters written; with cchData 0
// answers the size needed. 0 on failure (unknown id, buffer too small; see GetLastError).
// With LOCALE_RETURN_NUMBER a numeric value is stored as a DWORD in lpLCData (cchData >= 2).
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR lpLCData, int cchData);

struct NUMBERFMTW
{
    UINT NumDigits;
    UINT LeadingZero;
    UINT Grouping; // 0 none, 3 thousands, 32 "3;2;0" ...
    LPWSTR lpDecimalSep;
    LPWSTR lpThousandSep;
    UINT NegativeOrder;
};
using NUMBERFMT = NUMBERFMTW;

struct CURRENCYFMTW
{
    UINT NumDigits;
    UINT LeadingZero;
    UINT Grouping;
    LPWSTR lpDecimalSep;
    LPWSTR lpThousandSep;
    UINT NegativeOrder;
    UINT PositiveOrder;
    LPWSTR lpCurrencySymbol;
};
using CURRENCYFMT = CURRENCYFMTW;

// lpValue is a plain number in the C convention: an optional '-', digits, an optional '.' and
// digits ("1234.500000"). It is rounded half away from zero to the digits asked for. Both answer
// the characters written with the terminator, the size needed when cch is 0, or 0 on failure:
// ERROR_INVALID_PARAMETER for a value of another form, ERROR_INSUFFICIENT_BUFFER, and
// ERROR_INVALID_FLAGS for flags given together with a format.
int GetNumberFormatW(LCID locale, DWORD dwFlags, LPCWSTR lpValue, const NUMBERFMTW* lpFormat,
                     LPWSTR lpNumberStr, int cchNumber);
int GetCurrencyFormatW(LCID locale, DWORD dwFlags, LPCWSTR lpValue, const CURRENCYFMTW* lpFormat,
                       LPWSTR lpCurrencyStr, int cchCurrency);

constexpr DWORD DATE_SHORTDATE = 0x0001;
constexpr DWORD DATE_LONGDATE = 0x0002;
constexpr DWORD TIME_NOMINUTESORSECONDS = 0x0001;
constexpr DWORD TIME_NOSECONDS = 0x0002;
constexpr DWORD TIME_NOTIMEMARKER = 0x0004;
constexpr DWORD TIME_FORCE24HOURFORMAT = 0x0008;

// Date pictures: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, text in single quotes ('' is a quote).
// Time pictures: h hh (12-hour), H HH, m mm, s ss, t tt (AM/PM marker).
// A null time is the current local time. Answers as GetNumberFormatW does.
int GetDateFormatW(LCID locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR lpFormat, LPWSTR lpDateStr,
                   int cchDate);
int GetTimeFormatW(LCID locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR lpFormat, LPWSTR lpTimeStr,
                   int cchTime);

// The same as texts, for our own callers; empty on failure.
CString FormatNumberText(LCID locale, LPCWSTR value, const NUMBERFMTW* format = nullptr);
CString FormatCurrencyText(LCID locale, LPCWSTR value, const CURRENCYFMTW* format = nullptr);
CString FormatDateText(LCID locale, DWORD flags, const SYSTEMTIME& date, LPCWSTR format = nullptr);
CString FormatTimeText(LCID locale, DWORD flags, const SYSTEMTIME& time, LPCWSTR format = nullptr);
