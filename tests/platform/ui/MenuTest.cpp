/*
 * Tests menus from three sides: building and changing them through CMenu, showing them with the
 * states that a frame's update handlers give, and mirroring them into a QMenu. SetUp registers one
 * menu template and creates a frame that records the commands it receives, so a test can load the
 * menu, track it and compare the outcome. Scripted choices replace the person at a tracked menu. A
 * chosen command is posted, so DeliverPostedMessages must run before the frame's record shows it.
 * Menus are passed around as handles, and several tests depend on how long a handle stays valid.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/QtMenu.h"

#include <QAction>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

namespace
{

constexpr UINT kMenuId = 9100;
constexpr UINT ID_OPEN = 41001;
constexpr UINT ID_SAVE = 41002;
constexpr UINT ID_LOCKED = 41003;
constexpr UINT ID_TOOLBAR = 41004;
constexpr UINT ID_RENAMED = 41005;
constexpr UINT ID_ORPHAN = 41006; // no handler anywhere
constexpr UINT ID_DEEP = 41007;   // in a sub-menu of a sub-menu

// The answer for an item that does not exist, and also the command id reported for an entry that
// opens a sub-menu.
constexpr UINT NoItem = static_cast<UINT>(-1);

// The order is part of the contract, as tests address entries by position. File holds Open 0, Save
// 1, separator 2, Locked 3, Orphan 4; View holds Toolbar 0, the renamed item 1, More 2.
void RegisterTestMenu()
{
    RegisterMenuTemplate(
        kMenuId,
        {menu::Popup(L"&File", {menu::Item(L"&Open...\tCtrl+O", ID_OPEN),
                                menu::Item(L"&Save\tCtrl+S", ID_SAVE), menu::Separator(),
                                menu::Item(L"&Locked", ID_LOCKED), menu::Item(L"Orphan", ID_ORPHAN)}),
         menu::Popup(L"&View", {menu::Item(L"&Toolbar", ID_TOOLBAR), menu::Item(L"Old text", ID_RENAMED),
                                menu::Popup(L"&More", {menu::Item(L"Deep", ID_DEEP)})})});
}

// A frame whose handlers say what the menu items show.
class CMenuFrame : public CFrameWnd
{
public:
    // ID_LOCKED has a command handler, so its gray state can come from its update handler alone.
    // ID_RENAMED is the reverse: it has no command handler and is enabled by its update handler.
    // ID_ORPHAN has neither.
    CMenuFrame()
    {
        ON_COMMAND(ID_OPEN, [this] { commands.push_back(ID_OPEN); });
        ON_COMMAND(ID_SAVE, [this] { commands.push_back(ID_SAVE); });
        ON_COMMAND(ID_LOCKED, [this] { commands.push_back(ID_LOCKED); });
        ON_COMMAND(ID_TOOLBAR, [this] { commands.push_back(ID_TOOLBAR); });
        ON_COMMAND(ID_DEEP, [this] { commands.push_back(ID_DEEP); });
        ON_UPDATE_COMMAND_UI(ID_LOCKED, [](CCmdUI* ui) { ui->Enable(FALSE); });
        // The flag is read through this when the menu is updated, not when the handler is
        // registered, so a test may change it between two showings.
        ON_UPDATE_COMMAND_UI(ID_TOOLBAR, [this](CCmdUI* ui) { ui->SetCheck(toolbarShown ? 1 : 0); });
        ON_UPDATE_COMMAND_UI(ID_RENAMED, [](CCmdUI* ui) {
            ui->Enable(TRUE);
            ui->SetText(L"New text\tF5");
        });
    }
    // Filled in the order in which commands arrive; a command that was posted but not yet
    // delivered is missing here.
    std::vector<UINT> commands;
    bool toolbarShown = true;
};

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestMenu();
        // Allocated with new because the frame deletes itself when its window is destroyed, so the
        // fixture must neither delete it nor use the pointer after TearDown.
        frame = new CMenuFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Menus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    }
    void TearDown() override
    {
        // The scripted choices are static and shared between tests, so leftovers from a test that
        // stopped early are dropped here.
        CMenu::ScriptChoices({});
        frame->DestroyWindow(); // the frame deletes itself
    }

    CMenuFrame* frame = nullptr;
};

} // namespace

TEST_F(MenuTest, LoadedMenuHoldsTheTemplatesItemsAndSubMenus)
{
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(kMenuId));
    ASSERT_EQ(bar.GetMenuItemCount(), 2);
    CString text;
    bar.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(L"&View"));
    EXPECT_EQ(bar.GetMenuItemID(0), NoItem); // a sub-menu has no command id
    CMenu* file = bar.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    // The 0 is the separator, which occupies a position like any other entry and so is part of the
    // count of five.
    const std::vector<UINT> ids{ID_OPEN, ID_SAVE, 0, ID_LOCKED, ID_ORPHAN};
    ASSERT_EQ(file->GetMenuItemCount(), static_cast<int>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(file->GetMenuItemID(static_cast<int>(i)), ids[i]) << i;
    EXPECT_EQ(file->GetMenuState(2, MF_BYPOSITION), MF_SEPARATOR);
    // The pop-up's state carries its item count in the high byte.
    EXPECT_EQ(bar.GetMenuState(0, MF_BYPOSITION), MF_POPUP | (5u << 8));
    file->GetMenuString(ID_OPEN, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString(L"&Open...\tCtrl+O"));
    // A command is found in a sub-menu of a sub-menu.
    bar.GetMenuString(ID_DEEP, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString(L"Deep"));
    EXPECT_EQ(bar.GetSubMenu(0), file); // the same object each time
    // Position 5 is past the end of the two-entry bar and gives null instead of an error.
    EXPECT_EQ(bar.GetSubMenu(5), nullptr);

    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(kMenuId + 1));
    EXPECT_EQ(missing.GetSafeHmenu(), nullptr);
}

TEST_F(MenuTest, ItemStatesChangeByCommandOrPositionAndAnswerThePreviousState)
{
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(kMenuId));
    // One call and its two results: answer is the state before the change, as the call returns it,
    // and stateAfter is what a separate query sees.
    struct Case
    {
        const char* what;
        UINT item;
        UINT flags;
        bool check; // else enable/gray
        UINT answer;
        UINT stateAfter;
    };
    // The rows run in order on the same menu and build on each other: "gray again" answers
    // MF_GRAYED because the row before it grayed Save, and "uncheck" needs the check set just
    // above it.
    const Case cases[] = {
        {"gray by command", ID_SAVE, MF_BYCOMMAND | MF_GRAYED, false, MF_ENABLED, MF_GRAYED},
        {"gray again", ID_SAVE, MF_BYCOMMAND | MF_GRAYED, false, MF_GRAYED, MF_GRAYED},
        {"enable", ID_SAVE, MF_BYCOMMAND | MF_ENABLED, false, MF_GRAYED, MF_ENABLED},
        {"check in a sub-menu's sub-menu", ID_DEEP, MF_BYCOMMAND | MF_CHECKED, true, MF_UNCHECKED,
         MF_CHECKED},
        {"uncheck", ID_DEEP, MF_BYCOMMAND | MF_UNCHECKED, true, MF_CHECKED, MF_UNCHECKED},
        {"missing command", 1, MF_BYCOMMAND | MF_GRAYED, false, NoItem, NoItem},
    };
    for (const Case& c : cases)
    {
        const UINT answer =
            c.check ? bar.CheckMenuItem(c.item, c.flags) : bar.EnableMenuItem(c.item, c.flags);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_EQ(bar.GetMenuState(c.item, MF_BYCOMMAND), c.stateAfter) << c.what;
    }
    // By position: the fourth item of File (Locked).
    CMenu* file = bar.GetSubMenu(0);
    // The sub-menu is shared with the bar and not a copy, so the change made through file shows up
    // in the query through bar.
    EXPECT_EQ(file->EnableMenuItem(3, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(bar.GetMenuState(ID_LOCKED, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(file->EnableMenuItem(9, MF_BYPOSITION | MF_GRAYED), NoItem);

    ASSERT_TRUE(file->ModifyMenu(ID_OPEN, MF_BYCOMMAND | MF_STRING, ID_OPEN, L"&Open Project..."));
    CString text;
    file->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(L"&Open Project..."));
    // Removing Orphan takes File from five entries to four and frees its id for the insertion that
    // follows.
    ASSERT_TRUE(file->RemoveMenu(ID_ORPHAN, MF_BYCOMMAND));
    EXPECT_EQ(file->GetMenuItemCount(), 4);
    // The first argument names the item to insert before. Save was at position 1, so the new entry
    // takes 1 and Save moves to 2.
    ASSERT_TRUE(file->InsertMenu(ID_SAVE, MF_BYCOMMAND | MF_STRING, ID_ORPHAN, L"Before Save"));
    EXPECT_EQ(file->GetMenuItemID(1), ID_ORPHAN);
}

TEST_F(MenuTest, HandlesOfDestroyedMenusFindNothingAndSubMenusLiveWithTheirHolder)
{
    HMENU gone = nullptr;
    {
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        // Just the handle value leaves the block; popup destroys the menu behind it at the closing
        // brace.
        gone = popup.GetSafeHmenu();
        EXPECT_EQ(CMenu::FromHandle(gone)->GetSafeHmenu(), gone);
    }
    EXPECT_EQ(CMenu::FromHandle(gone), nullptr);
    CMenu fresh;
    ASSERT_TRUE(fresh.CreatePopupMenu());
    EXPECT_NE(fresh.GetSafeHmenu(), gone); // handles are never reused
    CMenu late;
    EXPECT_FALSE(late.Attach(gone));

    // The two ways the program builds a sub-menu: handing it over with Detach, or keeping the
    // object, which then goes out of scope first.
    CMenu outer;
    ASSERT_TRUE(outer.CreatePopupMenu());
    {
        CMenu detached;
        detached.CreatePopupMenu();
        detached.AppendMenu(MF_STRING, ID_OPEN, L"Open");
        // Detach makes the object give up the menu, so its destructor leaves alone what outer now
        // holds.
        ASSERT_TRUE(outer.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(detached.Detach()), L"First"));
        CMenu kept;
        kept.CreatePopupMenu();
        kept.AppendMenu(MF_STRING, ID_SAVE, L"Save");
        // Here kept still refers to the menu when it goes out of scope, yet the entry in outer
        // must remain usable afterwards.
        ASSERT_TRUE(outer.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(kept.GetSafeHmenu()), L"Second"));
    }
    ASSERT_NE(outer.GetSubMenu(0), nullptr);
    ASSERT_NE(outer.GetSubMenu(1), nullptr);
    EXPECT_EQ(outer.GetSubMenu(0)->GetMenuItemID(0), ID_OPEN);
    EXPECT_EQ(outer.GetSubMenu(1)->GetMenuItemID(0), ID_SAVE);

    // A menu cannot hold itself, directly or through a sub-menu; a gone handle is refused.
    EXPECT_FALSE(outer.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(outer.GetSafeHmenu()), L"Self"));
    EXPECT_FALSE(
        outer.GetSubMenu(0)->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(outer.GetSafeHmenu()), L"Loop"));
    EXPECT_FALSE(outer.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(gone), L"Gone"));
    // None of the three refused calls may leave an entry behind, so the count is still First and
    // Second.
    EXPECT_EQ(outer.GetMenuItemCount(), 2);
}

TEST_F(MenuTest, TrackedMenuShowsTheUpdateHandlersStatesAndPostsTheChoiceToItsOwner)
{
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(kMenuId));
    CMenu* file = bar.GetSubMenu(0);
    frame->toolbarShown = true;
    // Sets the answer in advance, because tracking would otherwise wait for a person to choose.
    CMenu::ScriptChoices({ID_OPEN});
    ASSERT_TRUE(file->TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, frame));
    EXPECT_EQ(file->GetMenuState(ID_LOCKED, MF_BYCOMMAND), MF_GRAYED);
    // No handler on the route: grayed, as the frame disables what nobody runs.
    EXPECT_EQ(file->GetMenuState(ID_ORPHAN, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(file->GetMenuState(ID_OPEN, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_TRUE(frame->commands.empty()); // the command is posted, as the system does
    DeliverPostedMessages();
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_OPEN});

    // A sub-menu's items are updated too, texts included.
    CMenu* view = bar.GetSubMenu(1);
    CMenu::ScriptChoices({ID_DEEP});
    // With TPM_RETURNCMD the chosen id is the return value, here from an entry one level below the
    // tracked menu.
    EXPECT_EQ(view->TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame), static_cast<BOOL>(ID_DEEP));
    EXPECT_EQ(view->GetMenuState(ID_TOOLBAR, MF_BYCOMMAND), MF_CHECKED);
    CString text;
    view->GetMenuString(ID_RENAMED, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString(L"New text\tF5"));
    DeliverPostedMessages();
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_OPEN}); // TPM_RETURNCMD posts nothing

    // Nothing chosen, a grayed item, a separator's id and a foreign id all come back as no choice.
    frame->toolbarShown = false;
    // Tracking takes one answer per call, so the loop must run as often as there are entries. The
    // first and third are the same value because a separator's id is 0.
    CMenu::ScriptChoices({0, ID_LOCKED, 0, 12345});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(file->TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame), 0) << i;
    DeliverPostedMessages();
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_OPEN});
}

TEST_F(MenuTest, CommandStateOverAMenuChangesTheItemAtItsIndex)
{
    // The way a grid's context-menu manager enables its entries by position.
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 2000, L"Copy");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 2001, L"Paste");
    CCmdUI state;
    // With a menu set, Enable, SetCheck and SetText act on the entry at m_nIndex, so the index has
    // to be set before the call. Index 2 is Paste, as the separator takes 1.
    state.m_pMenu = &popup;
    state.m_nIndexMax = 3;
    state.m_nIndex = 2;
    state.Enable(FALSE);
    state.m_nIndex = 0;
    state.SetCheck(1);
    state.SetText(L"Copy Rows");
    EXPECT_EQ(popup.GetMenuState(2001, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(popup.GetMenuState(2000, MF_BYCOMMAND), MF_CHECKED);
    CString text;
    popup.GetMenuString(2000, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString(L"Copy Rows"));
    EXPECT_EQ(popup.GetMenuItemID(0), 2000u); // a new text keeps the id
    // Without a menu the state is only recorded.
    CCmdUI plain;
    plain.Enable(FALSE);
    EXPECT_FALSE(plain.m_bEnabled);
}

TEST_F(MenuTest, QtMenuShowsTheItemsAsTheyAreWhenItOpens)
{
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(kMenuId));
    QMenu qmenu;
    UINT chosen = 0;
    // The lambda receives the chosen id directly, so this test needs no scripted choice and no
    // delivery of posted messages.
    pkui::BindQMenu(&qmenu, bar.GetSubMenu(1)->GetSafeHmenu(), frame->m_hWnd, [&](UINT id) { chosen = id; });
    frame->toolbarShown = true;
    qmenu.popup(QPoint(0, 0)); // aboutToShow: the handlers run, then the Qt menu is rebuilt
    const QList<QAction*> actions = qmenu.actions();
    // The count has to be certain before the list is indexed below. The actions are read after
    // popup because opening rebuilds them.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QString("&Toolbar"));
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_EQ(actions[1]->text(), QString("New text\tF5"));
    ASSERT_NE(actions[2]->menu(), nullptr);
    EXPECT_EQ(actions[2]->menu()->title(), QString("&More"));
    // Triggering the action stands in for a click and must lead back to the command id, not to a
    // position or text.
    actions[0]->trigger();
    EXPECT_EQ(chosen, ID_TOOLBAR);

    // What a person sees, for a look at the PNG.
    QMenu file;
    pkui::BindQMenu(&file, bar.GetSubMenu(0)->GetSafeHmenu(), frame->m_hWnd, [](UINT) {});
    file.popup(QPoint(0, 0));
    ASSERT_EQ(file.actions().size(), 5);
    // Index 3 is Locked: the gray state set by the frame's update handler arrives in Qt as a
    // disabled action.
    EXPECT_FALSE(file.actions()[3]->isEnabled());
    EXPECT_TRUE(file.actions()[2]->isSeparator());
    const QImage picture = file.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save(QString(PK_TEST_BINARY_DIR) + "/menu_file.png");
    qmenu.close();
    file.close();
}
