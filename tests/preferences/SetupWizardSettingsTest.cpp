/*
 * Drives SetupWizardSettings without its pages, against in-memory preferences and a small fake
 * grid. SetUp seeds the preferences, and a wizard made afterwards takes its starting units and
 * sizes from them. The tests change its working copy and, where they call Finish, check that the
 * preferences and the column order change together as one undoable command. Other tests cover
 * switching units to and fro, which must lose neither the typed sizes nor the display settings in
 * use.
 */
#include "preferences/SetupWizardSettings.h"
#include "commands/CmdHistory.h"
#include "commands/CompoundCommand.h"
#include "document/GeneralSettings.h"
#include "grids/IGridColumnManageable.h"
#include "tests/common/FakeDoc.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using G = GeneralSettings;

// A grid of columns in a row, each shown or hidden.
class RowOfColumns : public IGridColumnManageable
{
public:
    // Column i starts at position i. From then on the index into order is a position and the
    // element is a column.
    explicit RowOfColumns(int count)
    {
        for (int i = 0; i < count; ++i)
            order.push_back(i);
    }
    void ShowColumn(int) override {}
    // A column that is not in the row gives the number of columns, one past the last position.
    int GetColumnPosition(int column) const override
    {
        return static_cast<int>(std::find(order.begin(), order.end(), column) - order.begin());
    }
    // The command has already placed the columns through SetColumnAt.
    void MoveColumn(int, int) override {}
    // Overwrites one slot without a bounds check and does not shift the others, so a column can
    // stand twice in the row until the caller has written the remaining positions.
    void SetColumnAt(int position, int column) override { order[static_cast<size_t>(position)] = column; }
    int GetColumnAt(int position) const override { return order[static_cast<size_t>(position)]; }
    // The layout is indexed by column, the reverse of order. With order {0, 2, 1, 3}, column 1
    // gets position 2 and column 2 gets position 1.
    Layout GetColumnLayout() const override
    {
        Layout layout(order.size());
        for (size_t position = 0; position < order.size(); ++position)
            layout[static_cast<size_t>(order[position])].position = static_cast<int>(position);
        return layout;
    }
    // Undoes the mapping of GetColumnLayout. The positions must be distinct and lie inside the
    // row, or a slot keeps its old column or the write falls outside order.
    void SetColumnLayout(const Layout& layout) override
    {
        for (size_t column = 0; column < layout.size(); ++column)
            order[static_cast<size_t>(layout[column].position)] = static_cast<int>(column);
    }
    std::vector<int> order;
};

class SetupWizardSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        // Keys are raw preference numbers. The last test reads 3016, 3017 and 3018 back as the
        // dimension style, precision and decimals. The metric sizes further down are divided by
        // 25.4 because lengths are held in inches.
        prefs->integers[3016] = 1;
        prefs->integers[3017] = 4;
        prefs->integers[3018] = 2;
        prefs->integers[3050] = 1;
        prefs->integers[3051] = 1;
        prefs->switches[2007] = true;
        prefs->reals[4020] = 0.75;
        prefs->reals[4021] = 48;
        prefs->reals[4022] = 96;
        prefs->reals[4023] = 19 / 25.4;
        prefs->reals[4024] = 1200 / 25.4;
        prefs->reals[4025] = 2400 / 25.4;
        UserPrefsBase::SetInstance(prefs);
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        CreateCmdHistory(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }
    // Width column 1 and length column 2 of one grid.
    SetupWizardSettings::ColumnMoves Moves()
    {
        // The function captures the fixture and hands out the address of its grid, so it must not
        // outlive the test. With the length first, column 1 moves next to its anchor 2, and {0, 1,
        // 2, 3} becomes {0, 2, 1, 3}.
        return [this](bool widthFirst) {
            ColumnShowAndMoveArgs move;
            move.grid = &grid;
            move.column = widthFirst ? 2 : 1;
            move.anchor = widthFirst ? 1 : 2;
            return std::vector<ColumnShowAndMoveArgs>{move};
        };
    }

    // A plain pointer to the installed preferences, for seeding and inspecting them. Don't use it
    // once TearDown has replaced the instance.
    FakePrefs* prefs = nullptr;
    FakeDoc doc;
    RowOfColumns grid{4};
};
} // namespace

TEST_F(SetupWizardSettingsTest, MillimetresShowTheMetricSizesAndBothSetsTypedRemain)
{
    SetupWizardSettings wizard;
    EXPECT_TRUE(wizard.IsImperial());
    EXPECT_EQ(wizard.GetSizes().width, 48);
    wizard.SetUnits(false);
    EXPECT_EQ(wizard.EditStyle(), SetupWizardSettings::MetricEditStyle);
    EXPECT_DOUBLE_EQ(wizard.GetSizes().width * 25.4, 1200);
    // Goes into the metric set, since metric units are in force at this point. The imperial length
    // below must therefore still be 96.
    wizard.SetSizes({18 / 25.4, 1220 / 25.4, 2440 / 25.4});
    wizard.SetUnits(true);
    EXPECT_EQ(wizard.GetSizes().length, 96);
    wizard.SetSizes({0.5, 49, 97});
    const GeneralSettings& copy = wizard.GetSettings();
    EXPECT_DOUBLE_EQ(copy.GetDouble(G::DefaultMetricSGWidth) * 25.4, 1220);
    EXPECT_EQ(copy.GetDouble(G::DefaultSGLength), 97);
}

TEST_F(SetupWizardSettingsTest, FinishIsOneUndoOfTheSettingsAndTheColumns)
{
    SetupWizardSettings wizard;
    wizard.SetUnits(false);
    wizard.SetWidthFirst(false);
    wizard.Finish(Moves());
    EXPECT_EQ(prefs->integers[3016], 5);
    EXPECT_EQ(prefs->integers[3018], 1);
    EXPECT_EQ(prefs->integers[3050], 2);
    EXPECT_EQ(prefs->integers[3051], 0);
    EXPECT_FALSE(prefs->switches[2007]);
    EXPECT_EQ(grid.order, (std::vector<int>{0, 2, 1, 3}));
    // Settings and column moves must share a single entry, or one Undo would restore just part of
    // what Finish did.
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"Setup Wizard"));

    GetCmdHistory().Undo();
    EXPECT_EQ(prefs->integers[3016], 1);
    EXPECT_EQ(prefs->integers[3018], 2);
    EXPECT_TRUE(prefs->switches[2007]);
    EXPECT_EQ(grid.order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(SetupWizardSettingsTest, ARerunThatChangesNothingKeepsTheDisplaySettings)
{
    struct Case
    {
        int style;
        bool imperial;
    };
    // Choosing new units gives style 5 for metric, as the other tests show. Style 4 is metric
    // already, so confirming metric has to leave it at 4, and its two decimals must not drop to
    // one.
    for (const Case& c : {Case{2, true}, Case{3, true}, Case{4, false}})
    {
        prefs->integers[3016] = c.style;
        prefs->integers[3017] = 2;
        prefs->integers[3018] = 2;
        // Made anew on each pass, after the seeding, because the wizard starts from the
        // preferences as they are when it is built.
        SetupWizardSettings wizard;
        EXPECT_EQ(wizard.IsImperial(), c.imperial);
        wizard.SetUnits(c.imperial); // the page left as it opened
        wizard.Finish(Moves());
        EXPECT_EQ(prefs->integers[3016], c.style);
        EXPECT_EQ(prefs->integers[3017], 2);
        EXPECT_EQ(prefs->integers[3018], 2);
    }
}

TEST_F(SetupWizardSettingsTest, GoingBackToTheUnitsInUseRestoresThem)
{
    prefs->integers[3016] = 3;
    SetupWizardSettings wizard;
    wizard.SetUnits(false);
    EXPECT_EQ(wizard.GetSettings().GetInt(G::DimensionsStyle), 5);
    EXPECT_EQ(wizard.GetSettings().GetInt(G::DimensionsPrecision), 4);
    // Style 3 has to come back, not the 1 that SetUp seeds, so the wizard must remember what was
    // in use before the switch. The decimals likewise return to 2.
    wizard.SetUnits(true);
    EXPECT_EQ(wizard.GetSettings().GetInt(G::DimensionsStyle), 3);
    EXPECT_EQ(wizard.GetSettings().GetInt(G::DimensionsDecimals), 2);
}
