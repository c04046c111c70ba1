#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

#include <compare>
#include <ctime>

// Seconds since 1 January 1970 UTC, 64 bits wide.
using __time64_t = long long;

using errno_t = int;

// The current time; also stored through t when it is not null.
__time64_t _time64(__time64_t* t);
// Split into local or UTC fields; 0 on success, else EINVAL (and the fields are cleared).
errno_t _localtime64_s(struct tm* fields, const __time64_t* time);
errno_t _gmtime64_s(struct tm* fields, const __time64_t* time);
// Local fields to a time, normalising out-of-range fields; -1 when impossible.
__time64_t _mktime64(struct tm* fields);

// A broken-down date and time as the system calls exchange it. wDayOfWeek: 0 = Sunday.
struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);

// A signed duration in whole seconds.
class CTimeSpan
{
public:
    CTimeSpan() noexcept = default;
    CTimeSpan(__time64_t seconds) noexcept : m_timeSpan(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept;

    LONGLONG GetDays() const noexcept { return m_timeSpan / 86400; }
    LONGLONG GetTotalHours() const noexcept { return m_timeSpan / 3600; }
    LONG GetHours() const noexcept { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const noexcept { return m_timeSpan / 60; }
    LONG GetMinutes() const noexcept { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const noexcept { return m_timeSpan; }
    LONG GetSeconds() const noexcept { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const noexcept { return m_timeSpan; }

    CTimeSpan operator+(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) noexcept
    {
        m_timeSpan += span.m_timeSpan;
        return *this;
    }
    CTimeSpan& operator-=(CTimeSpan span) noexcept
    {
        m_timeSpan -= span.m_timeSpan;
        return *this;
    }
    friend bool operator==(CTimeSpan a, CTimeSpan b) noexcept = default;
    friend auto operator<=>(CTimeSpan a, CTimeSpan b) noexcept = default;

    // %D total days, %H hours (00-23), %M minutes, %S seconds, %% a percent sign.
    CString Format(LPCTSTR format) const;

private:
    __time64_t m_timeSpan = 0;
};

// A point in time in whole seconds since 1970 UTC; the members that split it into fields use
// the local time zone.
class CTime
{
public:
    CTime() noexcept = default;
    CTime(__time64_t time) noexcept : m_time(time) {}
    // Local time. Out-of-range fields (month 13, day 0 ...) give the invalid time -1.
    // nDST: 0 standard time, positive daylight time, negative let the system decide.
    CTime(int year, int month, int day, int hour, int minute, int second, int nDST = -1);
    explicit CTime(const SYSTEMTIME& time, int nDST = -1);

    static CTime GetCurrentTime();

    __time64_t GetTime() const noexcept { return m_time; }

    // Fields of the local time; 0 for a time the system cannot split.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday .. 7 = Saturday.
    int GetDayOfWeek() const;

    // Both answer ptm, or null when the time cannot be split (ptm is then left untouched).
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    bool GetAsSystemTime(SYSTEMTIME& time) const;

    // strftime patterns with the C library's fixed ("C" locale) names. %c, %x and %X give
    // "03/04/25 09:15:02", "03/04/25" and "09:15:02"; "%#d" drops leading zeros. The result is
    // at most 128 characters; a longer one gives an empty text.
    CString Format(LPCTSTR format) const;
    CString FormatGmt(LPCTSTR format) const;

    CTimeSpan operator-(CTime time) const noexcept { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTimeSpan()); }
    CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) noexcept
    {
        m_time += span.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan span) noexcept
    {
        m_time -= span.GetTimeSpan();
        return *this;
    }
    friend bool operator==(CTime a, CTime b) noexcept = default;
    friend auto operator<=>(CTime a, CTime b) noexcept = default;

private:
    __time64_t m_time = 0;
};

// strftime with the fixed names and forms described at CTime::Format; empty when the result
// would exceed maxChars characters.
CString FormatTm(const struct tm& time, LPCTSTR format, size_t maxChars = 128);
