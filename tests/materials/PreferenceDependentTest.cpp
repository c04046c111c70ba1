/*
 * Checks results that change with the user's preferences: the order of dimensions in a row's
 * description, the default thickness and the yield of a new rough-lumber row. The fixture installs
 * a table of preferences as the shared instance before each test and withdraws it afterwards. A
 * test writes to the table through its own pointer, and the code it calls reads the values back
 * through the shared instance. Preferences must therefore be set before the call that depends on
 * them.
 */
#include "foundation/PreferenceIds.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumberSizeCost.h"
#include "materials/DefaultStockSizes.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"

#include "foundation/UserPrefsBase.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Preferences from a table; every id not in it answers its type's zero.
class TablePrefs : public UserPrefsBase
{
public:
    bool IsFirstRun() override { return false; }
    const CString& GetString(int) override { return text; }
    // Bools and ints share one table, so a bool set to true reads as 1 through GetInt. Looking up
    // the id first keeps a read from adding an entry.
    bool GetBool(int id) override { return ints.count(id) ? ints[id] != 0 : false; }
    int GetInt(int id) override { return ints.count(id) ? ints[id] : 0; }
    double GetDouble(int id) override { return reals.count(id) ? reals[id] : 0.0; }
    void SetDouble(int id, double value) override { reals[id] = value; }
    void SetString(int, const CString&) override {}
    void SetBool(int id, bool value) override { ints[id] = value ? 1 : 0; }
    void SetInt(int id, int value) override { ints[id] = value; }
    // A nonzero value becomes 0, and an id not yet in the table becomes 1.
    void Toggle(int id) override { ints[id] = !GetBool(id); }
    PrintSetupSettings& GetPrintSetup() override { return print; }
    void SetPrintSetup(const PrintSetupSettings&) override {}
    void ResetPrinters() override {}
    void RegisterDxfLayerNames() override {}
    LabelSettings& GetLabelSettings() override { return labels; }
    // The unit system is a field of its own, not a table entry, so tests switch it directly.
    bool IsMetric() override { return metric; }
    void SaveProposalDefaults(const ProposalDefaults&, int, bool) override {}
    bool DeletePrefsFile() override { return false; }

    std::map<int, int> ints;
    std::map<int, double> reals;
    bool metric = false;
    CString text;
    PrintSetupSettings print;
    LabelSettings labels;
};

class PreferenceDependent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new TablePrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    // Gives the tests the table's own members, such as metric, which the base interface does not
    // offer for writing.
    TablePrefs* prefs = nullptr;
};
}

TEST_F(PreferenceDependent, DescriptionsFollowDisplayWidthFirst)
{
    DimLumberSizeCost board;
    auto size = NewNominalSize();
    size->SetPureFractionName(L"2x4");
    board.SetNominalSize(size);
    board.SetNominalWidth(CDimension::FromInches(4));
    TrimmedSize trimmed;
    trimmed.SetSizeA(CDimension::FromInches(3.5));
    trimmed.SetSizeB(CDimension::FromInches(96));
    board.SetTrimmedSize(trimmed);
    // The board is described by its nominal width of 4, not by the 3.5 in its trimmed size.
    const CString nominal = CDimension::FromInches(4).Format() + L" (nom.)";
    const CString length = CDimension::FromInches(96).Format();
    prefs->SetBool(PrefId::RegionalDisplayWxL, true);
    EXPECT_EQ(board.GetDescription(), CString(L"2x4 x ") + nominal + L" x " + length);
    prefs->SetBool(PrefId::RegionalDisplayWxL, false);
    EXPECT_EQ(board.GetDescription(), CString(L"2x4 x ") + length + L" x " + nominal);

    SheetGoodSizeCost sheet;
    sheet.SetTrimmedSize(trimmed);
    // The width-first preference is still off here, so the length comes first. A sheet shows the
    // 3.5 itself, with no nominal width.
    EXPECT_EQ(sheet.GetDescription(), sheet.GetThickness().Format() + L" x " + length + L" x " +
                                          CDimension::FromInches(3.5).Format());
}

TEST_F(PreferenceDependent, DefaultSizesAndYieldFromThePreferences)
{
    prefs->SetDouble(PrefId::DefaultThickness, 0.5);
    // The metric default is kept in inches too: 19 / 25.4 is about 0.748.
    prefs->SetDouble(PrefId::DefaultMetricThickness, 19 / 25.4);
    EXPECT_EQ(GetDefaultThickness().GetFixedValue(), CDimension::FromInches(0.5).GetFixedValue());
    prefs->metric = true;
    EXPECT_EQ(GetDefaultThickness().GetFixedValue(), CDimension::FromInches(19 / 25.4).GetFixedValue());
    EXPECT_EQ(DefaultThicknessMetric().GetFixedValue(), CDimension::FromInches(19 / 25.4).GetFixedValue());
    prefs->SetInt(PrefId::RawMaterialsDefaultLumberYield, 65);
    // A new row is built after each change of the preference: 65 is taken as it is, while 0 is
    // raised to 1.
    EXPECT_EQ(CRoughLumberSizeCost().GetYield(), 65);
    prefs->SetInt(PrefId::RawMaterialsDefaultLumberYield,
                  0); // a damaged preference never gives a yield that divides by zero
    EXPECT_EQ(CRoughLumberSizeCost().GetYield(), 1);
}
