#include "tests/app/RunningProgram.h"

#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "document/GeneralSettings.h"
#include "document/GeneralSettingsEditCmd.h"
#include "document/IBandingPens.h"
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
#include "platform/ui/CWinApp.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandIds.h"
#include "shell/IShellServices.h"
#include "shell/RawMaterialsPaneGeometry.h"
#include "shell/ViewType.h"
#include "ui_resources/UIResources.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// A new category with its label open for editing, as the widget a person types into.
QLineEdit* EditNewCategory(RunningProgram& program, RawMaterialsPanel& panel)
{
    const MaterialsBase::CategoryList before = GetMaterialsDatabase()->GetCategoryList();
    program.Run(CmdId::InsertCategory);
    DeliverPostedMessages();
    const MaterialsBase::CategoryList& after = GetMaterialsDatabase()->GetCategoryList();
    const auto added = std::find_if(after.begin(), after.end(), [&](const auto& category) {
        return std::find(before.begin(), before.end(), category) == before.end();
    });
    if (added == after.end())
        return nullptr;
    panel.GetTreeMgr().Rebuild();
    panel.GetTreeMgr().SelectChildByData(added->get(), MaterialKind::OtherItems);
    panel.GetTreeMgr().EditSelectedLabel();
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

TEST(MainViewWindows, ReturnAndEscapeEndTheEditOfAMaterialsTreeLabel)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    RunningProgram program;
    ASSERT_TRUE(program.started);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);

    QLineEdit* editor = EditNewCategory(program, *panel);
    ASSERT_NE(editor, nullptr);
    const CString started(pkui::FromQString(editor->text()));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Shop Supplies"));
    QTest::keyClick(editor, Qt::Key_Return);
    DeliverPostedMessages();
    EXPECT_EQ(panel->GetTree().GetEditControl(), nullptr) << "Return ends the edit";
    EXPECT_NE(database->FindCategory(L"Shop Supplies"), nullptr) << "and takes the text";
    EXPECT_EQ(database->FindCategory(started), nullptr);

    editor = EditNewCategory(program, *panel);
    ASSERT_NE(editor, nullptr);
    const CString named(pkui::FromQString(editor->text()));
    QTest::keyClicks(editor, QStringLiteral("Never"));
    QTest::keyClick(editor, Qt::Key_Escape);
    DeliverPostedMessages();
    EXPECT_EQ(panel->GetTree().GetEditControl(), nullptr) << "Escape ends the edit";
    EXPECT_NE(database->FindCategory(named), nullptr) << "and keeps the name";
    EXPECT_EQ(program.view->GetMainTab(), ViewType::RawMaterials) << "the keys reached no other control";
}

TEST(MainViewWindows, TheRawMaterialsSplitterKeepsItsPlaceBetweenRuns)
{
    constexpr int storedTop = 320;
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        RawMaterialsPanel* panel = MaterialsPanel(program);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetSplitterTop(), -1) << "no place of its own on a first run";
        panel->SetSplitterTop(storedTop);
    }
    RunningProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetInt(PrefId::RawMaterialsWindowHorzResizeBar), storedTop);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSplitterTop(), storedTop) << "stored when the window went, read at the next start";
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    CRect grid;
    panel->GetGrid().GetWindowRect(&grid);
    program.view->ScreenToClient(&grid);
    const CRect expected =
        RawMaterialsPaneGeometry::Compute(program.view->GetPanelRect(), storedTop, false).grid;
    EXPECT_EQ(grid.top, expected.top) << "the grid starts below the stored bar";
    EXPECT_NE(grid.top, RawMaterialsPaneGeometry::Compute(program.view->GetPanelRect(), -1, false).grid.top);
    // The next test starts as on a first run.
    panel->SetSplitterTop(-1);
}

TEST(MainViewWindows, DraggingTheRawMaterialsSplitterMovesTheGridAndAboveTheBandLeavesItWhereItWas)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    SplitterBar* bar = panel->GetSplitterBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const CRect rect = program.view->GetPanelRect();
    const int first = rect.top + RawMaterialsPaneGeometry::BarMinBelowTop;
    ASSERT_EQ(bar->y(), first) << "a bar never placed sits at its highest place";
    constexpr int down = 40;
    ASSERT_LE(first + down, rect.bottom - RawMaterialsPaneGeometry::BarMinAboveBottom) << "room to drag";

    const QPoint grab(20, RawMaterialsPaneGeometry::BarHeight / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab + QPoint(0, down));
    EXPECT_EQ(panel->GetSplitterTop(), first + down);
    EXPECT_EQ(bar->y(), first + down);
    CRect grid;
    panel->GetGrid().GetWindowRect(&grid);
    program.view->ScreenToClient(&grid);
    EXPECT_EQ(grid.top, RawMaterialsPaneGeometry::Compute(rect, first + down, false).grid.top)
        << "the grid follows the drop";
    EXPECT_TRUE(pkui::GetWidget(program.frame)
                    ->grab()
                    .save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-raw-materials-splitter.png")));

    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab - QPoint(0, 2 * down));
    EXPECT_EQ(panel->GetSplitterTop(), first + down) << "above the band the bar keeps its place";
    panel->SetSplitterTop(-1);
}

// The main view's grids are in the shared grid font; a change of the font preferences reaches the
// shared fonts, pens and the lists with the update that says so.
TEST(MainViewWindows, TheSharedFontsAndPensFollowTheirPreferences)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    const auto resources = UIResources::Instance();
    const auto partsFont = [&] { return pkui::GetWidget(&program.view->GetGrid(ViewType::Parts))->font(); };
    const auto gridPixels = [&] {
        return static_cast<int>(std::abs(resources->GetGridFont().m_logFont.lfHeight));
    };
    EXPECT_EQ(partsFont().pixelSize(), gridPixels());
    EXPECT_FLOAT_EQ(resources->GetGridFontSize(), 8.5F);

    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    const int size = prefs->GetInt(PrefId::FontGridHeight);
    const int colour = prefs->GetInt(PrefId::BandingPrimaryColor);
    prefs->SetInt(PrefId::FontGridHeight, 120);
    prefs->SetInt(PrefId::BandingPrimaryColor, 0x0000FF);
    program.view->GetManager()->RouteUpdate(
        UpdateHint(static_cast<uint32_t>(HintFlags::SharedResources), 0, 0, 0));
    EXPECT_FLOAT_EQ(resources->GetGridFontSize(), 12.0F);
    EXPECT_EQ(resources->GetPrimaryBandingPen().m_crColor, COLORREF(0x0000FF));
    EXPECT_EQ(partsFont().pixelSize(), gridPixels());
    EXPECT_GT(gridPixels(), 11) << "12 points are taller than 8.5";

    prefs->SetInt(PrefId::FontGridHeight, size);
    prefs->SetInt(PrefId::BandingPrimaryColor, colour);
    resources->ReloadFonts();
    resources->RefreshBandingPens();
}

// A settings edit that changes a banding colour redraws banding with new pens, and its undo with the
// old ones: the program hands its edits the session's pens.
TEST(MainViewWindows, ABandingColourSettingsEditRemakesTheSharedBandingPens)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    auto* shell = dynamic_cast<IShellServices*>(AfxGetApp());
    ASSERT_NE(shell, nullptr);
    IBandingPens* pens = shell->GetBandingPens();
    ASSERT_NE(pens, nullptr);
    const auto resources = UIResources::Instance();
    const COLORREF primary = resources->GetPrimaryBandingPen().m_crColor;
    const COLORREF secondary = resources->GetSecondaryBandingPen().m_crColor;
    constexpr COLORREF Green = 0x00FF00;
    constexpr COLORREF Blue = 0xFF0000;
    const COLORREF wanted = primary == Green ? Blue : Green;
    GeneralSettings after;
    after.ReadFromPrefs();
    after.Set(GeneralSettings::PrimaryBandingColor, static_cast<int>(wanted));

    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(after, nullptr, pens));
    EXPECT_EQ(resources->GetPrimaryBandingPen().m_crColor, wanted);
    EXPECT_EQ(resources->GetSecondaryBandingPen().m_crColor, secondary);
    GetCmdHistory().Undo();
    EXPECT_EQ(resources->GetPrimaryBandingPen().m_crColor, primary);
    GetCmdHistory().Clear();
}
