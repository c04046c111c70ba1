/*
 * Checks how tab windows get from the session's factories into the main view. A derived
 * application registers one extra maker before it hands out the factories, and the view then
 * builds the panel, shows and hides it with its tab and passes document updates on to it. A second
 * test compares the panels of a normal program with what the standard registration provides for
 * each tab number.
 */
#include "tests/app/RunningProgram.h"

#include "app/MainPanels.h"
#include "app/PlankoraSession.h"
#include "app/ViewMgr.h"
#include "platform/ui/CStatic.h"
#include "shell/IMainPanel.h"
#include "shell/MainPanelFactories.h"
#include "shell/ViewType.h"

#include <gtest/gtest.h>

namespace
{
// A tab window as another folder builds one: a child of the main view in the panel rectangle.
class LabelPanel : public IMainPanel
{
public:
    explicit LabelPanel(int viewType) : m_viewType(viewType) {}
    int GetViewType() const override { return m_viewType; }
    void Create(CWnd* parent, const CRect& panelRect) override
    {
        m_label.Create(L"Reports window", WS_CHILD, panelRect, parent);
    }
    void Show(int showCmd) override { m_label.ShowWindow(showCmd); }
    void Place(const CRect& panelRect) override { m_label.MoveWindow(&panelRect); }
    void OnDocumentUpdate(const UpdateHint&, bool) override { ++updates; }
    CStatic& Label() { return m_label; }
    // Counts the document updates passed on to the panel, so that a test can tell it has been
    // hearing them.
    int updates = 0;

private:
    int m_viewType;
    CStatic m_label;
};

// The program with one more tab window registered in the session, as the composition root
// registers the real ones.
class ProgramWithReportsPanel : public CPlankoraApp
{
public:
    const MainPanelFactories* GetMainPanelFactories() override
    {
        // The extra maker has to be registered before the factories are returned, because the main
        // view builds its panels from them. Without a session there is nothing to register with
        // yet.
        if (PlankoraSession* session = GetSession())
            session->GetMainPanelFactories().Register(ViewType::Reports, [this](IViewMgr*, IDoc*) {
                auto panel = std::make_unique<LabelPanel>(ViewType::Reports);
                // Keeps a plain pointer for the test while ownership goes to the caller with the
                // return. It is good only as long as the view keeps the panel.
                made = panel.get();
                return panel;
            });
        return CPlankoraApp::GetMainPanelFactories();
    }
    LabelPanel* made = nullptr;
};
} // namespace

TEST(MainPanels, TheSessionHandsItsPanelMakersToTheMainView)
{
    BasicRunningProgram<ProgramWithReportsPanel> program;
    ASSERT_TRUE(program.started);
    ASSERT_NE(program.app.GetSession(), nullptr);
    EXPECT_EQ(program.app.GetMainPanelFactories(), &program.app.GetSession()->GetMainPanelFactories());
    LabelPanel* panel = program.app.made;
    ASSERT_NE(panel, nullptr) << "the main view made the registered tab's window";
    EXPECT_EQ(program.view->GetManager()->GetPanel(ViewType::Reports), panel);
    EXPECT_FALSE(panel->Label().IsWindowVisible()) << "hidden while the Parts tab is selected";
    EXPECT_GT(panel->updates, 0) << "it hears the document from the start";

    program.view->GetMainTabControl().ClickTab(ViewType::Reports);
    EXPECT_TRUE(panel->Label().IsWindowVisible());
    EXPECT_FALSE(program.view->GetGrid(ViewType::Parts).IsWindowVisible());
    CRect placed;
    panel->Label().GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates and GetPanelRect those of the view, so the rectangle
    // is converted before the two are compared.
    program.view->ScreenToClient(&placed);
    EXPECT_EQ(placed, program.view->GetPanelRect());

    program.view->GetMainTabControl().ClickTab(ViewType::Parts);
    EXPECT_FALSE(panel->Label().IsWindowVisible());
}

TEST(MainPanels, ATabWithoutARegisteredWindowHasNoPanel)
{
    MainPanelFactories factories;
    // Filled separately from the program, as the expected answer: a tab must have a panel exactly
    // when a maker was registered for it.
    RegisterMainPanels(factories);
    RunningProgram program;
    ASSERT_TRUE(program.started);
    for (int viewType = 0; viewType < ViewType::Count; ++viewType)
        EXPECT_EQ(program.view->GetManager()->GetPanel(viewType) != nullptr, factories.Has(viewType))
            << viewType;
}
