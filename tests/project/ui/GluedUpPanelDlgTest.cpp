/*
 * Drives the glued-up panel dialog as a user would, with real focus changes, key presses and
 * clicks, and checks what it shows and remembers. The dialog moves between three states: waiting
 * to calculate, calculated, and refused. OK calculates in the first and accepts in the second, and
 * changing an input leads back to the first. The fixture fixes the display style and supplies a
 * fresh preferences store, so texts can be compared exactly and remembered values can be counted.
 */
#include "tests/common/UiTestEnvironment.h"

#include "foundation/DimensionDisplayFormat.h"
#include "foundation/ResourceText.h"
#include "platform/core/DialogIds.h"
#include "platform/ui/DialogTemplate.h"
#include "project/ui/GluedUpPanelDlg.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/TestPictures.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QtTest/QTest>

namespace
{
using D = GluedUpPanelDlg;

CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}

GluedUpPanelSpec Spec(double width, double length, int quantity, double widthTrim, double lengthTrim,
                      double maxWidth)
{
    GluedUpPanelSpec spec;
    spec.SetFinishedWidth(Inches(width));
    spec.SetFinishedLength(Inches(length));
    spec.SetQuantity(quantity);
    spec.SetWidthTrim(Inches(widthTrim));
    spec.SetLengthTrim(Inches(lengthTrim));
    spec.SetMaxPieceWidth(Inches(maxWidth));
    return spec;
}

class PanelDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The display format is shared by the whole program, so it is saved here and put back in
        // TearDown.
        savedFormat = DimensionDisplayFormat::Current();
        DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::DecimalInches);
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    void TearDown() override
    {
        // The dialog goes first, while the preferences and the display style it was opened with
        // are still in place.
        dialog.reset();
        UserPrefsBase::SetInstance(nullptr);
        DimensionDisplayFormat::SetCurrent(savedFormat);
    }

    void Open(const GluedUpPanelSpec& spec)
    {
        // Assigning a new dialog destroys the one before it, so a test can call Open again in a
        // loop.
        dialog = std::make_unique<GluedUpPanelDlg>(spec);
        ASSERT_TRUE(dialog->Create(GluedUpPanelDlg::TemplateId));
        dialog->ShowWindow(SW_SHOW);
        // Qt gives keyboard focus to widgets of the active window, and the typing and Tab tests
        // depend on focus arriving.
        QApplication::setActiveWindow(pkui::GetWidget(dialog.get()));
    }
    QLineEdit* Line(int id) const
    {
        return qobject_cast<QLineEdit*>(pkui::GetWidget(dialog->GetDlgItem(id)));
    }
    // Types into the box as a user does: focus, replace the text, leave.
    void Type(int id, const char* text)
    {
        dialog->GetDlgItem(id)->SetFocus();
        Line(id)->selectAll();
        QTest::keyClicks(Line(id), QString::fromLatin1(text));
        // Cancel is merely given the focus, not pressed. Moving away is what makes the box lose
        // the focus and finish its entry.
        dialog->GetDlgItem(IDCANCEL)->SetFocus();
    }
    void ClickOK()
    {
        QTest::mouseClick(qobject_cast<QPushButton*>(pkui::GetWidget(dialog->GetDlgItem(IDOK))),
                          Qt::LeftButton);
    }
    CString Text(int id) const
    {
        CString text;
        dialog->GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    bool Shows(int id) const { return dialog->GetDlgItem(id)->IsWindowVisible() != FALSE; }
    bool Enabled(int id) const { return dialog->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    void ExpectResults(const wchar_t* pieces, double width, double length)
    {
        EXPECT_EQ(Text(D::IDC_PIECES), CString(pieces));
        // Expected sizes pass through the same formatting as the dialog's own, so the check
        // follows the current display style.
        EXPECT_EQ(Text(D::IDC_PIECE_WIDTH), Inches(width).Format());
        EXPECT_EQ(Text(D::IDC_PIECE_LENGTH), Inches(length).Format());
    }
    void ExpectNoResults()
    {
        for (int id : {D::IDC_PIECES, D::IDC_PIECE_WIDTH, D::IDC_PIECE_LENGTH})
            EXPECT_TRUE(Text(id).IsEmpty()) << id;
    }

    DimensionDisplayFormat savedFormat;
    FakePrefs* prefs = nullptr;
    std::unique_ptr<GluedUpPanelDlg> dialog;
};
} // namespace

// The worked panel: 23 in wide with 1 in trim, 36 in long with 2 in, pieces at most 5 in.
TEST_F(PanelDialog, FirstOKCalculatesASecondAcceptsAndRemembersTheTrims)
{
    // Width and length are 0, so there is nothing to calculate on opening. Tests that open with
    // complete values start in the calculated state instead.
    Open(Spec(0, 0, 3, 1, 2, 5));
    EXPECT_EQ(dialog->GetState(), D::ToCalculate);
    EXPECT_EQ(Text(IDOK), CString(L"Calculate"));
    EXPECT_EQ(Text(D::IDC_QUANTITY), CString(L"3"));
    ExpectNoResults();
    Type(D::IDC_FINISHED_WIDTH, "23");
    Type(D::IDC_FINISHED_LENGTH, "36");

    ClickOK();
    EXPECT_EQ(dialog->GetState(), D::Calculated);
    EXPECT_EQ(Text(IDOK), CString(L"Done"));
    // The width with trim is 23 + 1 = 24. At most 5 in per piece gives 24 / 5 = 4.8, rounded up to
    // 5 pieces, each 24 / 5 = 4.8 in wide. The length is 36 + 2 = 38.
    ExpectResults(L"5", 4.8, 38);
    EXPECT_FALSE(Shows(D::IDC_MESSAGE));
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_TRUE(prefs->reals.empty()) << "nothing is remembered before the panel is accepted";
    const QImage picture = pkui::GetWidget(dialog.get())->grab().toImage();
    EXPECT_TRUE(picture.save(PicturePath("glued-up-panel-calculated.png")));

    ClickOK();
    EXPECT_FALSE(dialog->IsWindowVisible());
    GluedUpPanelSpec accepted = dialog->GetSpec();
    // Five pieces for each of three panels.
    EXPECT_EQ(accepted.GetTotalPieces(), 15);
    // The width trim, length trim and widest piece have different values, so storing one under
    // another's key would fail.
    EXPECT_DOUBLE_EQ(prefs->reals[4014], 1.0);
    EXPECT_DOUBLE_EQ(prefs->reals[4015], 2.0);
    EXPECT_DOUBLE_EQ(prefs->reals[4016], 5.0);
}

TEST_F(PanelDialog, AnyChangeAfterACalculationSendsItBackToCalculating)
{
    for (int id : {D::IDC_FINISHED_WIDTH, D::IDC_FINISHED_LENGTH, D::IDC_WIDTH_TRIM, D::IDC_LENGTH_TRIM,
                   D::IDC_MAX_PIECE_WIDTH, D::IDC_QUANTITY})
    {
        // 24 in divides exactly into four pieces of 6 in, and with no trims the length stays 36.
        Open(Spec(24, 36, 2, 0, 0, 6));
        ASSERT_EQ(dialog->GetState(), D::Calculated) << id;
        ExpectResults(L"4", 6, 36);
        // Moving through the boxes without a change keeps the results.
        dialog->GetDlgItem(id)->SetFocus();
        dialog->GetDlgItem(IDCANCEL)->SetFocus();
        EXPECT_EQ(dialog->GetState(), D::Calculated) << id;
        // The typed 12 differs from the starting value of each of the six boxes, so it counts as a
        // change in all of them.
        Type(id, "12");
        EXPECT_EQ(dialog->GetState(), D::ToCalculate) << id;
        EXPECT_EQ(Text(IDOK), CString(L"Calculate")) << id;
        ExpectNoResults();
        // OK calculates again instead of closing.
        ClickOK();
        EXPECT_TRUE(dialog->IsWindowVisible()) << id;
        // It is enough that the state has moved on from waiting; whether the new values are
        // accepted or refused is not the point here.
        EXPECT_NE(dialog->GetState(), D::ToCalculate) << id;
    }
}

TEST_F(PanelDialog, RefusedSettingsShowTheReasonAndDisableOKUntilAnInputChanges)
{
    struct Case
    {
        GluedUpPanelSpec spec;
        const char* quantity;
        int text;
    };
    // The second case has both a widest piece of 0 and a quantity of 5001, and its message 121
    // shows that the piece width is checked first. With a valid piece width the same quantity
    // gives 123. A width or a quantity of 0 gives 120, and 1000 + 2 in cut into 5 in pieces gives
    // 122.
    const Case cases[] = {
        {Spec(0, 36, 1, 0, 0, 5), "1", 120},     {Spec(23, 36, 1, 0, 0, 0), "5001", 121},
        {Spec(23, 36, 1, 0, 0, 5), "5001", 123}, {Spec(1000, 36, 1, 2, 0, 5), "1", 122},
        {Spec(23, 36, 1, 0, 0, 5), "0", 120},
    };
    for (const Case& c : cases)
    {
        Open(c.spec);
        Type(D::IDC_QUANTITY, c.quantity);
        ClickOK();
        EXPECT_EQ(dialog->GetState(), D::Refused) << c.text;
        EXPECT_FALSE(Enabled(IDOK)) << c.text;
        EXPECT_EQ(Text(IDOK), CString(L"Calculate"));
        EXPECT_TRUE(Shows(D::IDC_MESSAGE)) << c.text;
        EXPECT_EQ(Text(D::IDC_MESSAGE), GetResourceText(c.text));
        ExpectNoResults();
        // The focus goes to the first box whichever input was refused, even when the quantity was
        // at fault.
        EXPECT_EQ(CWnd::GetFocus(), dialog->GetDlgItem(D::IDC_FINISHED_WIDTH));
        if (c.text == 122)
        {
            const QImage picture = pkui::GetWidget(dialog.get())->grab().toImage();
            EXPECT_TRUE(picture.save(PicturePath("glued-up-panel-refused.png")));
        }
        // The length was not the refused value in these cases, yet changing it must clear the
        // refusal and make OK usable again.
        Type(D::IDC_FINISHED_LENGTH, "40");
        EXPECT_EQ(dialog->GetState(), D::ToCalculate) << c.text;
        EXPECT_TRUE(Enabled(IDOK));
        EXPECT_FALSE(Shows(D::IDC_MESSAGE));
    }
}

TEST_F(PanelDialog, CancelAfterACalculationRemembersNothing)
{
    Open(Spec(24, 36, 2, 1, 1, 6));
    ASSERT_EQ(dialog->GetState(), D::Calculated);
    // Sends the command the Cancel button would send. The results are already calculated at this
    // point, so only acceptance can account for remembered values.
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_TRUE(prefs->reals.empty());
}

// Tab moves along Cancel, width, length, quantity, width trim, length trim, widest piece, Cancel.
TEST_F(PanelDialog, TabInALengthBoxFollowsTheDialogsOwnOrder)
{
    Open(Spec(24, 36, 2, 1, 1, 6));
    struct Case
    {
        int from;
        bool back;
        int to;
    };
    // Quantity appears only as a destination, because the test is about the length boxes. Each
    // case sets its own starting focus, so the order of the cases does not matter.
    const Case cases[] = {
        {D::IDC_FINISHED_WIDTH, false, D::IDC_FINISHED_LENGTH}, {D::IDC_FINISHED_WIDTH, true, IDCANCEL},
        {D::IDC_FINISHED_LENGTH, false, D::IDC_QUANTITY},       {D::IDC_WIDTH_TRIM, true, D::IDC_QUANTITY},
        {D::IDC_LENGTH_TRIM, false, D::IDC_MAX_PIECE_WIDTH},    {D::IDC_MAX_PIECE_WIDTH, false, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        dialog->GetDlgItem(c.from)->SetFocus();
        QTest::keyClick(Line(c.from), Qt::Key_Tab, c.back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(CWnd::GetFocus(), dialog->GetDlgItem(c.to)) << c.from << (c.back ? " back" : "");
    }
}

TEST_F(PanelDialog, TheLayoutFitsAndTheMessageIsRed)
{
    Open(Spec(24, 36, 2, 1, 1, 6));
    CRect client;
    dialog->GetClientRect(&client);
    std::vector<std::pair<int, CRect>> seen;
    for (const DialogItem& item : GluedUpPanelDlg::MakeDialogTemplate().items)
    {
        CRect r;
        dialog->GetDlgItem(item.id)->GetWindowRect(&r);
        // GetWindowRect works in screen coordinates, so the rectangle must be converted before it
        // can be compared with the client area.
        dialog->ScreenToClient(&r);
        CRect inside;
        // The common area equals the control's own rectangle only when the control lies wholly
        // inside the client area.
        EXPECT_TRUE(inside.IntersectRect(&r, &client) && inside == r) << item.id << " is cut off";
        const bool group = item.id == D::IDC_SPECS_GROUP || item.id == D::IDC_RESULTS_GROUP;
        // Group frames surround other controls by design, so they are checked for fit but left out
        // of the overlap check.
        if (group)
            continue;
        for (const auto& [id, other] : seen)
        {
            CRect common;
            // Controls that merely touch share no area and pass. Comparing with the earlier ones
            // alone is enough to cover each pair once.
            EXPECT_FALSE(common.IntersectRect(&r, &other)) << item.id << " overlaps " << id;
        }
        seen.emplace_back(item.id, r);
    }
    EXPECT_EQ(GluedUpPanelDlg::MessageColor, RGB(160, 25, 6));
}
