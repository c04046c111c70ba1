/*
 * Converts between a day number with a time fraction and calendar fields, and does date and span
 * arithmetic. Calendar work uses integer days from 1 January 1970, shifted by a fixed offset to
 * the 30 December 1899 origin. A date object keeps just the number and a status, so getters and
 * formatting split the number anew on each call. Arithmetic and ordering first move to a linear
 * scale, because before the origin the stored fraction runs against the sign.
 */
#include "platform/core/COleDateTime.h"

#include <cmath>

namespace
{

constexpr double kMinDate = -657434.0;         // 1 January 100
constexpr double kMaxDate = 2958465.999988426; // 31 December 9999, 23:59:59

// Days from 1 January 1970 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // An era is 400 years or 146097 days, after which the calendar repeats. Subtracting 399 first
    // makes the division round down for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The term with 153 gives the days before a month counted from March: April is month 1, and
    // (153 + 2) / 5 is 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March-based years.
void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so they move on to the
    // next calendar year.
    year = static_cast<int>(y + (month <= 2));
}

// Add it to a DATE's whole days to get days from 1970; subtract it to go back.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; SetDateTime checks it before calling.
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A continuous scale for arithmetic and order: -1.25 (29 December, 06:00) becomes -0.75.
double ToLinear(DATE d)
{
    if (d >= 0)
        return d;
    // Stored as they are, -1.25 (06:00) sorts below -1.0 (midnight of the same day) although it is
    // later. Mirroring the fraction around the whole day puts them in order.
    const double whole = std::trunc(d);
    return whole + (whole - d);
}

DATE FromLinear(double x)
{
    if (x >= 0)
        return x;
    // Rounds down, not toward zero, because the time counts forward from the start of the day:
    // -0.75 has floor -1 and fraction 0.25, which gives -1.25.
    const double whole = std::floor(x);
    return whole - (x - whole);
}

// dayOfWeek counts from 0 for Sunday, as SYSTEMTIME does; dayOfYear counts from 1.
struct Fields
{
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

bool Split(DATE date, Fields& f)
{
    // Written as a negation so that NaN is refused too. The extra second allows for inexact values
    // near the upper end; the year test at the end refuses whatever rounds into year 10000.
    if (!(date >= kMinDate && date <= kMaxDate + 1.0 / 86400))
        return false;
    long long days = static_cast<long long>(std::trunc(date));
    // The absolute value gives the time of day on both sides of the origin. Rounding is needed
    // because most seconds have no exact double.
    long long seconds = std::llround(std::fabs(date - std::trunc(date)) * 86400.0);
    // A fraction such as 0.999999 rounds to 86400 seconds, which is midnight of the next day.
    // Whole days count upward before the origin as well, so adding one is right there too.
    if (seconds >= 86400)
    {
        seconds -= 86400;
        ++days;
    }
    const long long unixDays = days + kEpochOffset;
    CivilFromDays(unixDays, f.year, f.month, f.day);
    f.hour = static_cast<int>(seconds / 3600);
    f.minute = static_cast<int>(seconds / 60 % 60);
    f.second = static_cast<int>(seconds % 60);
    // The remainder lies between -6 and 6, and adding 11 makes it positive: day 0 gives 11 % 7 =
    // 4, Thursday.
    f.dayOfWeek = static_cast<int>(((unixDays % 7) + 11) % 7); // 1 January 1970 was a Thursday
    f.dayOfYear = static_cast<int>(unixDays - DaysFromCivil(f.year, 1, 1) + 1);
    return f.year >= 100 && f.year <= 9999;
}

} // namespace

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept
{
    // The parts are not limited to their usual ranges: 36 hours make 1.5 days, and negative parts
    // subtract.
    m_span = days + (hours + (minutes + seconds / 60.0) / 60.0) / 24.0;
    m_status = valid;
}

LONG COleDateTimeSpan::GetDays() const noexcept
{
    // The total is rounded to seconds before it is cut, here and in the other three getters, so
    // the parts agree: 1.5 days is 129600 seconds, giving 1 day and 12 hours. For a negative span
    // the parts are negative or zero.
    return static_cast<LONG>(std::llround(GetTotalSeconds()) / 86400);
}

LONG COleDateTimeSpan::GetHours() const noexcept
{
    return static_cast<LONG>(std::llround(GetTotalSeconds()) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const noexcept
{
    return static_cast<LONG>(std::llround(GetTotalSeconds()) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const noexcept
{
    return static_cast<LONG>(std::llround(GetTotalSeconds()) % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const noexcept
{
    COleDateTimeSpan r(m_span + other.m_span);
    // The constructor marks the sum valid, so the operands' statuses must be put back; null wins
    // over invalid.
    if (m_status != valid || other.m_status != valid)
        r.m_status = (m_status == null || other.m_status == null) ? null : invalid;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const noexcept
{
    return *this + (-other);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const noexcept
{
    COleDateTimeSpan r(-m_span);
    r.m_status = m_status;
    return r;
}

COleDateTime::COleDateTime(DATE date) noexcept : m_dt(date)
{
    Fields f{};
    // The split serves only as a range check here. An invalid date still keeps its number.
    m_status = Split(date, f) ? valid : invalid;
}

COleDateTime::COleDateTime(__time64_t time) noexcept
{
    const time_t t = static_cast<time_t>(time);
    struct tm fields
    {
    };
    if (!localtime_r(&t, &fields))
    {
        m_status = invalid;
        return;
    }
    SetDateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                fields.tm_sec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time) noexcept
{
    // The day of week and the milliseconds are not used.
    SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(_time64(nullptr));
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) noexcept
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    const double days = static_cast<double>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset);
    // Adding up whole seconds first leaves a single rounding, in the division.
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the origin the time is subtracted: 29 December 1899, 06:00 is day -1 with fraction
    // 0.25, so -1.25.
    m_dt = days >= 0 ? days + fraction : days - fraction;
    m_status = valid;
    return 0;
}

namespace
{

int Field(const COleDateTime& t, int Fields::*member)
{
    Fields f{};
    if (t.GetStatus() != COleDateTime::valid || !Split(t.m_dt, f))
        return -1;
    return f.*member;
}

} // namespace

int COleDateTime::GetYear() const noexcept
{
    return Field(*this, &Fields::year);
}

int COleDateTime::GetMonth() const noexcept
{
    return Field(*this, &Fields::month);
}

int COleDateTime::GetDay() const noexcept
{
    return Field(*this, &Fields::day);
}

int COleDateTime::GetHour() const noexcept
{
    return Field(*this, &Fields::hour);
}

int COleDateTime::GetMinute() const noexcept
{
    return Field(*this, &Fields::minute);
}

int COleDateTime::GetSecond() const noexcept
{
    return Field(*this, &Fields::second);
}

int COleDateTime::GetDayOfWeek() const noexcept
{
    const int dow = Field(*this, &Fields::dayOfWeek);
    // Moves to a count from 1 but passes -1 through, which would otherwise turn into 0.
    return dow < 0 ? -1 : dow + 1;
}

int COleDateTime::GetDayOfYear() const noexcept
{
    return Field(*this, &Fields::dayOfYear);
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const noexcept
{
    Fields f{};
    // On failure the caller's structure is left untouched.
    if (m_status != valid || !Split(m_dt, f))
        return false;
    time.wYear = static_cast<WORD>(f.year);
    time.wMonth = static_cast<WORD>(f.month);
    time.wDayOfWeek = static_cast<WORD>(f.dayOfWeek);
    time.wDay = static_cast<WORD>(f.day);
    time.wHour = static_cast<WORD>(f.hour);
    time.wMinute = static_cast<WORD>(f.minute);
    time.wSecond = static_cast<WORD>(f.second);
    time.wMilliseconds = 0;
    return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    SYSTEMTIME t{};
    if (m_status != valid || !GetAsSystemTime(t))
        return CString(L"Invalid DateTime");
    const bool midnight = t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0;
    const bool noDate = t.wYear == 1899 && t.wMonth == 12 && t.wDay == 30;
    const bool dateOnly = (dwFlags & VAR_DATEVALUEONLY) || (midnight && !(dwFlags & VAR_TIMEVALUEONLY));
    // Testing dateOnly keeps 30 December 1899 at midnight from losing both parts; it shows as a
    // date.
    const bool timeOnly = (dwFlags & VAR_TIMEVALUEONLY) || (noDate && !dateOnly);
    CString text;
    if (!timeOnly)
        text = FormatDateText(lcid, DATE_SHORTDATE, t);
    if (!dateOnly)
    {
        if (!text.IsEmpty())
            text += L' ';
        text += FormatTimeText(lcid, 0, t);
    }
    return text;
}

CString COleDateTime::Format(LPCTSTR format) const
{
    if (m_status == null)
        return CString();
    SYSTEMTIME t{};
    if (m_status != valid || !GetAsSystemTime(t))
        return CString(L"Invalid DateTime");
    struct tm fields
    {
    };
    fields.tm_year = t.wYear - 1900;
    fields.tm_mon = t.wMonth - 1;
    fields.tm_mday = t.wDay;
    fields.tm_hour = t.wHour;
    fields.tm_min = t.wMinute;
    fields.tm_sec = t.wSecond;
    fields.tm_wday = t.wDayOfWeek;
    // The C structure counts days of the year and months from 0, and years from 1900.
    fields.tm_yday = GetDayOfYear() - 1;
    // A negative value means that it is not known whether daylight saving applies.
    fields.tm_isdst = -1;
    return FormatTm(fields, format);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const noexcept
{
    if (m_status == null || span.GetStatus() == COleDateTimeSpan::null)
    {
        COleDateTime r;
        r.m_status = null;
        return r;
    }
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid)
    {
        COleDateTime r;
        r.m_status = invalid;
        return r;
    }
    // The constructor checks the range again, so a sum past year 9999 comes out invalid. Crossing
    // the origin works: 0.25 minus half a day is -0.25 on the linear scale and is stored as -1.75,
    // 29 December, 18:00.
    return COleDateTime(FromLinear(ToLinear(m_dt) + span.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const noexcept
{
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const noexcept
{
    // From -1.25 to 0.25 is 0.25 + 0.75 = 1 day; subtracting the stored numbers would give 1.5.
    COleDateTimeSpan r(ToLinear(m_dt) - ToLinear(other.m_dt));
    if (m_status != valid || other.m_status != valid)
        r.m_status =
            (m_status == null || other.m_status == null) ? COleDateTimeSpan::null : COleDateTimeSpan::invalid;
    return r;
}

bool COleDateTime::operator<(const COleDateTime& other) const noexcept
{
    // Compares the numbers without the status, unlike equality. The other three ordering operators
    // are built on this one.
    return ToLinear(m_dt) < ToLinear(other.m_dt);
}
