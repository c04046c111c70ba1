#include "tests/common/DialogChecks.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/UiTestEnvironment.h"

#include "printing/PrintEngineBase.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"
#include "printing/ui/CPrintLayoutsDlg.h"
#include "printing/ui/ViewPrintJob.h"

#include <gtest/gtest.h>

using namespace Printing;

namespace print_dialog
{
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

TEST_F(PrintDialogTest, AFailedPageSetupForgetsOnlyTheDocumentPrinter)
{
    prefs->printSetup.documentPrinter.device = L"Gone Printer";
    prefs->printSetup.documentPrinter.marginLeft = 900;
    prefs->printSetup.labelsPrinter.device = L"Label Writer";
    prefs->printSetup.labelsPrinter.marginTop = 125;
    int attempts = 0;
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
    EXPECT_EQ(attempts, 2);
}

TEST_F(PrintDialogTest, TakeOffListsBesideTheirDiagramsCannotBeChosenApart)
{
    prefs->printSetup.range = 2;
    prefs->printSetup.layoutWithTakeOff = true;
    prefs->printSetup.sectionMask = SectionBit::TakeOffLists | SectionBit::Parts;
    Scripted<CPrintLayoutsDlg> dialog(false, false);
    dialog.steps.push_back([](Scripted<CPrintLayoutsDlg>& d) {
        EXPECT_FALSE(d.IsDlgButtonChecked(140));
        EXPECT_FALSE(d.GetDlgItem(140)->IsWindowEnabled());
        EXPECT_TRUE(d.IsDlgButtonChecked(303));
        EXPECT_TRUE(d.GetDlgItem(303)->IsWindowEnabled());
        ExpectLaidOutWell(d, "print_dialog.png");
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(prefs->printSetup.sectionMask, SectionBit::Parts);
}

TEST_F(PrintDialogTest, RawMaterialsKeepsTheSectionsAsShown)
{
    prefs->printSetup.range = 2;
    prefs->printSetup.layoutWithTakeOff = false;
    prefs->printSetup.sectionMask = SectionBit::BOM | SectionBit::Labor;
    Scripted<CPrintLayoutsDlg> dialog(false, true);
    dialog.steps.push_back([](Scripted<CPrintLayoutsDlg>& d) {
        EXPECT_EQ(TextOf(d, IDOK), CString(L"Preview"));
        Click(d, CPrintLayoutsDlg::RawMaterialsId);
        EXPECT_FALSE(d.GetDlgItem(304)->IsWindowEnabled());
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(prefs->printSetup.range, 5);
    EXPECT_EQ(prefs->printSetup.sectionMask, SectionBit::BOM | SectionBit::Labor);
}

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
