/*
 * Checks how help requests reach the one program-wide handler set with CDialog::SetHelpHandler.
 * Each test installs a handler that records what it was called with, or clears it, then brings up
 * a dialog, property sheet or bare widget and sends it a help command or an F1 key. The modal
 * cases queue their steps on a zero timer, because DoModal blocks until something inside its loop
 * ends the dialog. The handler outlives a test and refers to its locals, so a test that installs
 * one clears it again before returning.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/core/DialogIds.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/QtWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace
{
constexpr UINT HelpTemplateId = 4711;

CDialogTemplate WithHelpButton()
{
    CDialogTemplate t;
    t.caption = L"Saw Settings";
    t.cx = 160;
    t.cy = 60;
    t.items = {
        dlg::DefPushButton(L"OK", IDOK, 50, 40, 50, 14),
        dlg::PushButton(L"Help", IDHELP, 104, 40, 50, 14),
    };
    return t;
}

// A control that keeps every key it is given, as a grid does.
class KeyEatingControl : public QWidget
{
public:
    using QWidget::QWidget;
    int keys = 0;

protected:
    // Accepting the event stops Qt from passing it up to the parent, so a dialog can't learn of F1
    // by waiting for the key to bubble up from here. Shift is accepted but not counted, because
    // QTest sends it as a key press of its own when a click carries ShiftModifier.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_Shift)
            ++keys;
        e->accept();
    }
};

CDialogTemplate Plain()
{
    CDialogTemplate t;
    t.caption = L"Cut List";
    t.cx = 160;
    t.cy = 60;
    t.items = {dlg::DefPushButton(L"OK", IDOK, 50, 40, 50, 14), dlg::EditText(1001, 7, 7, 100, 14)};
    return t;
}

// Runs the dialog modally and hands it to the step once it is up; the step ends it.
void RunWith(CDialog& dialog, const std::function<void(CDialog&)>& step)
{
    // The timer can't fire until DoModal runs its event loop, so the step sees a dialog that is
    // already up. The step is copied into the lambda. A failed ASSERT inside the step leaves just
    // the step, so EndDialog still runs and DoModal returns.
    QTimer::singleShot(0, [&dialog, step] {
        step(dialog);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
}
} // namespace

TEST(DialogHelp, WithoutHelpBehindItTheHelpButtonIsDisabled)
{
    // The handler is cleared before the dialog comes up, since the state of the Help button
    // depends on whether one is set.
    CDialog::SetHelpHandler({});
    CDialog dialog(WithHelpButton());
    RunWith(dialog, [](CDialog& shown) {
        ASSERT_NE(shown.GetDlgItem(IDHELP), nullptr);
        EXPECT_FALSE(shown.GetDlgItem(IDHELP)->IsWindowEnabled());
    });
}

TEST(DialogHelp, TheHelpButtonAndF1AskTheProgramsHelpForTheDialog)
{
    std::vector<UINT> asked;
    CDialog::SetHelpHandler([&asked](CDialog& dialog) { asked.push_back(dialog.m_nIDTemplate); });
    CDialog dialog(WithHelpButton());
    // The dialog is built from a template in memory, so the id that the handler reads back is set
    // by hand.
    dialog.m_nIDTemplate = HelpTemplateId;
    RunWith(dialog, [](CDialog& shown) {
        ASSERT_TRUE(shown.GetDlgItem(IDHELP)->IsWindowEnabled());
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
        // F1 goes to the modal widget itself rather than to a control. With the command above, the
        // handler runs twice, which gives two equal ids in the list.
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_F1);
    });
    CDialog::SetHelpHandler({});
    EXPECT_EQ(asked, (std::vector<UINT>{HelpTemplateId, HelpTemplateId}));
}

TEST(DialogHelp, F1AndShiftF1ReachTheDialogFromAControlThatKeepsEveryKey)
{
    std::vector<CDialog*> asked;
    CDialog::SetHelpHandler([&asked](CDialog& dialog) { asked.push_back(&dialog); });
    CDialog dialog(Plain());
    int eaten = 0;
    RunWith(dialog, [&eaten](CDialog& shown) {
        // The control becomes a child of the dialog's widget after creation, so it is not one of
        // the template's items. Qt deletes it along with its parent.
        auto* control = new KeyEatingControl(pkui::GetWidget(&shown));
        control->setFocusPolicy(Qt::StrongFocus);
        control->show();
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        QTest::keyClick(control, Qt::Key_F1, Qt::ShiftModifier);
        // Other keys are still the control's.
        QTest::keyClick(control, Qt::Key_F2);
        // Of the three clicks just F2 may be counted, which makes 1. The count is copied out here
        // because the control can't be reached after the step.
        eaten = control->keys;
    });
    CDialog::SetHelpHandler({});
    EXPECT_EQ(asked, (std::vector<CDialog*>{&dialog, &dialog})) << "a dialog without a Help button";
    EXPECT_EQ(eaten, 1);
}

TEST(DialogHelp, F1OnAPageAsksForTheSheetThePageIsIn)
{
    std::vector<CDialog*> asked;
    CDialog::SetHelpHandler([&asked](CDialog& dialog) { asked.push_back(&dialog); });
    CDialogTemplate body = Plain();
    // The page keeps a single edit control and no OK button. Focus goes to that edit, two levels
    // below the sheet, yet the handler must be given the sheet and not the page.
    body.items = {dlg::EditText(1001, 7, 7, 100, 14)};
    CPropertyPage page(body);
    CPropertySheet sheet(L"Settings");
    sheet.AddPage(&page);
    QTimer::singleShot(0, [&sheet, &page] {
        CWnd* edit = page.GetDlgItem(1001);
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        QTest::keyClick(pkui::GetWidget(edit), Qt::Key_F1);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    CDialog::SetHelpHandler({});
    EXPECT_EQ(asked, (std::vector<CDialog*>{&sheet}));
}

TEST(DialogHelp, TheFrameworksHelpCommandIsAHelpButtonToo)
{
    std::vector<CDialog*> asked;
    CDialog::SetHelpHandler([&asked](CDialog& dialog) { asked.push_back(&dialog); });
    CDialogTemplate t = Plain();
    t.items.push_back(dlg::PushButton(L"Help", static_cast<int>(ID_HELP), 104, 40, 50, 14));
    CDialog dialog(t);
    RunWith(dialog, [](CDialog& shown) {
        ASSERT_TRUE(shown.GetDlgItem(static_cast<int>(ID_HELP))->IsWindowEnabled());
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED), 0);
    });
    CDialog::SetHelpHandler({});
    EXPECT_EQ(asked, (std::vector<CDialog*>{&dialog}));
    // The same template is shown again after the handler was cleared, so the same button must now
    // be disabled.
    CDialog without(t);
    RunWith(without, [](CDialog& shown) {
        EXPECT_FALSE(shown.GetDlgItem(static_cast<int>(ID_HELP))->IsWindowEnabled());
    });
}

TEST(DialogHelp, F1OutsideADialogIsLeftToItsWindow)
{
    int asked = 0;
    CDialog::SetHelpHandler([&asked](CDialog&) { ++asked; });
    // With no dialog around it, the widget must receive F1 as an ordinary key: no help call and
    // one counted key.
    KeyEatingControl window;
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    CDialog::SetHelpHandler({});
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(window.keys, 1);
}
