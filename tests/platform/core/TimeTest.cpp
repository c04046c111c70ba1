/*
 * Checks calendar fields, formatting and arithmetic for CTime and COleDateTime, along with the
 * 64-bit C time calls and the tick counters. Local fields depend on the process time zone, so the
 * CTime field test runs in a fixture that switches TZ to UTC and restores it afterwards. The OLE
 * test converts dates to floating-point day values and back. The clock test compares live
 * readings, so it allows for time passing between them.
 */
#include "platform/core/COleDateTime.h"
#include "platform/core/CTime.h"
#include "platform/core/TickCount.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{

// Runs the test in a fixed time zone, so local fields are known.
class FixedZone : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // An unset TZ must be unset again later, which an empty m_zone alone could not express.
        m_hadZone = tz != nullptr;
        if (tz)
            m_zone = tz;
        setenv("TZ", "UTC", 1);
        // tzset makes the C library read the changed TZ variable.
        tzset();
    }
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_zone;
};

TEST_F(FixedZone, TimeFieldsAndFormats)
{
    const CTime t(2025, 3, 4, 9, 15, 2);
    EXPECT_EQ(t.GetTime(), 1741079702);
    EXPECT_EQ(t.GetYear(), 2025);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 4);
    EXPECT_EQ(t.GetHour(), 9);
    EXPECT_EQ(t.GetMinute(), 15);
    EXPECT_EQ(t.GetSecond(), 2);
    // CTime counts weekdays from Sunday = 1, while SYSTEMTIME below counts from Sunday = 0, so the
    // same Tuesday is 3 here and 2 there.
    EXPECT_EQ(t.GetDayOfWeek(), 3); // Tuesday
    EXPECT_EQ(t.Format(L"%c"), L"03/04/25 09:15:02");
    EXPECT_EQ(t.Format(L"%Y-%m-%d %H:%M:%S %A %B"), L"2025-03-04 09:15:02 Tuesday March");
    // The # flag drops leading zeros, and with %c it selects the long form of the date.
    EXPECT_EQ(t.Format(L"%#d/%#m"), L"4/3");
    EXPECT_EQ(t.Format(L"%#c"), L"Tuesday, March 4, 2025, 09:15:02");
    // A result of 200 characters is too long for Format and comes back empty.
    EXPECT_EQ(t.Format(std::wstring(200, L'x').c_str()), L"");
    EXPECT_EQ(t.FormatGmt(L"%x %X"), L"03/04/25 09:15:02");

    SYSTEMTIME st{};
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wDayOfWeek, 2);
    EXPECT_EQ(CTime(st), t);

    // Fields out of range give -1; month 13 and hour 24 do not roll over into the next year or
    // day.
    EXPECT_EQ(CTime(2025, 13, 1, 0, 0, 0).GetTime(), -1);
    EXPECT_EQ(CTime(2025, 2, 3, 24, 0, 0).GetTime(), -1);

    // Whole seconds: the difference of two times is a span.
    const CTimeSpan span = CTime(2025, 3, 5, 10, 16, 3) - t;
    // One day, one hour, and 61 seconds for the minute and the second.
    EXPECT_EQ(span.GetTotalSeconds(), 86400 + 3600 + 61);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 1);
    EXPECT_EQ(span.GetSeconds(), 1);
    EXPECT_EQ(span.Format(L"%D days %H:%M:%S %%"), L"1 days 01:01:01 %");
    EXPECT_EQ(t + span, CTime(2025, 3, 5, 10, 16, 3));
    EXPECT_LT(t, t + CTimeSpan(1));
    // 2 days 3 hours are 51 hours, then 3064 minutes, then 183845 seconds.
    EXPECT_EQ(CTimeSpan(2, 3, 4, 5).GetTotalSeconds(), ((2 * 24 + 3) * 60 + 4) * 60 + 5);

    struct tm fields
    {
    };
    const __time64_t stamp = t.GetTime();
    ASSERT_EQ(_localtime64_s(&fields, &stamp), 0);
    EXPECT_EQ(fields.tm_hour, 9);
    EXPECT_EQ(_mktime64(&fields), stamp);
    const __time64_t before1970 = -1;
    EXPECT_EQ(_gmtime64_s(&fields, &before1970), EINVAL);
    // On failure the fields are set to -1 as well as the error being returned.
    EXPECT_EQ(fields.tm_year, -1);
}

TEST(Time, NowAndTicks)
{
    __time64_t stored = 0;
    const __time64_t now = _time64(&stored);
    EXPECT_EQ(now, stored);
    // The second may change between the two clock readings, so a difference of 1 is accepted.
    EXPECT_LE(std::abs(now - static_cast<__time64_t>(std::time(nullptr))), 1);
    EXPECT_LE(std::abs(CTime::GetCurrentTime().GetTime() - now), 1);

    const ULONGLONG before = GetTickCount64();
    Sleep(20);
    const ULONGLONG after = GetTickCount64();
    EXPECT_GE(after - before, 20u);
    // Unsigned 32-bit subtraction stays right even if the counter wraps between the readings.
    EXPECT_GE(static_cast<DWORD>(GetTickCount() - static_cast<DWORD>(before)), 20u);
}

TEST(Time, OleDateValues)
{
    struct Case
    {
        int y, mo, d, h, mi, s;
        double date;
    };
    // The whole part counts days from 1899-12-30 and the fraction is the time of day. Below zero
    // the fraction still runs forward within the day: 6:00 on December 29 is day -1 with 0.25
    // added to the magnitude, giving -1.25.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},       {1899, 12, 31, 0, 0, 0, 1.0},    {1900, 1, 1, 0, 0, 0, 2.0},
        {1899, 12, 29, 6, 0, 0, -1.25},     {2025, 3, 4, 12, 0, 0, 45720.5}, {100, 1, 1, 0, 0, 0, -657434.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0}, {1899, 12, 30, 18, 0, 0, 0.75},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        const COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(t.m_dt, c.date);
        const COleDateTime back(c.date);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
    }
    EXPECT_EQ(COleDateTime(2025, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    // Years below 100 are refused, and 3e6 below lies past 2958465, the value of 9999-12-31.
    EXPECT_EQ(COleDateTime(99, 12, 31, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(3e6).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(3e6).GetYear(), -1);

    const COleDateTime t(2025, 3, 4, 9, 15, 2);
    EXPECT_EQ(t.GetDayOfWeek(), 3);
    // 31 days of January, 28 of February and 4 of March make 63.
    EXPECT_EQ(t.GetDayOfYear(), 63);
    EXPECT_EQ(t.GetMinute(), 15);
    EXPECT_EQ(t.GetSecond(), 2);
    EXPECT_EQ(t.Format(), L"3/4/2025 9:15:02 AM");
    EXPECT_EQ(t.Format(VAR_DATEVALUEONLY), L"3/4/2025");
    // A time of midnight is left out of the default format, and below, a date of day zero is left
    // out in the same way.
    EXPECT_EQ(COleDateTime(2025, 3, 4, 0, 0, 0).Format(), L"3/4/2025");
    EXPECT_EQ(COleDateTime(1899, 12, 30, 13, 5, 0).Format(), L"1:05:00 PM");
    EXPECT_EQ(t.Format(L"%Y/%m/%d %H:%M:%S %a"), L"2025/03/04 09:15:02 Tue");
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_EQ(none.Format(), L"");

    // Arithmetic runs on a continuous scale, across the odd negative dates too.
    const COleDateTime before(1899, 12, 29, 18, 0, 0);
    // The start is stored as -1.75, so adding 0.5 directly would give -1.25, which is 6:00 on the
    // same day. On the continuous scale it is -0.25, and the sum 0.25 is 6:00 on December 30.
    const COleDateTime after = before + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(after.GetDay(), 30);
    EXPECT_EQ(after.GetHour(), 6);
    EXPECT_NEAR((after - before).GetTotalHours(), 12.0, 1e-9);
    EXPECT_LT(before, after);
    EXPECT_EQ((t - COleDateTimeSpan(1, 0, 0, 0)).GetDay(), 3);
    const COleDateTimeSpan span = COleDateTime(2025, 3, 5, 10, 16, 3) - t;
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 1);
    EXPECT_EQ(span.GetSeconds(), 1);
}

} // namespace
