/*
 * Exercises dialogs from end to end: modal results, data exchange and validation, layout in dialog
 * units, notifications, subclassing, self-deletion and window activation. Most modal tests use a
 * scripted dialog that posts itself a message on initialization and runs one step for each such
 * message, so the steps act on a live dialog while DoModal blocks the test. The results are read
 * from the dialog object after DoModal returns. Modeless tests call CreateIndirect and drive the
 * controls directly. Mouse and key input goes through QTest to the Qt widgets behind the windows.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/core/Prompt.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/QtGdi.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <atomic>
#include <functional>
#include <thread>

namespace dialog_test
{
namespace
{

constexpr int IDC_NAME = 1001;
constexpr int IDC_COUNT = 1002;
constexpr int IDC_KIND = 1003;
constexpr int IDC_SHARP = 1004;
constexpr int IDC_FIRST = 1005;
constexpr int IDC_SECOND = 1006;
constexpr UINT WM_PROGRESS = WM_APP + 5;
constexpr UINT WM_FINISHED = WM_APP + 3;
constexpr UINT WM_STEP = WM_APP + 9;

CDialogTemplate SettingsTemplate()
{
    CDialogTemplate t;
    t.caption = L"Blade Settings";
    t.cx = 200;
    t.cy = 120;
    t.items = {
        dlg::LText(L"&Name:", IDC_STATIC, 7, 9, 40, 8),
        dlg::EditText(IDC_NAME, 50, 7, 143, 14, ES_AUTOHSCROLL),
        dlg::LText(L"&Count:", IDC_STATIC, 7, 27, 40, 8),
        dlg::EditText(IDC_COUNT, 50, 25, 40, 14, ES_NUMBER),
        dlg::ComboBox(IDC_KIND, 50, 43, 100, 60, CBS_DROPDOWNLIST | WS_VSCROLL),
        dlg::AutoCheckBox(L"Keep the blade &sharp", IDC_SHARP, 7, 62, 120, 10),
        dlg::AutoRadioButton(L"&First", IDC_FIRST, 7, 76, 50, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"S&econd", IDC_SECOND, 60, 76, 50, 10),
        dlg::DefPushButton(L"OK", IDOK, 89, 99, 50, 14),
        dlg::PushButton(L"Cancel", IDCANCEL, 143, 99, 50, 14),
    };
    return t;
}

// A dialog whose test steps run inside its modal loop, each from a posted message.
class CScriptedDialog : public CDialog
{
public:
    explicit CScriptedDialog(const CDialogTemplate& t) : CDialog(t)
    {
        MapMessage(WM_STEP, [this](WPARAM, LPARAM) {
            // The index moves on before the step runs, so a message handled inside the step can't
            // start the same step again. With no steps left the message does nothing.
            if (next < steps.size())
                steps[next++](*this);
            // The next step gets a message of its own, so whatever the last step posted earlier is
            // ahead of it in the queue.
            if (next < steps.size())
                PostMessage(WM_STEP);
            return LRESULT(0);
        });
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The base class has already run the exchange into the controls by the time the first step
        // is handled, so steps see the initial values of the members.
        PostMessage(WM_STEP);
        return TRUE;
    }

    // The same code serves both directions, and pDX tells which one is running. The range check
    // has to come right after the exchange of the count, because a failure puts the focus on the
    // control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, name);
        DDX_Text(pDX, IDC_COUNT, count);
        DDV_MinMaxInt(pDX, count, 1, 99);
        DDX_Check(pDX, IDC_SHARP, sharp);
        DDX_Radio(pDX, IDC_FIRST, choice);
    }

    std::vector<std::function<void(CScriptedDialog&)>> steps;
    size_t next = 0;
    CString name = L"Rip";
    int count = 3;
    int sharp = 1;
    // Zero-based position within the radio group that starts at IDC_FIRST, so 1 selects
    // IDC_SECOND.
    int choice = 1;
};

QWidget* WidgetOf(CWnd* wnd)
{
    return pkui::GetWidget(wnd);
}

} // namespace

TEST(Dialog, ModalDialogEndsWithThePostedMessageOfAWorkerThatAlsoReportedProgress)
{
    class CProgressDialog : public CDialog
    {
    public:
        explicit CProgressDialog(const CDialogTemplate& t) : CDialog(t)
        {
            MapMessage(WM_PROGRESS, [this](WPARAM w, LPARAM) {
                ++progress;
                last = static_cast<int>(w);
                return LRESULT(0);
            });
            MapMessage(WM_FINISHED, [this](WPARAM, LPARAM) {
                EndDialog(IDOK);
                return LRESULT(0);
            });
        }
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            // The worker gets a copy of the handle and doesn't touch the dialog object, so the
            // counters are changed by the dialog's own message handlers and need no lock.
            const HWND hWnd = m_hWnd;
            // The finishing message is posted last by the same thread, so it must be handled after
            // all 200 progress messages.
            worker = std::thread([hWnd] {
                for (int i = 1; i <= 200; ++i)
                    ::PostMessage(hWnd, WM_PROGRESS, static_cast<WPARAM>(i), 0);
                ::PostMessage(hWnd, WM_FINISHED, 0, 0);
            });
            return TRUE;
        }
        std::thread worker;
        int progress = 0;
        int last = 0;
    };
    CProgressDialog dialog(SettingsTemplate());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A std::thread that is still joinable when destroyed terminates the program, so the join must
    // come before the dialog goes out of scope.
    dialog.worker.join();
    // A count of 200 shows that no message was lost or merged, and a last value of 200 shows that
    // the final one posted was also the final one handled.
    EXPECT_EQ(dialog.progress, 200);
    EXPECT_EQ(dialog.last, 200);
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "the window is gone once DoModal returns";
}

TEST(Dialog, DataGoesToTheControlsOnInitAndBackOnOk)
{
    CScriptedDialog dialog(SettingsTemplate());
    dialog.steps = {[](CScriptedDialog& d) {
        CString text;
        d.GetDlgItemText(IDC_NAME, text);
        EXPECT_EQ(text, L"Rip");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SHARP), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SECOND), BST_CHECKED);
        d.SetDlgItemText(IDC_NAME, L"Crosscut");
        d.SetDlgItemText(IDC_COUNT, L"12");
        // A real click rather than CheckDlgButton, so that the group itself has to clear the other
        // button. On OK the choice is then read back as 0, the position of IDC_FIRST.
        QTest::mouseClick(WidgetOf(d.GetDlgItem(IDC_FIRST)), Qt::LeftButton);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SECOND), BST_UNCHECKED) << "one radio button of a group";
        QTest::mouseClick(WidgetOf(d.GetDlgItem(IDOK)), Qt::LeftButton);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name, L"Crosscut");
    EXPECT_EQ(dialog.count, 12);
    EXPECT_EQ(dialog.choice, 0);
}

TEST(Dialog, AFailedValidationKeepsTheDialogOpenWithTheFocusOnTheControl)
{
    CScriptedPromptProvider prompts;
    // While the scope lives, prompts go to the scripted provider, which records them instead of
    // waiting for a user. The provider is declared first so that it outlives the scope.
    const CPromptProviderScope scope(&prompts);
    CScriptedDialog dialog(SettingsTemplate());
    dialog.steps = {[](CScriptedDialog& d) {
                        d.SetDlgItemText(IDC_COUNT, L"500");
                        // 500 lies outside 1 to 99, so OK must not end the dialog. The script then
                        // carries on with its second step, which can run only if the modal loop is
                        // still going.
                        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                    },
                    [&prompts](CScriptedDialog& d) {
                        EXPECT_TRUE(d.IsWindowVisible()) << "still open after the range check failed";
                        ASSERT_EQ(prompts.GetQuestions().size(), 1u);
                        EXPECT_EQ(prompts.GetQuestions().front().text,
                                  L"Please enter an integer between 1 and 99.");
                        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_COUNT));
                        d.SetDlgItemText(IDC_COUNT, L"5");
                        // Return is pressed in the name edit, not on a button, so the dialog has
                        // to route it to the default button. The count is 5 by now and the
                        // validation passes.
                        QTest::keyClick(WidgetOf(d.GetDlgItem(IDC_NAME)), Qt::Key_Return);
                    }};
    EXPECT_EQ(dialog.DoModal(), IDOK) << "Enter presses the default button";
    EXPECT_EQ(dialog.count, 5);
}

TEST(Dialog, EscapeAndTheCloseBoxCancelWithoutReadingTheControls)
{
    // Both ways out must return IDCANCEL and leave the name member at Rip, although the control
    // already holds Changed.
    for (const bool useEscape : {true, false})
    {
        CScriptedDialog dialog(SettingsTemplate());
        dialog.steps = {[useEscape](CScriptedDialog& d) {
            d.SetDlgItemText(IDC_NAME, L"Changed");
            if (useEscape)
                QTest::keyClick(WidgetOf(d.GetDlgItem(IDC_NAME)), Qt::Key_Escape);
            else
                WidgetOf(&d)->close();
        }};
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.name, L"Rip");
    }
}

TEST(Dialog, AnOkHandlerMayKeepTheDialogOpen)
{
    class CStubbornDialog : public CScriptedDialog
    {
    public:
        using CScriptedDialog::CScriptedDialog;
        void OnOK() override
        {
            // The first press returns without calling the base class, which is what would end the
            // dialog. The second press gets through.
            if (++presses < 2)
                return;
            CScriptedDialog::OnOK();
        }
        int presses = 0;
    };
    CStubbornDialog dialog(SettingsTemplate());
    auto press = [](CScriptedDialog& d) { QTest::mouseClick(WidgetOf(d.GetDlgItem(IDOK)), Qt::LeftButton); };
    // Three steps: a refused press, a look at the dialog that must still be visible, and the press
    // that closes it.
    dialog.steps = {press, [](CScriptedDialog& d) { EXPECT_TRUE(d.IsWindowVisible()); }, press};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.presses, 2);
}

TEST(Dialog, TemplateControlsArePlacedInDialogUnitsOfTheDialogFont)
{
    CDialog dialog(SettingsTemplate());
    ASSERT_TRUE(dialog.CreateIndirect(SettingsTemplate()));
    QWidget* window = WidgetOf(&dialog);
    // The size of a dialog unit depends on the font: a quarter of the base width across and an
    // eighth of the base height down. The expected values are computed from the window's actual
    // font, so the test holds for whatever font is installed.
    const CSize base = pkui::DialogBaseUnits(window->font());
    ASSERT_GT(base.cx, 0);
    ASSERT_GT(base.cy, 0);
    EXPECT_EQ(window->width(), MulDiv(200, base.cx, 4));
    EXPECT_EQ(window->height(), MulDiv(120, base.cy, 8));

    struct Expected
    {
        int id;
        int x;
        int y;
        int cx;
        int cy;
    };
    const Expected rows[] = {{IDC_NAME, 50, 7, 143, 14}, {IDC_SHARP, 7, 62, 120, 10}, {IDOK, 89, 99, 50, 14}};
    for (const Expected& row : rows)
    {
        CWnd* item = dialog.GetDlgItem(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        CRect r;
        item->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        EXPECT_EQ(r.left, MulDiv(row.x, base.cx, 4)) << row.id;
        EXPECT_EQ(r.top, MulDiv(row.y, base.cy, 8)) << row.id;
        // The right edge is scaled from x + cx, not by adding a scaled width, since the two can
        // round differently. With a base width of 7, OK runs from 89 to 139: the edges become 156
        // and 243, while a width of 50 scales to 88 and would end at 244.
        EXPECT_EQ(r.right, MulDiv(row.x + row.cx, base.cx, 4)) << row.id;
        EXPECT_EQ(r.bottom, MulDiv(row.y + row.cy, base.cy, 8)) << row.id;
    }
    // The same place as the name edit, given as edges: 50 + 143 = 193 and 7 + 14 = 21.
    // MapDialogRect must round just as the layout does for the two to be equal.
    CRect mapped(50, 7, 193, 21);
    dialog.MapDialogRect(&mapped);
    CRect name;
    dialog.GetDlgItem(IDC_NAME)->GetWindowRect(&name);
    dialog.ScreenToClient(&name);
    EXPECT_EQ(mapped, name);

    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, L"Blade Settings");
    CString label;
    dialog.GetDlgItem(IDOK)->GetWindowText(label);
    EXPECT_EQ(label, L"OK");
    EXPECT_TRUE(qobject_cast<QPushButton*>(WidgetOf(dialog.GetDlgItem(IDOK)))->isDefault());
    // GetDefID packs a flag into the high word, so the id is taken from the low word.
    EXPECT_EQ(LOWORD(dialog.GetDefID()), IDOK);
    // GetDlgItem has to return objects of the matching control class, since other code casts the
    // result to that class.
    EXPECT_NE(dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_NAME)), nullptr);
    EXPECT_NE(dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_KIND)), nullptr);
    dialog.GetDlgItem(IDC_KIND)->EnableWindow(FALSE);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_KIND)->IsWindowEnabled());
    EXPECT_TRUE(dialog.DestroyWindow());
    // Once the window is destroyed, the dialog object still exists but must no longer find its
    // controls.
    EXPECT_EQ(dialog.GetDlgItem(IDC_NAME), nullptr);
}

TEST(Dialog, ControlNotificationsReachTheDialogHandlers)
{
    class CNotifiedDialog : public CDialog
    {
    public:
        explicit CNotifiedDialog(const CDialogTemplate& t) : CDialog(t)
        {
            ON_EN_CHANGE(IDC_NAME, [this] { ++changes; });
            ON_BN_CLICKED(IDC_SHARP, [this] { ++clicks; });
            ON_CBN_SELCHANGE(IDC_KIND, [this] { ++selections; });
        }
        int changes = 0;
        int clicks = 0;
        int selections = 0;
    };
    CNotifiedDialog dialog(SettingsTemplate());
    ASSERT_TRUE(dialog.CreateIndirect(SettingsTemplate()));
    dialog.ShowWindow(SW_SHOW);
    QTest::keyClicks(WidgetOf(dialog.GetDlgItem(IDC_NAME)), QStringLiteral("ab"));
    // One change notification for each typed character, so two for "ab".
    EXPECT_EQ(dialog.changes, 2);
    QTest::mouseClick(WidgetOf(dialog.GetDlgItem(IDC_SHARP)), Qt::LeftButton);
    EXPECT_EQ(dialog.clicks, 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SHARP), BST_CHECKED);
    auto* kind = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_KIND));
    kind->AddString(L"Rip");
    kind->AddString(L"Crosscut");
    // Setting the selection from code must move it without calling the handler. Otherwise a
    // handler that sets the selection itself would be called again by its own change.
    kind->SetCurSel(1);
    EXPECT_EQ(dialog.selections, 0) << "the program's own selection does not notify";
    EXPECT_EQ(kind->GetCurSel(), 1);
}

TEST(Dialog, SubclassedControlTakesOverTheTemplateWidget)
{
    class CCountingEdit : public CEdit
    {
    public:
        void OnKillFocus(CWnd* pNewWnd) override
        {
            ++kills;
            CEdit::OnKillFocus(pNewWnd);
        }
        int kills = 0;
    };
    class CHostDialog : public CDialog
    {
    public:
        explicit CHostDialog(const CDialogTemplate& t) : CDialog(t)
        {
            ON_EN_KILLFOCUS(IDC_NAME, [this] { ++parentKills; });
        }
        // Ties the edit member to the control that the template created. This has to happen while
        // the dialog is being created, as the GetDlgItem check below expects the member's own
        // address straight after CreateIndirect.
        void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_NAME, edit); }
        CCountingEdit edit;
        int parentKills = 0;
    };
    CHostDialog dialog(SettingsTemplate());
    ASSERT_TRUE(dialog.CreateIndirect(SettingsTemplate()));
    dialog.ShowWindow(SW_SHOW);
    // Qt delivers focus changes within the active window, so the dialog is made active before the
    // focus is moved.
    QApplication::setActiveWindow(WidgetOf(&dialog));
    EXPECT_EQ(dialog.GetDlgItem(IDC_NAME), &dialog.edit);
    dialog.edit.SetFocus();
    // Moving the focus away must be seen twice: by the control's own override and by the parent's
    // notification handler, once each.
    dialog.GetDlgItem(IDC_COUNT)->SetFocus();
    EXPECT_EQ(dialog.edit.kills, 1);
    EXPECT_EQ(dialog.parentKills, 1);
    dialog.edit.SetWindowText(L"Planer");
    CString text;
    dialog.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(text, L"Planer");
}

TEST(Dialog, AModelessDialogThatDestroysAndDeletesItselfFromItsCancelButtonIsGoneSafely)
{
    // A local class can't use the automatic variables of its function, so the counter is static.
    // It is reset below because a static keeps its value if the test runs again in the same
    // process.
    static int deleted = 0;
    class CSelfDeletingDialog : public CDialog
    {
    public:
        explicit CSelfDeletingDialog(const CDialogTemplate& t) : CDialog(t) {}
        ~CSelfDeletingDialog() override { ++deleted; }
        void OnCancel() override { DestroyWindow(); }
        // Runs as the last step of the window's destruction, so the object may delete itself here.
        // It must therefore be created with new, and nothing may use the pointer afterwards.
        void PostNcDestroy() override { delete this; }
    };
    deleted = 0;
    auto* dialog = new CSelfDeletingDialog(SettingsTemplate());
    ASSERT_TRUE(dialog->CreateIndirect(SettingsTemplate()));
    dialog->ShowWindow(SW_SHOW);
    // Taken before the click, because the dialog object is gone after it and its members can't be
    // read any more.
    const HWND hWnd = dialog->m_hWnd;
    QWidget* cancel = WidgetOf(dialog->GetDlgItem(IDCANCEL));
    // The click destroys the dialog, and with it the clicked button's window, while Qt is still
    // delivering the mouse event to that button.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(IsWindow(hWnd));
    // Carries out deletions that were put off with deleteLater, so any trouble they cause shows up
    // in this test and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window that was active before a modal dialog is active again once the dialog is gone, as a
// window manager makes it; without one the keys would go nowhere.
TEST(Dialog, TheWindowActiveBeforeAModalDialogIsActiveAgainAfterIt)
{
    QWidget owner;
    owner.setGeometry(100, 100, 300, 200);
    owner.show();
    owner.activateWindow();
    QCoreApplication::processEvents();
    // A precondition: if the owner never became active, the final check would say nothing about
    // the dialog.
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    CScriptedDialog dialog(SettingsTemplate());
    dialog.steps = {[](CScriptedDialog& d) {
        // The dialog is made active explicitly, so that the owner really loses its activation and
        // has to get it back after DoModal.
        WidgetOf(&d)->activateWindow();
        QCoreApplication::processEvents();
        d.EndDialog(IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &owner);
}

} // namespace dialog_test
