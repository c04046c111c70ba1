// The Labels Setup sheet on a copy of the label settings: the contents page writes its boxes and
// fonts, the sheet page reads lengths and counts and refuses what does not read, the standard
// sheet comes back at a click, and only OK stores anything.
#include "tests/common/DialogChecks.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PromptChecks.h"

#include "foundation/CDimension.h"
#include "labels/ui/CLabelContentsPg.h"
#include "labels/ui/CLabelSetupPg.h"
#include "labels/ui/CLabelSetupSheet.h"
#include "labels/ui/LabelFontText.h"
#include "platform/core/Prompt.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace
{
using Sheet = Scripted<CLabelSetupSheet>;
using C = CLabelContentsPg;
using S = CLabelSetupPg;

// Puts fake preferences in place for each test, so that nothing reads or writes a user's real
// ones. The settings member is the caller's record that a sheet is opened on.
class LabelSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    FakePrefs* prefs = nullptr;
    LabelSettings settings;
};

bool Checked(CWnd& page, int id)
{
    return page.IsDlgButtonChecked(id) == BST_CHECKED;
}

// Expects the control to exist; unlike a check that allows for null, it uses the result of
// GetDlgItem directly.
bool Enabled(CWnd& page, int id)
{
    return page.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

// Checks the way in, from settings to boxes and font texts, and the way out, from clicks to the
// result. The caller's settings must not change even after OK.
TEST_F(LabelSetupTest, TheContentsPageShowsAndWritesWhatEachLabelShows)
{
    settings.dimensionsAsCut = true;
    settings.showNotes = true;
    Sheet sheet(settings);
    sheet.steps = {[](Sheet& s) {
        EXPECT_EQ(s.GetPage(0)->GetTitle(), CString(L"Label Contents"));
        EXPECT_EQ(s.GetPage(1)->GetTitle(), CString(L"Sheet Setup"));
        CLabelContentsPg& page = s.GetContentsPage();
        EXPECT_EQ(TextOf(page, C::OnePerCopy), CString(L"Print separate labels for each part copy"));
        EXPECT_TRUE(Checked(page, C::FinalCutSize));
        EXPECT_FALSE(Checked(page, C::FinishedSize));
        EXPECT_TRUE(Checked(page, C::ShowNotes));
        EXPECT_EQ(TextOf(page, C::MainFace), CString(L"Verdana"));
        EXPECT_EQ(TextOf(page, C::MainSize), CString(L"8 pt"));
        EXPECT_TRUE(TextOf(page, C::MainStyle).IsEmpty());
        ExpectLaidOutWell(s, "label-setup-contents.png");
        // Without dimensions both size choices grey out and keep their state.
        Click(page, C::ShowDimensions);
        EXPECT_FALSE(Enabled(page, C::FinishedSize));
        EXPECT_FALSE(Enabled(page, C::FinalCutSize));
        EXPECT_TRUE(Checked(page, C::FinalCutSize));
        // The second click turns dimensions on again, so showDimensions ends true as it began.
        Click(page, C::ShowDimensions);
        EXPECT_TRUE(Enabled(page, C::FinalCutSize));
        // The two sizes are one choice: picking the finished size is what makes dimensionsAsCut
        // false in the result.
        Click(page, C::FinishedSize);
        Click(page, C::ShowInfo);
        Click(page, C::OnePerCopy);
        Click(s, IDOK);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const LabelSettings& result = sheet.GetSettings();
    EXPECT_FALSE(result.dimensionsAsCut);
    EXPECT_TRUE(result.showDimensions);
    EXPECT_TRUE(result.showInfo);
    EXPECT_FALSE(result.onePerCopy);
    EXPECT_TRUE(result.showNotes);
    EXPECT_TRUE(settings.dimensionsAsCut) << "the caller's record is the caller's to change";
}

// Replaces the font dialog by a function, so the test needs no particular font installed. The main
// font changes and the info font must not.
TEST_F(LabelSetupTest, AChosenFontIsTakenAndDescribed)
{
    Sheet sheet(settings);
    sheet.GetContentsPage().SetFontChooser([](LabelFont& font) {
        // The point size is in tenths, so 90 is shown as "9 pt"; weight 700 with italic gives
        // "Bold, Italic".
        font = {L"Arial", -12, 90, 700, true};
        return true;
    });
    sheet.steps = {[](Sheet& s) {
        CLabelContentsPg& page = s.GetContentsPage();
        Click(page, C::ChooseMain);
        EXPECT_EQ(TextOf(page, C::MainFace), CString(L"Arial"));
        EXPECT_EQ(TextOf(page, C::MainSize), CString(L"9 pt"));
        EXPECT_EQ(TextOf(page, C::MainStyle), CString(L"Bold, Italic"));
        EXPECT_EQ(TextOf(page, C::InfoFace), CString(L"Verdana")) << "the info font is its own";
        Click(s, IDOK);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetSettings().labelFont.face, CString(L"Arial"));
    EXPECT_EQ(sheet.GetSettings().labelFont.pointSize, 90);
    EXPECT_EQ(sheet.GetSettings().labelFont.weight, 700);
}

// The counterpart with the real font dialog, this time for the info font.
TEST_F(LabelSetupTest, ChooseOpensTheFontDialogOverTheInstalledFonts)
{
    // Takes whichever family comes first, since the fonts differ from one machine to another.
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty()) << "no font installed";
    Sheet sheet(settings);
    sheet.steps = {[&family](Sheet& s) {
        CLabelContentsPg& page = s.GetContentsPage();
        // Must be set up before the click on Choose, which does not return until the font dialog
        // is closed.
        PressInNextDialog("OK", [&family](QWidget* modal) {
            auto* dialog = qobject_cast<QFontDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            QFont font(family);
            font.setPointSize(11);
            dialog->setCurrentFont(font);
        });
        Click(page, C::ChooseInfo);
        EXPECT_EQ(TextOf(page, C::InfoSize), CString(L"11 pt"));
        Click(s, IDOK);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // Compared with the family QFont itself reports, not with the raw name from the font list.
    EXPECT_EQ(sheet.GetSettings().infoFont.face, pkui::FromQString(QFont(family).family()));
    EXPECT_EQ(sheet.GetSettings().infoFont.pointSize, 110);
    EXPECT_EQ(sheet.GetSettings().labelFont.face, CString(L"Verdana")) << "the label font is its own";
}

// Weight 400 adds no word, while 700 and 900 both read as "Bold".
TEST(LabelFontText, StylesSizesAndTheFontDialogsFont)
{
    const struct
    {
        int weight;
        bool italic;
        const wchar_t* style;
    } cases[] = {
        {400, false, L""}, {400, true, L"Italic"}, {700, false, L"Bold"}, {900, true, L"Bold, Italic"}};
    for (const auto& c : cases)
    {
        LabelFont font;
        font.weight = c.weight;
        font.italic = c.italic;
        EXPECT_EQ(LabelFontText::Style(font), CString(c.style)) << c.weight;
    }
    // 125 tenths are 12.5 points. The text shows 12, but the trip through QFont and back must keep
    // 125, so the shown size is not to be used as the stored one.
    LabelFont font{L"Verdana", -11, 125, 700, false};
    EXPECT_EQ(LabelFontText::Size(font), CString(L"12 pt")) << "whole points";
    const LabelFont back = LabelFontText::FromQFont(LabelFontText::ToQFont(font));
    EXPECT_EQ(back.face, font.face);
    EXPECT_EQ(back.pointSize, 125);
    EXPECT_EQ(back.weight, 700);
    EXPECT_FALSE(back.italic);
}

// Starts from a width of 4 and 2 labels across, which differ from the standard 2.625 and 3, so
// that restoring has a visible effect.
TEST_F(LabelSetupTest, TheSheetPageReadsLengthsAndCountsAndRestoresTheStandardSheet)
{
    settings.labelWidth = 4.0;
    settings.numberAcross = 2;
    Sheet sheet(settings);
    sheet.steps = {[](Sheet& s) { s.SetActivePage(1); },
                   [](Sheet& s) {
                       CLabelSetupPg& page = s.GetSetupPage();
                       // The expected text comes from CDimension's own formatting, so the test
                       // does not fix how a length is written.
                       EXPECT_EQ(TextOf(page, S::WidthEdit), CDimension::FromInches(4.0).Format());
                       EXPECT_EQ(TextOf(page, S::AcrossEdit), CString(L"2"));
                       EXPECT_EQ(TextOf(page, S::SideMarginLabel), CString(L"A: Side margin"));
                       EXPECT_EQ(TextOf(page, S::VerticalGapLabel), CString(L"D: Vertical gap"));
                       const auto* picture =
                           qobject_cast<QLabel*>(pkui::GetWidget(page.GetDlgItem(S::Picture)));
                       ASSERT_NE(picture, nullptr);
                       EXPECT_FALSE(picture->pixmap().isNull()) << "the lettered picture of the sheet";
                       ExpectLaidOutWell(s, "label-setup-sheet.png");
                       // Fills the edits but does not lock them: the entries typed afterwards
                       // count, and the top margin ends at 0.75.
                       Click(page, S::RestoreDefaults);
                       EXPECT_EQ(TextOf(page, S::WidthEdit), CDimension::FromInches(2.625).Format());
                       EXPECT_EQ(TextOf(page, S::AcrossEdit), CString(L"3"));
                       EXPECT_EQ(TextOf(page, S::DownEdit), CString(L"10"));
                       page.SetDlgItemText(S::TopMarginEdit, L"3/4");
                       // A width of 0 keeps the width: a label has a size.
                       page.SetDlgItemText(S::HeightEdit, L"0");
                       Click(s, IDOK);
                   }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const LabelSettings& result = sheet.GetSettings();
    EXPECT_DOUBLE_EQ(result.labelWidth, 2.625);
    // The 0 typed for the height was dropped, and the 1.0 of the restored standard sheet stays.
    EXPECT_DOUBLE_EQ(result.labelHeight, 1.0);
    EXPECT_EQ(result.numberAcross, 3);
    EXPECT_EQ(result.numberDown, 10);
    EXPECT_DOUBLE_EQ(result.topMargin, 0.75);
    EXPECT_DOUBLE_EQ(result.sideMargin, 0.1875);
    EXPECT_DOUBLE_EQ(result.horizontalGap, 0.125);
}

// Two wrong entries are refused one after the other, a length and a count. The sheet stays open
// both times and closes once both are corrected.
TEST_F(LabelSetupTest, AnEntryThatDoesNotReadIsRefusedOnThePage)
{
    // Collects the refusals, which would otherwise open as message boxes and hold up the test.
    CScriptedPromptProvider prompts;
    const CPromptProviderScope scope(&prompts);
    Sheet sheet(settings);
    sheet.steps = {[](Sheet& s) { s.SetActivePage(1); },
                   [](Sheet& s) {
                       CLabelSetupPg& page = s.GetSetupPage();
                       // Letters for a margin used to be stored as a margin of 0.
                       page.SetDlgItemText(S::SideMarginEdit, L"abc");
                       Click(s, IDOK);
                       EXPECT_TRUE(s.m_hWnd && s.IsWindowVisible()) << "the sheet stays open";
                       page.SetDlgItemText(S::SideMarginEdit, L"1/4");
                       page.SetDlgItemText(S::DownEdit, L"ten");
                       Click(s, IDOK);
                       EXPECT_TRUE(s.m_hWnd && s.IsWindowVisible());
                       page.SetDlgItemText(S::DownEdit, L"12");
                       Click(s, IDOK);
                   }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The two kinds of field have their own messages, so both must have been asked.
    EXPECT_TRUE(Asked(prompts, L"Please enter a length."));
    EXPECT_TRUE(Asked(prompts, L"Please enter a whole number of labels"));
    EXPECT_DOUBLE_EQ(sheet.GetSettings().sideMargin, 0.25);
    EXPECT_EQ(sheet.GetSettings().numberDown, 12);
}

// Makes the same click in two runs. Cancel goes first, so that showInfo is still false when it is
// checked.
TEST_F(LabelSetupTest, OkStoresTheSettingsAndCancelLeavesThemAsTheyWere)
{
    // Finds the box by its text, since the sheet is created inside RunLabelSetupSheet and the test
    // has no page object to ask.
    const auto tickInfo = [](QWidget* modal) {
        for (auto* button : modal->findChildren<QAbstractButton*>())
            if (button->text() == QString("Show <Info>"))
                button->click();
    };
    PressInNextDialog("Cancel", tickInfo);
    EXPECT_FALSE(RunLabelSetupSheet(nullptr, 8.5, 11.0));
    EXPECT_FALSE(prefs->labels.showInfo);
    PressInNextDialog("OK", tickInfo);
    EXPECT_TRUE(RunLabelSetupSheet(nullptr, 8.27, 11.69));
    EXPECT_TRUE(prefs->labels.showInfo);
    // The paper size comes from the call and not from an edit: 8.27 was passed in the run that
    // ended with OK.
    EXPECT_DOUBLE_EQ(prefs->labels.paperWidth, 8.27);
}
} // namespace
