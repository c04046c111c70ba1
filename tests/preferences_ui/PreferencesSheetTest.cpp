/*
 * Runs the real preferences sheet modally and plays the user from inside its event loop. Run
 * queues a callback that works the controls and presses OK or Cancel; once DoModal has returned,
 * the test checks the fake preferences and the command history. Message boxes are answered by a
 * scripted prompt provider and pattern pop-ups by scripted picks, so no person is needed. Some
 * tests also save pictures of the sheet. The pattern button has one test of its own, without sheet
 * or preferences.
 */
#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/PreferenceIds.h"
#include "platform/core/Prompt.h"
#include "preferences/ui/CBandingPg.h"
#include "preferences/ui/CDispStylePg.h"
#include "preferences/ui/CFileLocationsPP.h"
#include "preferences/ui/CFormatsPg.h"
#include "preferences/ui/CQRTPatternPickerButton.h"
#include "preferences/ui/CShadingPg.h"
#include "preferences/ui/CUserPrefsPropSheet.h"
#include "preferences/ui/LayoutDisplayPrefsPg.h"
#include "preferences/ui/ReportsPrefsPg.h"
#include "tests/common/FakeDoc.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace
{
// PK_TEST_BINARY_DIR must be defined by the build as a string literal. The pictures saved there
// are not compared with anything; the tests check that saving works.
QString PicturePath(const QString& name)
{
    return QString::fromLatin1(PK_TEST_BINARY_DIR) + QLatin1Char('/') + name;
}

class PreferencesSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        prefs->integers[PrefId::NumbersDimensionsStyle] = 1;
        prefs->integers[PrefId::NumbersDimensionsPrecision] = 2;
        prefs->integers[PrefId::NumbersDimensionsDecimals] = 2;
        prefs->integers[PrefId::NumbersDimensionAlignment] = 34;
        prefs->integers[PrefId::NumbersPartNumberStyle] = 1;
        prefs->integers[PrefId::FontGridHeight] = 85;
        prefs->integers[PrefId::FontDiagramHeight] = 80;
        prefs->integers[PrefId::FontSmallPartsHeight] = 80;
        prefs->integers[PrefId::FontBoldDiagramDimsHeight] = 80;
        prefs->integers[PrefId::ReportsAreaUnits] = 1;
        prefs->integers[PrefId::ReportsLinealUnits] = 1;
        prefs->integers[PrefId::PartsListMaxDiagramsList] = 5;
        // A face that is unlikely to be installed, so that a font page which replaced it with an
        // available one would be noticed after OK.
        prefs->texts[PrefId::FontGridFace] = L"Verdana Not Installed";
        prefs->texts[PrefId::FontDiagramFace] = L"Verdana Not Installed";
        // These folders all exist, because the File Locations page refuses an empty or missing one
        // and would keep the sheet from closing.
        for (const int folder : {PrefId::FolderProjects, PrefId::FolderImport, PrefId::FolderImportFormats,
                                 PrefId::FolderExport, PrefId::FolderComponents, PrefId::FolderRawMaterials})
            prefs->texts[folder] = root.Folder("");
        UserPrefsBase::SetInstance(prefs);
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        CreateCmdHistory(nullptr);
        UserPrefsBase::SetInstance(nullptr);
        DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
    }
    // A zero timer fires when an event loop runs, which here is the one inside DoModal, so the
    // callback finds the sheet open. Capturing by reference works because DoModal blocks until the
    // sheet closes. The callback must therefore end by pressing a button that closes it, or the
    // test hangs.
    INT_PTR Run(CUserPrefsPropSheet& sheet, const std::function<void(CUserPrefsPropSheet&)>& whileOpen)
    {
        QTimer::singleShot(0, [&] { whileOpen(sheet); });
        return sheet.DoModal();
    }
    // Looks the page up by its PageIndex rather than by tab position, and makes it active before
    // the caller touches its controls. Activation can be refused by the page being left, so that
    // page must hold acceptable input.
    static CWnd& Page(CUserPrefsPropSheet& sheet, CUserPrefsPropSheet::PageIndex index)
    {
        CPropertyPage* page = sheet.GetSettingsPage(index);
        sheet.SetActivePage(page);
        return *page;
    }
    // Gives null when the control is not backed by a QComboBox. Callers use the result unchecked,
    // so the id must belong to a combo box.
    static QComboBox* Combo(CWnd& page, int id)
    {
        return qobject_cast<QComboBox*>(pkui::GetWidget(page.GetDlgItem(id)));
    }
    size_t Entries() const { return GetCmdHistory().GetEntries().size(); }

    TempFolder root;
    FakePrefs* prefs = nullptr;
    FakeDoc doc;
    // Declared before scope, which takes its address. Destruction in reverse order removes the
    // provider from use before the provider itself goes.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope{&prompts};
};
} // namespace

TEST_F(PreferencesSheetTest, EveryPageShowsAndOkAppliesOneUndoableCommand)
{
    CUserPrefsPropSheet sheet;
    std::vector<CString> titles;
    CString caption;
    const INT_PTR result = Run(sheet, [&](CUserPrefsPropSheet& s) {
        s.GetWindowText(caption);
        for (int i = 0; i < s.GetPageCount(); ++i)
        {
            titles.push_back(s.GetPage(i)->GetTitle());
            // Visiting all the pages also proves that merely showing them adds nothing to the
            // history: one entry is expected at the end.
            s.SetActivePage(i);
            const QString name = QStringLiteral("preferences-%1.png").arg(i);
            EXPECT_TRUE(pkui::GetWidget(&s)->grab().toImage().save(PicturePath(name)));
        }
        CWnd& style = Page(s, CUserPrefsPropSheet::DisplayStylePage);
        // CheckDlgButton sets one button and leaves its neighbours alone, so the old choice is
        // cleared by hand. No click is sent here, so the stored style 5 shows that OK reads the
        // state of the buttons themselves.
        style.CheckDlgButton(CDispStylePg::IDC_INCHES, BST_UNCHECKED);
        style.CheckDlgButton(CDispStylePg::IDC_MILLIMETRES, BST_CHECKED);
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, L"Preferences");
    EXPECT_EQ(titles,
              (std::vector<CString>{L"Numeric Display Styles", L"B.O.M.", L"File Locations", L"Fonts",
                                    L"Shading", L"Regional", L"Banding", L"Reports", L"Layout Display"}));
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsStyle], 5);
    // Inches precision is left as it was, although the sheet now stores millimetres.
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsPrecision], 2);
    EXPECT_EQ(prefs->texts[PrefId::FontGridFace], L"Verdana Not Installed")
        << "a missing face keeps its name";
    ASSERT_EQ(Entries(), 1u);
    GetCmdHistory().Undo();
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsStyle], 1);
}

TEST_F(PreferencesSheetTest, CancelChangesNothing)
{
    // The argument opens the sheet on the Reports page. The first test lists that title eighth,
    // hence the zero-based index 7 below.
    CUserPrefsPropSheet sheet(CUserPrefsPropSheet::ReportsPage);
    int shown = -1;
    Run(sheet, [&](CUserPrefsPropSheet& s) {
        shown = s.GetActiveIndex();
        // A real edit is needed, since cancelling an untouched sheet would prove nothing. The
        // stored 5 must survive the typed 9.
        s.GetActivePage()->SetDlgItemText(ReportsPrefsPg::IDC_MAX_DIAGRAMS, L"9");
        s.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(shown, 7) << "the reports page, counted among the pages there are";
    EXPECT_EQ(prefs->integers[PrefId::PartsListMaxDiagramsList], 5);
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(PreferencesSheetTest, MillimetresOfferAtMostOneDecimal)
{
    CUserPrefsPropSheet sheet;
    int offered = 0;
    bool precisionEnabled = true;
    Run(sheet, [&](CUserPrefsPropSheet& s) {
        CWnd& style = Page(s, CUserPrefsPropSheet::DisplayStylePage);
        style.CheckDlgButton(CDispStylePg::IDC_INCHES, BST_UNCHECKED);
        style.CheckDlgButton(CDispStylePg::IDC_MILLIMETRES, BST_CHECKED);
        // Checking a button from code sends no notification, so the click is sent by hand to run
        // the page's handler. The low word of wParam is the control id, the high word the
        // notification code, and lParam carries the control's window handle. The handler's effect
        // is then visible in the decimals list and the precision control.
        style.SendMessage(
            WM_COMMAND, MAKEWPARAM(CDispStylePg::IDC_MILLIMETRES, BN_CLICKED),
            reinterpret_cast<LPARAM>(style.GetDlgItem(CDispStylePg::IDC_MILLIMETRES)->GetSafeHwnd()));
        offered = Combo(style, CDispStylePg::IDC_DECIMALS)->count();
        precisionEnabled = style.GetDlgItem(CDispStylePg::IDC_PRECISION)->IsWindowEnabled() != FALSE;
        EXPECT_TRUE(pkui::GetWidget(&s)->grab().toImage().save(PicturePath("preferences-millimetres.png")));
        s.PressButton(PSBTN_OK);
    });
    // Two choices, no decimals or one. The seeded two decimals no longer fit, so OK stores one.
    EXPECT_EQ(offered, 2);
    EXPECT_FALSE(precisionEnabled);
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsDecimals], 1);
}

TEST_F(PreferencesSheetTest, AnEmptyOrMissingFolderIsRefusedOnThePage)
{
    CUserPrefsPropSheet sheet(CUserPrefsPropSheet::FileLocationsPage);
    // One answer for each refusal below, queued before the sheet opens because the prompts come up
    // while it is modal.
    prompts.AddAnswer(IDOK);
    prompts.AddAnswer(IDOK);
    bool stayed = false;
    Run(sheet, [&](CUserPrefsPropSheet& s) {
        CWnd& page = *s.GetActivePage();
        page.SetDlgItemText(CFileLocationsPP::IDC_IMPORT, L"");
        EXPECT_FALSE(s.SetActivePage(0));
        page.SetDlgItemText(CFileLocationsPP::IDC_IMPORT, root.Folder("") + L"missing/");
        // Both halves matter: the change must be reported as refused, and the page with the bad
        // entry must still be the active one.
        stayed = !s.SetActivePage(0) && s.GetActivePage() == &page;
        // A valid folder has to be back before OK, or the page would refuse again and the sheet
        // would stay open.
        page.SetDlgItemText(CFileLocationsPP::IDC_IMPORT, root.Folder(""));
        s.PressButton(PSBTN_OK);
    });
    EXPECT_TRUE(stayed);
    const std::vector<PromptRequest> questions = prompts.GetQuestions();
    // ASSERT stops the test here, since the lines below index both questions.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, L"Please enter an existing folder name.");
    // Find gives -1 when the text is absent, so any result from 0 up means it was found. The
    // message is matched in part because it may hold more than this phrase.
    EXPECT_GE(questions[1].text.Find(L"does not exist."), 0) << questions[1].text.str();
    // The import folder ends as it began, yet OK still records one command.
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(PreferencesSheetTest, ChoosingWidthLengthEdgesClearsTheCodeBox)
{
    prefs->integers[PrefId::BandingDisplayStyle] = 2;
    prefs->switches[PrefId::BandingUseCodes] = true;
    CUserPrefsPropSheet sheet(CUserPrefsPropSheet::BandingPage);
    Run(sheet, [&](CUserPrefsPropSheet& s) {
        CWnd& page = *s.GetActivePage();
        EXPECT_EQ(page.IsDlgButtonChecked(CBandingPg::IDC_FBLR_BRIEF), BST_CHECKED);
        EXPECT_TRUE(page.GetDlgItem(CBandingPg::IDC_USE_CODES)->IsWindowEnabled());
        page.CheckDlgButton(CBandingPg::IDC_FBLR, BST_UNCHECKED);
        page.CheckDlgButton(CBandingPg::IDC_WIDTH_LENGTH, BST_CHECKED);
        // Runs the page's click handler, which CheckDlgButton does not do. The code box is
        // disabled by that handler.
        page.SendMessage(
            WM_COMMAND, MAKEWPARAM(CBandingPg::IDC_WIDTH_LENGTH, BN_CLICKED),
            reinterpret_cast<LPARAM>(page.GetDlgItem(CBandingPg::IDC_WIDTH_LENGTH)->GetSafeHwnd()));
        EXPECT_FALSE(page.GetDlgItem(CBandingPg::IDC_USE_CODES)->IsWindowEnabled());
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(prefs->integers[PrefId::BandingDisplayStyle], 0);
    // Disabling the box is not enough: the switch was on at the start and must also be stored as
    // off.
    EXPECT_FALSE(prefs->switches[PrefId::BandingUseCodes]);
}

TEST_F(PreferencesSheetTest, ShadingPreviewsShowEachRowAndTheWasteFollowsTheGrainChoice)
{
    prefs->switches[PrefId::LayoutsShowGrain] = true;
    // Colours are in COLORREF order, blue-green-red from the high byte down. 0xFEDCD3 is thus red
    // 0xD3 = 211, green 0xDC = 220, blue 0xFE = 254, the QColor expected below. Pattern 0xFFFF is
    // solid and -1 is hollow.
    prefs->integers[PrefId::ColorNormalPartColor] = 0xFEDCD3;
    prefs->integers[PrefId::ColorNormalPartPattern] = 0xFFFF;
    prefs->integers[PrefId::ColorSelectedPartColor] = 0x0000FF;
    prefs->integers[PrefId::ColorSelectedPartPattern] = -1;
    prefs->integers[PrefId::ColorPrintedWasteColor] = 0x00FF00;
    prefs->integers[PrefId::ColorPrintedWastePattern] = 3;
    CUserPrefsPropSheet sheet(CUserPrefsPropSheet::ShadingPage);
    // Queued before the sheet opens; it is used up by the pop-up that the selected part's button
    // raises near the end.
    COXPopupBarCtrl::ScriptPicks({COXPopupBarCtrl::pickDefault});
    Run(sheet, [&](CUserPrefsPropSheet& s) {
        // The cast relies on the sheet having been opened on the Shading page.
        auto& page = *static_cast<CShadingPg*>(s.GetActivePage());
        EXPECT_FALSE(page.GetDlgItem(CShadingPg::PatternIds[4])->IsWindowEnabled()) << "the grain is shown";
        QImage picture = pkui::GetWidget(&page)->grab().toImage();
        const auto at = [&](int row) {
            const CRect rect = page.GetPreviewRect(row);
            return picture.pixelColor(rect.CenterPoint().x, rect.CenterPoint().y);
        };
        EXPECT_EQ(at(0), QColor(211, 220, 254)) << "solid in the colour";
        EXPECT_EQ(at(1), QColor(Qt::white)) << "hollow is white whatever the colour";
        // Row 4 is the waste. A drawn preview has a black frame, so the colour of its top left
        // pixel tells whether there is a preview at all.
        const CRect waste = page.GetPreviewRect(4);
        EXPECT_NE(picture.pixelColor(waste.left, waste.top), QColor(Qt::black))
            << "no waste preview while the grain is shown";

        page.CheckDlgButton(CShadingPg::IDC_SHOW_GRAIN, BST_UNCHECKED);
        page.CheckDlgButton(CShadingPg::IDC_SHADE_WASTE, BST_CHECKED);
        page.SendMessage(
            WM_COMMAND, MAKEWPARAM(CShadingPg::IDC_SHADE_WASTE, BN_CLICKED),
            reinterpret_cast<LPARAM>(page.GetDlgItem(CShadingPg::IDC_SHADE_WASTE)->GetSafeHwnd()));
        EXPECT_TRUE(page.GetDlgItem(CShadingPg::PatternIds[4])->IsWindowEnabled());
        // The earlier image is a snapshot and does not follow the page, so a new one is taken
        // after the click.
        picture = pkui::GetWidget(&page)->grab().toImage();
        EXPECT_TRUE(picture.save(PicturePath(QStringLiteral("preferences-shading.png"))));
        EXPECT_EQ(picture.pixelColor(waste.left, waste.top), QColor(Qt::black)) << "the preview's frame";

        // The selected part's pattern button, its pop-up answered with its Default (solid).
        auto* selected = static_cast<CQRTPatternPickerButton*>(page.GetDlgItem(CShadingPg::PatternIds[1]));
        selected->OnClicked();
        // The button started hollow, with pattern -1, so 0xFFFF can come only from the scripted
        // pick.
        EXPECT_EQ(selected->GetPattern(), 0xFFFF);
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(prefs->integers[PrefId::ColorSelectedPartPattern], 0xFFFF);
    // The waste pattern was disabled when the page opened, and its stored value must come through
    // the change of grain choice unaltered.
    EXPECT_EQ(prefs->integers[PrefId::ColorPrintedWastePattern], 3);
    EXPECT_FALSE(prefs->switches[PrefId::LayoutsShowGrain]);
}

TEST(PatternPickerTest, ANewButtonIsHollowAndAnEmptyPopUpOffersTheEightPatterns)
{
    CQRTPatternPickerButton button;
    EXPECT_EQ(button.GetPattern(), -1);
    CQRTPatternPickerCtrl& popup = button.GetPatternPickerCtrl();
    CWnd parent;
    // The button is a child window and needs a real parent. ASSERT ends the test if either window
    // fails, because the click below depends on both.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &parent, 1));
    COXPopupBarCtrl::ScriptPicks({COXPopupBarCtrl::pickNothing});
    button.OnClicked();
    EXPECT_EQ(button.GetPattern(), -1) << "dismissed: nothing changes";
    // The values are compared in the order in which the pop-up offers them. 0xFFFFFFFF is -1 as an
    // unsigned 32-bit number, the same hollow pattern that a new button reports.
    const std::vector<DWORD> order = {3, 4, 5, 2, 0, 1, 0xFFFF, 0xFFFFFFFF};
    EXPECT_EQ(popup.GetValues(), order);
    // Takes down both windows while the two C++ objects still exist. Left to the end of the scope,
    // parent would be destroyed first, as it was declared after button.
    parent.DestroyWindow();
}

TEST_F(PreferencesSheetTest, TypedFontSizesAndHiddenSliceControlsAreStoredOnOk)
{
    prefs->switches[PrefId::LayoutsShowOuterDims] = true;
    prefs->switches[PrefId::LayoutsShowOffsets] = false;
    prefs->reals[PrefId::LayoutsMinSliceDisplayDim] = 2.0;
    CUserPrefsPropSheet sheet(CUserPrefsPropSheet::FontsPage);
    bool sliceEnabled = true;
    Run(sheet, [&](CUserPrefsPropSheet& s) {
        CWnd& fonts = *s.GetActivePage();
        // Font heights are stored in tenths of a point: 8,5 stands for 85. The 2.5 would be 25 and
        // is refused, and the small parts' 10 would be 100 but is held to the diagram font's 80.
        fonts.SetDlgItemText(CFormatsPg::IDC_GRID_SIZE, L"8,5");
        fonts.SetDlgItemText(CFormatsPg::IDC_DIAGRAM_SIZE, L"2.5");
        fonts.SetDlgItemText(CFormatsPg::IDC_SMALL_SIZE, L"10");
        CWnd& layout = Page(s, CUserPrefsPropSheet::LayoutDisplayPage);
        layout.CheckDlgButton(LayoutDisplayPrefsPg::IDC_OFFSETS, BST_CHECKED);
        // Typed as a person does: into the edit with the focus, which it then leaves.
        QApplication::setActiveWindow(pkui::GetWidget(&s));
        layout.GetDlgItem(LayoutDisplayPrefsPg::IDC_MIN_SLICE)->SetFocus();
        auto* line =
            qobject_cast<QLineEdit*>(pkui::GetWidget(layout.GetDlgItem(LayoutDisplayPrefsPg::IDC_MIN_SLICE)));
        ASSERT_NE(line, nullptr);
        // With the old text selected, the typed keys replace it instead of being added to it.
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("3\""));
        // Leaving the edit is what makes it take the typed text. This comes before the outer
        // dimensions are switched off, since a disabled edit cannot hold the focus. The inch mark
        // fixes the unit, so 3" is stored as 3.0.
        layout.GetDlgItem(LayoutDisplayPrefsPg::IDC_ORIGIN)->SetFocus();
        layout.CheckDlgButton(LayoutDisplayPrefsPg::IDC_OUTER_DIMS, BST_UNCHECKED);
        layout.SendMessage(
            WM_COMMAND, MAKEWPARAM(LayoutDisplayPrefsPg::IDC_OUTER_DIMS, BN_CLICKED),
            reinterpret_cast<LPARAM>(layout.GetDlgItem(LayoutDisplayPrefsPg::IDC_OUTER_DIMS)->GetSafeHwnd()));
        // Read while the sheet is open and checked after it has closed. Unlike the banding code
        // box, the controls disabled here keep their values and have them stored on OK.
        sliceEnabled = layout.GetDlgItem(LayoutDisplayPrefsPg::IDC_MIN_SLICE)->IsWindowEnabled() != FALSE;
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(prefs->integers[PrefId::FontGridHeight], 85);
    EXPECT_EQ(prefs->integers[PrefId::FontDiagramHeight], 80) << "2.5 points is refused, the size stays";
    EXPECT_EQ(prefs->integers[PrefId::FontSmallPartsHeight], 80) << "never larger than the diagram font";
    EXPECT_FALSE(sliceEnabled);
    EXPECT_FALSE(prefs->switches[PrefId::LayoutsShowOuterDims]);
    EXPECT_TRUE(prefs->switches[PrefId::LayoutsShowOffsets]) << "stored although disabled";
    EXPECT_DOUBLE_EQ(prefs->reals[PrefId::LayoutsMinSliceDisplayDim], 3.0);
}
