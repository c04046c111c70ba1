/*
 * Checks which labels are printed for which choice: all parts, the selected rows, or the parts
 * drawn on checked diagrams. Commands go through the frame with the dialog's answers armed
 * beforehand, while the quick print calls the view manager and meets no dialog. The PDF's text is
 * the evidence: each label carries one "Part:", so counting that word counts labels. Other tests
 * cover an empty project, the label settings reached from the print dialog, and the preview's
 * sheet count.
 */
#include "tests/common/DialogChecks.h"
#include "tests/common/PromptChecks.h"
#include "tests/printing_ui/PrintedKitchen.h"

#include "diagrams/DisplayDiagram.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CPartrixGDM.h"
#include "grids/IGridControl.h"
#include "platform/ui/CPrintDialog.h"
#include "shell/CommandIds.h"
#include "shell/IViewMgr.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace printing_ui_test;

namespace labels_print
{
// Points the shared printer settings at a file and clears them again at the end of the scope, so
// the next test starts without an output file.
struct OutputFile
{
    explicit OutputFile(const std::string& path) { CPrinterSettings::Get().SetOutputFile(Wide(path)); }
    ~OutputFile() { CPrinterSettings::Get().SetOutputFile(L""); }
};

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" is
// found once in "aaa". The searched word must not be empty, or the search would never move on.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

TEST_F(PrintedKitchen, LabelsPrintingPrintsALabelForEveryCopyOfEveryPart)
{
    EnterKitchen();
    const std::string pdf = KeptPath("kitchen_labels.pdf");
    std::filesystem::remove(pdf);
    const OutputFile output(pdf);
    PressInNextDialog("Print", [](QWidget* modal) { Tick(modal, "All Parts"); });
    frame->SendMessage(WM_COMMAND, CmdId::PrintLabels);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // 46 copies: a full sheet of 30 and a second one of 16.
    EXPECT_EQ(PdfPages(pdf), 2);
    const std::string text = PdfText(pdf);
    EXPECT_EQ(Count(text, "Part:"), 46U) << text;
    // Copies are numbered within their part, so a part with eight copies ends with this label.
    EXPECT_NE(text.find("(8 of 8)"), std::string::npos);
    EXPECT_NE(text.find("Drawer front"), std::string::npos);
    EXPECT_TRUE(KeepPagePicture(pdf, 1, "kitchen_labels"));
}

// EnterKitchen is left out on purpose: without parts the command has to give a message and leave
// no file behind.
TEST_F(PrintedKitchen, NothingToLabelIsSaidNotPrinted)
{
    const std::string pdf = KeptPath("no_labels.pdf");
    std::filesystem::remove(pdf);
    const OutputFile output(pdf);
    CScriptedPromptProvider prompts;
    // Installed before the command, so that the message lands in the script, where Asked can look
    // for it.
    const CPromptProviderScope scope(&prompts);
    PressInNextDialog("Print", [](QWidget* modal) { Tick(modal, "All Parts"); });
    frame->SendMessage(WM_COMMAND, CmdId::PrintLabels);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(Asked(prompts, L"There are no parts to label."));
}

TEST_F(PrintedKitchen, LabelsSetupInThePrintDialogStoresTheLabelSettings)
{
    // The setting must start off, or finding it on at the end would prove nothing.
    ASSERT_FALSE(UserPrefsBase::GetInstance()->GetLabelSettings().showInfo);
    PressInNextDialog("Cancel", [](QWidget* printDialog) {
        // The inner answer is armed before the tick below, because that tick opens the setup sheet
        // and the sheet takes over the event loop. The print dialog itself is cancelled
        // afterwards, yet the label setting has to stay.
        PressInNextDialog("OK", [](QWidget* sheet) {
            EXPECT_EQ(sheet->windowTitle(), QString("Labels Setup"));
            Tick(sheet, "Show <Info>");
        });
        Tick(printDialog, "Labels Setup...");
    });
    frame->SendMessage(WM_COMMAND, CmdId::PrintLabels);
    EXPECT_TRUE(UserPrefsBase::GetInstance()->GetLabelSettings().showInfo);
}

TEST_F(PrintedKitchen, QuickPrintLabelsLabelsThePartsOnTheCheckedDiagrams)
{
    EnterKitchen();
    const std::string pdf = KeptPath("quick_labels.pdf");
    std::filesystem::remove(pdf);
    const OutputFile output(pdf);
    auto diagrams = Source()->GetDisplayDiagrams();
    ASSERT_GT(diagrams.size(), 1U);
    diagrams.front()->SetChecked(true);
    // The expected number of labels comes from the diagram itself: one for each part drawn on it,
    // whatever the copy counts in the parts list are.
    const size_t placed = diagrams.front()->GetCurrentDrawnParts().size();
    ASSERT_GT(placed, 0U);
    view->GetViewMgr()->PrintLabelsDirect();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = PdfText(pdf);
    EXPECT_EQ(Count(text, "Part:"), placed) << text;
    EXPECT_EQ(text.find(" of "), std::string::npos) << "no copy counts when printed from the layouts";
}

TEST_F(PrintedKitchen, SelectedPartsAreLabelledInTheListsOrder)
{
    EnterKitchen();
    CPartrixGDM* list = view->GetPartsGDM();
    ASSERT_NE(list, nullptr);
    IGridControl* grid = list->GetGridControl();
    ASSERT_NE(grid, nullptr);
    // The wall sides (4 copies) and the rails (4 copies), chosen last one first.
    grid->ClearRowSelection();
    // Row 8 is taken before row 2 so that the order of selection differs from the list's order;
    // the last check would otherwise not tell the two apart.
    grid->SelectWholeRow(8);
    grid->SelectWholeRow(2);
    const std::string pdf = KeptPath("selected_labels.pdf");
    std::filesystem::remove(pdf);
    const OutputFile output(pdf);
    PressInNextDialog("Print", [](QWidget* modal) { Tick(modal, "Selected Parts"); });
    frame->SendMessage(WM_COMMAND, CmdId::PrintLabels);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = PdfText(pdf);
    // Two parts of 4 copies each give 4 + 4 = 8 labels, and a part that was not selected must not
    // appear.
    EXPECT_EQ(Count(text, "Part:"), 8U) << text;
    EXPECT_EQ(Count(text, "Wall side"), 4U);
    EXPECT_EQ(Count(text, "Rail"), 4U);
    EXPECT_EQ(text.find("Base side"), std::string::npos);
    EXPECT_LT(text.find("Wall side"), text.find("Rail")) << "in the list's order";
}

TEST_F(PrintedKitchen, LabelsPreviewShowsTheSheets)
{
    EnterKitchen();
    // Stays at -1 if no preview is ever inspected, which keeps that failure apart from a preview
    // with no pages.
    int previewPages = -1;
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
        preview->resize(700, 900);
        preview->grab().save(QString::fromStdString(KeptPath("labels_preview.png")));
        // Closing the preview ends its modal loop and lets the command below return.
        preview->reject();
    };
    PressInNextDialog("Preview", [&look](QWidget* modal) {
        Tick(modal, "All Parts");
        QTimer::singleShot(0, look);
    });
    frame->SendMessage(WM_COMMAND, CmdId::PreviewLabels);
    EXPECT_EQ(previewPages, 2) << "46 labels on sheets of 30";
}
} // namespace labels_print
