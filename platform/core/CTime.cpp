/*
 * Converts between seconds since 1970, split calendar fields and formatted text, leaving the
 * calendar arithmetic to the host C library. CTime holds one count of seconds and splits it afresh
 * through GetLocalTm or GetGmtTm on each request, with no cached fields. Its text comes from
 * FormatTm, which rewrites the framework's pattern for wcsftime and formats with a fixed locale
 * handle. CTimeSpan has its own small formatter, since a duration has no calendar fields.
 */
#include "platform/core/CTime.h"

#include "platform/core/CLocale.h"

#include <cerrno>
#include <cwchar>
#include <string>
#include <sys/time.h>

__time64_t _time64(__time64_t* t)
{
    const __time64_t now = static_cast<__time64_t>(std::time(nullptr));
    if (t)
        *t = now;
    return now;
}

namespace
{

// Zeroes the fields first, so a failing call leaves no earlier values behind, then splits by local
// time or UTC as the flag says.
errno_t Split(struct tm* fields, const __time64_t* time, bool local)
{
    if (!fields)
        return EINVAL;
    *fields = tm{};
    if (!time || *time < 0)
    {
        // As the framework's library: no moments before 1970, and every field -1.
        fields->tm_sec = fields->tm_min = fields->tm_hour = fields->tm_mday = fields->tm_mon = -1;
        fields->tm_year = fields->tm_wday = fields->tm_yday = fields->tm_isdst = -1;
        return EINVAL;
    }
    const time_t t = static_cast<time_t>(*time);
    const bool ok = local ? localtime_r(&t, fields) != nullptr : gmtime_r(&t, fields) != nullptr;
    return ok ? 0 : EINVAL;
}

} // namespace

errno_t _localtime64_s(struct tm* fields, const __time64_t* time)
{
    return Split(fields, time, true);
}

errno_t _gmtime64_s(struct tm* fields, const __time64_t* time)
{
    return Split(fields, time, false);
}

// mktime also writes back: the caller's fields come out normalised, with the weekday and day of
// the year filled in.
__time64_t _mktime64(struct tm* fields)
{
    if (!fields)
        return -1;
    return static_cast<__time64_t>(mktime(fields));
}

namespace
{

// tm counts years from 1900 and months from 0, so tm_year 125 and tm_mon 2 become 2025 and 3; the
// weekday starts at Sunday = 0 in both and is copied as is.
void FillSystemTime(const struct tm& fields, long milliseconds, SYSTEMTIME* out)
{
    out->wYear = static_cast<WORD>(fields.tm_year + 1900);
    out->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    out->wDay = static_cast<WORD>(fields.tm_mday);
    out->wHour = static_cast<WORD>(fields.tm_hour);
    out->wMinute = static_cast<WORD>(fields.tm_min);
    out->wSecond = static_cast<WORD>(fields.tm_sec);
    out->wMilliseconds = static_cast<WORD>(milliseconds);
}

void CurrentSystemTime(SYSTEMTIME* out, bool local)
{
    if (!out)
        return;
    // Seconds and milliseconds come from one clock reading, so they belong to the same moment;
    // 987654 microseconds become 987.
    timeval now{};
    gettimeofday(&now, nullptr);
    const time_t seconds = now.tv_sec;
    struct tm fields
    {
    };
    if (local)
        localtime_r(&seconds, &fields);
    else
        gmtime_r(&seconds, &fields);
    FillSystemTime(fields, static_cast<long>(now.tv_usec / 1000), out);
}

// The C library's pattern with the framework's fixed forms of %c, %x, %X and its '#' flag.
std::wstring TranslatePattern(const wchar_t* format)
{
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p)
    {
        if (*p != L'%')
        {
            out += *p;
            continue;
        }
        ++p;
        bool noPadding = false;
        if (*p == L'#')
        {
            noPadding = true;
            ++p;
        }
        switch (*p)
        {
        // A pattern that ends after % or %# stops here; without this case the loop's ++p would
        // step over the terminator.
        case L'\0':
            out += L'%';
            return out;
        case L'c':
            out += noPadding ? L"%A, %B %-d, %Y, %H:%M:%S" : L"%m/%d/%y %H:%M:%S";
            break;
        case L'x':
            out += noPadding ? L"%A, %B %-d, %Y" : L"%m/%d/%y";
            break;
        case L'X':
            out += L"%H:%M:%S";
            break;
        default:
            // Other letters pass through, with # turned into glibc's no-padding flag: %#d becomes
            // %-d. A doubled percent must stay %%, so it gets no dash.
            out += L'%';
            if (noPadding && *p != L'%')
                out += L'-';
            out += *p;
            break;
        }
    }
    return out;
}

} // namespace

void GetLocalTime(SYSTEMTIME* time)
{
    CurrentSystemTime(time, true);
}

void GetSystemTime(SYSTEMTIME* time)
{
    CurrentSystemTime(time, false);
}

CString FormatTm(const struct tm& time, LPCTSTR format, size_t maxChars)
{
    if (!format || !*format)
        return CString();
    const std::wstring pattern = TranslatePattern(format);
    // The extra character is for the terminator, which wcsftime counts against the buffer but not
    // in its result; resize then cuts the text to what was written.
    std::wstring buffer(maxChars + 1, L'\0');
    const size_t n = wcsftime_l(buffer.data(), buffer.size(), pattern.c_str(), &time, CLocaleHandle());
    // 0 is also the length of an honestly empty result, which is what a too-long one gives too.
    buffer.resize(n);
    return CString(std::move(buffer));
}

// Widening days first keeps the whole sum in 64 bits. 1 day, 2 hours, 3 minutes and 4 seconds give
// (26 * 60 + 3) * 60 + 4 = 93784.
CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept
    : m_timeSpan(((static_cast<__time64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds)
{
}

// Hours, minutes and seconds are remainders below the next larger unit, so 93784 seconds with "%D
// %H:%M:%S" give "1 02:03:04".
CString CTimeSpan::Format(LPCTSTR format) const
{
    CString result;
    if (!format)
        return result;
    for (const wchar_t* p = format; *p; ++p)
    {
        if (*p != L'%' || !p[1])
        {
            result += *p;
            continue;
        }
        ++p;
        switch (*p)
        {
        case L'D':
            result += CString(std::to_wstring(GetDays()));
            break;
        case L'H':
            result.AppendFormat(L"%02ld", static_cast<long>(GetHours()));
            break;
        case L'M':
            result.AppendFormat(L"%02ld", static_cast<long>(GetMinutes()));
            break;
        case L'S':
            result.AppendFormat(L"%02ld", static_cast<long>(GetSeconds()));
            break;
        default:
            // An unknown letter loses its percent sign, which is also how %% yields a single one.
            result += *p;
            break;
        }
    }
    return result;
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int nDST)
{
    // Day 31 passes for every month; mktime then carries the excess over, so 31 April becomes 1
    // May.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
    {
        m_time = -1;
        return;
    }
    struct tm fields
    {
    };
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = nDST;
    const time_t t = mktime(&fields);
    m_time = static_cast<__time64_t>(t);
}

// The weekday and milliseconds of the SYSTEMTIME are not used.
CTime::CTime(const SYSTEMTIME& time, int nDST)
    : CTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, nDST)
{
}

CTime CTime::GetCurrentTime()
{
    return CTime(_time64(nullptr));
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (!ptm)
        return nullptr;
    const time_t t = static_cast<time_t>(m_time);
    // Filled apart from ptm, so a failed split cannot leave it half written.
    struct tm fields
    {
    };
    if (!localtime_r(&t, &fields))
        return nullptr;
    *ptm = fields;
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    if (!ptm)
        return nullptr;
    const time_t t = static_cast<time_t>(m_time);
    struct tm fields
    {
    };
    if (!gmtime_r(&t, &fields))
        return nullptr;
    *ptm = fields;
    return ptm;
}

namespace
{

// The offset is added only after a successful split, so a failure gives a plain 0 and not 1900 or
// 1.
int LocalField(const CTime& time, int tm::*field, int offset)
{
    struct tm fields
    {
    };
    return time.GetLocalTm(&fields) ? fields.*field + offset : 0;
}

} // namespace

int CTime::GetYear() const
{
    return LocalField(*this, &tm::tm_year, 1900);
}

int CTime::GetMonth() const
{
    return LocalField(*this, &tm::tm_mon, 1);
}

int CTime::GetDay() const
{
    return LocalField(*this, &tm::tm_mday, 0);
}

int CTime::GetHour() const
{
    return LocalField(*this, &tm::tm_hour, 0);
}

int CTime::GetMinute() const
{
    return LocalField(*this, &tm::tm_min, 0);
}

int CTime::GetSecond() const
{
    return LocalField(*this, &tm::tm_sec, 0);
}

int CTime::GetDayOfWeek() const
{
    return LocalField(*this, &tm::tm_wday, 1);
}

bool CTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    struct tm fields
    {
    };
    if (!GetLocalTm(&fields))
        return false;
    FillSystemTime(fields, 0, &time);
    return true;
}

CString CTime::Format(LPCTSTR format) const
{
    struct tm fields
    {
    };
    if (!GetLocalTm(&fields))
        return CString();
    return FormatTm(fields, format);
}

CString CTime::FormatGmt(LPCTSTR format) const
{
    struct tm fields
    {
    };
    if (!GetGmtTm(&fields))
        return CString();
    return FormatTm(fields, format);
}
