/*
 * Drives the ways a proposal leaves the program and checks the result: a PDF printed through the
 * print dialog, and previews opened from the view and from Proposal Setup. Each test arms its
 * dialog helper or timer before it starts the action, because the action runs modal dialogs and
 * returns only once they are closed. The printed case reads the PDF's text back and compares it
 * with the project's own total; the preview cases poll for the open preview and count its pages.
 */
#include "tests/common/DialogChecks.h"
#include "tests/printing_ui/PrintedKitchen.h"

#include "document/ProposalSettings.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "platform/ui/CPrintDialog.h"
#include "shell/CommandIds.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace printing_ui_test;

namespace proposal_print
{
constexpr int ProposalRange = 6;

// Redirects printing to a file while it lives. The target sits in the shared CPrinterSettings, so
// the destructor clears it even when a failed ASSERT leaves the test early.
struct OutputFile
{
    explicit OutputFile(const std::string& path) { CPrinterSettings::Get().SetOutputFile(Wide(path)); }
    ~OutputFile() { CPrinterSettings::Get().SetOutputFile(L""); }
};

TEST_F(PrintedKitchen, ThePrintDialogsProposalChoicePrintsTheProposal)
{
    EnterKitchen();
    const std::string pdf = KeptPath("kitchen_proposal.pdf");
    // A PDF left by an earlier run would let the exists check pass without any printing.
    std::filesystem::remove(pdf);
    const OutputFile output(pdf);
    PressInNextDialog("Print", [](QWidget* modal) { Tick(modal, "Customer Proposal"); });
    frame->SendMessage(WM_COMMAND, CmdId::FilePrint);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetPrintSetup().range, ProposalRange);
    const std::string text = PdfText(pdf);
    for (const char* expected :
         {"Proposal", "Date prepared:", "Milled Materials", "Sheet goods", "Price excluding taxes:", "Total"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const ProposalSettings* settings = Project().GetProposalSettings();
    ASSERT_NE(settings, nullptr);
    // The project's settings are const here, so the costs are recalculated on a copy; its total
    // must match the printed one.
    ProposalSettings copy = *settings;
    copy.RecalculateIndirectCosts();
    const CString total = copy.GetTotal().FormatText();
    EXPECT_NE(text.find(std::string(total.GetString(), total.GetString() + total.GetLength())),
              std::string::npos)
        << text;
    EXPECT_TRUE(KeepPagePicture(pdf, 1, "kitchen_proposal"));
}

TEST_F(PrintedKitchen, PreviewProposalShowsTheProposalWithoutThePrintDialog)
{
    EnterKitchen();
    // The preview closed by its close button would take the user back to Proposal Setup.
    UserPrefsBase::GetInstance()->SetBool(PrefId::ProposalRetAfterPreview, false);
    int previewPages = -1;
    std::function<void()> look;
    // Held in a named std::function so that it can queue itself again every 10 ms until the
    // preview is the active modal window.
    look = [&previewPages, &look] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
        {
            QTimer::singleShot(10, look);
            return;
        }
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
        {
            // The pages are laid out now, so that the count does not depend on whether the preview
            // has painted yet.
            widget->updatePreview();
            previewPages = widget->pageCount();
        }
        preview->resize(900, 700);
        preview->grab().save(QString::fromStdString(KeptPath("proposal_preview.png")));
        preview->reject();
    };
    QTimer::singleShot(0, look);
    view->PreviewProposal();
    EXPECT_EQ(previewPages, 1);
}

TEST_F(PrintedKitchen, ProposalSetupsPreviewShowsTheProposal)
{
    EnterKitchen();
    UserPrefsBase::GetInstance()->SetBool(PrefId::ProposalRetAfterPreview, false);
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
        preview->reject();
    };
    // The poll is queued just as Preview... is about to be pressed, so it runs inside the
    // preview's own event loop.
    PressInNextDialog("Preview...", [&look](QWidget*) { QTimer::singleShot(0, look); });
    // From the menu, as a person opens it.
    frame->SendMessage(WM_COMMAND, CmdId::ProposalSetup);
    EXPECT_EQ(previewPages, 1);
}
} // namespace proposal_print
