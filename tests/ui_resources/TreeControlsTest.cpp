/*
 * Drives the tree controls through live widgets and compares what a recording listener heard with
 * an expected list. Each listener appends one line per notice to its Heard, so comparing the
 * vectors checks the order of notices as well as their number. Where a test first selects an item
 * to set the scene, it then empties the record, so that only the notices of the step under test
 * remain. The lock test looks at the widget's updates flag instead of a listener.
 */
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"
#include "ui_resources/FHTreeCtrl.h"
#include "ui_resources/FHTreeCtrlListener.h"
#include "ui_resources/ITreeCtrlListener.h"
#include "ui_resources/TreeRedrawLock.h"
#include "ui_resources/WrappedTreeCtrl.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr UINT TreeId = 311;
constexpr DWORD TreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

// What a listener heard, one line per notice.
struct Heard
{
    std::vector<std::string> lines;
    std::vector<HTREEITEM> items;
    // Filled by TreeListener only; ClientListener drops the point.
    std::vector<CPoint> points;
};

class TreeListener : public FHTreeCtrlListener
{
public:
    Heard heard;
    void OnSelectionChanged(FHTreeCtrl*) override { heard.lines.push_back("selection"); }
    void OnSized(FHTreeCtrl*) override { heard.lines.push_back("sized"); }
    void OnRightClick(FHTreeCtrl*, TREEITEM_HANDLE* item, CPoint point) override
    {
        heard.lines.push_back("right click");
        heard.items.push_back(item);
        heard.points.push_back(point);
    }
};

class ClientListener : public ITreeCtrlListener
{
public:
    Heard heard;
    // Kept to show which object the wrapper names as the sender: itself, not the tree inside it.
    ITreeCtrl* lastTree = nullptr;
    void OnSelectionChanged(ITreeCtrl* tree) override
    {
        lastTree = tree;
        heard.lines.push_back("selection");
    }
    void OnSized(ITreeCtrl* tree) override
    {
        lastTree = tree;
        heard.lines.push_back("sized");
    }
    void OnRightClick(ITreeCtrl* tree, TREEITEM_HANDLE* item, CPoint) override
    {
        lastTree = tree;
        heard.lines.push_back("right click");
        heard.items.push_back(item);
    }
};

// Gives the middle of an item's text in viewport coordinates. The item must be showing, so a child
// needs its parent expanded first.
QPoint CenterOf(CTreeCtrl& tree, HTREEITEM item)
{
    auto* widget = qobject_cast<QTreeWidget*>(pkui::GetWidget(&tree));
    CRect r;
    EXPECT_TRUE(tree.GetItemRect(item, &r, TRUE));
    // The item rectangle is relative to the whole widget, but clicks are sent to its viewport, so
    // the point has to be mapped.
    return widget->viewport()->mapFrom(widget, QPoint(r.CenterPoint().x, r.CenterPoint().y));
}

void RightClick(CTreeCtrl& tree, QPoint at)
{
    auto* widget = qobject_cast<QTreeWidget*>(pkui::GetWidget(&tree));
    // The click is a press and a release; the control acts on the press.
    QTest::mouseClick(widget->viewport(), Qt::RightButton, {}, at);
}

bool Draws(CWnd& window)
{
    return pkui::GetWidget(&window)->updatesEnabled();
}

struct TreeFixture
{
    TreeFixture()
    {
        parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 260, 320), nullptr, 0);
        tree.Create(TreeStyle, CRect(0, 0, 260, 320), &parent, TreeId);
        first = tree.InsertItem(L"Sheet Goods");
        second = tree.InsertItem(L"Rough Lumber");
    }
    // Declared before the tree, so that the child tree is destroyed before its parent.
    CWnd parent;
    FHTreeCtrl tree;
    HTREEITEM first = nullptr;
    HTREEITEM second = nullptr;
};
} // namespace

TEST(FHTreeCtrlTest, RightClickOnAnItemSelectsItAndTellsWhereOnTheScreen)
{
    TreeFixture f;
    TreeListener listener;
    f.tree.SetListener(&listener);
    f.tree.SelectItem(f.first);
    // Forgets the notice of the selection just made.
    listener.heard = {};
    const QPoint at = CenterOf(f.tree, f.second);
    RightClick(f.tree, at);
    EXPECT_EQ(f.tree.GetSelectedItem(), f.second);
    // The control selects the item before it reports the click, so the selection notice comes
    // first.
    EXPECT_EQ(listener.heard.lines, (std::vector<std::string>{"selection", "right click"}));
    // Stops the test here if nothing was recorded, since the next lines index the vectors.
    ASSERT_EQ(listener.heard.items.size(), 1U);
    EXPECT_EQ(listener.heard.items[0], f.second);
    auto* widget = qobject_cast<QTreeWidget*>(pkui::GetWidget(&f.tree));
    const QPoint screen = widget->viewport()->mapToGlobal(at);
    EXPECT_EQ(listener.heard.points[0], CPoint(screen.x(), screen.y()));
}

TEST(FHTreeCtrlTest, RightClickOnEmptySpaceLeavesSelectionAndListenerAlone)
{
    TreeFixture f;
    TreeListener listener;
    f.tree.SetListener(&listener);
    f.tree.SelectItem(f.first);
    listener.heard = {};
    // The tree is 320 high and its two rows sit at the top, so y = 300 is inside the control but
    // on no item.
    RightClick(f.tree, QPoint(10, 300));
    EXPECT_EQ(f.tree.GetSelectedItem(), f.first);
    EXPECT_TRUE(listener.heard.lines.empty());
}

TEST(FHTreeCtrlTest, WithoutAListenerNoticesAreSkipped)
{
    TreeFixture f;
    // The item is selected before the control looks for a listener, so the selection changes even
    // when nobody listens.
    RightClick(f.tree, CenterOf(f.tree, f.second));
    EXPECT_EQ(f.tree.GetSelectedItem(), f.second);
    // The move and the selection below run the other two notices without a listener.
    f.tree.MoveWindow(0, 0, 200, 200);
    f.tree.SelectItem(f.first);
    EXPECT_EQ(f.tree.GetSelectedItem(), f.first);
}

TEST(FHTreeCtrlTest, SizeChangesAndSelectionsReachTheListener)
{
    TreeFixture f;
    TreeListener listener;
    f.tree.SetListener(&listener);
    // The tree was 260 by 320, so this is a real size change. The notice for its creation came
    // before the listener was set.
    f.tree.MoveWindow(0, 0, 200, 150);
    f.tree.SelectItem(f.second);
    EXPECT_EQ(listener.heard.lines, (std::vector<std::string>{"sized", "selection"}));
}

TEST(WrappedTreeCtrlTest, ForwardsNoticesWithItselfAsTheTree)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 260, 320), nullptr, 0);
    WrappedTreeCtrl wrapped;
    ASSERT_TRUE(wrapped.Create(TreeStyle, CRect(0, 0, 260, 320), &parent, TreeId));
    ITreeCtrl& tree = wrapped;
    // TVIF_PARAM in the mask makes the value 7 count as item data; the child below is inserted
    // without it.
    const HTREEITEM kind =
        tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"Banding", 0, 0, 0, 0, 7, TVI_ROOT, TVI_LAST);
    const HTREEITEM child = tree.InsertItem(TVIF_TEXT, L"Oak edge", 0, 0, 0, 0, 0, kind, TVI_LAST);
    EXPECT_EQ(tree.GetCount(), 2U);
    EXPECT_TRUE(tree.ItemHasChildren(kind));
    EXPECT_EQ(tree.GetChildItem(kind), child);
    EXPECT_EQ(tree.GetParentItem(child), kind);
    EXPECT_EQ(tree.GetItemData(kind), DWORD_PTR(7));
    EXPECT_EQ(tree.GetSelectedItemText(), CString());
    // Nobody listens yet: nothing to hear, nothing breaks.
    EXPECT_TRUE(tree.SelectItem(child));

    ClientListener listener;
    tree.SetListener(&listener);
    // The child was selected until now, so this is a change and gives the first notice.
    EXPECT_TRUE(tree.SelectItem(kind));
    EXPECT_EQ(tree.GetSelectedItemText(), CString(L"Banding"));
    EXPECT_EQ(tree.GetItemState(kind, TVIS_SELECTED), UINT(TVIS_SELECTED));
    // Brings the child into view for the click below. The listener hears nothing of it.
    EXPECT_TRUE(tree.Expand(kind, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(kind, TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    wrapped.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOZORDER);
    RightClick(wrapped.GetTree(), CenterOf(wrapped.GetTree(), child));
    // In order: selecting the parent item, the new size, then the click, which selects the child
    // and reports itself.
    EXPECT_EQ(listener.heard.lines,
              (std::vector<std::string>{"selection", "sized", "selection", "right click"}));
    EXPECT_EQ(listener.heard.items, std::vector<HTREEITEM>{child});
    EXPECT_EQ(listener.lastTree, &tree);
    EXPECT_EQ(tree.GetWindow(), &wrapped.GetTree());

    // Done after the record was compared, so notices caused by the clearing cannot disturb it.
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0U);
    EXPECT_TRUE(Draws(wrapped.GetTree()));
}

TEST(TreeRedrawLockTest, DrawingIsOffWhileLockedAndNestedLocksDoNotCount)
{
    TreeFixture f;
    EXPECT_TRUE(Draws(f.tree));
    {
        TreeRedrawLock outer(f.tree);
        EXPECT_FALSE(Draws(f.tree));
        {
            // Both locks act on the same flag and keep no count, so whichever ends first switches
            // drawing on.
            TreeRedrawLock inner(f.tree);
            EXPECT_FALSE(Draws(f.tree));
        }
        // The inner lock ended: the tree draws again although the outer one still lives.
        EXPECT_TRUE(Draws(f.tree));
    }
    EXPECT_TRUE(Draws(f.tree));
}
