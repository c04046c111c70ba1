#include "tests/common/UiTestEnvironment.h"

#include "platform/core/DialogIds.h"
#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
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

// Runs the dialog modally and hands it to the step once it is up; the step ends it.
void RunWith(CDialog& dialog, const std::function<void(CDialog&)>& step)
{
    QTimer::singleShot(0, [&dialog, step] {
        step(dialog);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
}
} // namespace

TEST(DialogHelp, WithoutHelpBehindItTheHelpButtonIsDisabled)
{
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
    dialog.m_nIDTemplate = HelpTemplateId;
    RunWith(dialog, [](CDialog& shown) {
        ASSERT_TRUE(shown.GetDlgItem(IDHELP)->IsWindowEnabled());
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_F1);
    });
    CDialog::SetHelpHandler({});
    EXPECT_EQ(asked, (std::vector<UINT>{HelpTemplateId, HelpTemplateId}));
}
