/*
 * Checks how the banding panel shows and edits the edges of the selected parts, with a recording
 * page in place of real controls. Select hands parts to the tracker, which tells the panel; the
 * editor then pushes texts, check states and choosers to the page, where the tests read them.
 * Edits to several parts wait in the editor until Apply writes them as one undo step, and Cancel
 * drops them, while an edit to a single part is recorded at once. A locked project, a detached
 * window and a saved and reopened file are covered too.
 */
#include "part_editors/BandingDetailsMgr.h"

#include "commands/CmdHistory.h"
#include "document/ProjSettings.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SimpleBanding.h"
#include "part_editors/IBandingDetailsPage.h"
#include "part_editors/PartDetailsMgr.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/DefaultMaterials.h"
#include "tests/common/ProjectDocTestSupport.h"
#include "tests/common/UndoSteps.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the last value pushed for each control, so tests see the state the panel ended in and not
// the calls that led there. Repaints alone are counted.
class RecordingPage : public IBandingDetailsPage
{
public:
    void SetStatusText(const CString& text) override { status = text; }
    void SetDimensionTexts(const CString& f, const CString& b, bool labels) override
    {
        finished = f;
        before = b;
        labelsEnabled = labels;
    }
    void SetEdgeCheck(int edge, int state, bool threeState) override
    {
        checks[edge] = state;
        triState[edge] = threeState;
    }
    void SetChooserTexts(const CString& p, const CString& s, const std::vector<CString>& list) override
    {
        primary = p;
        secondary = s;
        materials = list;
    }
    void SetAllEdgesChooser(const PSOChooserState& state) override { all = state; }
    void SetEdgeChooser(int edge, const PSOChooserState& state) override { edges[edge] = state; }
    void EnableApplyCancel(bool enable) override { applyEnabled = enable; }
    void RepaintBandingButton() override { ++repaints; }
    bool IsBasicTabShown() const override { return basic; }
    void EnableControls(bool bandable) override { enabled = bandable; }

    CString status, finished, before, primary, secondary;
    bool labelsEnabled = false;
    // Indexed by BandingSide, like triState and edges.
    std::array<int, 4> checks{};
    std::array<bool, 4> triState{};
    std::vector<CString> materials;
    PSOChooserState all;
    std::array<PSOChooserState, 4> edges;
    bool applyEnabled = false;
    int repaints = 0;
    // Read by the editor and set by the tests: false makes the page act as if the Detailed tab
    // were shown.
    bool basic = true;
    bool enabled = false;
};

// The tests look only at the page, so calls meant for the surrounding window do nothing.
class NoWindow : public IPartDetailsWindow
{
public:
    void EnablePartButtons(bool, bool) override {}
    void Invalidate() override {}
};

class Host : public IPartEditHost
{
public:
    bool IsProjectLocked() const override { return locked; }
    std::shared_ptr<CommandBase> MakeUnpinCommand(const std::vector<CMilledPart*>&) override
    {
        // No test of this fixture pins a part, so there is no unpin command to hand out.
        return nullptr;
    }
    bool locked = false;
};

// Mode 0 is no banding, 1 primary, 2 secondary and 3 Other, the one mode the tests give a material
// of its own.
EdgeBandingChoice Choice(int mode, const std::shared_ptr<IBandingMaterial>& material = nullptr)
{
    EdgeBandingChoice choice;
    choice.SetRaw(material, mode);
    return choice;
}

// Three sheet-good parts; the front edge is banded on the first two.
class BandingDetailsMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = f.NewDocument();
        for (const wchar_t* name : {L"Top", L"Side", L"Shelf"})
        {
            CMilledPart* part = f.AddPart(name);
            // Sheet goods can be banded; the rough lumber that one test adds cannot.
            part->SetOwnMaterial(GetDefaultSheetGood());
            parts.push_back(part);
        }
        SetEdge(0, BandingSide::Front, Choice(1));
        SetEdge(1, BandingSide::Front, Choice(1));
        // Back is secondary on all three parts, which gives a uniform edge beside the mixed front
        // one.
        SetEdge(0, BandingSide::Back, Choice(2));
        SetEdge(1, BandingSide::Back, Choice(2));
        SetEdge(2, BandingSide::Back, Choice(2));
        // Linked in both directions: the tracker reports selection changes to the panel, and the
        // panel reaches the selected parts through the tracker.
        tracker.SetDetailsPanel(&mgr);
        mgr.SetTracker(&tracker);
        mgr.AttachWindow(&window, &page);
    }
    // Members are destroyed in reverse order, mgr before tracker, so the tracker has to let go of
    // the panel while both still exist.
    void TearDown() override { tracker.SetDetailsPanel(nullptr); }

    void SetEdge(int part, int edge, const EdgeBandingChoice& choice)
    {
        // Changes a copy and puts it back whole, so the part's other three edges keep their
        // choices.
        CPartBanding banding = parts[part]->GetBanding();
        banding.SetEdge(edge, choice);
        parts[part]->SetBanding(banding);
    }
    void Select(std::vector<CMilledPart*> selected)
    {
        tracker.SetParts(std::vector<CPartEx*>(selected.begin(), selected.end()));
    }
    int Mode(int part, int edge) const { return parts[part]->GetBanding().GetEdge(edge).GetMode(); }

    ProjectDocFixture f;
    CProjectDoc* doc = nullptr;
    std::vector<CMilledPart*> parts;
    Host host;
    // The declaration order counts: tracker and mgr take the address of host, and editor refers to
    // an object obtained from mgr, so each has to follow what it uses.
    MultiPartEditTracker tracker{&host};
    PartDetailsMgr mgr{&host, nullptr};
    BandingDetailsMgr& editor = mgr.GetBandingEditor();
    RecordingPage page;
    NoWindow window;
};
} // namespace

TEST_F(BandingDetailsMgrTest, AnEdgeBandedOnSomePartsIsIndeterminate)
{
    Select(parts);
    EXPECT_EQ(page.status, L"You are editing 3 parts.");
    // The front modes are 1, 1, 0, so the edge is on for some parts only. Back with 2, 2, 2 is
    // checked, and Left with 0, 0, 0 is unchecked.
    EXPECT_EQ(page.checks[BandingSide::Front], IBandingDetailsPage::Indeterminate);
    EXPECT_TRUE(page.triState[BandingSide::Front]);
    EXPECT_FALSE(page.edges[BandingSide::Front].onOffUniform);
    EXPECT_EQ(page.checks[BandingSide::Back], IBandingDetailsPage::Checked);
    EXPECT_EQ(page.checks[BandingSide::Left], IBandingDetailsPage::Unchecked);
    EXPECT_TRUE(page.enabled);
    EXPECT_FALSE(page.applyEnabled);
    // Back is secondary on all, front primary on some: the parts disagree on the mode.
    EXPECT_FALSE(page.all.same);
}

TEST_F(BandingDetailsMgrTest, TogglingAMixedEdgeOnTheDetailedTabBandsItOnAllWithItsOwnMode)
{
    Select(parts);
    page.basic = false;
    // Front goes from 1, 1, 0 to 1, 1, 1: a mixed edge is switched on, not off, and the third part
    // takes the mode the banded ones share.
    editor.ToggleEdge(BandingSide::Front);
    EXPECT_TRUE(page.applyEnabled);
    EXPECT_EQ(Mode(2, BandingSide::Front), 0) << "nothing reaches the parts before Apply";
    // Counted after the toggle, so the one new step can come only from Apply.
    const size_t before = UndoSteps();
    editor.Apply();
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_NE(std::wstring(GetCmdHistory().GetUndoText().GetString()).find(L"Group Edit"),
              std::wstring::npos);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Mode(i, BandingSide::Front), 1) << i;
        EXPECT_EQ(Mode(i, BandingSide::Back), 2) << "untouched edges stay: " << i;
    }
    EXPECT_FALSE(editor.IsEditBegun());
    // Undo gives each part its own earlier mode back, so front returns to 1, 1, 0 and not to one
    // common value.
    GetCmdHistory().Undo();
    EXPECT_EQ(Mode(0, BandingSide::Front), 1);
    EXPECT_EQ(Mode(2, BandingSide::Front), 0);
    GetCmdHistory().Redo();
    EXPECT_EQ(Mode(2, BandingSide::Front), 1);
}

TEST_F(BandingDetailsMgrTest, ChangingOneEdgesModeWritesOnlyThatEdgeAndKeepsNonBandableParts)
{
    CMilledPart* lumber = f.AddPart(L"Rail");
    lumber->SetOwnMaterial(GetDefaultRoughLumber());
    Select({parts[0], parts[1], lumber});
    EXPECT_EQ(page.status, L"You are editing 3 parts. Some specify a non-bandable material.");
    // The lumber part is in the selection as well, but Apply must leave it without a banded edge.
    editor.SetEdgeMode(BandingSide::Back, 1);
    editor.Apply();
    EXPECT_EQ(Mode(0, BandingSide::Back), 1);
    EXPECT_EQ(Mode(1, BandingSide::Back), 1);
    EXPECT_EQ(Mode(0, BandingSide::Front), 1);
    EXPECT_FALSE(lumber->GetBanding().HasBandedEdge());
}

TEST_F(BandingDetailsMgrTest, OtherMaterialsThatDifferAreChosenForBothParts)
{
    auto walnut = std::make_shared<SimpleBanding>(L"Walnut");
    auto cherry = std::make_shared<SimpleBanding>(L"Cherry");
    SetEdge(0, BandingSide::Left, Choice(3, walnut));
    SetEdge(1, BandingSide::Left, Choice(3, cherry));
    // The left modes 3 and 3 agree while the materials do not: same follows the mode, and the
    // differing materials only empty the text.
    Select({parts[0], parts[1]});
    EXPECT_TRUE(page.edges[BandingSide::Left].same) << "both Other";
    EXPECT_EQ(page.edges[BandingSide::Left].mode, 3);
    EXPECT_EQ(page.edges[BandingSide::Left].text, L"") << "no common material";
    // Choosing the empty text counts as an edit; after Apply neither part has a material of its
    // own on this edge.
    editor.SetEdgeMaterial(BandingSide::Left, L"");
    editor.Apply();
    EXPECT_EQ(parts[0]->GetBanding().GetEdge(BandingSide::Left).GetOwnMaterial(), nullptr);
    EXPECT_EQ(parts[1]->GetBanding().GetEdge(BandingSide::Left).GetOwnMaterial(), nullptr);
    EXPECT_EQ(Mode(0, BandingSide::Back), 2);
}

TEST_F(BandingDetailsMgrTest, NoBandedEdgeFallsBackToOtherWithTheDefaultBanding)
{
    Select({parts[2]});
    SetEdge(2, BandingSide::Back, Choice(0));
    // Loads the part again now that all four of its edges are at mode 0, so no edge can supply a
    // mode for the chooser that covers them all.
    Select({parts[2], parts[2]});
    EXPECT_EQ(page.all.mode, 3);
    EXPECT_TRUE(page.all.same);
}

TEST_F(BandingDetailsMgrTest, OnePartsEditIsRecordedAtOnceAndCancelDropsAGroupEdit)
{
    Select({parts[2]});
    EXPECT_EQ(page.status, L"You are editing 1 part.");
    EXPECT_TRUE(page.labelsEnabled);
    const size_t before = UndoSteps();
    // With a single part selected the toggle reaches the part and the undo history without Apply.
    editor.ToggleEdge(BandingSide::Right);
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_NE(Mode(2, BandingSide::Right), 0);
    EXPECT_EQ(page.checks[BandingSide::Right], IBandingDetailsPage::Checked);
    GetCmdHistory().Undo();
    EXPECT_EQ(Mode(2, BandingSide::Right), 0);

    Select(parts);
    editor.ToggleEdge(BandingSide::Left);
    editor.Cancel();
    EXPECT_FALSE(tracker.IsEditFlagSet());
    EXPECT_FALSE(page.applyEnabled);
    // Cancel has ended the edit, so this Apply finds nothing to write.
    editor.Apply();
    EXPECT_EQ(Mode(0, BandingSide::Left), 0) << "nothing was written";
    // Still the total seen after the single edit: neither the group toggle nor the late Apply
    // added a step.
    EXPECT_EQ(UndoSteps(), before + 1);
}

TEST_F(BandingDetailsMgrTest, ALockedProjectRefusesWithOneMessage)
{
    host.locked = true;
    Select(parts);
    editor.SetEdgeMode(BandingSide::Back, 1);
    // Three parts are selected, yet each refused call prompts once and not once per part.
    EXPECT_EQ(f.PromptTexts().size(), 1u);
    editor.SetAllEdgesMode(1);
    EXPECT_EQ(f.PromptTexts().size(), 2u);
    EXPECT_FALSE(editor.IsEditBegun());
    EXPECT_EQ(Mode(0, BandingSide::Back), 2);
}

TEST_F(BandingDetailsMgrTest, AGroupEditsBandingRoundTripsThroughTheProjectFile)
{
    Select(parts);
    editor.SetEdgeMode(BandingSide::Back, EdgeBandingChoice::Primary);
    page.basic = false;
    editor.ToggleEdge(BandingSide::Right);
    editor.Apply();
    // Drops the selection before the document is loaded again, so the tracker does not hold on to
    // the parts from before.
    tracker.SetParts({});
    const CString path = f.folder.File("banded.pkd");
    ASSERT_TRUE(doc->DoSave(path));
    // The file is read into the same document object, so doc stays usable and its parts are
    // fetched afresh below.
    ASSERT_EQ(f.templ->OpenDocumentFile(path), doc);
    const auto& reread = doc->GetProject().GetMilledParts().GetParts();
    ASSERT_EQ(reread.size(), 3u);
    for (const CMilledPart* part : reread)
    {
        EXPECT_EQ(part->GetBanding().GetEdge(BandingSide::Back).GetMode(), EdgeBandingChoice::Primary);
        EXPECT_TRUE(part->GetBanding().GetEdge(BandingSide::Right).IsBanded());
    }
    // Front was not edited, so its mixed state must survive the file: banded on the first part,
    // plain on the third.
    EXPECT_TRUE(reread[0]->GetBanding().GetEdge(BandingSide::Front).IsBanded());
    EXPECT_FALSE(reread[2]->GetBanding().GetEdge(BandingSide::Front).IsBanded());
}

TEST_F(BandingDetailsMgrTest, WithoutItsWindowThePanelIgnoresTheSelection)
{
    mgr.DetachWindow();
    page.status = L"untouched";
    Select(parts);
    mgr.RefreshPart();
    EXPECT_EQ(page.status, L"untouched");
    EXPECT_EQ(page.repaints, 0);
    EXPECT_EQ(editor.GetStatusText(), L"") << "no reload";
    mgr.AttachWindow(&window, &page);
    // The tracker took the selection while the window was detached; this call makes the panel
    // catch up with it.
    mgr.SelectionChanged();
    EXPECT_EQ(editor.GetStatusText(), L"You are editing 3 parts.");
}
