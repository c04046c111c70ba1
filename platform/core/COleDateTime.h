#pragma once

#include "platform/core/CString.h"
#include "platform/core/CTime.h"
#include "platform/core/LocaleFormat.h"
#include "platform/core/Tchar.h"

// Days since 30 December 1899; the fraction is the time of day (also for days before, where
// -1.25 is 29 December 1899, 06:00).
using DATE = double;

constexpr DWORD VAR_TIMEVALUEONLY = 0x0001;
constexpr DWORD VAR_DATEVALUEONLY = 0x0002;

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus
    {
        valid = 0,
        invalid = 1,
        null = 2,
    };

    COleDateTimeSpan() noexcept = default;
    COleDateTimeSpan(double days) noexcept : m_span(days) {}
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept
    {
        SetDateTimeSpan(days, hours, minutes, seconds);
    }

    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept;
    DateTimeSpanStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeSpanStatus status) noexcept { m_status = status; }

    double GetTotalDays() const noexcept { return m_span; }
    double GetTotalHours() const noexcept { return m_span * 24; }
    double GetTotalMinutes() const noexcept { return m_span * 24 * 60; }
    double GetTotalSeconds() const noexcept { return m_span * 24 * 60 * 60; }
    // The whole parts, rounded to the second.
    LONG GetDays() const noexcept;
    LONG GetHours() const noexcept;
    LONG GetMinutes() const noexcept;
    LONG GetSeconds() const noexcept;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const noexcept;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const noexcept;
    COleDateTimeSpan operator-() const noexcept;
    bool operator==(const COleDateTimeSpan& other) const noexcept
    {
        return m_status == other.m_status && m_span == other.m_span;
    }
    bool operator<(const COleDateTimeSpan& other) const noexcept { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const noexcept { return m_span > other.m_span; }

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;
};

// A date and time between the years 100 and 9999, kept to the second.
class COleDateTime
{
public:
    enum DateTimeStatus
    {
        error = -1,
        valid = 0,
        invalid = 1, // out of range or impossible fields
        null = 2,
    };

    COleDateTime() noexcept = default;
    COleDateTime(DATE date) noexcept;
    // Local time of the moment.
    explicit COleDateTime(__time64_t time) noexcept;
    COleDateTime(const SYSTEMTIME& time) noexcept;
    COleDateTime(int year, int month, int day, int hour, int minute, int second) noexcept
    {
        SetDateTime(year, month, day, hour, minute, second);
    }

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeStatus status) noexcept { m_status = status; }
    operator DATE() const noexcept { return m_dt; }

    // 0 on success; 1 and status invalid for impossible fields.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second) noexcept;
    int SetDate(int year, int month, int day) noexcept { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) noexcept
    {
        return SetDateTime(1899, 12, 30, hour, minute, second);
    }

    // The fields; -1 when the value is not valid. Day of week: 1 = Sunday.
    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    int GetDayOfWeek() const noexcept;
    int GetDayOfYear() const noexcept;
    bool GetAsSystemTime(SYSTEMTIME& time) const noexcept;

    // The locale's short date and time with seconds; the date alone when the time is midnight
    // (or with VAR_DATEVALUEONLY), the time alone when the date is 30 December 1899 (or with
    // VAR_TIMEVALUEONLY). Empty for null, "Invalid DateTime" for an invalid value.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // strftime patterns as CTime::Format reads them.
    CString Format(LPCTSTR format) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const noexcept;
    COleDateTime operator-(const COleDateTimeSpan& span) const noexcept;
    COleDateTimeSpan operator-(const COleDateTime& other) const noexcept;
    COleDateTime& operator+=(const COleDateTimeSpan& span) noexcept { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) noexcept { return *this = *this - span; }

    bool operator==(const COleDateTime& other) const noexcept
    {
        return m_status == other.m_status && m_dt == other.m_dt;
    }
    bool operator!=(const COleDateTime& other) const noexcept { return !(*this == other); }
    bool operator<(const COleDateTime& other) const noexcept;
    bool operator>(const COleDateTime& other) const noexcept { return other < *this; }
    bool operator<=(const COleDateTime& other) const noexcept { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const noexcept { return !(*this < other); }

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};
