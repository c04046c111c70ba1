/*
 * Drives the details panel, its banding page and the smaller banding controls with clicks and
 * window messages. In the panel tests a selection goes into the tracker, which is linked to the
 * manager the panel is built over; an edit on the page waits until Apply writes it to the selected
 * parts as one undo step. The chooser and combo box tests create no project: they put one control
 * in a plain window and record what it reports to its host or parent.
 */
#include "part_editors/ui/PartDetailsPanel.h"

#include "foundation/PreferenceIds.h"
#include "materials/CSheetGoodEx.h"
#include "part_editors/BandingDetailsMgr.h"
#include "part_editors/ui/BandingDetailsPg.h"
#include "part_editors/ui/BasicBandingPg.h"
#include "part_editors/ui/CBandingBtn.h"
#include "part_editors/ui/CBandingCombo.h"
#include "part_editors/ui/DetailedBandingPg.h"
#include "part_editors/ui/IPSOChooserHost.h"
#include "part_editors/ui/PSOChooserCtrl.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/DefaultMaterials.h"
#include "tests/common/DialogChecks.h"
#include "tests/common/ProjectDocTestSupport.h"
#include "tests/common/TestPictures.h"
#include "tests/common/UndoSteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// Given to both the frame and the panel, and the base of the offset expected in the alignment
// test.
constexpr int PanelWidth = 1000;

// The lock is a plain field read at each call, so a test can lock the project before it selects or
// clicks.
class Host : public IPartEditHost
{
public:
    bool IsProjectLocked() const override { return locked; }
    std::shared_ptr<CommandBase> MakeUnpinCommand(const std::vector<CMilledPart*>&) override
    {
        return nullptr;
    }
    bool locked = false;
};

// The panel at the bottom of a window, over three parts of a project.
class PartDetailsPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = f.NewDocument();
        for (const wchar_t* name : {L"Top", L"Side", L"Shelf"})
        {
            CMilledPart* part = f.AddPart(name);
            part->SetOwnMaterial(GetDefaultSheetGood());
            part->SetWidth(CDimension::FromInches(12));
            part->SetLength(CDimension::FromInches(30));
            parts.push_back(part);
        }
        // The front edge is banded on two parts of three, the mixed state that the group test
        // starts from and then levels out.
        CPartBanding banding;
        EdgeBandingChoice primary;
        primary.SetPrimary();
        banding.SetEdge(BandingSide::Front, primary);
        parts[0]->SetBanding(banding);
        parts[1]->SetBanding(banding);
        // Tracker and manager point at each other. Both links are made before the panel is created
        // and before a test selects parts.
        tracker.SetDetailsPanel(&mgr);
        mgr.SetTracker(&tracker);
        ASSERT_TRUE(frame.Create(nullptr, L"Parts", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, PanelWidth, 400),
                                 nullptr, 0));
        ASSERT_TRUE(panel.Create(CRect(0, 0, PanelWidth, 400), &frame, true));
    }
    // Members are destroyed in reverse order, so mgr goes before tracker. Clearing the pointer
    // first keeps the tracker from holding a manager that is gone.
    void TearDown() override { tracker.SetDetailsPanel(nullptr); }

    // The tracker takes CPartEx pointers, so a new vector is built in which each CMilledPart
    // pointer converts to its base.
    void Select(std::vector<CMilledPart*> selected)
    {
        tracker.SetParts(std::vector<CPartEx*>(selected.begin(), selected.end()));
    }

    ProjectDocFixture f;
    CProjectDoc* doc = nullptr;
    std::vector<CMilledPart*> parts;
    Host host;
    MultiPartEditTracker tracker{&host};
    PartDetailsMgr mgr{&host, nullptr};
    CWnd frame;
    // Declared last because it is built from mgr and becomes a child of frame: it is constructed
    // after both and destroyed before them.
    PartDetailsPanel panel{mgr};
};

// Stores what the chooser reports, so a test can also prove that a click reported nothing.
class RecordingHost : public IPSOChooserHost
{
public:
    void OnModeChosen(PSOChooserCtrl&, int mode) override { modes.push_back(mode); }
    void OnMaterialChosen(PSOChooserCtrl&, const CString& text) override { materials.push_back(text); }
    void OnToggled(PSOChooserCtrl&) override { ++toggles; }
    bool IsLocked() const override { return false; }
    std::vector<int> modes;
    std::vector<CString> materials;
    int toggles = 0;
};
} // namespace

TEST_F(PartDetailsPanelTest, ShowsTheGroupOfSelectedPartsAndAppliesOneGroupEdit)
{
    Select(parts);
    BandingDetailsPg& page = panel.GetBandingPage();
    EXPECT_EQ(TextOf(page, BandingDetailsPg::StatusId), L"You are editing 3 parts.");
    auto* front = qobject_cast<QCheckBox*>(WidgetOf(&page.GetBasicPage().EdgeBox(BandingSide::Front)));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->checkState(), Qt::PartiallyChecked) << "banded on two of the three";
    EXPECT_FALSE(WidgetOf(page.GetDlgItem(BandingDetailsPg::ApplyId))->isEnabled());

    // A click on the front edge of the picture bands it on all three.
    CBandingBtn& picture = page.GetBandingButton();
    // Clicking the centre of the edge's own hit rectangle keeps the test independent of where the
    // picture places that edge.
    const CRect frontHit = picture.GetHitRects()[BandingSide::Front];
    QTest::mouseClick(WidgetOf(&picture), Qt::LeftButton, Qt::NoModifier,
                      QPoint(frontHit.CenterPoint().x, frontHit.CenterPoint().y));
    EXPECT_TRUE(WidgetOf(page.GetDlgItem(BandingDetailsPg::ApplyId))->isEnabled());
    QImage shot = WidgetOf(&panel)->grab().toImage();
    EXPECT_TRUE(shot.save(PicturePath("part_details_panel.png")));

    // Taken after the click on the picture, so the difference covers Apply alone: one step for
    // three parts.
    const size_t before = UndoSteps();
    Click(page, BandingDetailsPg::ApplyId);
    EXPECT_EQ(UndoSteps(), before + 1);
    for (const CMilledPart* part : parts)
        EXPECT_EQ(part->GetBanding().GetEdge(BandingSide::Front).GetMode(), EdgeBandingChoice::Primary);
    EXPECT_EQ(front->checkState(), Qt::Checked);
}

TEST_F(PartDetailsPanelTest, ALockedProjectSaysSoOnceForAClickOnTheDetailedTab)
{
    host.locked = true;
    Select(parts);
    BandingDetailsPg& page = panel.GetBandingPage();
    page.ShowTab(BandingDetailsPg::DetailedTab);
    PSOChooserCtrl& back = page.GetDetailedPage().GetChooser(BandingSide::Back);
    // A chooser numbers its buttons from its base id, so a button's id is that base plus the
    // button's offset.
    Click(back, back.GetBaseId() + PSOChooserCtrl::SecondaryOffset);
    // One prompt and a disabled Apply mean that the click was refused with a message and left no
    // pending edit.
    EXPECT_EQ(f.PromptTexts().size(), 1u);
    EXPECT_FALSE(WidgetOf(page.GetDlgItem(BandingDetailsPg::ApplyId))->isEnabled());
}

TEST_F(PartDetailsPanelTest, APinnedPartIsAskedAboutOnceForAClickOnTheDetailedTab)
{
    parts[1]->AddPinnedCopies(1);
    Select(parts);
    BandingDetailsPg& page = panel.GetBandingPage();
    page.ShowTab(BandingDetailsPg::DetailedTab);
    // Two answers are queued although one prompt is expected. A second prompt would then be
    // answered too and show up as a wrong count.
    f.prompts.AddAnswer(IDOK);
    f.prompts.AddAnswer(IDOK);
    PSOChooserCtrl& back = page.GetDetailedPage().GetChooser(BandingSide::Back);
    Click(back, back.GetBaseId() + PSOChooserCtrl::SecondaryOffset);
    EXPECT_EQ(f.PromptTexts().size(), 1u) << "asked once, not by the page and again by the editor";
    EXPECT_TRUE(WidgetOf(page.GetDlgItem(BandingDetailsPg::ApplyId))->isEnabled());
}

TEST_F(PartDetailsPanelTest, TheAlignmentButtonMovesTheContentAndBack)
{
    EXPECT_EQ(panel.GetAlignmentOffset(), 0);
    Click(panel, PartDetailsPanel::AlignmentId);
    EXPECT_TRUE(f.prefs.GetBool(PrefId::BandingRightAlignPanel));
    // With a width of 1000 this is 220. The second click must take both the offset and the stored
    // preference back.
    EXPECT_EQ(panel.GetAlignmentOffset(), PanelWidth - 780);
    Click(panel, PartDetailsPanel::AlignmentId);
    EXPECT_FALSE(f.prefs.GetBool(PrefId::BandingRightAlignPanel));
    EXPECT_EQ(panel.GetAlignmentOffset(), 0);
}

TEST_F(PartDetailsPanelTest, ThePictureShowsAHandOnlyOverAnEdge)
{
    Select({parts[0]});
    CBandingBtn& picture = panel.GetBandingPage().GetBandingButton();
    const CRect back = picture.GetHitRects()[BandingSide::Back];
    QTest::mouseMove(WidgetOf(&picture), QPoint(back.CenterPoint().x, back.CenterPoint().y));
    // The same point is sent again as a window message, so the check does not rest on Qt
    // delivering the move.
    picture.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(back.CenterPoint().x, back.CenterPoint().y));
    EXPECT_TRUE(picture.ShowsHandCursor());
    // The centre of the part lies away from its edges, so moving there must take the hand away
    // again.
    const CPoint middle = picture.ComputePartRect().CenterPoint();
    picture.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    EXPECT_FALSE(picture.ShowsHandCursor());
}

TEST(PSOChooserCtrl, ShowsVariousTypesWhenThePartsDisagreeAndIgnoresAPressedButton)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, L"", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 400, 100), nullptr, 0));
    RecordingHost host;
    PSOChooserCtrl chooser(host, true, true);
    ASSERT_TRUE(chooser.Create(CPoint(0, 0), &frame, 6041));
    chooser.SetMaterialList({L"Walnut", L"Cherry"});
    // The state carries mode 1, yet no mode button may be pressed: with both flags false the text
    // reports the disagreement instead.
    chooser.SetState({false, false, 1, CString()});
    for (int mode = 1; mode <= 3; ++mode)
        EXPECT_EQ(chooser.ModeButton(mode).GetCheck(), BST_UNCHECKED);
    CString shown;
    chooser.TextField().GetWindowText(shown);
    EXPECT_EQ(shown, L"  (Various Types)");
    EXPECT_EQ(chooser.OnOffBox().GetCheck(), BST_INDETERMINATE);

    chooser.SetState({true, true, 1, CString()});
    Click(chooser, 6041 + PSOChooserCtrl::PrimaryOffset);
    EXPECT_TRUE(host.modes.empty()) << "P is already pressed";
    Click(chooser, 6041 + PSOChooserCtrl::OtherOffset);
    // Mode 3 as the single entry also confirms that the click on the pressed button added nothing.
    EXPECT_EQ(host.modes, std::vector<int>{3});

    // The empty entry sits at index 0, ahead of the names from SetMaterialList. Oak matches none
    // of them, so the selection is -1 rather than a fallback to the empty entry.
    chooser.SetState({true, true, 3, L"Oak"});
    EXPECT_EQ(chooser.List().GetCurSel(), -1) << "a material not in the list selects nothing";
    chooser.SetState({true, true, 3, CString()});
    EXPECT_EQ(chooser.List().GetCurSel(), 0) << "no material selects the empty entry";
    Click(chooser, 6041 + PSOChooserCtrl::OnOffOffset);
    // A total of one also shows that the SetState calls above, which changed the box, were not
    // reported as toggles.
    EXPECT_EQ(host.toggles, 1);
}

TEST(CBandingCombo, TabGoesToTheParentAndAnEmptyTextIsTheDefaultBanding)
{
    // Keeps both parameters of each tab message, so the test can check the count as well as the
    // contents.
    class Parent : public CWnd
    {
    public:
        Parent()
        {
            MapMessage(CBandingCombo::TabMessage, [this](WPARAM w, LPARAM l) {
                tabs.emplace_back(w, l);
                return LRESULT(0);
            });
        }
        std::vector<std::pair<WPARAM, LPARAM>> tabs;
    };
    Parent parent;
    ASSERT_TRUE(parent.Create(nullptr, L"", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CBandingCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 200, 100), &parent, 7));
    combo.AddString(L"");
    combo.SetCurSel(0);
    EXPECT_EQ(combo.GetSelectedBanding(), GetDefaultBanding());
    // A dialog leaves the Tab key to a control that answers WM_GETDLGCODE with DLGC_WANTTAB.
    // Without that flag it would move the focus itself, and the key press sent below would not
    // reach the combo box.
    EXPECT_NE(combo.SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
    combo.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    ASSERT_EQ(parent.tabs.size(), 1u);
    // The combo box passes its own address, which lets a parent with several of them tell which
    // one sent the message.
    EXPECT_EQ(parent.tabs[0].first, reinterpret_cast<WPARAM>(&combo));
    EXPECT_EQ(parent.tabs[0].second, 0);
}
