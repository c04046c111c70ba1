// The setup wizard's last page decides whether the Quick Start guide opens when it finishes.
#include "tests/app/OpenedFiles.h"
#include "tests/app/RunningProgram.h"

#include "platform/ui/QtWnd.h"
#include "preferences/ui/SetupWizard.h"
#include "preferences/ui/SetupWizardPages.h"
#include "shell/CommandIds.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// Shows the wizard as a person meets it, for this test only.
struct ShownWizard
{
    ShownWizard() { SetupWizard::ScriptAnswer(std::nullopt); }
    ~ShownWizard() { SetupWizard::ScriptAnswer(IDCANCEL); }
};
} // namespace

TEST(SetupWizardGuide, FinishOpensTheQuickStartGuideOnlyWhenTheLastPageAsksForIt)
{
    const struct
    {
        const char* what;
        int choice;
        int button;
        bool opensGuide;
    } cases[] = {
        {"Show Quick Start Guide next", SuwFinalPg::IDC_QUICK_START, IDOK, true},
        {"Get right to work", SuwFinalPg::IDC_GET_TO_WORK, IDOK, false},
        {"Cancel", SuwFinalPg::IDC_QUICK_START, IDCANCEL, false},
    };
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // The first start's own run of the wizard, answered before the runs of this test.
    QApplication::processEvents();
    ShownWizard shown;
    for (const auto& c : cases)
    {
        OpenedFiles opened;
        bool reached = false;
        QTimer::singleShot(0, [&] {
            auto* wizard = dynamic_cast<SetupWizard*>(pkui::FindWindow(QApplication::activeModalWidget()));
            ASSERT_NE(wizard, nullptr) << "no wizard came up";
            wizard->Step(SetupWizard::FinalPage);
            CPropertyPage* last = wizard->GetWizardPage(SetupWizard::FinalPage);
            for (const int radio : {SuwFinalPg::IDC_QUICK_START, SuwFinalPg::IDC_GET_TO_WORK})
                last->CheckDlgButton(radio, radio == c.choice ? BST_CHECKED : BST_UNCHECKED);
            reached = wizard->GetActiveIndex() == SetupWizard::FinalPage;
            wizard->SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        program.Run(CmdId::SetupWizard);
        EXPECT_TRUE(reached) << c.what;
        EXPECT_EQ(opened.files.contains(QStringLiteral("QS.pdf")), c.opensGuide) << c.what;
        if (!c.opensGuide)
        {
            EXPECT_TRUE(opened.files.isEmpty()) << c.what;
        }
    }
}
