#include "RawMaterialsFixture.h"

#include "foundation/EnumTexts.h"
#include "materials/CSheetGoodEx.h"
#include "materials_window/ICtrlFactory.h"
#include "materials_window/IMatInfoCtrl.h"
#include "materials_window/IMaterialsViewMgr.h"
#include "materials_window/MatInfoMgr.h"

#include <vector>

namespace
{
// A window that records what its manager tells it; it counts its own life.
class RecordingInfoCtrl : public IMatInfoCtrl
{
public:
    // The counter belongs to the test, so it can still be read after the window is gone.
    explicit RecordingInfoCtrl(int& alive) : m_alive(alive) { ++m_alive; }
    ~RecordingInfoCtrl() override { --m_alive; }

    // Records the request even when it is set to fail, so the failure is the window's answer and
    // not a missing call.
    bool Create(const CRect& rect, CWnd* parent, int id) override
    {
        created.push_back({rect, parent, id});
        return createSucceeds;
    }
    void AddLayoutStyle(const CString& text, int style) override { styles.push_back({text, style}); }
    bool IsGrainSectionEnabled() const override { return grainEnabled; }
    bool GetHasGrain() const override { return false; }
    bool GetLongerDimensionHorizontal() const override { return false; }
    bool GetForceRotation() const override { return false; }
    CString GetKerfText() const override { return kerf; }
    CString GetPaddingText() const override { return padding; }
    void Show() override { ++shows; }
    // Kept and handed back by IsGrainSectionEnabled, so the manager sees its own last setting; it
    // starts switched off.
    void EnableGrainSection(bool enable) override { grainEnabled = enable; }
    void EnableSawSection(bool) override {}
    void SetHasGrain(bool) override {}
    void SetLongerDimensionHorizontal(bool) override {}
    void SetForceRotation(bool) override {}
    void EnableForceRotation(bool) override {}
    void SelectLayoutStyle(const CString& text) override { selected = text; }
    void SetKerfText(const CString& text) override { kerf = text; }
    void SetPaddingText(const CString& text) override { padding = text; }
    // Keeps the whole series of directions, since the refusal test needs to know that one was sent
    // again, not just which one is current.
    void SetFirstCutDirection(int direction) override { directions.push_back(direction); }
    void FocusPadding() override {}
    void MoveTo(int top, int left) override { moves.push_back({top, left}); }

    struct Creation
    {
        CRect rect;
        CWnd* parent;
        int id;
    };
    std::vector<Creation> created;
    std::vector<std::pair<CString, int>> styles;
    std::vector<std::pair<int, int>> moves;
    std::vector<int> directions;
    CString selected;
    CString kerf;
    CString padding;
    bool grainEnabled = false;
    bool createSucceeds = true;
    int shows = 0;

private:
    int& m_alive;
};

class RecordingFactory : public ICtrlFactory
{
public:
    // Holds references to the caller's variables, which must outlive the factory and each window
    // it makes.
    RecordingFactory(int& made, int& alive, RecordingInfoCtrl*& last, bool createSucceeds)
        : m_made(made), m_alive(alive), m_last(last), m_createSucceeds(createSucceeds)
    {
    }
    std::shared_ptr<IMatInfoCtrl> CreateMatInfoCtrl(MatInfoMgr&) override
    {
        ++m_made;
        auto ctrl = std::make_shared<RecordingInfoCtrl>(m_alive);
        ctrl->createSucceeds = m_createSucceeds;
        // A plain pointer that does not keep the window alive. Tests may read through it only
        // while the manager still holds that window; after hiding, they first show the panel again
        // and get a new one.
        m_last = ctrl.get();
        return ctrl;
    }

private:
    int& m_made;
    int& m_alive;
    RecordingInfoCtrl*& m_last;
    bool m_createSucceeds;
};

// Stands for the view's permission check: it counts the questions, so a test can prove both that
// the manager asked and that it did not.
class AskedViewMgr : public IMaterialsViewMgr
{
public:
    bool EnsureEditable() override
    {
        ++asked;
        return editable;
    }
    int asked = 0;
    bool editable = true;
};
} // namespace

class MatInfoMgrTest : public DefaultDatabaseFixture
{
protected:
    // The factory is handed over to the manager, but the fixture keeps the counters. Passing false
    // makes each window refuse its creation.
    std::unique_ptr<MatInfoMgr> Make(bool createSucceeds = true)
    {
        return std::make_unique<MatInfoMgr>(
            host, std::make_unique<RecordingFactory>(made, alive, last, createSucceeds), &parent, view,
            [] {});
    }
    std::shared_ptr<CSheetGoodEx> FirstSheet() const
    {
        return database->GetSheetGoodList().empty() ? nullptr : database->GetSheetGoodList().front();
    }

    FakeRawMaterialsHost host;
    AskedViewMgr view;
    CWnd parent;
    // Written to by the windows up to their destruction. Each manager is local to its test body,
    // so it and its window end before these members do.
    int made = 0;
    int alive = 0;
    RecordingInfoCtrl* last = nullptr;
};

TEST_F(MatInfoMgrTest, TheWindowIsMadeThroughTheFactoryOnTheFirstShowAndReleasedOnHiding)
{
    const auto sheet = FirstSheet();
    ASSERT_NE(sheet, nullptr);
    auto manager = Make();
    // The arguments are top and then left, while CRect takes left first. So (40, 300) has to come
    // back below as a rectangle starting at 300, 40.
    manager->SetPosition(40, 300);
    EXPECT_EQ(made, 0) << "no window before the tab shows";

    manager->ShowPanel(true, sheet);
    ASSERT_EQ(made, 1);
    ASSERT_EQ(last->created.size(), 1u);
    EXPECT_EQ(last->created[0].parent, &parent);
    EXPECT_EQ(last->created[0].id, MatInfoMgr::ControlId);
    EXPECT_EQ(last->created[0].rect, CRect(300, 40, 300 + IMatInfoCtrl::Width, 40 + IMatInfoCtrl::Height));
    ASSERT_EQ(last->styles.size(), static_cast<size_t>(MatInfoMgr::StyleCount));
    for (int style = 0; style < MatInfoMgr::StyleCount; ++style)
    {
        EXPECT_EQ(last->styles[style].first, LayoutStyleText(style));
        EXPECT_EQ(last->styles[style].second, style);
    }
    EXPECT_EQ(last->kerf, sheet->GetSawSetup().GetKerf().Format()) << "the material is shown";
    EXPECT_EQ(last->shows, 1);

    // Showing again without a material leaves both the window and the kerf it displays alone.
    manager->ShowPanel(true, nullptr);
    EXPECT_EQ(made, 1) << "an existing window is kept";
    EXPECT_EQ(last->kerf, sheet->GetSawSetup().GetKerf().Format());

    manager->ShowPanel(false, nullptr);
    EXPECT_EQ(alive, 0) << "hiding releases the window";
    EXPECT_EQ(manager->GetPanel(), nullptr);
    EXPECT_EQ(manager->GetMaterial(), sheet) << "the manager keeps its material";

    // The released window is not reused, so a second one is made while just one is alive.
    manager->ShowPanel(true, sheet);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(alive, 1);
    manager.reset();
    EXPECT_EQ(alive, 0) << "the manager's end releases its window";
}

TEST_F(MatInfoMgrTest, AWindowThatCannotBeCreatedIsNotKept)
{
    auto manager = Make(false);
    manager->ShowPanel(true, FirstSheet());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(manager->GetPanel(), nullptr);
    EXPECT_EQ(alive, 0);
    // Without a window there is no typed text to take over, so the permission question must not be
    // put either.
    manager->CommitPendingEdits();
    EXPECT_EQ(view.asked, 0);
}

TEST_F(MatInfoMgrTest, APositionMovesTheShownWindowOnlyWhenItChanges)
{
    auto manager = Make();
    manager->ShowPanel(true, nullptr);
    ASSERT_NE(last, nullptr);
    manager->SetPosition(10, 20);
    // The repeated position must not cause a second move, so one record is expected from the two
    // calls.
    manager->SetPosition(10, 20);
    ASSERT_EQ(last->moves.size(), 1u);
    EXPECT_EQ(last->moves[0], std::make_pair(10, 20));
    EXPECT_EQ(manager->GetRect(), CRect(20, 10, 20 + IMatInfoCtrl::Width, 10 + IMatInfoCtrl::Height));
    EXPECT_FALSE(last->grainEnabled) << "no material: the grain section is off";
}

TEST_F(MatInfoMgrTest, ARefusedFirstCutDirectionGivesTheFocusToTheGridAndKeepsTheStoredOne)
{
    const auto sheet = FirstSheet();
    ASSERT_NE(sheet, nullptr);
    auto manager = Make();
    manager->ShowPanel(true, sheet);
    ASSERT_NE(last, nullptr);
    const int stored = sheet->GetSawSetup().GetFirstCutDirection();
    // Picks another direction within 0 to 2: a stored 0 gives 1, and a stored 2 wraps round to 0.
    const int other = (stored + 1) % 3;
    const size_t steps = UndoSteps();
    view.editable = false;
    // Showing the panel may already have sent a direction; clearing the list makes sure that the
    // one checked below comes from the refusal.
    last->directions.clear();

    manager->OnFirstCutDirection(other);
    EXPECT_EQ(view.asked, 1);
    EXPECT_EQ(host.gridFocused, 1) << "the focus goes back to the grid";
    ASSERT_FALSE(last->directions.empty());
    EXPECT_EQ(last->directions.back(), stored) << "the stored direction is shown again";
    EXPECT_EQ(sheet->GetSawSetup().GetFirstCutDirection(), stored);
    EXPECT_EQ(UndoSteps(), steps);

    // Choosing the stored direction again is no change, so both counters stay at 1 although
    // editing is still refused.
    manager->OnFirstCutDirection(stored);
    EXPECT_EQ(view.asked, 1) << "the direction it has asks nothing";
    EXPECT_EQ(host.gridFocused, 1);
}

TEST_F(MatInfoMgrTest, AKerfTypedButNotTakenIsTakenWhenThePanelGoes)
{
    const auto sheet = FirstSheet();
    ASSERT_NE(sheet, nullptr);
    auto manager = Make();
    manager->ShowPanel(true, sheet);
    ASSERT_NE(last, nullptr);
    const size_t steps = UndoSteps();
    // Imitates typing: the text sits in the window and the manager is told of the change, but has
    // not yet been asked to take it.
    last->kerf = L"0.2";
    manager->OnKerfChanged();
    // The kerf text lives in the window, so the manager has to store it before it releases that
    // window. The result is 0.2 inches in the sheet and one undo step.
    manager->ShowPanel(false, nullptr);
    EXPECT_TRUE(sheet->GetSawSetup().GetKerf().IsEqual(CDimension::FromInches(0.2)));
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(alive, 0);
    GetCmdHistory().Undo();
}
