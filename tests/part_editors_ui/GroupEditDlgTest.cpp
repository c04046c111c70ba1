/*
 * Runs the group edit dialog over three parts and checks what it shows and what it writes to them.
 * The fixture builds the parts; each test queues steps that act on the open dialog during DoModal
 * and end it with OK or Cancel. The checks after DoModal read the parts and the undo count, so
 * they see what the dialog left in the project rather than what its fields held.
 */
#include "part_editors/ui/CGroupEditDlg.h"

#include "commands/CmdHistory.h"
#include "foundation/ResourceDialogHelpers.h"
#include "project/CMilledPart.h"
#include "project/MultiPartEditTracker.h"
#include "tests/common/DialogChecks.h"
#include "tests/common/ProjectDocTestSupport.h"
#include "tests/common/UndoSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
CDimension Inches(double value)
{
    return CDimension::FromInches(value);
}

// Reports an unlocked project, so the first test can expect the locked note to be hidden.
class NoUnpinHost : public IPartEditHost
{
public:
    bool IsProjectLocked() const override { return false; }
    std::shared_ptr<CommandBase> MakeUnpinCommand(const std::vector<CMilledPart*>&) override
    {
        return nullptr;
    }
};

// A fatal assertion returns only from this function, so after a missing field the calling step
// still carries on.
void Type(CWnd& dialog, int id, const wchar_t* text)
{
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(dialog.GetDlgItem(id)));
    ASSERT_NE(edit, nullptr) << id;
    dialog.SetDlgItemText(id, text);
    // Leaving the field is what enters it.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0);
}

class GroupEditDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = f.NewDocument();
        // Two different widths against one shared thickness and length give the dialog both an
        // empty field and filled ones.
        const double widths[] = {10, 10, 12};
        for (double width : widths)
        {
            CMilledPart* part = f.AddPart(L"Shelf");
            part->SetThickness(Inches(0.75));
            part->SetWidth(Inches(width));
            part->SetLength(Inches(30));
            parts.push_back(part);
        }
    }

    ProjectDocFixture f;
    CProjectDoc* doc = nullptr;
    std::vector<CMilledPart*> parts;
    NoUnpinHost host;
};
} // namespace

TEST_F(GroupEditDlgTest, ShowsTheSharedValuesAndWritesTheTypedOnesOnOK)
{
    Scripted<CGroupEditDlg> dialog(doc->GetProject(), parts, &host);
    dialog.steps = {
        [](CWnd& d) {
            EXPECT_EQ(TextOf(d, CGroupEditDlg::HeaderId),
                      L"3 parts are selected for editing. Enter the new values below.");
            EXPECT_EQ(TextOf(d, CGroupEditDlg::WidthId), L"") << "the widths differ";
            EXPECT_EQ(TextOf(d, CGroupEditDlg::ThicknessId), Inches(0.75).Format());
            EXPECT_EQ(TextOf(d, CGroupEditDlg::DescriptionId), L"Shelf");
            EXPECT_FALSE(IsShown(d, CGroupEditDlg::LockedNoteId));
            ExpectHelpShownButDisabled(d, kHelpButtonId);
            // Not a number, so the field goes back to the shared count, and the copies read after
            // OK are still 1.
            Type(d, CGroupEditDlg::CopiesId, L"abc");
            EXPECT_EQ(TextOf(d, CGroupEditDlg::CopiesId), L"1") << "the refused entry disappears";
            Type(d, CGroupEditDlg::ThicknessId, L"1");
            ExpectLaidOutWell(d, "group_edit_dialog.png");
        },
        [](CWnd& d) {
            // Typed and confirmed with Enter, without leaving the field.
            d.SetDlgItemText(CGroupEditDlg::WidthId, L"12");
            // No focus message is sent for the width here, so OK itself has to pick up the pending
            // text.
            Click(d, IDOK);
        },
    };
    // Counted before the dialog opens. Two changed fields on three parts must add a single step,
    // so that one Undo brings back both the widths and the thicknesses.
    const size_t before = UndoSteps();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(UndoSteps(), before + 1);
    for (const CMilledPart* part : parts)
    {
        EXPECT_EQ(part->GetThickness(), Inches(1));
        EXPECT_EQ(part->GetWidth(), Inches(12));
        EXPECT_EQ(part->GetCopies(), 1);
    }
    GetCmdHistory().Undo();
    EXPECT_EQ(parts[0]->GetWidth(), Inches(10));
    EXPECT_EQ(parts[2]->GetThickness(), Inches(0.75));
}

TEST_F(GroupEditDlgTest, CancelWritesNothingAndDifferingCanRotateIsIndeterminate)
{
    // The rotation mode is set before the dialog is built, and the box is then expected to be
    // visible. Only the first part gets its value changed, so the three disagree and the box is
    // half checked.
    doc->GetProject().GetProjSettings().GetOptimizationOptions().rotationMode = 1;
    parts[0]->SetCanRotate(1);
    Scripted<CGroupEditDlg> dialog(doc->GetProject(), parts, &host);
    dialog.steps = {
        [](CWnd& d) {
            auto* box = qobject_cast<QCheckBox*>(WidgetOf(d.GetDlgItem(CGroupEditDlg::CanRotateId)));
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
            // Enters a length other than the stored 30, so that Cancel has something to discard.
            Type(d, CGroupEditDlg::LengthId, L"40");
            Click(d, IDCANCEL);
        },
    };
    const size_t before = UndoSteps();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(UndoSteps(), before);
    EXPECT_EQ(parts[0]->GetLength(), Inches(30));
}
