// The View menu's grid settings reach the grids of the running program's main window.
#include "tests/app/RunningProgram.h"

#include "app/ViewMgr.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/ui/CUGRowMode.h"
#include "materials_window/RawMaterialsPanel.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"

#include <gtest/gtest.h>

// Each expectation is stated relative to `before`, so the test holds whichever value the
// preference starts with. The command runs twice: the first run flips the setting, the second puts
// it back, leaving the preference as it was found.
TEST(GridSettings, GridlinesFollowTheirCommandOnEveryGridOfTheView)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    const bool before = UserPrefsBase::GetInstance()->GetBool(PrefId::GridGridlines);
    const int tabs[] = {ViewType::Parts, ViewType::OtherItems, ViewType::Labor, ViewType::RawMaterials};
    // GetGridLines() gives a BOOL, so it is compared with FALSE to get a true bool before it meets
    // the preference's value.
    for (int tab : tabs)
        EXPECT_EQ(program.view->GetGrid(tab).GetGridLines() != FALSE, before) << "at the start, tab " << tab;
    EXPECT_EQ(program.State(CmdId::Gridlines).m_nCheck, before ? 1 : 0);
    // The raw-materials panel has a grid reached through the view's manager, so it is checked
    // apart from the tab grids. A panel of another type gives null, and the assertion stops the
    // test before it is used.
    auto* materials =
        dynamic_cast<RawMaterialsPanel*>(program.view->GetManager()->GetPanel(ViewType::RawMaterials));
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->GetGrid().GetGridLines() != FALSE, before) << "the raw-materials window's grid";

    // If the lines were on, `before` is true: after this run the preference must read false, the
    // check mark 0 and the grids FALSE.
    program.Run(CmdId::Gridlines);
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetBool(PrefId::GridGridlines), !before);
    EXPECT_EQ(program.State(CmdId::Gridlines).m_nCheck, before ? 0 : 1);
    for (int tab : tabs)
        EXPECT_EQ(program.view->GetGrid(tab).GetGridLines() != FALSE, !before) << "tab " << tab;
    EXPECT_EQ(materials->GetGrid().GetGridLines() != FALSE, !before);

    program.Run(CmdId::Gridlines);
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetBool(PrefId::GridGridlines), before);
    for (int tab : tabs)
        EXPECT_EQ(program.view->GetGrid(tab).GetGridLines() != FALSE, before) << "back, tab " << tab;
}

TEST(GridSettings, AbbreviatedHeadersToggleTheirPreferenceAndAreCheckedByIt)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    const bool before = UserPrefsBase::GetInstance()->GetBool(PrefId::GridAbbreviatedHeaders);
    // Here the preference and the command's check mark are compared; the grids' header texts are
    // not looked at. The second run restores the starting value.
    program.Run(CmdId::AbbreviatedHeaders);
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetBool(PrefId::GridAbbreviatedHeaders), !before);
    EXPECT_EQ(program.State(CmdId::AbbreviatedHeaders).m_nCheck, before ? 0 : 1);
    program.Run(CmdId::AbbreviatedHeaders);
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetBool(PrefId::GridAbbreviatedHeaders), before);
}
