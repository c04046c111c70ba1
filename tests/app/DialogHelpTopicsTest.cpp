// F1 in the program's dialogs: each one's section of the manual, the contents for one the manual
// does not explain.
#include "tests/app/RunningProgram.h"

#include "app/CAboutDlg.h"
#include "app/CSupportTools.h"
#include "app/HelpPages.h"
#include "app/QuickStartDlg.h"
#include "app/SmartPrompt.h"
#include "document/ui/CProjSettingsSheet.h"
#include "export/ui/CExportDlg.h"
#include "export/ui/DxfFolderConfDlg.h"
#include "export/ui/DxfSettingsSheet.h"
#include "export/ui/RawMaterialsExportDlg.h"
#include "foundation/ui/FHAlert.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "grids/ui/CNotesEditDlg.h"
#include "help/HelpWindow.h"
#include "import/ui/AdvancedImportSettingsDlg.h"
#include "import/ui/CImportWizardDlg.h"
#include "import/ui/CNewFormatNameDlg.h"
#include "import/ui/ImportConfirmDlg.h"
#include "labels/ui/CLabelSetupSheet.h"
#include "materials/ui/CMatBackupDlg.h"
#include "materials/ui/CheckoutRequiredDlg.h"
#include "materials/ui/NetworkSettingsSheet.h"
#include "materials/ui/NetworkStatusPromptDlg.h"
#include "materials/ui/OfflineReintegrationDlg.h"
#include "materials/ui/PinnedEditAlert.h"
#include "materials_edit/ui/CAdjustInventoryDlg.h"
#include "materials_edit/ui/CInvAdjWarningDlg.h"
#include "materials_edit/ui/CNomSizesDlg.h"
#include "materials_edit/ui/CVendorsDlg.h"
#include "materials_sync/ui/ConflictResolutionDlg.h"
#include "optimize_bom/ui/CTaskProgressDialog.h"
#include "optimize_bom/ui/CTooBigDlg.h"
#include "part_editors/ui/CGroupEditDlg.h"
#include "platform/ui/QtWnd.h"
#include "preferences/ui/CUserPrefsPropSheet.h"
#include "preferences/ui/SetupWizard.h"
#include "printing/ui/CPrintLayoutsDlg.h"
#include "project/ui/GluedUpPanelDlg.h"
#include "proposal_setup/CProposalSetupSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeindex>

namespace
{
// The heading the help window shows at the section it was asked for, and whether it is in view.
struct Landing
{
    // Stays empty when the window has no text browser or no fragment carries the anchor, so the
    // search for a dialog's name in it then fails.
    QString heading;
    bool inView = false;
};

// Finds the heading by walking the page's blocks and their fragments until one carries the anchor
// of the current section. The text is taken from the document itself, so it shows what the section
// is really headed, whatever its anchor is called.
Landing LandingOf(HelpWindow& help)
{
    auto* page = help.findChild<QTextBrowser*>();
    if (page == nullptr)
        return {};
    const QString anchor = help.CurrentSection();
    QTextDocument* document = page->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
            {
                // The block's box and the scroll bar's value are both measured from the top of the
                // document. The heading is in view if its top lies within one viewport height of
                // the scroll position: scrolled to 300 in a viewport 200 high, a top of 300 or 499
                // counts and 500 does not.
                const QRectF box = document->documentLayout()->blockBoundingRect(block);
                const int top = page->verticalScrollBar()->value();
                return {block.text(), box.top() >= top && box.top() < top + page->viewport()->height()};
            }
    return {};
}

struct DialogTopic
{
    // The class is the key for the topic lookup, so the table needs the types but makes no
    // dialogs.
    std::type_index dialog;
    // Words that the section's heading must contain, compared without regard to case. They need
    // not be the whole heading, which is why short entries such as "pinned" and "prompts" will do.
    const char* name;
};

// The loop in the first test goes over these entries and nothing else, so a dialog that is missing
// here goes unchecked even if it has a topic.
const DialogTopic ProgramDialogs[] = {
    {typeid(CAboutDlg), "About Plankora"},
    {typeid(CSupportTools), "Support Tools"},
    {typeid(SetupWizard), "Setup Wizard"},
    {typeid(QuickStartDlg), "Quick Start"},
    {typeid(SmartPrompt), "prompts"},
    {typeid(FHAlert), "Alerts"},
    {typeid(CGroupEditDlg), "Group Edit"},
    {typeid(CNotesEditDlg), "Add/Edit Notes"},
    {typeid(GluedUpPanelDlg), "Glued-Up Panel Wizard"},
    {typeid(CCombineProjectsDlg), "Component Projects"},
    {typeid(CTaskProgressDialog), "Layout Optimization Progress"},
    {typeid(CTooBigDlg), "Skipped Parts"},
    {typeid(PinnedEditAlert), "pinned"},
    {typeid(CPrintLayoutsDlg), "Print Preview"},
    {typeid(CLabelSetupSheet), "Labels Setup"},
    {typeid(CProposalSetupSheet), "Proposal Setup"},
    {typeid(CVendorsDlg), "Vendors"},
    {typeid(CNomSizesDlg), "Nominal Sizes"},
    {typeid(CAdjustInventoryDlg), "Adjust Inventory Levels"},
    {typeid(CInvAdjWarningDlg), "Inventory Adjustment Warning"},
    {typeid(NetworkSettingsSheet), "Shared Materials Settings"},
    {typeid(CheckoutRequiredDlg), "Checkout Required"},
    {typeid(NetworkStatusPromptDlg), "Shared Raw Materials File Status"},
    {typeid(OfflineReintegrationDlg), "Synchronize Offline Edits"},
    {typeid(ConflictResolutionDlg), "Materials Conflict Resolution"},
    {typeid(CImportWizardDlg), "Import Wizard"},
    {typeid(AdvancedImportSettingsDlg), "Advanced Import Settings"},
    {typeid(CNewFormatNameDlg), "New Import Filter"},
    {typeid(ImportConfirmDlg), "Pending Raw Materials Import"},
    {typeid(CUserPrefsPropSheet), "Preferences"},
    {typeid(CProjSettingsSheet), "Project Settings"},
    {typeid(CExportDlg), "File Export"},
    {typeid(materialsExport::RawMaterialsExportDlg), "Raw Materials Database Export"},
    {typeid(DxfSettingsSheet), "DXF Import/Export Settings"},
    {typeid(DxfFolderConfDlg), "DXF Export"},
    {typeid(CMatBackupDlg), "Raw Materials Backup"},
};

// What has the focus in the dialog, as a key press finds it.
QWidget* FocusIn(CDialog& dialog)
{
    // The application's focus widget counts if it lies in this dialog's window. With the focus
    // elsewhere, or nowhere, the key goes to the dialog's own widget.
    QWidget* target = QApplication::focusWidget();
    return target != nullptr && target->window() == pkui::GetWidget(&dialog) ? target
                                                                             : pkui::GetWidget(&dialog);
}

// Runs the dialog, presses the key on whatever has the focus in it, and closes it.
void PressInDialog(CDialog& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Must be queued before DoModal, which does not return until the dialog has ended: the
    // callback runs from the dialog's own event loop. It also has to end the dialog, or DoModal
    // would go on waiting. Holding the dialog by reference works because this function stays in
    // DoModal meanwhile.
    QTimer::singleShot(0, [&dialog, key, modifiers] {
        QTest::keyClick(FocusIn(dialog), static_cast<Qt::Key>(key), modifiers);
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}
} // namespace

TEST(DialogHelpTopics, EveryDialogOfTheProgramLandsOnASectionThatNamesIt)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    HelpWindow* help = HelpWindow::Instance();
    ASSERT_NE(help, nullptr) << "the manual is beside the program";
    for (const DialogTopic& entry : ProgramDialogs)
    {
        // A topic is a page name and a section name joined by '#'. An empty one means the class
        // has no topic, and the test stops there, since the checks below would have nothing to
        // compare.
        const QString topic = HelpPages::TopicOfDialogClass(entry.dialog);
        ASSERT_FALSE(topic.isEmpty()) << entry.name;
        help->ShowPage(topic);
        // Part 0 is the page and part 1 the section: "materials#vendors" must show page
        // "materials" at section "vendors".
        EXPECT_EQ(help->CurrentPage(), topic.section(QLatin1Char('#'), 0, 0))
            << entry.name << ": no such page";
        EXPECT_EQ(help->CurrentSection(), topic.section(QLatin1Char('#'), 1)) << entry.name;
        // The names can match although the page has no such anchor or did not scroll, so the
        // heading and its position are checked as well.
        const Landing landing = LandingOf(*help);
        EXPECT_TRUE(landing.heading.contains(QString::fromUtf8(entry.name), Qt::CaseInsensitive))
            << entry.name << ": the section is headed \"" << landing.heading.toStdString() << "\"";
        EXPECT_TRUE(landing.inView) << entry.name << ": the window did not land on the section";
    }
    help->hide();
}

TEST(DialogHelpTopics, F1InARealDialogOpensItsSectionWhereverTheFocusIs)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    HelpWindow* help = HelpWindow::Instance();
    ASSERT_NE(help, nullptr);
    const struct
    {
        const char* what;
        // A function instead of a finished dialog, so that a dialog is created just before it is
        // shown and destroyed at the end of its turn in the loop.
        std::function<std::unique_ptr<CDialog>()> make;
        // The preferences case holds Shift while pressing F1 and expects its topic all the same.
        Qt::KeyboardModifiers modifiers;
        const char* topic;
    } cases[] = {
        {"notes, focus in the edit box",
         [&] {
             return std::make_unique<CNotesEditDlg>(CString(L"Oak top"), CString(L"Part 3"), program.frame);
         },
         Qt::NoModifier, "parts#notes"},
        {"vendors, focus in the grid",
         [&] { return std::make_unique<CVendorsDlg>(MayEditMaterials{}, nullptr, program.frame); },
         Qt::NoModifier, "materials#vendors"},
        {"preferences sheet, focus in a page",
         [&] {
             return std::make_unique<CUserPrefsPropSheet>(CUserPrefsPropSheet::DisplayStylePage,
                                                          program.frame);
         },
         Qt::ShiftModifier, "preferences#preferences-dialog"},
        {"about box, no Help button",
         [&] { return std::make_unique<CAboutDlg>(program.view, program.frame); }, Qt::NoModifier,
         "overview#about"},
    };
    for (const auto& c : cases)
    {
        // Hidden before every case, so that a visible window afterwards comes from this key press
        // and not from the case before.
        help->hide();
        std::unique_ptr<CDialog> dialog = c.make();
        PressInDialog(*dialog, Qt::Key_F1, c.modifiers);
        EXPECT_TRUE(help->isVisible()) << c.what;
        // Page and section are put together again with '#', so one comparison covers both halves
        // of the topic.
        EXPECT_EQ(help->CurrentPage() + QLatin1Char('#') + help->CurrentSection(),
                  QString::fromLatin1(c.topic))
            << c.what;
    }
    help->hide();
}

TEST(DialogHelpTopics, ADialogTheManualDoesNotExplainOpensTheContents)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    HelpWindow* help = HelpWindow::Instance();
    ASSERT_NE(help, nullptr);
    // Leaves the manual on another section first. Without this, ending on the overview could just
    // mean that the window had not moved.
    help->ShowPage(QStringLiteral("materials#vendors"));
    help->hide();
    // The dialog is a plain CDialog made from a template built in memory, so it has no class of
    // its own that a topic could be listed for.
    CDialogTemplate t;
    t.caption = L"Unexplained";
    t.cx = 120;
    t.cy = 40;
    t.items = {dlg::DefPushButton(L"OK", IDOK, 35, 20, 50, 14)};
    CDialog dialog(t, program.frame);
    PressInDialog(dialog, Qt::Key_F1);
    ASSERT_TRUE(help->isVisible());
    // The tab widget has the contents at index 0 and the Index at 1, the order the next test
    // relies on too.
    EXPECT_EQ(help->findChild<QTabWidget*>()->currentIndex(), 0) << "the contents";
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("overview"));
    EXPECT_TRUE(help->CurrentSection().isEmpty());
    // A topic whose page the manual lacks: the contents too, never an empty window.
    help->ShowPage(QStringLiteral("no-such-page#nothing"));
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("overview"));
    help->hide();
}

TEST(DialogHelpTopics, TheManualOpenedFromAModalDialogCanBeUsedWhileTheDialogWaits)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    HelpWindow* help = HelpWindow::Instance();
    ASSERT_NE(help, nullptr);
    CNotesEditDlg dialog(CString(L"Oak top"), CString(), program.frame);
    // Keeps -1 if the callback does not get as far as the click, which fails the check for 1
    // below.
    int tabAfterClick = -1;
    // The locals are captured by reference; they stay alive because DoModal below holds this
    // function until the callback ends the dialog.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(FocusIn(dialog), Qt::Key_F1);
        auto* tabs = help->findChild<QTabWidget*>();
        // Starts from the first tab, so that ending on tab 1 is the work of the click.
        tabs->setCurrentIndex(0);
        // A click on the Index tab, as a person makes it: through the window, as the window system
        // hands it on, so that a window a modal dialog blocks does not get it.
        QTabBar* bar = tabs->tabBar();
        // The click goes to the native window, so the middle of the tab has to be converted from
        // the tab bar's coordinates to those of the help window.
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                          bar->mapTo(help, bar->tabRect(1).center()));
        // Read before EndDialog, while the dialog is still modal, because that is the state in
        // which the help window must take input.
        tabAfterClick = tabs->currentIndex();
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(tabAfterClick, 1) << "the help window took no input while the dialog was up";
    EXPECT_TRUE(help->isVisible()) << "the manual stays open after the dialog";
    help->hide();
}
