/*
 * Tests the print dialog and the print option pages without a main window: which engine a print
 * job picks, how a failed page setup is tried again, and what the dialogs show and store. Scripted
 * dialogs run their queued steps while DoModal is active, and a step has to close the dialog for
 * DoModal to return. The dialog tests work on a fake preferences object, where each test sets its
 * starting values and reads the results. The property sheet test keeps its values in a
 * GeneralSettings of its own.
 */
#include "tests/common/DialogChecks.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/UiTestEnvironment.h"

#include "foundation/PreferenceIds.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"
#include "printing/ui/CPrintLayoutsDlg.h"
#include "printing/ui/ViewPrintJob.h"

#include <gtest/gtest.h>

using namespace Printing;

namespace print_dialog
{
// Makes a fresh FakePrefs the shared preferences for each test and takes it away afterwards. The
// dialogs reach it through the shared instance, while the tests change and read the same object
// directly through prefs.
class PrintDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { UserPrefsBase::SetInstance(prefs); }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }
    FakePrefs* prefs = new FakePrefs;
};

TEST(PrintJob, EngineKindFollowsModeLabelsAndRange)
{
    struct Case
    {
        int mode;
        bool labels;
        int range;
        int kind;
    };
    // The rows show which input wins. A proposal preview ignores the range, and labels come before
    // it too: range 5 with labels still gives Labels. Direct printing ignores the range as well,
    // so 5 gives Document there but Materials from the dialog. In dialog mode 6 means Proposal,
    // while 1 and 3 fall to Document.
    for (const Case& c : {Case{PrintMode::ProposalPreview, false, 1, PrintEngineKind::Proposal},
                          Case{PrintMode::Direct, true, 1, PrintEngineKind::Labels},
                          Case{PrintMode::Direct, false, 5, PrintEngineKind::Document},
                          Case{PrintMode::Dialog, true, 5, PrintEngineKind::Labels},
                          Case{PrintMode::Dialog, false, 5, PrintEngineKind::Materials},
                          Case{PrintMode::Dialog, false, 6, PrintEngineKind::Proposal},
                          Case{PrintMode::Dialog, false, 1, PrintEngineKind::Document},
                          Case{PrintMode::Dialog, false, 3, PrintEngineKind::Document}})
        EXPECT_EQ(ViewPrintJob::EngineKindFor(c.mode, c.labels, c.range), c.kind)
            << c.mode << ' ' << c.labels << ' ' << c.range;
}

// A page setup that fails may be due to a stored printer that no longer exists. RunPageSetup then
// resets the document printer to its defaults and tries once more; the labels printer is a
// separate choice and has to survive.
TEST_F(PrintDialogTest, AFailedPageSetupForgetsOnlyTheDocumentPrinter)
{
    prefs->printSetup.documentPrinter.device = L"Gone Printer";
    prefs->printSetup.documentPrinter.marginLeft = 900;
    prefs->printSetup.labelsPrinter.device = L"Label Writer";
    prefs->printSetup.labelsPrinter.marginTop = 125;
    int attempts = 0;
    // The callback fails on the first call and succeeds on the second, so success here requires
    // exactly one retry.
    EXPECT_TRUE(RunPageSetup([&attempts] { return ++attempts == 2; }));
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(prefs->printSetup.documentPrinter.device.IsEmpty());
    EXPECT_EQ(prefs->printSetup.documentPrinter.marginLeft, PrintTextGroup().marginLeft);
    EXPECT_EQ(prefs->printSetup.labelsPrinter.device, L"Label Writer");
    EXPECT_EQ(prefs->printSetup.labelsPrinter.marginTop, 125);
    attempts = 0;
    EXPECT_FALSE(RunPageSetup([&attempts] {
        ++attempts;
        return false;
    }));
    // When the retry fails too, the result is false and there is no third attempt.
    EXPECT_EQ(attempts, 2);
}

// The stored mask asks for take-off lists, but they are printed beside their diagrams here. The
// dialog must show that choice cleared and disabled, and OK must drop it from the mask.
TEST_F(PrintDialogTest, TakeOffListsBesideTheirDiagramsCannotBeChosenApart)
{
    prefs->printSetup.range = 2;
    prefs->printSetup.layoutWithTakeOff = true;
    prefs->printSetup.sectionMask = SectionBit::TakeOffLists | SectionBit::Parts;
    // The first argument selects the labels mode and the second the preview wording; both are off
    // for the ordinary print dialog.
    Scripted<CPrintLayoutsDlg> dialog(false, false);
    dialog.steps.push_back([](Scripted<CPrintLayoutsDlg>& d) {
        // Control 140 is the take-off lists box and 303 the parts list box. The second is checked
        // as well, to show that the other sections stay available.
        EXPECT_FALSE(d.IsDlgButtonChecked(140));
        EXPECT_FALSE(d.GetDlgItem(140)->IsWindowEnabled());
        EXPECT_TRUE(d.IsDlgButtonChecked(303));
        EXPECT_TRUE(d.GetDlgItem(303)->IsWindowEnabled());
        ExpectLaidOutWell(d, "print_dialog.png");
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Of the two bits put in above, just the parts list is left after OK.
    EXPECT_EQ(prefs->printSetup.sectionMask, SectionBit::Parts);
}

// Choosing raw materials greys out the section boxes but must not clear them, so that the user's
// sections are still there when the range is changed back.
TEST_F(PrintDialogTest, RawMaterialsKeepsTheSectionsAsShown)
{
    prefs->printSetup.range = 2;
    prefs->printSetup.layoutWithTakeOff = false;
    prefs->printSetup.sectionMask = SectionBit::BOM | SectionBit::Labor;
    Scripted<CPrintLayoutsDlg> dialog(false, true);
    dialog.steps.push_back([](Scripted<CPrintLayoutsDlg>& d) {
        // In preview mode the OK button keeps its id and changes only its caption.
        EXPECT_EQ(TextOf(d, IDOK), CString(L"Preview"));
        Click(d, CPrintLayoutsDlg::RawMaterialsId);
        EXPECT_FALSE(d.GetDlgItem(304)->IsWindowEnabled());
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The dialog stores 5 for raw materials, the same number that selects the Materials engine in
    // the table above.
    EXPECT_EQ(prefs->printSetup.range, 5);
    EXPECT_EQ(prefs->printSetup.sectionMask, SectionBit::BOM | SectionBit::Labor);
}

// In labels mode the section choices are hidden and the part choices take their place. The result
// goes into allParts, so a range chosen earlier for documents has to remain 2.
TEST_F(PrintDialogTest, LabelsModeShowsOnlyTheLabelChoices)
{
    prefs->printSetup.range = 2;
    Scripted<CPrintLayoutsDlg> dialog(true, false);
    dialog.steps.push_back([](Scripted<CPrintLayoutsDlg>& d) {
        EXPECT_FALSE(IsShown(d, CPrintLayoutsDlg::AllSectionsId));
        EXPECT_FALSE(IsShown(d, 303));
        EXPECT_TRUE(IsShown(d, CPrintLayoutsDlg::AllPartsId));
        EXPECT_TRUE(d.IsDlgButtonChecked(CPrintLayoutsDlg::AllPartsId));
        Click(d, CPrintLayoutsDlg::SelectedPartsId);
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(prefs->printSetup.range, 2);
    EXPECT_FALSE(prefs->printSetup.allParts);
}
} // namespace print_dialog

#include "platform/ui/CComboBox.h"
#include "platform/ui/CPropertySheet.h"
#include "printing/ui/CPrintOptsPage.h"

namespace print_option_pages
{
// Returns the text of the chosen entry in a combo box, or an empty string when the page has no
// combo box with that id. An entry must be selected.
CString SelectedText(CWnd& page, int comboId)
{
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(comboId));
    if (!combo)
        return CString();
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

// Walks both pages inside one sheet. Ticking the take-off box must force one diagram a page on
// screen without losing the stored choice, and OK must write the changes of both pages back to the
// settings.
TEST(PrintOptionPages, TakeOffBesideItsDiagramMeansOneDiagramAPage)
{
    using G = GeneralSettings;
    GeneralSettings settings;
    settings.Set(G::LayoutWithTakeOff, false);
    settings.Set(G::LayoutsPageConfigSG, 2);
    settings.Set(G::LayoutsPageConfigDL, 3);
    // For these fields true means portrait and false landscape. All rows start as portrait and
    // banding alone is then turned, so one row differs from the rest.
    for (int field : CPrintOrientationPg::RowFields)
        settings.Set(field, true);
    settings.Set(G::OrientationBanding, false);
    CPrintOptsPage optionsPage(settings);
    CPrintOrientationPg orientationPage(settings);
    Scripted<CPropertySheet> sheet(L"Preferences");
    sheet.AddPage(&optionsPage);
    sheet.AddPage(&orientationPage);
    sheet.steps = {
        [&](Scripted<CPropertySheet>&) {
            // The stored numbers are positions in the combo box lists: 2 shows as "2x2" and 3 as
            // "1x4".
            EXPECT_EQ(SelectedText(optionsPage, CPrintOptsPage::SheetGoodsComboId), CString(L"2x2"));
            EXPECT_EQ(SelectedText(optionsPage, CPrintOptsPage::DimLumberComboId), CString(L"1x4"));
            Click(optionsPage, CPrintOptsPage::TakeOffId);
            EXPECT_EQ(SelectedText(optionsPage, CPrintOptsPage::SheetGoodsComboId), CString(L"1"));
            EXPECT_FALSE(optionsPage.GetDlgItem(CPrintOptsPage::DimLumberComboId)->IsWindowEnabled());
            // The second click takes the tick away again, and the former "2x2" must come back
            // rather than stay at "1".
            Click(optionsPage, CPrintOptsPage::TakeOffId);
            EXPECT_EQ(SelectedText(optionsPage, CPrintOptsPage::SheetGoodsComboId), CString(L"2x2"));
            Click(optionsPage, CPrintOptsPage::ShadeId);
        },
        [&](Scripted<CPropertySheet>& s) {
            EXPECT_TRUE(s.SetActivePage(1));
            // Row 4 is banding, set to false above and so shown as landscape; row 1 still has its
            // portrait setting.
            EXPECT_TRUE(orientationPage.IsDlgButtonChecked(CPrintOrientationPg::FirstLandscapeId + 4));
            EXPECT_TRUE(orientationPage.IsDlgButtonChecked(CPrintOrientationPg::FirstPortraitId + 1));
            Click(orientationPage, CPrintOrientationPg::FirstLandscapeId + 1);
            Click(s, IDOK);
        },
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(settings.GetBool(G::LayoutWithTakeOff));
    // The forced "1" was for display only, so the number saved is still 2.
    EXPECT_EQ(settings.GetInt(G::LayoutsPageConfigSG), 2);
    EXPECT_TRUE(settings.GetBool(G::ShadeRowsForGridlines));
    // Landscape was clicked in row 1, which is the parts list, so its field has turned false.
    EXPECT_FALSE(settings.GetBool(G::OrientationPartsList));
    EXPECT_FALSE(settings.GetBool(G::OrientationBanding));
    // Ties the row's position to its preference: the fifth row has to belong to banding, as the
    // button offsets used above assume.
    EXPECT_EQ(GeneralSettings::PreferenceOf(CPrintOrientationPg::RowFields[4]), PrefId::OrientationBanding);
}
} // namespace print_option_pages
