// The whole layouts window on the kitchen, as the Layouts tab shows it: its tree, thumbnails,
// take-off list and main diagram, driven through the panel the way a user drives them.
#include "tests/layouts/KitchenFixture.h"

#include "commands/CmdHistory.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/MilledPartFacts.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceBase.h"
#include "foundation/StringTable.h"
#include "foundation/StringTableEntry.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CellLooks.h"
#include "grids/GridRowRecord.h"
#include "grids/IGridControl.h"
#include "grids/ui/CUGRowMode.h"
#include "layouts/CTakeOffGDM.h"
#include "layouts/InteractiveDiagramWnd.h"
#include "layouts/LayoutPrefs.h"
#include "layouts/LayoutsCommandIds.h"
#include "layouts/LayoutsContent.h"
#include "layouts/LayoutsFrame.h"
#include "layouts/LayoutsIcons.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsTreeMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/MainDiagramPainter.h"
#include "layouts/MainDiagramViewMgr.h"
#include "layouts/ManualEditMgr.h"
#include "layouts/TakeOffCtrl.h"
#include "layouts/TakeOffMode.h"
#include "layouts/ThumbnailsZone.h"
#include "layouts/ThumbnailsZoneMgr.h"
#include "layouts/ThumbsPanel.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/commandbars/CXTPControl.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/CXTPToolBar.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/CMenu.h"
#include "platform/uikit/CTabCtrl.h"
#include "project/CPartBanding.h"
#include "ui_resources/UIResources.h"
// Qt last: its keywords clash with the task library's names.
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace
{
const CRect WindowPanelRect(0, 0, 1100, 800);

class LayoutsWindowTest : public Kitchen
{
protected:
    void SetUp() override
    {
        Kitchen::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"main view", WS_VISIBLE, WindowPanelRect, nullptr, 0));
    }
    void TearDown() override
    {
        views.panel = nullptr;
        panel.reset();
        parent.DestroyWindow();
        Kitchen::TearDown();
    }

    // The panel as the main view makes it, hidden until its tab is shown.
    void MakePanel()
    {
        panel = MakeLayoutsPanel(nullptr, doc.get());
        panel->Create(&parent, WindowPanelRect);
        views.panel = panel.get();
        layouts = dynamic_cast<LayoutsPanel*>(panel.get())->GetController();
        ASSERT_NE(layouts, nullptr);
        ASSERT_NE(layouts->GetFrame(), nullptr);
    }
    void ShowPanel()
    {
        if (!panel)
            MakePanel();
        panel->Show(SW_SHOW);
    }

    // A part that needs a new optimization of the birch.
    void AddShelf()
    {
        Part(birch, L"Extra shelf", 0.75, 11.5, 33, 2);
        ASSERT_FALSE(doc->GetOptMgr().IsFullyOptimized());
    }

    CTreeCtrl& Tree() { return *layouts->GetTreeMgr().GetTree(); }
    std::vector<HTREEITEM> Children(HTREEITEM item)
    {
        std::vector<HTREEITEM> items;
        for (HTREEITEM child = Tree().GetChildItem(item); child; child = Tree().GetNextSiblingItem(child))
            items.push_back(child);
        return items;
    }
    std::vector<HTREEITEM> TargetItems()
    {
        std::vector<HTREEITEM> targets;
        for (HTREEITEM root :
             {layouts->GetTreeMgr().GetSheetGoodsRoot(), layouts->GetTreeMgr().GetDimLumberRoot()})
            for (HTREEITEM material : Children(root))
                for (HTREEITEM target : Children(material))
                    targets.push_back(target);
        return targets;
    }

    void Click(QWidget* widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), widget->mapToGlobal(QPointF(point)),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), widget->mapToGlobal(QPointF(point)),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        // Menu choices come as posted commands.
        QApplication::processEvents();
    }

    QImage GrabFrame(const char* name)
    {
        layouts->GetFrame()->OnIdleUpdateCmdUI();
        QApplication::processEvents();
        QWidget* widget = pkui::GetWidget(layouts->GetFrame());
        QImage image = widget->grab().toImage();
        image.save(QString::fromUtf8(PK_TEST_BINARY_DIR "/") + QString::fromUtf8(name));
        return image;
    }

    CWnd parent;
    std::unique_ptr<IMainPanel> panel;
    LayoutsViewMgr* layouts = nullptr;
};
} // namespace

// Showing the tab on a project whose layouts are out of date runs the optimization from the
// window, then shows the new sheets; a cancelled run leaves the panes empty and the next showing
// asks again.
TEST_F(LayoutsWindowTest, ShowingTheTabOnAnOutOfDateProjectOptimizesItAndShowsTheSheets)
{
    AddShelf();
    cancelOptimization = true;
    MakePanel();
    session.calls.clear();
    panel->Show(SW_SHOW);
    EXPECT_EQ(session.calls, std::vector<std::string>{"optimize"});
    EXPECT_EQ(session.kindMasks.back(), -1);
    EXPECT_TRUE(Children(layouts->GetTreeMgr().GetSheetGoodsRoot()).empty()) << "cancelled: empty roots";
    EXPECT_EQ(Tree().GetCount(), 2u);
    EXPECT_EQ(layouts->GetThumbnailsMgr().GetThumbnailCount(), 0);
    EXPECT_EQ(layouts->GetCurrentDiagram(), nullptr);
    EXPECT_TRUE(layouts->GetTakeOffMgr().GetRows().empty());

    panel->Show(SW_HIDE);
    cancelOptimization = false;
    panel->Show(SW_SHOW);
    EXPECT_EQ(session.calls.size(), 2u) << "shown again, it asks again";
    EXPECT_TRUE(doc->GetOptMgr().IsFullyOptimized());
    ASSERT_NE(layouts->GetResults(), nullptr);
    ASSERT_NE(layouts->GetCurrentDiagram(), nullptr);
    EXPECT_EQ(layouts->GetThumbnailsMgr().GetThumbnailCount(),
              static_cast<int>(layouts->GetResults()->GetDiagramStacks().size()));
    EXPECT_EQ(TargetItems().size(), 3u) << "birch, MDF and pine each have one thickness";
    bool extraShelfShown = false;
    for (const auto& copy : layouts->GetDisplayedCopies())
        for (const auto& drawn : copy->GetCurrentDrawnParts())
            extraShelfShown =
                extraShelfShown || MilledPartFacts::GetDescription(drawn->GetPart()) == L"Extra shelf";
    EXPECT_TRUE(extraShelfShown) << "the sheets of the new run";

    // Up to date now: showing again runs nothing.
    panel->Show(SW_HIDE);
    panel->Show(SW_SHOW);
    EXPECT_EQ(session.calls.size(), 2u);
}

// Hints while the tab is hidden cost nothing until it is shown.
TEST_F(LayoutsWindowTest, HintsWhileHiddenWaitForTheTab)
{
    ShowPanel();
    const auto shown = layouts->GetCurrentDiagram();
    panel->Show(SW_HIDE);
    UpdateHint hint;
    hint.AddExtraFlags(ExtraHintFlags::RebuildLayouts);
    panel->OnDocumentUpdate(hint, false);
    EXPECT_NE(layouts->GetSelection().rebuildFlags & LayoutsWork::Tree, 0u) << "recorded";
    EXPECT_EQ(layouts->GetCurrentDiagram(), shown) << "nothing done yet";
    panel->Show(SW_SHOW);
    EXPECT_EQ(layouts->GetSelection().rebuildFlags, 0u);
    ASSERT_NE(layouts->GetCurrentDiagram(), nullptr);
    EXPECT_TRUE(layouts->GetCurrentDiagram()->IsSameCopy(*shown)) << "the same copy stays shown";
}

// The tree: two roots, a node per material and per thickness; the primary material is marked;
// choosing a thickness shows its sheets in the thumbnails and the first in the main diagram.
TEST_F(LayoutsWindowTest, ChoosingATreeNodeDrivesTheThumbnailsAndTheMainDiagram)
{
    ShowPanel();
    EXPECT_EQ(Tree().GetItemText(layouts->GetTreeMgr().GetSheetGoodsRoot()), L"Sheet Goods");
    EXPECT_EQ(Tree().GetItemText(layouts->GetTreeMgr().GetDimLumberRoot()), L"Dimensioned Lumber");
    const auto targets = TargetItems();
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(Tree().GetSelectedItem(), targets.front()) << "the first thickness is chosen at first";
    std::set<const OptimizationResults*> seen;
    for (HTREEITEM target : targets)
    {
        SCOPED_TRACE(ToUtf8(Tree().GetItemText(target)));
        const CString text = Tree().GetItemText(target);
        EXPECT_EQ(text.Find(L". "), 1) << "letters, a point and the thickness";
        Tree().SelectItem(target);
        const auto& results = layouts->GetResults();
        ASSERT_NE(results, nullptr);
        EXPECT_TRUE(seen.insert(results.get()).second);
        const auto& stacks = results->GetDiagramStacks();
        ASSERT_EQ(layouts->GetThumbnailsMgr().GetThumbnailCount(), static_cast<int>(stacks.size()));
        ASSERT_NE(layouts->GetCurrentDiagram(), nullptr);
        EXPECT_EQ(layouts->GetCurrentDiagram()->GetStack(), stacks.front());
        EXPECT_EQ(layouts->GetDiagramIndex(), 0);
        layouts->GetDiagramWnd()->UpdateNow();
        ASSERT_NE(layouts->GetDiagramWnd()->GetPainter(), nullptr);
        EXPECT_EQ(layouts->GetDiagramWnd()->GetPainter()->GetDiagram(), layouts->GetCurrentDiagram())
            << "the main diagram paints the chosen sheet";
        // The take-off list lists the target's parts.
        EXPECT_EQ(layouts->GetTakeOffMgr().GetRows().size(), results->GetTarget()->GetParts().size());
    }
    // A material node stands for its material and shows no sheets of its own.
    HTREEITEM material = Tree().GetParentItem(targets.front());
    Tree().SelectItem(material);
    EXPECT_EQ(layouts->GetSelection().nodeKind, LayoutsSelection::SheetGoodMaterial);
    EXPECT_EQ(layouts->GetThumbnailsMgr().GetThumbnailCount(), 0);
    EXPECT_EQ(layouts->GetCurrentDiagram(), nullptr);

    // A click on a thumbnail shows that sheet.
    Tree().SelectItem(targets.front());
    ASSERT_GT(layouts->GetThumbnailsMgr().GetThumbnailCount(), 1);
    ThumbsPanel& strip = layouts->GetThumbnailsMgr().GetZone()->GetPanel();
    const auto second = strip.GetThumbnails()[1];
    Click(pkui::GetWidget(&strip),
          QPoint(second->Rect.CenterPoint().x, second->Rect.CenterPoint().y - strip.GetScrollPosition()));
    EXPECT_EQ(layouts->GetDiagramIndex(), 1);
    EXPECT_EQ(layouts->GetCurrentDiagram()->GetStack(), layouts->GetResults()->GetDiagramStacks()[1]);
}

// Pin All and Unpin All from the tree's menu pin the node's diagrams only, each as one step of
// the history; on a thickness with no diagrams nothing happens.
TEST_F(LayoutsWindowTest, PinAndUnpinFromTheTree)
{
    ShowPanel();
    const auto targets = TargetItems();
    ASSERT_EQ(targets.size(), 3u);
    const auto pinnedOf = [this](bool dimLumber) {
        int pinned = 0;
        int all = 0;
        for (const auto& results : Manager().GetResults(dimLumber))
            for (const auto& stack : results->GetDiagramStacks())
            {
                ++all;
                pinned += stack->IsPinned() ? 1 : 0;
            }
        return std::make_pair(pinned, all);
    };
    // The right click on the birch material opens the menu, whose Pin All is chosen.
    HTREEITEM birchItem = Tree().GetParentItem(targets.front());
    CRect row;
    ASSERT_TRUE(Tree().GetItemRect(birchItem, &row, TRUE));
    const size_t entries = GetCmdHistory().GetEntries().size();
    CMenu::ScriptChoices({LayoutsCmd::PinAllInNode});
    Click(pkui::GetWidget(&Tree()), QPoint(row.CenterPoint().x, row.CenterPoint().y), Qt::RightButton);
    EXPECT_EQ(layouts->GetSelection().nodeKind, LayoutsSelection::SheetGoodMaterial);
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries + 1);
    ASSERT_NE(layouts->GetSelection().material, nullptr);
    for (const auto& results : Manager().GetResults(false))
        for (const auto& stack : results->GetDiagramStacks())
            EXPECT_EQ(stack->IsPinned(),
                      results->GetTarget()->GetMaterial() == layouts->GetSelection().material);
    EXPECT_EQ(pinnedOf(true).first, 0) << "the pine is left alone";

    // Unpin All on the Sheet Goods root unpins every sheet.
    Tree().SelectItem(layouts->GetTreeMgr().GetSheetGoodsRoot());
    EXPECT_TRUE(layouts->OnCommand(LayoutsCmd::UnpinAllInNode));
    EXPECT_EQ(pinnedOf(false).first, 0);
    // Pin All on the pine's thickness pins its diagrams.
    Tree().SelectItem(TargetItems().back());
    EXPECT_EQ(layouts->GetSelection().nodeKind, LayoutsSelection::DimLumberThickness);
    EXPECT_TRUE(layouts->OnCommand(LayoutsCmd::PinAllInNode));
    EXPECT_EQ(pinnedOf(true).first, pinnedOf(true).second);
    GetCmdHistory().Undo();
    EXPECT_EQ(pinnedOf(true).first, 0);
}

// The check boxes of the thumbnails: a click on the box checks it without showing the sheet, a
// click on the thumbnail shows it without checking; the quick prints need a checked sheet; Check
// All and Uncheck All act on every thumbnail.
TEST_F(LayoutsWindowTest, ThumbnailCheckBoxes)
{
    ShowPanel();
    ThumbnailsZone& zone = *layouts->GetThumbnailsMgr().GetZone();
    ThumbsPanel& strip = zone.GetPanel();
    ASSERT_GE(strip.GetThumbnails().size(), 2u);
    QWidget* widget = pkui::GetWidget(&strip);
    const auto at = [&](const CPoint& p) { return QPoint(p.x, p.y - strip.GetScrollPosition()); };
    const auto quickPrint = [&] { return zone.GetButton(2).IsWindowEnabled() != FALSE; };
    const auto second = strip.GetThumbnails()[1];
    EXPECT_FALSE(quickPrint());

    Click(widget, at(second->CheckRect.CenterPoint()));
    EXPECT_TRUE(second->Diagram->IsChecked());
    EXPECT_EQ(layouts->GetDiagramIndex(), 0) << "the box does not show the sheet";
    EXPECT_TRUE(quickPrint());
    ThumbnailsZoneMgr::Copies checked;
    layouts->GetThumbnailsMgr().GetCheckedDiagrams(checked);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked.front(), second->Diagram);

    Click(widget, at(second->Rect.CenterPoint()));
    EXPECT_EQ(layouts->GetDiagramIndex(), 1);
    EXPECT_TRUE(second->Diagram->IsChecked()) << "the thumbnail does not check";
    Click(widget, at(second->CheckRect.CenterPoint()));
    EXPECT_FALSE(second->Diagram->IsChecked());
    EXPECT_FALSE(quickPrint());

    zone.SendMessage(WM_COMMAND, LayoutsCmd::CheckAll, 0);
    for (const auto& thumbnail : strip.GetThumbnails())
        EXPECT_TRUE(thumbnail->Diagram->IsChecked());
    EXPECT_TRUE(quickPrint());
    zone.SendMessage(WM_COMMAND, LayoutsCmd::UncheckAll, 0);
    for (const auto& thumbnail : strip.GetThumbnails())
        EXPECT_FALSE(thumbnail->Diagram->IsChecked());
    EXPECT_FALSE(quickPrint());

    // The thumbnails share one scale, and none is smaller than the smallest box.
    double scale = 0;
    for (const auto& thumbnail : strip.GetThumbnails())
    {
        EXPECT_GE(thumbnail->Rect.Width(), ThumbsPanel::MinimumWidth);
        EXPECT_GE(thumbnail->Rect.Height(), ThumbsPanel::MinimumHeight);
        const double s = thumbnail->Rect.Height() / thumbnail->Diagram->GetVerticalExtent().GetInches();
        if (scale == 0)
            scale = s;
        EXPECT_NEAR(s, scale, 0.05 * scale);
    }
}

// Every column of the take-off list sorts its rows by the value it shows, in each tab, both ways.
TEST_F(LayoutsWindowTest, TakeOffColumnsSortByWhatTheyShow)
{
    // Panels too big for any sheet stay unplaced, so the unplaced tab has rows.
    Part(birch, L"Huge panel", 0.75, 60, 100, 1);
    Part(birch, L"Huge top", 0.75, 50, 97, 2);
    Part(birch, L"Spare shelf", 0.75, 11.5, 33, 30);
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    CTakeOffGDM& grid = takeOff.GetGDM();
    takeOff.ToggleRoughDims();
    takeOff.ToggleInfoColumn();
    struct Tab
    {
        int mode;
        const char* name;
    };
    for (const Tab tab :
         {Tab{TakeOffMode::MaterialThickness, "material"}, Tab{TakeOffMode::SelectedDiagram, "diagram"},
          Tab{TakeOffMode::UnplacedParts, "unplaced"}})
    {
        SCOPED_TRACE(tab.name);
        takeOff.SetMode(tab.mode);
        ASSERT_EQ(grid.GetMode(), tab.mode);
        ASSERT_GE(takeOff.GetRows().size(), 1u);
        for (int column = 0; column < CTakeOffGDM::ColumnCount; ++column)
        {
            if (!grid.GetColumn(column)->IsDisplayed())
                continue;
            for (const int direction : {1, 2})
            {
                SCOPED_TRACE(ToUtf8(grid.GetColumn(column)->GetHeaderText()) +
                             (direction == 1 ? " up" : " down"));
                grid.SortByColumn(column, direction);
                EXPECT_EQ(grid.GetSortDirection(), direction);
                const auto& rows = takeOff.GetRows();
                for (size_t i = 1; i < rows.size(); ++i)
                {
                    CParseField a;
                    CParseField b;
                    grid.GetColumn(column)->GetFieldValue(rows[i - 1], a);
                    grid.GetColumn(column)->GetFieldValue(rows[i], b);
                    const int order = (a.m_flags & CParseField::NumberFlag)
                                          ? CellLooks::CompareNumbers(a.m_number, b.m_number)
                                          : CellLooks::CompareTexts(a.m_text, b.m_text);
                    EXPECT_LE(direction == 1 ? order : -order, 0)
                        << ToUtf8(a.m_text) << " before " << ToUtf8(b.m_text);
                    // A number shown is the number sorted by.
                    if ((a.m_flags & CParseField::NumberFlag) && grid.GetColumn(column)->GetFieldId() == 6 &&
                        tab.mode != TakeOffMode::MaterialThickness)
                    {
                        EXPECT_EQ(a.m_text,
                                  CString(std::to_wstring(static_cast<long long>(a.m_number)).c_str()));
                    }
                }
            }
        }
    }
    // The unplaced tab lists the huge panel with its one copy unplaced; the skip reason shows and
    // the diagram list does not.
    takeOff.SetMode(TakeOffMode::UnplacedParts);
    EXPECT_TRUE(grid.GetColumn(CTakeOffGDM::SkipReasonColumn)->IsDisplayed());
    EXPECT_FALSE(grid.GetColumn(CTakeOffGDM::DiagramListColumn)->IsDisplayed());
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    EXPECT_FALSE(grid.GetColumn(CTakeOffGDM::SkipReasonColumn)->IsDisplayed());
    EXPECT_TRUE(grid.GetColumn(CTakeOffGDM::DiagramListColumn)->IsDisplayed());
    EXPECT_EQ(LayoutPrefs::GetInt(PrefId::LayoutsTakeOffMode, -1), TakeOffMode::MaterialThickness)
        << "the tab is kept";
}

// The take-off list of a diagram: one row per part and turn, "[R]" after a turned part, the
// counts of the diagram; copied with the sheet's caption.
TEST_F(LayoutsWindowTest, TheDiagramTabCountsThePartsOfTheShownSheet)
{
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    takeOff.SetMode(TakeOffMode::SelectedDiagram);
    const auto copy = layouts->GetCurrentDiagram();
    ASSERT_NE(copy, nullptr);
    int drawn = 0;
    for (const auto& part : copy->GetCurrentDrawnParts())
        drawn += part->GetPart() ? 1 : 0;
    int counted = 0;
    const auto& rows = takeOff.GetRows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        counted += rows[i]->Count;
        const CString id = takeOff.GetGDM().GetRowTexts(static_cast<long>(i)).front();
        EXPECT_EQ(id.Find(L"[R]") >= 0, rows[i]->IsRotated);
    }
    EXPECT_EQ(counted, drawn);
    const CString text = takeOff.GetClipboardText();
    EXPECT_GE(text.Find(L"Layout Qty:"), 0);
    EXPECT_GE(text.Find(CString(std::wstring(LayoutsTakeOffListMgr::SeparatorLength, L'-').c_str())), 0);
    EXPECT_EQ(takeOff.GetMode(), TakeOffMode::SelectedDiagram);
    // Copy from another tab leaves that tab and its rows.
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    const size_t materialRows = takeOff.GetRows().size();
    EXPECT_EQ(takeOff.GetClipboardText(), text);
    EXPECT_EQ(takeOff.GetMode(), TakeOffMode::MaterialThickness);
    EXPECT_EQ(takeOff.GetRows().size(), materialRows);
}

// The frame in its two arrangements: the thumbnails column keeps its width, the tree column its
// minimum, and the pane sizes are kept in the preferences between arrangements.
TEST_F(LayoutsWindowTest, TheFrameInBothArrangements)
{
    LayoutPrefs::SetInt(PrefId::LayoutsWideTreeWidth, 60);
    ShowPanel();
    struct Arrangement
    {
        bool tall;
        const char* file;
    };
    for (const Arrangement arrangement :
         {Arrangement{false, "layouts_frame_wide.png"}, Arrangement{true, "layouts_frame_tall.png"}})
    {
        SCOPED_TRACE(arrangement.file);
        LayoutPrefs::SetBool(PrefId::LayoutsLargeScreen, arrangement.tall);
        layouts->RebuildWindow();
        ASSERT_NE(layouts->GetFrame()->GetContent(), nullptr);
        EXPECT_EQ(layouts->GetFrame()->GetContent()->IsWide(), !arrangement.tall);
        EXPECT_TRUE(layouts->IsVisible());
        ASSERT_NE(layouts->GetCurrentDiagram(), nullptr) << "the panes are filled again";
        CRect thumbs;
        layouts->GetThumbnailsMgr().GetZone()->GetClientRect(&thumbs);
        EXPECT_EQ(thumbs.Width(), ThumbnailsColumnSplitter::ThumbnailsWidth);
        CRect tree;
        Tree().GetClientRect(&tree);
        EXPECT_GE(tree.Width(), LayoutsContent::MinimumTreeWidth);
        CRect diagram;
        layouts->GetDiagramWnd()->GetClientRect(&diagram);
        EXPECT_GT(diagram.Width(), 300);
        EXPECT_GT(diagram.Height(), 200);
        const QImage image = GrabFrame(arrangement.file);
        ASSERT_FALSE(image.isNull());
    }
    LayoutPrefs::SetBool(PrefId::LayoutsLargeScreen, false);
    layouts->RebuildWindow();
    EXPECT_GE(LayoutPrefs::GetInt(PrefId::LayoutsWideTreeWidth, 0), LayoutsContent::MinimumTreeWidth)
        << "the tree's width as it was shown";
}

// The style drop-down changes the shown diagram's layout; a style change from the context menu of
// a thumbnail changes that thumbnail's diagram, not the one shown.
TEST_F(LayoutsWindowTest, StylesFromTheToolBarAndTheContextMenu)
{
    ShowPanel();
    const auto shown = layouts->GetCurrentDiagram();
    ASSERT_NE(shown, nullptr);
    ThumbsPanel& strip = layouts->GetThumbnailsMgr().GetZone()->GetPanel();
    ASSERT_GE(strip.GetThumbnails().size(), 2u);
    const auto other = strip.GetThumbnails()[1];
    const int before = other->Diagram->GetCurrentGeoStyle();
    const size_t entries = GetCmdHistory().GetEntries().size();
    CMenu::ScriptChoices({LayoutsCmd::MenuManual});
    Click(pkui::GetWidget(&strip),
          QPoint(other->Rect.CenterPoint().x, other->Rect.CenterPoint().y - strip.GetScrollPosition()),
          Qt::RightButton);
    EXPECT_EQ(layouts->GetContextDiagram(), other->Diagram);
    EXPECT_EQ(other->Diagram->GetCurrentGeoStyle(), 5) << "Manual Edit";
    EXPECT_TRUE(other->Diagram->IsStackPinned()) << "the first hand layout pins its stack";
    EXPECT_NE(shown->GetCurrentGeoStyle(), 5);
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries + 1) << "one undoable step";
    // Back to the engine's layout is a direct switch.
    EXPECT_TRUE(layouts->SetLayoutStyle(other->Diagram, before));
    EXPECT_EQ(other->Diagram->GetCurrentGeoStyle(), before);
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries + 1);
    // The tool bar's style button shows the shown diagram's style.
    EXPECT_TRUE(layouts->OnCommand(LayoutsCmd::StyleManual));
    EXPECT_EQ(layouts->GetCurrentDiagram()->GetCurrentGeoStyle(), 5);
    QApplication::processEvents();
    EXPECT_EQ(layouts->GetFrame()->GetStyleIconCommand(), LayoutsCmd::StyleManual);
}

// The thumbnails' buttons show their pictures and tell what they do as tool tips, the quick
// prints with the printer they go to; the packing strategy's label explains itself the same way.
TEST_F(LayoutsWindowTest, TheThumbnailsButtonsAndLabelTellWhatTheyDo)
{
    PrintSetupSettings& setup = UserPrefsBase::GetInstance()->GetPrintSetup();
    const PrintSetupSettings kept = setup;
    setup.documentPrinter.device = L"Shop Laser";
    setup.labelsPrinter.device = L"";
    ShowPanel();
    ThumbnailsZone& zone = *layouts->GetThumbnailsMgr().GetZone();
    ASSERT_FALSE(zone.GetPanel().GetThumbnails().empty());
    const QString expected[ThumbnailsZone::ButtonCount] = {
        QStringLiteral("Check All"), QStringLiteral("Uncheck All"),
        QStringLiteral("Quick Print checked layouts: Shop Laser"),
        QStringLiteral("Quick Print part labels for checked layouts"),
        QStringLiteral("Pin All. Ctrl-click to Unpin All.")};
    for (int i = 0; i < ThumbnailsZone::ButtonCount; ++i)
    {
        auto* button = qobject_cast<QAbstractButton*>(pkui::GetWidget(&zone.GetButton(i)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), expected[i]);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_TRUE(HasLayoutsIcon(static_cast<UINT>(zone.GetButton(i).GetDlgCtrlID())))
            << "a picture of its own";
    }
    EXPECT_EQ(zone.GetLabelText().Find(L"Packing Strategy: "), 0);
    // The label is written in the diagram statistics font and fills its window.
    CStatic& labelText = zone.GetLabel().GetStatic();
    CString shown;
    labelText.GetWindowText(shown);
    EXPECT_EQ(shown, zone.GetLabelText());
    EXPECT_EQ(labelText.GetFont(), &UIResources::Instance()->GetDiagramStatsFont());
    EXPECT_NEAR(pkui::GetWidget(&labelText)->font().pointSizeF(), 8.5, 0.01);
    CRect outer;
    CRect inner;
    zone.GetLabel().GetClientRect(&outer);
    labelText.GetWindowRect(&inner);
    zone.GetLabel().ScreenToClient(&inner);
    EXPECT_EQ(inner, outer);
    EXPECT_GT(outer.Width(), 0);
    const QString strategyTip = pkui::GetWidget(&zone.GetLabel())->toolTip();
    EXPECT_FALSE(strategyTip.isEmpty());
    EXPECT_LE(strategyTip.size(), ThumbnailsZone::TooltipLength);
    EXPECT_EQ(strategyTip, pkui::ToQString(zone.GetTooltip(ThumbnailsZone::LabelId)));
    EXPECT_FALSE(pkui::GetWidget(&zone.GetToolTips())->isVisible()) << "no blank box over the thumbnails";
    setup = kept;

    // Every button of the tool bar, its style items and the diagrams' menu has a picture of its own.
    for (const UINT id : LayoutsCmd::ToolBarButtons)
        EXPECT_TRUE(HasLayoutsIcon(id)) << id;
    for (const UINT id : LayoutsCmd::StyleItems)
        EXPECT_TRUE(HasLayoutsIcon(id)) << id;
    for (const UINT id : LayoutsCmd::MenuItems)
        EXPECT_TRUE(HasLayoutsIcon(id)) << id;
    GrabFrame("layouts_toolbar.png");
}

// In the Selected Diagram tab the size cell that holds a part's length as it lies on the shown
// sheet is bold (final cut and rough alike), whether the sheet is turned or not; the other tabs
// have no bold cells.
TEST_F(LayoutsWindowTest, TheDiagramTabShowsEachPartsLengthInBold)
{
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    CTakeOffGDM& grid = takeOff.GetGDM();
    const auto cell = [&](int column, long row) {
        CUGCell c;
        EXPECT_EQ(grid.GetCell(column, row, &c), 0);
        return c;
    };
    const auto bold = [](const CUGCell& c) { return c.GetFont() >= 0 && c.GetParam() == 1; };
    takeOff.SetMode(TakeOffMode::SelectedDiagram);
    for (const bool turn : {false, true})
    {
        SCOPED_TRACE(turn ? "turned" : "as laid out");
        if (turn)
            layouts->ToggleTurn();
        ASSERT_GE(takeOff.GetRows().size(), 1u);
        for (long row = 0; row < static_cast<long>(takeOff.GetRows().size()); ++row)
        {
            const CMilledPart* part = takeOff.GetRows()[static_cast<size_t>(row)]->Part;
            struct Pair
            {
                int width, length;
                CString lengthText;
            };
            for (const Pair& pair : {Pair{CTakeOffGDM::FinalWidthColumn, CTakeOffGDM::FinalLengthColumn,
                                          MilledPartFacts::GetFinalLength(part).Format()},
                                     Pair{CTakeOffGDM::RoughWidthColumn, CTakeOffGDM::RoughLengthColumn,
                                          MilledPartFacts::GetRoughLengthText(part)}})
            {
                const CUGCell width = cell(pair.width, row);
                const CUGCell length = cell(pair.length, row);
                EXPECT_NE(bold(width), bold(length)) << "one cell of the pair is bold";
                EXPECT_EQ((bold(width) ? width : length).GetText(), pair.lengthText) << "the part's length";
            }
        }
    }
    GrabFrame("layouts_takeoff_diagram_tab.png");
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    for (long row = 0; row < static_cast<long>(takeOff.GetRows().size()); ++row)
        for (const int column : {CTakeOffGDM::FinalWidthColumn, CTakeOffGDM::FinalLengthColumn})
            EXPECT_FALSE(bold(cell(column, row)));
}

// The take-off list's columns in the grid state form: what is stored reads back onto a list whose
// columns were changed since; a cut-off record fails with the archive's error and leaves the
// columns as they were; the tab's own columns stay the tab's.
TEST_F(LayoutsWindowTest, TheTakeOffColumnsAreKeptInTheGridStateForm)
{
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    CTakeOffGDM& grid = takeOff.GetGDM();
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    takeOff.ToggleInfoColumn();
    takeOff.ToggleRoughDims();
    grid.ToggleColumn(CTakeOffGDM::DescriptionColumn, true);
    const auto stored = takeOff.CaptureColumnState();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        takeOff.SerializeColumnState(ar);
        ar.Close();
    }
    const std::vector<BYTE> bytes = file.GetData();
    ASSERT_FALSE(bytes.empty());

    takeOff.ToggleInfoColumn();
    takeOff.ToggleRoughDims();
    grid.ToggleColumn(CTakeOffGDM::DescriptionColumn, false);
    ASSERT_NE(takeOff.CaptureColumnState(), stored);
    const auto changed = takeOff.CaptureColumnState();
    {
        CMemFile cut(bytes.data(), static_cast<UINT>(bytes.size() / 2));
        CArchive ar(&cut, CArchive::load);
        EXPECT_THROW(takeOff.SerializeColumnState(ar), CArchiveException);
    }
    EXPECT_EQ(takeOff.CaptureColumnState(), changed) << "a cut-off record changes nothing";
    {
        CMemFile whole(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&whole, CArchive::load);
        takeOff.SerializeColumnState(ar);
    }
    EXPECT_EQ(takeOff.CaptureColumnState(), stored);
    EXPECT_TRUE(takeOff.IsInfoColumn());
    EXPECT_FALSE(takeOff.IsRoughDims());
    EXPECT_FALSE(grid.GetColumn(CTakeOffGDM::DescriptionColumn)->IsDisplayed());

    // The grid state file's record: the skip reasons belong to the unplaced tab whatever it says.
    auto record = takeOff.CaptureColumnState();
    ASSERT_EQ(record.size(), static_cast<size_t>(takeOff.GetColumnCount()));
    record[CTakeOffGDM::SkipReasonColumn].hidden = false;
    int shown = 0;
    for (const auto& column : record)
        shown += column.position >= 0 ? 1 : 0;
    record[CTakeOffGDM::SkipReasonColumn].position = shown;
    EXPECT_TRUE(takeOff.ApplyColumnState(record));
    EXPECT_FALSE(grid.GetColumn(CTakeOffGDM::SkipReasonColumn)->IsDisplayed());
}

// The list printed beside a diagram: a copy over the printing side's rows with the shown list's
// columns and sort, in the Selected Diagram tab whatever tab is shown, for the diagram given.
TEST_F(LayoutsWindowTest, ThePrintCopyListsTheDiagramsPartsWithTheShownColumns)
{
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    CTakeOffGDM& grid = takeOff.GetGDM();
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    takeOff.ToggleInfoColumn();
    grid.SortByColumn(CTakeOffGDM::DescriptionColumn, 2);
    const auto copy = layouts->GetCurrentDiagram();
    ASSERT_NE(copy, nullptr);

    std::vector<std::unique_ptr<TAKEOFFITEM>> owned;
    CTakeOffGDM::RowList rows;
    const auto printable = grid.CreatePrintCopy(rows, copy);
    ASSERT_NE(printable, nullptr);
    auto* printed = dynamic_cast<CTakeOffGDM*>(printable.get());
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->GetMode(), TakeOffMode::SelectedDiagram);
    EXPECT_EQ(grid.GetMode(), TakeOffMode::MaterialThickness) << "the list shown keeps its tab";
    EXPECT_EQ(printed->GetDisplayedDiagram(), copy);
    EXPECT_EQ(printed->GetSortColumn(), CTakeOffGDM::DescriptionColumn);
    EXPECT_EQ(printed->GetSortDirection(), 2);
    EXPECT_TRUE(printed->IsInfoColumnShown());
    EXPECT_FALSE(printed->GetColumn(CTakeOffGDM::DiagramListColumn)->IsDisplayed())
        << "the diagram tab's columns";
    EXPECT_EQ(printable->GetRowCount(), 0);
    EXPECT_EQ(takeOff.GetPrintable().GetRowCount(), static_cast<long>(takeOff.GetRows().size()))
        << "the list shown prints its own rows";

    // The printing side fills the rows with the diagram's parts and sorts again.
    for (const auto& drawn : copy->GetCurrentDrawnParts())
    {
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const TAKEOFFITEM* row) {
            return row->Part == drawn->GetPart() && (row->IsRotated != 0) == drawn->IsRotated();
        });
        if (same != rows.end())
        {
            ++(*same)->Count;
            continue;
        }
        owned.push_back(std::make_unique<TAKEOFFITEM>(TAKEOFFITEM{drawn->GetPart(), 1, drawn->IsRotated()}));
        rows.push_back(owned.back().get());
    }
    ASSERT_GE(rows.size(), 2u);
    printable->Resort();
    EXPECT_EQ(printed->GetSortDirection(), 2);
    EXPECT_EQ(printable->GetRowCount(), static_cast<long>(rows.size()));
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(CellLooks::CompareTexts(MilledPartFacts::GetDescription(rows[i - 1]->Part),
                                          MilledPartFacts::GetDescription(rows[i]->Part)),
                  0)
            << "descending by description";
    CUGCell heading;
    printable->GetCell(CTakeOffGDM::CopiesColumn, -1, &heading);
    EXPECT_EQ(heading.GetText(), CString(L"Copies in Layout"));
    CUGCell description;
    EXPECT_EQ(printable->GetCell(CTakeOffGDM::DescriptionColumn, 0, &description), 0);
    EXPECT_EQ(description.GetText(), MilledPartFacts::GetDescription(rows.front()->Part));
}

// The take-off list sizes its columns as the grid settings say, when they change and in a window
// built again.
TEST_F(LayoutsWindowTest, TheTakeOffColumnsFollowTheGridSettingsFitMode)
{
    ShowPanel();
    const auto grid = layouts->GetFrame()->GetTakeOffControl()->GetGrid();
    EXPECT_EQ(grid->GetColumnSizingMode(), ColumnSizing::FitToWindow);
    LayoutPrefs::SetInt(PrefId::GridFitMode, ColumnSizing::None);
    panel->ApplyGridSettings();
    EXPECT_EQ(grid->GetColumnSizingMode(), ColumnSizing::None);
    layouts->RebuildWindow();
    EXPECT_EQ(layouts->GetFrame()->GetTakeOffControl()->GetGrid()->GetColumnSizingMode(), ColumnSizing::None);
    LayoutPrefs::SetInt(PrefId::GridFitMode, ColumnSizing::FitToWindow);
}

// The window built again after the main view switched the tool bar's labels or the large-screen
// arrangement shows them as switched.
TEST_F(LayoutsWindowTest, ARebuiltWindowTakesTheToolBarLabelsAsSet)
{
    ShowPanel();
    const auto styles = [this] {
        std::set<int> found;
        CXTPControls* controls = layouts->GetFrame()->GetToolBar()->GetControls();
        for (int i = 0; i < controls->GetCount(); ++i)
            found.insert(controls->GetAt(i)->GetStyle());
        return found;
    };
    EXPECT_EQ(styles(), std::set<int>{xtpButtonIconAndCaptionBelow});
    LayoutPrefs::SetBool(PrefId::LayoutsToolbarLabels, false);
    layouts->RebuildWindow();
    EXPECT_EQ(styles(), std::set<int>{xtpButtonIcon});
    LayoutPrefs::SetBool(PrefId::LayoutsToolbarLabels, true);
    layouts->RebuildWindow();
    EXPECT_EQ(styles(), std::set<int>{xtpButtonIconAndCaptionBelow});
}

// The take-off list's tabs are written in 8-point Verdana.
TEST_F(LayoutsWindowTest, TheTakeOffTabsUseTheirSmallFont)
{
    ShowPanel();
    const auto tabs = layouts->GetFrame()->GetTakeOffControl()->GetTabCtrl();
    const QFont font = pkui::GetWidget(tabs.get())->font();
    EXPECT_EQ(font.family(), QStringLiteral("Verdana"));
    EXPECT_NEAR(font.pointSizeF(), 8.0, 0.01);
}

// A placed part pressed on the shown sheet and carried over the thumbnail of another sheet of its
// thickness goes on as a drag on that sheet, and dropped on a free place there moves over in one
// step of the history, which undo takes back.
TEST_F(LayoutsWindowTest, APartCarriedOverAnotherSheetsThumbnailMovesToThatSheet)
{
    ShowPanel();
    ThumbsPanel& strip = layouts->GetThumbnailsMgr().GetZone()->GetPanel();
    ASSERT_GT(strip.GetThumbnails().size(), 1u);
    // The sheets are counted by their stacks: the window shows new copies of them after each step.
    const auto count = [](const std::shared_ptr<IdenticalDiagramStack>& stack) {
        int parts = 0;
        for (const auto& drawn : stack->GetCurrentDrawnParts())
            parts += drawn->GetPart() ? 1 : 0;
        return parts;
    };
    const auto first = strip.GetThumbnails()[0];
    const auto target = layouts->GetThumbnailsMgr().GetDiagramAt(0)->GetStack();
    layouts->SelectDiagram(layouts->GetThumbnailsMgr().GetDiagramAt(1), 1);
    const auto shown = layouts->GetCurrentDiagram();
    const auto source = shown->GetStack();
    ASSERT_NE(source, target);
    const int sourceParts = count(source);
    const int targetParts = count(target);
    InteractiveDiagramWnd& window = *layouts->GetDiagramWnd();
    window.UpdateNow();
    MainDiagramViewMgr& mouse = layouts->GetMouseMgr();
    const unsigned left = ManualEditMgr::LeftButton;

    // Pressed on the smallest part of the sheet, carried off it.
    DrawnPart::Ptr smallest;
    for (const auto& drawn : shown->GetCurrentDrawnParts())
        if (drawn->GetPart() &&
            (!smallest || drawn->GetScreenRect().Width() * drawn->GetScreenRect().Height() <
                              smallest->GetScreenRect().Width() * smallest->GetScreenRect().Height()))
            smallest = drawn;
    ASSERT_NE(smallest, nullptr);
    const CPoint pressed = smallest->GetScreenRect().CenterPoint();
    mouse.OnLButtonDown(left, pressed);
    mouse.OnMouseMove(left, CPoint(pressed.x + 20, pressed.y + 20));
    ASSERT_EQ(layouts->GetEditor()->GetDragState().first, ManualEditMgr::MovingPart);
    CPoint over(first->Rect.CenterPoint().x, first->Rect.CenterPoint().y - strip.GetScrollPosition());
    strip.ClientToScreen(&over);
    window.ScreenToClient(&over);
    mouse.OnMouseMove(left, over);
    EXPECT_EQ(layouts->GetCurrentDiagram()->GetStack(), target) << "the other sheet is shown";
    ASSERT_TRUE(layouts->GetEditor()->IsCarrying());
    EXPECT_EQ(layouts->GetEditor()->GetDragState().first, ManualEditMgr::PlacingPart)
        << "the part goes on as a drag on the other sheet";

    // Onto the first free place of that sheet.
    window.UpdateNow();
    CRect area = window.GetDiagramArea();
    bool free = false;
    for (int y = area.top; y < area.bottom && !free; y += 4)
        for (int x = area.left; x < area.right && !free; x += 4)
        {
            mouse.OnMouseMove(left, CPoint(x, y));
            free = layouts->GetEditor()->IsDropValid();
        }
    ASSERT_TRUE(free) << "the other sheet has room for the part";
    mouse.OnLButtonUp(0, CPoint());
    EXPECT_EQ(count(target), targetParts + 1);
    EXPECT_EQ(count(source), sourceParts - 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(count(target), targetParts);
    EXPECT_EQ(count(source), sourceParts);
}

namespace
{
// The program's own texts, with one abbreviated heading while abbreviated headers are on.
class AbbreviatingTexts : public ResourceBase
{
public:
    AbbreviatingTexts(int id, const CString& abbreviation) : m_id(id), m_abbreviation(abbreviation) {}
    const CString& GetText(int id) override
    {
        const std::vector<CString> tokens =
            SplitEntryTokens(UnescapeEntryText(LoadStringTableEntry(static_cast<UINT>(id))));
        return m_texts[id] = tokens.size() >= 3 ? tokens[2] : tokens.empty() ? CString() : tokens.back();
    }
    const CString& GetHeaderText(int id) override
    {
        return id == m_id && UserPrefsBase::GetInstance()->GetBool(PrefId::GridAbbreviatedHeaders)
                   ? m_abbreviation
                   : GetText(id);
    }
    CString GetFirstLine(int id) override { return GetText(id); }
    CString GetAfterFirstLine(int) override { return {}; }
    bool HasText(int) override { return true; }
    void GetLanguageNames(std::vector<CString>&) override {}
    const CString& GetLanguageFile(const CString&) override { return m_empty; }
    const CString& GetLanguage() override { return m_empty; }
    const CString& GetLanguageName() override { return m_empty; }
    const CString& GetDefaultLanguage() override { return m_empty; }
    bool IsDefaultLanguage() override { return true; }
    const CString& GetLanguageFolder() override { return m_empty; }
    void GetProposalLanguages(std::vector<CString>&) override {}
    void LoadProposalTexts(const CString&) override {}
    const CString& GetProposalText(int) override { return m_empty; }

private:
    int m_id;
    CString m_abbreviation;
    std::map<int, CString> m_texts;
    CString m_empty;
};
} // namespace

// The list as text: the heading line when asked, then every row or only the selected ones, after
// what the lines already held.
TEST_F(LayoutsWindowTest, TheRowsAsTextAreAllRowsOrTheSelectedOnes)
{
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    CTakeOffGDM& grid = takeOff.GetGDM();
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    const long count = grid.GetRowCount();
    ASSERT_GE(count, 3);
    IGridControl* control = grid.GetGridControl();
    ASSERT_NE(control, nullptr);
    control->ClearRowSelection();
    control->SelectWholeRow(0);
    control->SelectWholeRow(2);
    ASSERT_TRUE(control->IsRowSelected(0) && !control->IsRowSelected(1) && control->IsRowSelected(2));
    std::vector<long> all(static_cast<size_t>(count));
    std::iota(all.begin(), all.end(), 0L);
    struct Case
    {
        bool allRows;
        bool heading;
        std::vector<long> rows;
    };
    for (const Case& c : {Case{true, true, all}, Case{true, false, all}, Case{false, true, {0, 2}},
                          Case{false, false, {0, 2}}})
    {
        LayoutsTakeOffListMgr::Lines expected{{L"before"}};
        if (c.heading)
            expected.push_back(grid.GetHeadingTexts());
        for (const long row : c.rows)
            expected.push_back(grid.GetRowTexts(row));
        LayoutsTakeOffListMgr::Lines lines{{L"before"}};
        takeOff.AppendRowsAsText(lines, c.allRows, c.heading);
        EXPECT_EQ(lines, expected) << "all rows " << c.allRows << ", heading " << c.heading;
    }
    control->ClearRowSelection();
    LayoutsTakeOffListMgr::Lines none;
    takeOff.AppendRowsAsText(none, false, true);
    EXPECT_EQ(none, LayoutsTakeOffListMgr::Lines{grid.GetHeadingTexts()}) << "no row selected";
}

// Switching abbreviated headers shows the short headings and sizes the columns to them.
TEST_F(LayoutsWindowTest, TheTakeOffHeadingsFollowTheAbbreviatedHeaders)
{
    constexpr int CopiesPlacedText = 4439;
    LayoutPrefs::SetInt(PrefId::GridFitMode, ColumnSizing::FitContents);
    LayoutPrefs::SetBool(PrefId::GridAbbreviatedHeaders, false);
    SetResourceProvider(new AbbreviatingTexts(CopiesPlacedText, L"Qty"));
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    const auto grid = layouts->GetFrame()->GetTakeOffControl()->GetGrid();
    int position = -1;
    for (int p = 0; p < grid->GetNumberCols(); ++p)
        if (grid->QuickGetText(p, -1) == CString(L"Copies Placed"))
            position = p;
    ASSERT_GE(position, 0);
    const int fullWidth = grid->GetColWidth(position);
    LayoutPrefs::SetBool(PrefId::GridAbbreviatedHeaders, true);
    takeOff.RefreshHeadings();
    EXPECT_EQ(grid->QuickGetText(position, -1), CString(L"Qty"));
    EXPECT_LT(grid->GetColWidth(position), fullWidth);
    LayoutPrefs::SetBool(PrefId::GridAbbreviatedHeaders, false);
    panel->ApplyGridSettings();
    EXPECT_EQ(grid->QuickGetText(position, -1), CString(L"Copies Placed"));
    EXPECT_EQ(grid->GetColWidth(position), fullWidth);
    SetResourceProvider(nullptr);
    LayoutPrefs::SetInt(PrefId::GridFitMode, ColumnSizing::FitToWindow);
}

// Copied or exported, the thickness goes out as a typed length, the banding in its own field form
// (which reads back as the same banding), a missing skip reason as nothing, and the text columns
// as the text they show.
TEST_F(LayoutsWindowTest, TheTakeOffFieldsGoOutInTheirOwnForms)
{
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    CTakeOffGDM& grid = takeOff.GetGDM();
    takeOff.SetMode(TakeOffMode::UnplacedParts);
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    const std::vector<GridRowRecord> records = grid.CollectRecords(true, false, false);
    ASSERT_EQ(records.size(), takeOff.GetRows().size());
    bool bandedSeen = false;
    for (size_t r = 0; r < records.size(); ++r)
    {
        const CMilledPart& part = *takeOff.GetRows()[r]->Part;
        const auto& cells = records[r].cells;
        ASSERT_EQ(cells.size(), static_cast<size_t>(CTakeOffGDM::ColumnCount));
        const CParseField& thickness = cells[CTakeOffGDM::ThicknessColumn];
        EXPECT_TRUE(thickness.HasText() && thickness.HasNumber());
        EXPECT_EQ(thickness.m_text, part.GetThickness().Format());
        EXPECT_DOUBLE_EQ(thickness.m_number, part.GetThickness().GetInches());
        for (const int column : {CTakeOffGDM::PartIdColumn, CTakeOffGDM::DescriptionColumn})
            EXPECT_EQ(cells[static_cast<size_t>(column)].m_flags, CParseField::TextFlag)
                << "column " << column;
        if (MilledPartFacts::GetSkipReason(&part) == 0)
        {
            EXPECT_EQ(cells[CTakeOffGDM::SkipReasonColumn].m_flags, 0u);
        }
        const CParseField& edges = cells[CTakeOffGDM::BandingColumn];
        CUGCell shown;
        grid.GetCell(CTakeOffGDM::BandingColumn, static_cast<long>(r), &shown);
        EXPECT_EQ(edges.m_text, shown.GetText());
        if (!part.GetBanding().HasBandedEdge())
        {
            EXPECT_EQ(edges.m_flags, CParseField::TextFlag);
            continue;
        }
        bandedSeen = true;
        EXPECT_NE(edges.m_flags & CPartBanding::CodedFlag, 0u);
        EXPECT_EQ(static_cast<int>(edges.m_number), part.GetBanding().GetPackedCode());
        CPartBanding read;
        ASSERT_TRUE(read.SetFromField(edges, part));
        EXPECT_EQ(read.GetPackedCode(), part.GetBanding().GetPackedCode());
        EXPECT_EQ(read.FormatMaterialNames(), part.GetBanding().FormatMaterialNames());
    }
    EXPECT_TRUE(bandedSeen);
}

// A column dragged to another place in the grid goes out at that place in the copied text.
TEST_F(LayoutsWindowTest, TheRowsAsTextFollowTheShownColumnOrder)
{
    ShowPanel();
    LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
    CTakeOffGDM& grid = takeOff.GetGDM();
    takeOff.SetMode(TakeOffMode::MaterialThickness);
    ASSERT_GE(grid.GetRowCount(), 1);
    // The user drags the description next to the part number: the grid swaps, then tells the list.
    constexpr int To = 1;
    const auto grab = layouts->GetFrame()->GetTakeOffControl()->GetGrid();
    const int from = grid.GetColumn(CTakeOffGDM::DescriptionColumn)->GetPosition();
    ASSERT_GT(from, To);
    const int moved = grab->GetColTranslation(from);
    grab->SetColTranslation(from, grab->GetColTranslation(To));
    grab->SetColTranslation(To, moved);
    grid.SetOption(GridNotify::ColumnMoved, from, To);
    ASSERT_EQ(grid.GetColumn(CTakeOffGDM::DescriptionColumn)->GetPosition(), To);
    LayoutsTakeOffListMgr::Lines lines;
    takeOff.AppendRowsAsText(lines, true, true);
    ASSERT_GE(lines.size(), 2u);
    for (int p = 0; p < grab->GetNumberCols(); ++p)
    {
        EXPECT_EQ(lines[0].at(static_cast<size_t>(p)), grab->QuickGetText(p, -1)) << "heading " << p;
        EXPECT_EQ(lines[1].at(static_cast<size_t>(p)), grab->QuickGetText(p, 0)) << "row 0, place " << p;
    }
    EXPECT_EQ(lines[1].at(To), MilledPartFacts::GetDescription(takeOff.GetRows().front()->Part));
}
