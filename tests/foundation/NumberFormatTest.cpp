/*
 * Checks the texts made from numbers, dates, areas and lengths, and the conversions between units.
 * Number texts follow separators that LoadNumberFormats takes from the user's locale settings, so
 * the test that changes the settings reloads after the change and again after the restore. Area
 * and length texts take their unit from the preferences installed through
 * UserPrefsBase::SetInstance, which the fixture replaces with a small stand-alone class holding
 * integers in a map.
 */
#include "foundation/NumberFormat.h"
#include "foundation/DateFormat.h"
#include "foundation/LengthTexts.h"
#include "foundation/UnitNames.h"
#include "foundation/UserPrefsBase.h"

#include "platform/core/LocaleFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace
{
TEST(NumberFormat, NumbersFollowTheLocale)
{
    struct Case
    {
        double x;
        int decimals;
        bool grouping;
        const wchar_t* text;
    };
    // Halves round away from zero: 0.5 without decimals gives 1, and 0.125 with two gives 0.13.
    // Both values are exact in binary, so they are true ties.
    const Case cases[] = {
        {1234.5, 2, true, L"1,234.50"},
        {1234.5, 2, false, L"1234.50"},
        {-6.5, 2, false, L"-6.50"},
        {0.125, 0, false, L"0"},
        {0.5, 0, false, L"1"},
        {0.125, 2, false, L"0.13"},
        {1234567.891, 1, true, L"1,234,567.9"},
        {0.0, 3, false, L"0.000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FormatNumber(c.x, c.decimals, c.grouping), c.text);
    }
    EXPECT_EQ(FormatPercent(12.5, 1), L"12.5%");
    EXPECT_EQ(FormatInteger(1234), L"1,234");
    EXPECT_EQ(FormatInteger(-1234567), L"-1,234,567");
    EXPECT_EQ(FormatOptionalNumber(42), L"42");
    EXPECT_EQ(FormatOptionalNumber(std::nullopt), L"*");
    EXPECT_EQ(MissingValueText(), L"*");
    // NaN gives an empty text, unlike a missing value, which shows as an asterisk.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2, false), L"");
}

TEST(NumberFormat, ProgramWideRecordComesFromTheLocale)
{
    const LocaleSettings saved = GetUserLocaleSettings();
    LocaleSettings swiss = saved;
    swiss.decimalSep = L".";
    swiss.thousandSep = L"'";
    // Order 3 puts the minus behind the number, which is why -1234.5 is expected as 1'234.50-
    // below.
    swiss.negNumber = 3;
    swiss.digits = 3;
    SetUserLocaleSettings(swiss);
    LoadNumberFormats();
    const CString grouped = FormatNumber(-1234.5, 2, true);
    NUMBERFMTW record{};
    FillNumberFormat(record);
    // The record holds only a pointer to the separator, so the text is copied before the restore
    // reloads the formats.
    const CString thousand(record.lpThousandSep);
    const UINT digits = record.NumDigits;
    SetUserLocaleSettings(saved);
    LoadNumberFormats();
    EXPECT_EQ(grouped, L"1'234.50-");
    EXPECT_EQ(thousand, L"'");
    EXPECT_EQ(digits, 3u);
    // The restore has to bring back the separators as well as the settings.
    EXPECT_EQ(GetDecimalSeparator(), L".");
    EXPECT_EQ(GetThousandSeparator(), L",");
}

TEST(NumberFormat, DatesAreNotEmpty)
{
    EXPECT_FALSE(FormatShortDate().IsEmpty());
    const CString longDate = FormatLongDateTime();
    EXPECT_NE(longDate.Find(L' '), -1);
    EXPECT_NE(longDate.Find(L"M"), -1); // AM or PM of the time without seconds
}

TEST(UnitNames, ConversionsAndNames)
{
    // Unit 3 is inches and passes the value through; 1 divides by 12 and 2 by 36, so 18 inches is
    // 1.5 feet or half a yard. An unknown unit gives 0.
    EXPECT_EQ(ConvertInches(3, 7.5), 7.5);
    EXPECT_EQ(ConvertInches(7, 7.5), 0.0);
    EXPECT_EQ(ConvertInches(1, 18), 1.5);
    EXPECT_EQ(ConvertInches(2, 18), 0.5);
    EXPECT_NEAR(ConvertInches(0, 39.3700787), 1.0, 1e-12);

    EXPECT_EQ(AreaUnitName(0), L"Square Inches (in2)");
    EXPECT_EQ(AreaUnitName(1), L"Square Feet (ft2)");
    EXPECT_EQ(AreaUnitName(5), L"Square Meters (m2)");
    for (int unit = 0; unit < 3; ++unit)
        EXPECT_EQ(AreaUnitFromName(AreaUnitName(unit)), unit);
    // Names must match in case too. This one doesn't, so it falls back to 2, square metres, and
    // not to 1, square feet.
    EXPECT_EQ(AreaUnitFromName(L"square feet (ft2)"), 2);

    EXPECT_EQ(LinealUnitName(0), L"Meters (m)");
    EXPECT_EQ(LinealUnitName(1), L"Feet (ft)");
    EXPECT_EQ(LinealUnitName(2), L"Yards (yds)");
    EXPECT_EQ(LinealUnitName(3), L"Inches (in)");
    for (int unit = 0; unit < 4; ++unit)
        EXPECT_EQ(LinealUnitFromName(LinealUnitName(unit)), unit);
    // An unknown lineal name falls back to 0, metres.
    EXPECT_EQ(LinealUnitFromName(L"Furlongs"), 0);

    EXPECT_EQ(LinealUnitText(1), L"Ft.");
    EXPECT_EQ(LinealUnitText(2), L"Yards");
    EXPECT_EQ(LinealUnitText(3), L"Inches");
    EXPECT_EQ(LinealUnitText(0), L"Metre");
    EXPECT_EQ(LinealUnitText(9), L"Metre");
}

// Preferences that answer the report units and nothing else.
class UnitPrefs : public UserPrefsBase
{
public:
    std::map<int, int> ints;

    bool IsFirstRun() override { return false; }
    const CString& GetString(int) override { return empty; }
    bool GetBool(int) override { return false; }
    // An id that was not set answers 0, which is a valid unit number: square inches for areas and
    // metres for lengths.
    int GetInt(int id) override { return ints.count(id) ? ints[id] : 0; }
    double GetDouble(int) override { return 0.0; }
    void SetDouble(int, double) override {}
    void SetString(int, const CString&) override {}
    void SetBool(int, bool) override {}
    void SetInt(int id, int value) override { ints[id] = value; }
    void Toggle(int) override {}
    PrintSetupSettings& GetPrintSetup() override { return printSetup; }
    void SetPrintSetup(const PrintSetupSettings&) override {}
    void ResetPrinters() override {}
    void RegisterDxfLayerNames() override {}
    LabelSettings& GetLabelSettings() override { return labels; }
    bool IsMetric() override { return false; }
    void SaveProposalDefaults(const ProposalDefaults&, int, bool) override {}
    bool DeletePrefsFile() override { return false; }

private:
    CString empty;
    PrintSetupSettings printSetup;
    LabelSettings labels;
};

class LengthTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new UnitPrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    // Removes the test's preferences, so that later tests don't get their units from them.
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    UnitPrefs* prefs = nullptr;
};

TEST_F(LengthTexts, AreasAndLengthsInTheReportUnits)
{
    struct AreaCase
    {
        int unit;
        double squareInches;
        const wchar_t* text;
    };
    // 1440 square inches is 1440 / 144 = 10 square feet. The unknown unit 7 is shown as square
    // inches.
    const AreaCase areas[] = {
        {1, 1440, L"10.00 ft2"},
        {0, 1440, L"1,440.00 in2"},
        {2, 3100, L"2.00 m2"},
        {7, 12, L"12.00 in2"},
    };
    for (const AreaCase& c : areas)
    {
        // Preference 3050 holds the area unit and 3051 the length unit. The unit is looked up at
        // the time of the call, so a change takes effect on the next text.
        prefs->ints[3050] = c.unit;
        EXPECT_EQ(FormatAreaText(c.squareInches), c.text) << c.unit;
    }
    prefs->ints[3050] = 1;
    EXPECT_EQ(AreaInUnits(288), 2.0);

    struct LengthCase
    {
        int unit;
        double inches;
        const wchar_t* text;
    };
    // 393.700787 / 39.3700787 = 10 metres, and 72 / 36 = 2 yards; inches are only grouped and
    // given their decimals.
    const LengthCase lengths[] = {
        {0, 393.700787, L"10.00 m"},
        {1, 120, L"10.00 ft"},
        {2, 72, L"2.00 yds"},
        {3, 12345, L"12,345.00 in"},
    };
    for (const LengthCase& c : lengths)
    {
        prefs->ints[3051] = c.unit;
        EXPECT_EQ(FormatLengthText(c.inches), c.text) << c.unit;
    }
    prefs->ints[3051] = 2;
    EXPECT_EQ(LengthInUnits(72), 2.0);
    EXPECT_EQ(FormatOptionalLengthText(72.0), L"2.00 yds");
    EXPECT_EQ(FormatOptionalLengthText(std::nullopt), L"*");
}
} // namespace
