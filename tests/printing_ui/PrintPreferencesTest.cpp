// The print option pages as the program puts them into its Preferences: what they show, one undo
// step for the whole sheet, Prefs.ini read back by a new start, and the print dialog's Options...
#include "tests/common/DialogChecks.h"
#include "tests/printing_ui/PrintedKitchen.h"

#include "document/GeneralSettings.h"
#include "foundation/CUserPrefs.h"
#include "foundation/FileUtilities.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/QtWnd.h"
#include "preferences/ui/CUserPrefsPropSheet.h"
#include "printing/PrintSections.h"
#include "printing/ui/CPrintLayoutsDlg.h"
#include "printing/ui/CPrintOptsPage.h"
#include "shell/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

using namespace printing_ui_test;

namespace print_preferences
{
using G = GeneralSettings;

// The print fields of the settings, as a new start of the program reads them from Prefs.ini.
GeneralSettings AfterRestart()
{
    // A separate CUserPrefs is loaded from disk instead of using the running instance, so a change
    // that was made in memory but not saved shows up as a difference.
    CUserPrefs fresh(GetProgramFolder());
    fresh.Load();
    GeneralSettings settings;
    settings.ReadFromPrefs(fresh);
    return settings;
}

std::filesystem::path PrefsFile()
{
    return std::filesystem::path((CUserPrefs::Instance()->AppDataFolder() + L"Prefs.ini").str());
}

std::string FileText(const std::filesystem::path& path)
{
    // Opened in binary so that line ends are compared as they are stored. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SavePicture(CWnd& window, const char* name)
{
    EXPECT_TRUE(pkui::GetWidget(&window)->grab().toImage().save(QString::fromStdString(KeptPath(name))));
}

// Selects an entry by its position. The ASSERT needs a function returning void, and it leaves only
// this helper: the calling test carries on after a failure.
void Choose(CWnd& page, int comboId, int index)
{
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(comboId));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(index);
}

// Finds a button by its exact caption, passing over hidden ones, since a window can hold controls
// on pages that are not showing. Returns null when none matches.
QAbstractButton* ShownButton(QWidget* window, const QString& text)
{
    for (auto* button : window->findChildren<QAbstractButton*>())
        if (button->text() == text && button->isVisible())
            return button;
    return nullptr;
}

// Runs the sheet with what a person does while it is open.
INT_PTR RunSheet(CUserPrefsPropSheet& sheet, const std::function<void(CUserPrefsPropSheet&)>& whileOpen)
{
    // DoModal blocks, so the work is queued first and runs once the sheet's event loop is going.
    // The callback must close the sheet, or DoModal does not return. Capturing by reference works
    // because this function is still waiting in DoModal when the timer fires.
    QTimer::singleShot(0, [&] { whileOpen(sheet); });
    return sheet.DoModal();
}

// The settings edited by the two print pages. They are compared as a group, so a field that
// changes without having been touched is noticed too.
const int PrintFields[] = {G::PickListsOnNewPages,  G::LayoutWithTakeOff,      G::LayoutsPageConfigSG,
                           G::LayoutsPageConfigDL,  G::ShadeRowsForGridlines,  G::OrientationCoverPage,
                           G::OrientationPartsList, G::OrientationOtherItems,  G::OrientationLabor,
                           G::OrientationBanding,   G::OrientationReports,     G::OrientationComponents,
                           G::OrientationLayouts,   G::OrientationBOM,         G::OrientationTakeOffs,
                           G::OrientationPricing,   G::OrientationRawMaterials};

void ExpectSamePrintFields(const GeneralSettings& shown, const GeneralSettings& expected, const char* when)
{
    for (int field : PrintFields)
        EXPECT_EQ(shown.Get(field), expected.Get(field)) << when << ": field " << field;
}

// Changes both print pages in one visit to the sheet, then checks the three places the result has
// to reach: the command history, the saved file and the live print setup. Undo has to take all of
// them back together.
TEST_F(PrintedKitchen, ThePrintPagesEditTheSheetsCopyAndOkIsOneUndoStepThatANewStartReads)
{
    GeneralSettings before;
    before.ReadFromPrefs();
    // The clicks below toggle the boxes, so their effect depends on these starting values; a
    // different default would turn the test's meaning round.
    ASSERT_TRUE(before.GetBool(G::LayoutWithTakeOff)) << "the first start's choice";
    ASSERT_TRUE(before.GetBool(G::OrientationCoverPage));
    // The number of history entries is taken before the sheet opens, so that the steps added by OK
    // can be counted.
    const size_t entries = GetCmdHistory().GetEntries().size();

    CUserPrefsPropSheet sheet(CUserPrefsPropSheet::PrintOptionsPage, frame);
    std::vector<CString> titles;
    bool combosOffAtFirst = false;
    const INT_PTR result = RunSheet(sheet, [&](CUserPrefsPropSheet& s) {
        for (int i = 0; i < s.GetPageCount(); ++i)
            titles.push_back(s.GetPage(i)->GetTitle());
        CWnd& options = *s.GetActivePage();
        EXPECT_NE(dynamic_cast<CPrintOptsPage*>(&options), nullptr) << "the sheet opens on its print options";
        // Read before the first click, while the take-off lists are still beside their diagrams
        // and the combo box is therefore disabled.
        combosOffAtFirst = !options.GetDlgItem(CPrintOptsPage::SheetGoodsComboId)->IsWindowEnabled();
        // This has to come before the two combo box choices, because the layouts per page are open
        // to choice only once the take-off lists have pages of their own.
        Click(options, CPrintOptsPage::TakeOffId);
        Click(options, CPrintOptsPage::NewPagesId);
        Click(options, CPrintOptsPage::ShadeId);
        Choose(options, CPrintOptsPage::SheetGoodsComboId, 2);
        Choose(options, CPrintOptsPage::DimLumberComboId, 3);
        ExpectLaidOutWell(options, "print_options_page.png");
        SavePicture(s, "preferences_print_options.png");

        EXPECT_TRUE(s.SetActivePage(CUserPrefsPropSheet::PrintOrientationPage));
        CWnd& orientation = *s.GetActivePage();
        ASSERT_NE(dynamic_cast<CPrintOrientationPg*>(&orientation), nullptr);
        Click(orientation, CPrintOrientationPg::FirstLandscapeId + 0); // the cover page
        Click(orientation, CPrintOrientationPg::FirstLandscapeId + 4); // the banding reports
        ExpectLaidOutWell(orientation, "print_orientation_page.png");
        SavePicture(s, "preferences_print_orientation.png");
        // Nothing is stored until OK is pressed; the pages have been changing the sheet's own
        // copy.
        s.PressButton(PSBTN_OK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(combosOffAtFirst) << "take-off lists beside their diagrams mean one diagram a page";
    ASSERT_EQ(titles.size(), 11u);
    EXPECT_EQ(titles[CUserPrefsPropSheet::PrintOptionsPage], CString(L"Print Options"));
    EXPECT_EQ(titles[CUserPrefsPropSheet::PrintOrientationPage], CString(L"Print Orientation"));
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries + 1) << "one step for the whole sheet";

    // Starts from the values before the sheet and applies just the clicked changes, so the
    // remaining print fields are expected to be unchanged.
    GeneralSettings expected = before;
    expected.Set(G::LayoutWithTakeOff, false);
    // The starting value of this box is not asserted above, so the expected one is simply its
    // opposite.
    expected.Set(G::PickListsOnNewPages, !before.GetBool(G::PickListsOnNewPages));
    expected.Set(G::ShadeRowsForGridlines, !before.GetBool(G::ShadeRowsForGridlines));
    expected.Set(G::LayoutsPageConfigSG, 2);
    expected.Set(G::LayoutsPageConfigDL, 3);
    // Landscape is stored as false, so clicking landscape for the cover page and for banding
    // clears both fields.
    expected.Set(G::OrientationCoverPage, false);
    expected.Set(G::OrientationBanding, false);
    ExpectSamePrintFields(AfterRestart(), expected, "after OK");
    // The running program's print setup has to follow as well, not just the file that a new start
    // would read.
    const PrintSetupSettings& setup = UserPrefsBase::GetInstance()->GetPrintSetup();
    EXPECT_EQ(setup.layoutsPerPageSG, 2) << "the printing reads the new choice at once";
    EXPECT_FALSE(setup.layoutWithTakeOff);

    GetCmdHistory().Undo();
    // Undo must write the old values back to the file too, since they are read from there again
    // here.
    ExpectSamePrintFields(AfterRestart(), before, "after undo");
    EXPECT_TRUE(UserPrefsBase::GetInstance()->GetPrintSetup().layoutWithTakeOff);
}

TEST_F(PrintedKitchen, CancelOnThePrintPagesLeavesPrefsIniAsItWas)
{
    // The whole file is kept as text, so that Cancel is held to leaving every byte alone, not just
    // the print fields.
    const std::string file = FileText(PrefsFile());
    const size_t entries = GetCmdHistory().GetEntries().size();
    CUserPrefsPropSheet sheet(CUserPrefsPropSheet::PrintOrientationPage, frame);
    RunSheet(sheet, [&](CUserPrefsPropSheet& s) {
        // One change is made on each page, to show that Cancel drops changes on the page that is
        // no longer active as well.
        Click(*s.GetActivePage(), CPrintOrientationPg::FirstLandscapeId + 1);
        EXPECT_TRUE(s.SetActivePage(CUserPrefsPropSheet::PrintOptionsPage));
        Click(*s.GetActivePage(), CPrintOptsPage::ShadeId);
        s.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(FileText(PrefsFile()), file);
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries);
}

// Opens the Preferences from within the print dialog and turns off take-off lists beside diagrams.
// The open print dialog must then offer the take-off lists box again without being reopened.
TEST_F(PrintedKitchen, OptionsInThePrintDialogBringsThePrintOptionsChoiceBack)
{
    PrintSetupSettings setup = UserPrefsBase::GetInstance()->GetPrintSetup();
    setup.range = 2; // chosen sections
    setup.layoutWithTakeOff = true;
    // The take-off bit is set although the lists are printed beside their diagrams, so the box
    // must be shown unchecked because of that setting and not because the bit is missing.
    setup.sectionMask = Printing::SectionBit::Parts | Printing::SectionBit::TakeOffLists;
    UserPrefsBase::GetInstance()->SetPrintSetup(setup);
    bool sheetOnPrintOptions = false;
    bool offBefore = false;
    bool enabledAfter = false;
    PressInNextDialog("Cancel", [&](QWidget* printDialog) {
        EXPECT_EQ(printDialog->windowTitle(), QString("Print"));
        QAbstractButton* takeOff = ShownButton(printDialog, "Take-Off Lists");
        ASSERT_NE(takeOff, nullptr);
        offBefore = !takeOff->isEnabled() && !takeOff->isChecked();
        // The Preferences open over the print dialog; the take-off list goes on pages of its own.
        std::function<void()> inSheet;
        // Captures itself by reference to be able to queue itself again. The function object stays
        // alive long enough because the click on Options... further down does not return until the
        // Preferences have closed.
        inSheet = [&, printDialog] {
            QWidget* sheet = QApplication::activeModalWidget();
            // The print dialog remains the active modal window until the Preferences are up, so it
            // has to be told apart from them; otherwise the search would run on the wrong window.
            if (!sheet || sheet == printDialog)
            {
                QTimer::singleShot(0, inSheet);
                return;
            }
            EXPECT_EQ(sheet->windowTitle(), QString("Preferences"));
            QAbstractButton* beside = ShownButton(sheet, "Print take-off list on page with layout diagram");
            // ShownButton looks at visible buttons only, so finding this one also shows that the
            // sheet opened on its print options page.
            sheetOnPrintOptions = beside != nullptr;
            if (beside)
                beside->click();
            QAbstractButton* ok = ShownButton(sheet, "OK");
            ASSERT_NE(ok, nullptr);
            ok->click();
        };
        // Queued before the click below, which blocks while the Preferences are open.
        QTimer::singleShot(0, inSheet);
        QAbstractButton* options = ShownButton(printDialog, "Options...");
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(options->isEnabled());
        options->click();
        // By now the Preferences are closed and the dialog has had its chance to refresh. The
        // value is kept and checked after the command has returned.
        enabledAfter = takeOff->isEnabled();
        EXPECT_TRUE(printDialog->grab().toImage().save(
            QString::fromStdString(KeptPath("print_dialog_after_options.png"))));
    });
    frame->SendMessage(WM_COMMAND, CmdId::FilePrint);
    EXPECT_TRUE(offBefore);
    EXPECT_TRUE(sheetOnPrintOptions);
    EXPECT_TRUE(enabledAfter) << "take-off lists can now be chosen apart";
    // The print dialog was cancelled, but the Preferences were accepted with OK, so their change
    // stays in the live setup and in the saved file.
    EXPECT_FALSE(UserPrefsBase::GetInstance()->GetPrintSetup().layoutWithTakeOff);
    EXPECT_FALSE(AfterRestart().GetBool(G::LayoutWithTakeOff));
}
} // namespace print_preferences
