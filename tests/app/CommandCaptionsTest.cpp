// The captions of the main window's commands in a translated language, through the text provider.
#include "tests/app/RunningProgram.h"
#include "tests/common/TranslatedTexts.h"

#include "app/CommandCaptions.h"
#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPControl.h"
#include "platform/commandbars/CXTPControlCmdUI.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/CXTPMenuBar.h"
#include "platform/commandbars/CXTPToolBar.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandBarText.h"
#include "shell/CommandIds.h"
#include "tests/common/TranslatedTexts.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
// These are ids of caption texts in the text provider, a different numbering from the command ids
// in CmdId.
constexpr int ImportPartsCaption = 4262;
constexpr int CopyCaption = 4214;

// What the command's UI object holds after the call. The flag is kept beside the text because an
// empty text alone cannot tell a command that was left alone from one that was set to blank.
struct Applied
{
    bool set;
    CString text;
};

// Runs the captions on a bare CCmdUI with no menu or control given to it, so the outcome is read
// from what the object recorded. editTexts stands in for the view's choice to take the edit
// commands' texts from the resources.
Applied Apply(UINT command, bool editTexts)
{
    CCmdUI ui;
    ui.m_nID = command;
    CommandCaptions::Apply(command, &ui, editTexts);
    return {ui.m_bTextSet != FALSE, ui.m_strText};
}
} // namespace

TEST(CommandCaptions, ATranslatedLanguageGivesEachCommandTheCaptionItHas)
{
    // The last argument is false for a translated language and true for the default one, as the
    // English test passes it. Text 4219 is present but empty, which the ImportFromClipboard case
    // below depends on.
    TextsScope scope(new TranslatedTexts(
        {{ImportPartsCaption, L"&Teile importieren..."}, {CopyCaption, L"&Kopieren\tStrg+C"}, {4219, L""}},
        false));
    const struct
    {
        UINT command;
        bool editTexts;
        bool set;
        const wchar_t* text;
    } cases[] = {
        {CmdId::ImportParts, false, true, L"&Teile importieren..."},
        {CmdId::Copy, true, true, L"&Kopieren\tStrg+C"},
        // An edit command keeps its own text while the view does not take them from the resources.
        {CmdId::Copy, false, false, L""},
        // An empty translation leaves the item as it is rather than blank.
        {CmdId::ImportFromClipboard, false, false, L""},
        // These set their own texts in their handlers.
        {CmdId::Undo, true, false, L""},
        {CmdId::ProjectLocked, true, false, L""},
        {CmdId::CheckIn, true, false, L""},
    };
    // The flag and the text are checked apart, so a caption wrongly set to an empty text fails on
    // the flag although the texts are equal.
    for (const auto& c : cases)
    {
        const Applied applied = Apply(c.command, c.editTexts);
        EXPECT_EQ(applied.set, c.set) << c.command;
        EXPECT_EQ(applied.text, CString(c.text)) << c.command;
    }
}

TEST(CommandCaptions, EnglishKeepsTheMenusOwnTexts)
{
    // The provider does hold a text for ImportParts here, so it is the flag true, and not a
    // missing text, that keeps the caption from being set.
    TextsScope scope(new TranslatedTexts({{ImportPartsCaption, L"&Teile importieren..."}}, true));
    EXPECT_FALSE(Apply(CmdId::ImportParts, true).set);
    EXPECT_FALSE(Apply(CmdId::Copy, true).set);
}

TEST(CommandCaptions, TheTableNamesTheCaptionTextOfEachCommand)
{
    // Spot checks of the table against the captions the commands are known by.
    EXPECT_EQ(CommandCaptions::TextIdOf(CmdId::CaptureClipboardNow), 4213);
    EXPECT_EQ(CommandCaptions::TextIdOf(CmdId::AutoCapture), 4210);
    EXPECT_EQ(CommandCaptions::TextIdOf(CmdId::ImportMaterials), 329);
    EXPECT_EQ(CommandCaptions::TextIdOf(CmdId::AdjustInventory), 5045);
    EXPECT_EQ(CommandCaptions::TextIdOf(CmdId::ReoptimizeUnplaced), 308);
    // Zero means that the table has no caption text for the command, which fits Undo being left
    // alone in the cases of the first test.
    EXPECT_EQ(CommandCaptions::TextIdOf(CmdId::Undo), 0);
    EXPECT_TRUE(CommandCaptions::IsEditCommand(CmdId::Delete));
    EXPECT_TRUE(CommandCaptions::IsEditCommand(CmdId::DeleteSizeCost));
    EXPECT_FALSE(CommandCaptions::IsEditCommand(CmdId::ImportParts));
}

TEST(CommandCaptions, TheMainWindowsItemsTakeTheirLanguagesCaptions)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    TextsScope scope(new TranslatedTexts(
        {{ImportPartsCaption, L"&Teile importieren..."}, {CopyCaption, L"&Kopieren\tStrg+C"}}, false));
    // The state is asked of the running program instead of calling Apply directly, so this also
    // covers the way from the program's command updates to the captions.
    EXPECT_EQ(program.State(CmdId::ImportParts).m_strText, CString(L"&Teile importieren..."));
    EXPECT_EQ(program.State(CmdId::Copy).m_strText, CString(L"&Kopieren\tStrg+C"));
    // The switch on the view does what editTexts does in Apply: Copy, an edit command, loses its
    // text, while ImportParts keeps its translation.
    program.view->SetCommandTextsFromResources(false);
    EXPECT_TRUE(program.State(CmdId::Copy).m_strText.IsEmpty());
    EXPECT_EQ(program.State(CmdId::ImportParts).m_strText, CString(L"&Teile importieren..."));
    // Puts the switch back on, the state in which the first check of Copy got its translated text.
    program.view->SetCommandTextsFromResources(true);
}

TEST(CommandCaptions, ASubMenuKnownByItsFirstCommandTakesItsLanguagesCaption)
{
    constexpr int LabelsPrintingCaption = 301;
    constexpr int ComponentProjectsCaption = 5046;
    // A sub-menu has no command id of its own, so the first command in it tells which one it is:
    // PrintLabels for this menu and ComponentsSetup for the projects. The third menu starts with
    // Copy, which stands for no sub-menu caption.
    CMenu labels;
    ASSERT_TRUE(labels.CreatePopupMenu());
    labels.AppendMenu(MF_STRING, CmdId::PrintLabels, L"P&rint...");
    CMenu projects;
    ASSERT_TRUE(projects.CreatePopupMenu());
    projects.AppendMenu(MF_STRING, CmdId::ComponentsSetup, L"Se&tup...");
    CMenu other;
    ASSERT_TRUE(other.CreatePopupMenu());
    other.AppendMenu(MF_STRING, CmdId::Copy, L"&Copy");
    CMenu file;
    ASSERT_TRUE(file.CreatePopupMenu());
    // With MF_POPUP the id argument carries the handle of the sub-menu to open, hence the cast.
    file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(labels.GetSafeHmenu()), L"&Labels Printing");
    file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(other.GetSafeHmenu()), L"&Other");
    // A sub-menu inside a sub-menu is captioned too.
    other.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(projects.GetSafeHmenu()), L"Component &Projects");
    // Looks the item up by position, since an item that opens a sub-menu has no command id to find
    // it by.
    const auto caption = [](const CMenu& menu, UINT position) {
        CString text;
        menu.GetMenuString(position, text, MF_BYPOSITION);
        return text;
    };
    {
        // The default language goes first, while the menu still has its own texts. After the
        // translated pass below, an unchanged caption could no longer be told apart.
        TextsScope scope(new TranslatedTexts({{LabelsPrintingCaption, L"&Etiketten drucken"}}, true));
        CommandCaptions::CaptionSubMenus(file);
        EXPECT_EQ(caption(file, 0), CString(L"&Labels Printing")) << "English keeps the menu's own text";
    }
    {
        TextsScope scope(new TranslatedTexts({{LabelsPrintingCaption, L"&Etiketten drucken"},
                                              {ComponentProjectsCaption, L"&Komponentenprojekte"}},
                                             false));
        CommandCaptions::CaptionSubMenus(file);
    }
    EXPECT_EQ(caption(file, 0), CString(L"&Etiketten drucken"));
    EXPECT_EQ(caption(file, 1), CString(L"&Other")) << "a sub-menu without a caption text keeps its own";
    ASSERT_NE(file.GetSubMenu(1), nullptr);
    // Position 1 is the projects sub-menu, after Copy at position 0. It is reached through a menu
    // that gets no caption itself, so the walk must go down into sub-menus it does not rename.
    EXPECT_EQ(caption(*file.GetSubMenu(1), 1), CString(L"&Komponentenprojekte"));
    ASSERT_NE(file.GetSubMenu(0), nullptr) << "the item still opens its sub-menu";
    // Changing the caption must leave the item's sub-menu attached, with its commands in place.
    EXPECT_EQ(file.GetSubMenu(0)->GetMenuItemID(0), CmdId::PrintLabels);
}

TEST(CommandCaptions, ABarsControlTakesItsLanguagesCaptionShortcutAndPrompt)
{
    constexpr int NewCaption = 4263;
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CXTPControl* control = program.frame->GetStandardToolBar()->GetControls()->FindControl(ID_FILE_NEW);
    ASSERT_NE(control, nullptr);
    const CString englishPrompt = control->GetPrompt();
    // Two texts serve one control. The caption text is split at the tab into "&Neu" and the
    // shortcut "Strg+N"; the text under the command's own id becomes the prompt, and its part
    // after the newline is the tooltip "Neu".
    TextsScope scope(new TranslatedTexts(
        {{NewCaption, L"&Neu\tStrg+N"}, {static_cast<int>(ID_FILE_NEW), L"Ein neues Projekt\nNeu"}}, false));
    // The update has to run after the translated texts are in force, because it carries them to
    // the control.
    program.frame->GetCommandBars()->UpdateCommandBars();
    EXPECT_EQ(control->GetCaption(), CString(L"&Neu"));
    EXPECT_EQ(control->GetShortcutText(), CString(L"Strg+N"));
    EXPECT_EQ(control->GetPrompt(), CString(L"Ein neues Projekt\nNeu"))
        << "was " << englishPrompt.GetString();
    EXPECT_EQ(control->GetTooltip(), CString(L"Neu"));
}

TEST(CommandCaptions, TheBarTextHelpersReachTheControlsTheyName)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CXTPToolBar* standard = program.frame->GetStandardToolBar();
    CXTPControl* open = standard->GetControls()->FindControl(ID_FILE_OPEN);
    ASSERT_NE(open, nullptr);
    const CString english = open->GetCaption();
    // This UI object is bound to the toolbar's control, so a text set on it shows up in the
    // control's caption, shortcut and prompt, which the checks below read.
    CXTPControlCmdUI ui(open);
    ui.m_nID = ID_FILE_OPEN;
    {
        // Here the provider has a translation for 4264, so an unchanged caption shows that both
        // helpers respect the default-language flag.
        TextsScope scope(new TranslatedTexts({{4264, L"&Öffnen..."}}, true));
        CommandBarText::ApplyControlCaptionIfTranslated(&ui, ID_FILE_OPEN, 4264);
        CommandBarText::SetCmdUIText(&ui, 4264);
        EXPECT_EQ(open->GetCaption(), english) << "the default language keeps the bar's own texts";
    }
    TextsScope scope(new TranslatedTexts({{4264, L"&Öffnen..."}, {4261, L"&Datei"}}, false));
    CommandBarText::ApplyControlCaptionIfTranslated(&ui, ID_FILE_OPEN, 4264);
    EXPECT_EQ(open->GetCaption(), CString(L"&Öffnen..."));
    // The texts are passed in directly this time. The caption is split at the tab, giving "Projekt
    // &laden" and "F3", and the other two texts are joined by a newline into the prompt.
    CommandBarText::ApplyCommandTextFrom(&ui, L"Projekt &laden\tF3", L"Lädt ein Projekt", L"Laden");
    EXPECT_EQ(open->GetCaption(), CString(L"Projekt &laden"));
    EXPECT_EQ(open->GetShortcutText(), CString(L"F3"));
    EXPECT_EQ(open->GetPrompt(), CString(L"Lädt ein Projekt\nLaden"));
    CXTPMenuBar* menuBar = program.frame->GetCommandBars()->GetMenuBar();
    CommandBarText::ApplyBarItemCaption(menuBar, 0, 4261);
    EXPECT_EQ(menuBar->GetControls()->GetAt(0)->GetCaption(), CString(L"&Datei"));
    CommandBarText::ApplyBarItemCaption(menuBar, 99, 4261); // no such position: nothing happens
}
