/*
 * Runs the skipped-parts dialog modally three times and checks that the AlertSkippedParts
 * preference is switched off only when the box is ticked and the dialog is left with OK.
 */
#include "tests/common/UiTestEnvironment.h"

#include "optimize_bom/ui/CTooBigDlg.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/TestPictures.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>

TEST(SkippedPartsWarning, OkWithTheBoxTickedSilencesTheWarningAndEscapeDoesNot)
{
    auto* prefs = new FakePrefs;
    UserPrefsBase::SetInstance(prefs);
    struct Case
    {
        bool tick;
        bool pressOk;
        bool warningsAfter;
    };
    for (const Case& c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}})
    {
        // Set again for each case, because the first one leaves it false.
        prefs->switches[PrefId::AlertSkippedParts] = true;
        CTooBigDlg dialog;
        // DoModal blocks in its own message loop, so the steps are queued beforehand and run once
        // that loop turns. The references they capture stay valid, as DoModal returns within the
        // same pass of the loop.
        QTimer::singleShot(0, [&] {
            if (c.tick)
                dialog.CheckDlgButton(CTooBigDlg::IDC_DONT_SHOW, BST_CHECKED);
            if (c.tick && c.pressOk)
            {
                EXPECT_TRUE(pkui::GetWidget(&dialog)->grab().toImage().save(
                    PicturePath("skipped-parts-warning.png")));
            }
            CString message;
            dialog.GetDlgItemText(CTooBigDlg::IDC_MESSAGE, message);
            EXPECT_EQ(message.Find(L"One or more parts could not be placed"), 0);
            if (c.pressOk)
                dialog.SendMessage(WM_COMMAND, IDOK);
            else
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), c.pressOk ? IDOK : IDCANCEL);
        EXPECT_EQ(prefs->switches[PrefId::AlertSkippedParts], c.warningsAfter) << c.tick << c.pressOk;
    }
    UserPrefsBase::SetInstance(nullptr);
}
