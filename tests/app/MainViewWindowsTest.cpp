#include "tests/app/RunningProgram.h"

#include "app/ViewMgr.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CPartrixGDM.h"
#include "layouts/CTakeOffGDM.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "materials/MaterialsBase.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandIds.h"
#include "shell/RawMaterialsPaneGeometry.h"
#include "shell/ViewType.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
RawMaterialsPanel* MaterialsPanel(RunningProgram& program)
{
    return dynamic_cast<RawMaterialsPanel*>(program.view->GetManager()->GetPanel(ViewType::RawMaterials));
}

CTakeOffGDM* TakeOff(RunningProgram& program)
{
    auto* layouts = dynamic_cast<LayoutsPanel*>(program.view->GetManager()->GetPanel(ViewType::Layouts));
    return layouts && layouts->GetController() ? &layouts->GetController()->GetTakeOffMgr().GetGDM()
                                               : nullptr;
}

// The label editor the tree opened, as the widget a person types into.
QLineEdit* LabelEditor(RawMaterialsPanel& panel)
{
    CEdit* edit = panel.GetTree().GetEditControl();
    return edit != nullptr ? qobject_cast<QLineEdit*>(pkui::GetWidget(edit)) : nullptr;
}
} // namespace

TEST(MainViewWindows, TheLayoutsTakeOffListFollowsTheComponentColumnsCommands)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CTakeOffGDM* takeOff = TakeOff(program);
    ASSERT_NE(takeOff, nullptr);
    const auto takeOffShows = [&] { return takeOff->GetColumn(CTakeOffGDM::ComponentColumn)->IsDisplayed(); };
    ViewMgr& manager = *program.view->GetManager();

    program.Run(CmdId::ShowComponentColumns);
    EXPECT_TRUE(manager.IsComponentColumnShown());
    EXPECT_TRUE(takeOffShows()) << "the take-off list shows the component column with the parts list";

    program.Run(CmdId::HideComponentColumns);
    EXPECT_FALSE(manager.IsComponentColumnShown());
    EXPECT_FALSE(takeOffShows());
}

TEST(MainViewWindows, TheMaterialsChangedMessageIsHandled)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_EQ(program.view->SendMessage(CPKRView::WM_MATERIALS_CHANGED), LRESULT(1));
    EXPECT_EQ(CPKRView::WM_MATERIALS_CHANGED, 0x8012u);
}
