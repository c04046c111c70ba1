/*
 * Exercises the main view's printing from end to end: whether the commands are enabled, printing
 * and previewing through the dialog, quick printing of checked diagrams, and the message when
 * nothing is left to print. Dialog answers are armed before the command that opens the dialog,
 * since that command blocks until the dialog closes. Printed results are judged by the PDF's page
 * count and text, and messages are caught by scripted prompts. Choices made in the dialog end up
 * in the shared user preferences, where the tests also read or prepare them.
 */
#include "tests/common/DialogChecks.h"
#include "tests/common/PromptChecks.h"
#include "tests/printing_ui/PrintedKitchen.h"

#include "diagrams/DisplayDiagram.h"

#include "foundation/UserPrefsBase.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CPrintDialog.h"
#include "printing/PrintSections.h"
#include "shell/CommandIds.h"
#include "shell/IViewMgr.h"

#include <QApplication>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace printing_ui_test;

namespace main_view_print
{
// The range stored in the print setup once "All Sections" has been chosen and printed.
constexpr int AllRange = 1;

// Ties the printer settings' output file to a scope. It must be alive when the print command runs,
// and its destructor empties the path so that no later test inherits it.
struct OutputFile
{
    explicit OutputFile(const std::string& path) { CPrinterSettings::Get().SetOutputFile(Wide(path)); }
    ~OutputFile() { CPrinterSettings::Get().SetOutputFile(L""); }
};

// Asks the view about a command the way a menu does before it is shown: the view's update handler
// receives a CCmdUI with the command's id, and the enabled flag it leaves behind is the answer.
// Nothing is executed.
bool CommandEnabled(CPKRView* view, UINT command)
{
    CCmdUI ui;
    ui.m_nID = command;
    ui.DoUpdate(view, TRUE);
    return ui.m_bEnabled != FALSE;
}

TEST_F(PrintedKitchen, PrintPreviewAndPageSetupAreThere)
{
    for (UINT command : {CmdId::FilePrint, CmdId::FilePrintPreview, CmdId::PageSetup})
        EXPECT_TRUE(CommandEnabled(view, command)) << command;
}

TEST_F(PrintedKitchen, FilePrintWritesThePagesThePrintDialogChose)
{
    EnterKitchen();
    const std::string pdf = KeptPath("file_print.pdf");
    // The later exists check only means something if no file from a former run is there.
    std::filesystem::remove(pdf);
    const OutputFile output(pdf);
    // All sections, the blank ones skipped.
    PressInNextDialog("Print", [](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QString("Print"));
        Tick(modal, "All Sections");
    });
    frame->SendMessage(WM_COMMAND, CmdId::FilePrint);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // More than three pages shows that several sections were printed; the texts below name which
    // ones.
    EXPECT_GT(PdfPages(pdf), 3);
    const std::string text = PdfText(pdf);
    for (const char* expected :
         {"Project Cover Page", "Parts List", "Base side", "Bill of Materials", "Layouts: 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Printing also saves the dialog's choice, so the next print starts from it.
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetPrintSetup().range, AllRange);
}

TEST_F(PrintedKitchen, PrintPreviewShowsThePages)
{
    EnterKitchen();
    // A value of -1 at the end means the preview was never reached.
    int previewPages = -1;
    PressInNextDialog("Preview", [&previewPages](QWidget* modal) {
        Tick(modal, "All Sections");
        // Once the preview is up: its pages, a picture of it, then it is closed.
        std::function<void()> look;
        look = [&previewPages, &look] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview)
            {
                QTimer::singleShot(10, look);
                return;
            }
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
            {
                widget->updatePreview();
                previewPages = widget->pageCount();
            }
            preview->resize(900, 700);
            preview->grab().save(QString::fromStdString(KeptPath("print_preview.png")));
            preview->reject();
        };
        QTimer::singleShot(0, look);
    });
    frame->SendMessage(WM_COMMAND, CmdId::FilePrintPreview);
    // The exact number of pages depends on the layout, so the test only asks for more than three,
    // as for the printed file.
    EXPECT_GT(previewPages, 3);
}

TEST_F(PrintedKitchen, QuickPrintPrintsTheLayoutsWithoutADialog)
{
    EnterKitchen();
    const std::string pdf = KeptPath("quick_print.pdf");
    std::filesystem::remove(pdf);
    const OutputFile output(pdf);
    // Nothing checked prints nothing and says so; then the first sheet's diagram is checked. The
    // message goes to scripted prompts: this test program installs no prompt windows.
    CScriptedPromptProvider prompts;
    const CPromptProviderScope scope(&prompts);
    // With no diagram checked this call must not write the PDF. It shares its path with the second
    // call below, so the file found later can only come from that one.
    view->GetViewMgr()->PrintDirect();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(Asked(prompts, L"There is nothing to print."));
    auto diagrams = Source()->GetDisplayDiagrams();
    // There must be unchecked diagrams beside the checked one, or the check that "[A2]" is absent
    // would pass without meaning.
    ASSERT_GT(diagrams.size(), 2U);
    diagrams.front()->SetChecked(true);
    // The thumbnails' Quick Print button goes through the view manager to the main view.
    view->GetViewMgr()->PrintDirect();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Layouts: 1"), std::string::npos);
    EXPECT_NE(text.find("Birch Plywood: 3/4\" x 48\" x 96\""), std::string::npos);
    EXPECT_EQ(text.find("[A2]"), std::string::npos) << "an unchecked diagram";
    // Quick print leaves out the other sections, so neither the parts list nor the cover page may
    // turn up in the text.
    EXPECT_EQ(text.find("Parts List"), std::string::npos);
    EXPECT_EQ(text.find("Project Cover Page"), std::string::npos);
}

TEST_F(PrintedKitchen, NothingToPrintIsSaidNotPrinted)
{
    // An empty project with only its parts list chosen.
    PrintSetupSettings setup = UserPrefsBase::GetInstance()->GetPrintSetup();
    // Range 2 prints the sections named in the mask. The mask holds just the parts list, which is
    // blank in an empty project and is therefore skipped, so no page remains.
    setup.range = 2;
    setup.sectionMask = Printing::SectionBit::Parts;
    setup.skipBlankSections = true;
    UserPrefsBase::GetInstance()->SetPrintSetup(setup);
    const std::string pdf = KeptPath("nothing.pdf");
    std::filesystem::remove(pdf);
    const OutputFile output(pdf);
    CScriptedPromptProvider prompts;
    const CPromptProviderScope scope(&prompts);
    // The dialog is accepted as it stands, because the choices were already stored in the
    // preferences it starts from.
    PressInNextDialog("Print");
    frame->SendMessage(WM_COMMAND, CmdId::FilePrint);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(Asked(prompts, L"There is nothing to print."));
}
} // namespace main_view_print
