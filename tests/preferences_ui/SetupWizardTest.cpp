/*
 * Runs the setup wizard modally over fake preferences and checks what is written on finish, on
 * cancel and with a scripted answer. A callback started by a zero timer steps through the pages
 * while DoModal blocks, and the assertions then read the preferences and the command history. The
 * function given to the wizard stands in for the column moves and counts its calls. Each test
 * begins with an empty history on a fake document, so the number of entries shows exactly what the
 * wizard issued.
 */
#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/PreferenceIds.h"
#include "preferences/ui/SetupWizard.h"
#include "preferences/ui/SetupWizardPages.h"
#include "tests/common/FakeDoc.h"
#include "tests/common/FoundationTestSupport.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace
{
// Named by page index, so picturing the same page twice keeps the later image.
QString WizardPicture(int page)
{
    return QString::fromLatin1(PK_TEST_BINARY_DIR) + QStringLiteral("/setup-wizard-%1.png").arg(page);
}

class SetupWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Handed to UserPrefsBase below; the fixture keeps the pointer to set and read values and
        // does not delete it.
        prefs = new FakePrefs;
        prefs->firstRun = true;
        // Style 1 shows as inches on the dimensions page; finishing in millimetres stores 5.
        prefs->integers[PrefId::NumbersDimensionsStyle] = 1;
        prefs->integers[PrefId::NumbersDimensionsPrecision] = 4;
        prefs->integers[PrefId::NumbersDimensionsDecimals] = 2;
        prefs->integers[PrefId::ReportsAreaUnits] = 1;
        prefs->integers[PrefId::ReportsLinealUnits] = 1;
        prefs->switches[PrefId::RegionalDisplayWxL] = true;
        prefs->reals[PrefId::DefaultThickness] = 0.75;
        prefs->reals[PrefId::DefaultSGWidth] = 48;
        prefs->reals[PrefId::DefaultSGLength] = 96;
        // Metric sizes are stored in inches too, hence the division: 1200 mm is kept as about
        // 47.24 and must come back as 1200.0mm on the page.
        prefs->reals[PrefId::DefaultMetricThickness] = 19 / 25.4;
        prefs->reals[PrefId::DefaultMetricSGWidth] = 1200 / 25.4;
        prefs->reals[PrefId::DefaultMetricSGLength] = 2400 / 25.4;
        UserPrefsBase::SetInstance(prefs);
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        CreateCmdHistory(nullptr);
        UserPrefsBase::SetInstance(nullptr);
        // The current display format is global. Resetting it keeps the millimetres chosen in one
        // test from changing the texts of the next.
        DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
    }
    INT_PTR Run(SetupWizard& wizard, const std::function<void(SetupWizard&)>& whileOpen)
    {
        // The timer waits for the event loop that DoModal starts, so the callback runs with the
        // wizard open and must press a button that closes it.
        QTimer::singleShot(0, [&] { whileOpen(wizard); });
        return wizard.DoModal();
    }
    static void Picture(SetupWizard& wizard)
    {
        EXPECT_TRUE(pkui::GetWidget(&wizard)->grab().toImage().save(WizardPicture(wizard.GetActiveIndex())));
    }
    static CString Text(CWnd& page, int id)
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }

    FakePrefs* prefs = nullptr;
    FakeDoc doc;
};
} // namespace

TEST_F(SetupWizardTest, MillimetresChosenShowTheMetricSizesAndFinishIsOneEntry)
{
    int moves = 0;
    SetupWizard wizard([&](bool) {
        ++moves;
        return std::vector<ColumnShowAndMoveArgs>{};
    });
    CString imperialWidth;
    CString metricWidth;
    // Starts as true, the value the test rejects, so a callback that did not run would fail the
    // check.
    bool finishShownFirst = true;
    const INT_PTR result = Run(wizard, [&](SetupWizard& w) {
        finishShownFirst = w.GetDlgItem(IDOK)->IsWindowVisible() != FALSE;
        Picture(w);
        w.Step(1);
        Picture(w);
        CWnd& dimensions = *w.GetWizardPage(SetupWizard::DimensionsPage);
        EXPECT_EQ(dimensions.IsDlgButtonChecked(SuwDimensions::IDC_INCHES), BST_CHECKED);
        w.Step(1);
        // The sizes page is visited once in inches before the units change. Going back and forward
        // again then proves that it refills on entry: first 48", later 1200.0mm.
        imperialWidth = Text(*w.GetWizardPage(SetupWizard::DefaultSizesPage), SuwDefaultSizes::IDC_WIDTH);
        w.Step(-1);
        // Both radios are set by hand because CheckDlgButton does not clear the others in the
        // group.
        dimensions.CheckDlgButton(SuwDimensions::IDC_INCHES, BST_UNCHECKED);
        dimensions.CheckDlgButton(SuwDimensions::IDC_MILLIMETRES, BST_CHECKED);
        w.Step(1);
        Picture(w);
        metricWidth = Text(*w.GetWizardPage(SetupWizard::DefaultSizesPage), SuwDefaultSizes::IDC_WIDTH);
        w.Step(1);
        Picture(w);
        CWnd& last = *w.GetWizardPage(SetupWizard::FinalPage);
        last.CheckDlgButton(SuwFinalPg::IDC_QUICK_START, BST_UNCHECKED);
        last.CheckDlgButton(SuwFinalPg::IDC_GET_TO_WORK, BST_CHECKED);
        w.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(finishShownFirst);
    EXPECT_EQ(imperialWidth, L"48\"");
    EXPECT_EQ(metricWidth, L"1200.0mm");
    EXPECT_FALSE(wizard.ShowsQuickStart());
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsStyle], 5);
    EXPECT_EQ(prefs->integers[PrefId::ReportsAreaUnits], 2);
    EXPECT_EQ(moves, 1);
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    // Style, units and the rest were applied as one command, so a single undo brings style 5 back
    // to 1.
    GetCmdHistory().Undo();
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsStyle], 1);
}

TEST_F(SetupWizardTest, CancelAppliesNothing)
{
    int moves = 0;
    SetupWizard wizard([&](bool) {
        ++moves;
        return std::vector<ColumnShowAndMoveArgs>{};
    });
    Run(wizard, [&](SetupWizard& w) {
        w.Step(1);
        CWnd& dimensions = *w.GetWizardPage(SetupWizard::DimensionsPage);
        dimensions.CheckDlgButton(SuwDimensions::IDC_INCHES, BST_UNCHECKED);
        dimensions.CheckDlgButton(SuwDimensions::IDC_MILLIMETRES, BST_CHECKED);
        // Moving past the dimensions page with millimetres checked must not write anything yet;
        // the cancel that follows leaves style 1, no column moves and no history entry.
        w.Step(1);
        w.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsStyle], 1);
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
}

TEST_F(SetupWizardTest, AScriptedAnswerShowsNothingAndCancelAppliesNothing)
{
    SetupWizard::ScriptAnswer(IDCANCEL);
    SetupWizard wizard([](bool) { return std::vector<ColumnShowAndMoveArgs>{}; });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    // The scripted answer is set on the class and not on one wizard, so it is cleared before
    // another test opens a wizard. The missing window handle below shows that DoModal returned
    // without creating a window.
    SetupWizard::ScriptAnswer(std::nullopt);
    EXPECT_EQ(wizard.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
}
