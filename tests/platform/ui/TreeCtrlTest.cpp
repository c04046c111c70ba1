/*
 * Drives a tree control through its Win32-style calls and through Qt mouse and key events, and
 * checks what the tree holds, what its parent hears and what becomes of its widget. A recording
 * parent turns each WM_NOTIFY into a plain notice and may answer it, while a derived tree can take
 * selection notices before they get that far. A fixture ties parent, tree and Qt widget together
 * for the tests of ordinary behaviour. The lifetime tests instead destroy the tree from inside one
 * of its own messages, so that the widget outlives the C++ object until Qt's deferred deletion
 * runs.
 */
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/QtWnd.h"

#include "tests/common/UiTestEnvironment.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr UINT kTreeId = 294;
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                             TVS_EDITLABELS | TVS_SHOWSELALWAYS;

// What the parent heard of one notice.
struct Notice
{
    int code;
    HTREEITEM oldItem;
    HTREEITEM newItem;
    LPARAM newData;
    UINT action;
    bool hasText;
    std::wstring text;
};

// Records notices in the order they arrive. Without an answer function every notice gets 0, which
// lets a label edit begin but does not accept its new text.
class TreeParent : public CWnd
{
public:
    TreeParent()
    {
        MapMessage(WM_NOTIFY, [this](WPARAM, LPARAM l) {
            // The header is read first; the pointer is cast to a larger structure only for the
            // codes that carry one. Fields that a code does not fill keep the null or zero set
            // here.
            const auto* hdr = reinterpret_cast<const NMHDR*>(l);
            Notice n{hdr->code, nullptr, nullptr, 0, 0, false, {}};
            if (hdr->code == TVN_SELCHANGED)
            {
                const auto* tv = reinterpret_cast<const NMTREEVIEW*>(l);
                n.oldItem = tv->itemOld.hItem;
                n.newItem = tv->itemNew.hItem;
                n.newData = tv->itemNew.lParam;
                n.action = tv->action;
            }
            else if (hdr->code == TVN_BEGINLABELEDIT || hdr->code == TVN_ENDLABELEDIT)
            {
                const auto* info = reinterpret_cast<const NMTVDISPINFO*>(l);
                n.newItem = info->item.hItem;
                n.newData = info->item.lParam;
                // A null text means the edit was cancelled. The flag keeps that apart from an
                // empty label and guards the copy below, since a wstring cannot be built from a
                // null pointer.
                n.hasText = info->item.pszText != nullptr;
                if (n.hasText)
                    n.text = info->item.pszText;
            }
            notices.push_back(n);
            return answer ? answer(hdr->code) : LRESULT(0);
        });
    }
    std::vector<Notice> notices;
    std::function<LRESULT(int)> answer;
};

// A tree whose own class takes the selection notices, as the program's trees do.
class OwnTree : public CTreeCtrl
{
public:
    std::vector<int> reflected;
    std::vector<HTREEITEM> rightClicked;
    bool takeSelection = false;

protected:
    // Sees a notice before the parent does. TRUE ends it here, so the parent never records it;
    // FALSE lets it travel on. Only selection changes are taken, and only while takeSelection is
    // set.
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (message != WM_NOTIFY || hdr->code != TVN_SELCHANGED || !takeSelection)
            return FALSE;
        reflected.push_back(hdr->code);
        *pResult = 0;
        return TRUE;
    }
    void OnRButtonDown(UINT nFlags, CPoint point) override
    {
        // The base class handles the click first, then the same point is hit-tested. A click on
        // empty space records a null handle, so the list has one entry for each right click.
        CTreeCtrl::OnRButtonDown(nFlags, point);
        UINT flags = 0;
        rightClicked.push_back(HitTest(point, &flags));
    }
};

struct TreeFixture
{
    // The parent must exist before the tree is created as its child. Both fill the same 260 by 320
    // area, which the fixed points in the hit tests depend on.
    TreeFixture()
    {
        parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 260, 320), nullptr, 0);
        tree.Create(kTreeStyle, CRect(0, 0, 260, 320), &parent, kTreeId);
        widget = qobject_cast<QTreeWidget*>(pkui::GetWidget(&tree));
    }
    // The texts of the items under the parent, in order.
    std::vector<std::wstring> Children(HTREEITEM parentItem)
    {
        std::vector<std::wstring> texts;
        // Walks the sibling chain from the first child; a null handle ends it, so an item without
        // children gives an empty list.
        for (HTREEITEM h = tree.GetChildItem(parentItem); h; h = tree.GetNextSiblingItem(h))
            texts.push_back(tree.GetItemText(h).str());
        return texts;
    }
    // GetItemRect answers in the widget's coordinates while QTest clicks in the viewport's, hence
    // the mapping. TRUE asks for the label's rectangle alone, so the centre lies on the text. The
    // item must be visible, or the check inside fails.
    QPoint CenterOf(HTREEITEM h)
    {
        CRect r;
        EXPECT_TRUE(tree.GetItemRect(h, &r, TRUE));
        return widget->viewport()->mapFrom(widget, QPoint(r.CenterPoint().x, r.CenterPoint().y));
    }

    // Declared before the tree so that it is destroyed after it: members go in reverse order.
    TreeParent parent;
    OwnTree tree;
    QTreeWidget* widget = nullptr;
};

using Texts = std::vector<std::wstring>;

} // namespace

TEST(TreeCtrlTest, ItemsGoWhereTheyAreInsertedAndDeletedHandlesStayDead)
{
    TreeFixture f;
    const HTREEITEM rough =
        f.tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"Rough Lumber", 0, 0, 0, 0, 11, TVI_ROOT, TVI_LAST);
    const HTREEITEM sheets = f.tree.InsertItem(L"Sheet Goods", 3, 4);
    const HTREEITEM dims = f.tree.InsertItem(L"Dimensioned Lumber", TVI_ROOT, rough);
    const HTREEITEM first = f.tree.InsertItem(L"Top", TVI_ROOT, TVI_FIRST);
    ASSERT_TRUE(rough && sheets && dims && first);
    // Rough Lumber came first and Sheet Goods went after it. Dimensioned Lumber was then placed
    // right behind Rough Lumber, and Top in front of them all.
    EXPECT_EQ(f.Children(TVI_ROOT), (Texts{L"Top", L"Rough Lumber", L"Dimensioned Lumber", L"Sheet Goods"}));

    // Sorted insertion ignores case and keeps equal labels in insertion order.
    for (const wchar_t* name : {L"walnut", L"Ash", L"cherry", L"Birch", L"ash"})
        f.tree.InsertItem(name, rough, TVI_SORT);
    // By character code "ash" would follow every capitalised name. Here it ties with "Ash" and
    // stands behind it only because it was inserted later.
    EXPECT_EQ(f.Children(rough), (Texts{L"Ash", L"ash", L"Birch", L"cherry", L"walnut"}));
    // Four top-level items and five under Rough Lumber make nine: the count covers the whole tree,
    // not one level.
    EXPECT_EQ(f.tree.GetCount(), 9u);
    EXPECT_TRUE(f.tree.ItemHasChildren(rough));
    EXPECT_FALSE(f.tree.ItemHasChildren(sheets));
    const HTREEITEM ash = f.tree.GetChildItem(rough);
    EXPECT_EQ(f.tree.GetParentItem(ash), rough);
    // A top-level item answers null for its parent, not TVI_ROOT.
    EXPECT_EQ(f.tree.GetParentItem(rough), nullptr);
    EXPECT_EQ(f.tree.GetNextItem(ash, TVGN_PARENT), rough);
    EXPECT_EQ(f.tree.GetPrevSiblingItem(f.tree.GetNextSiblingItem(ash)), ash);
    EXPECT_EQ(f.tree.GetRootItem(), first);

    // Data and images belong to their item.
    EXPECT_EQ(f.tree.GetItemData(rough), 11u);
    EXPECT_TRUE(f.tree.SetItemData(ash, 0xABCDEF));
    EXPECT_EQ(f.tree.GetItemData(ash), 0xABCDEFu);
    int image = -1;
    int selected = -1;
    ASSERT_TRUE(f.tree.GetItemImage(sheets, image, selected));
    EXPECT_EQ(std::make_pair(image, selected), std::make_pair(3, 4));
    EXPECT_TRUE(f.tree.SetItemText(sheets, L"Sheets"));
    EXPECT_EQ(f.tree.GetItemText(sheets), CString(L"Sheets"));

    // A parent or a sibling that is not in the tree places nothing.
    EXPECT_EQ(f.tree.InsertItem(L"x", ash, rough), nullptr);

    // Deleting a branch takes its children; their handles answer nothing, new ones are fresh.
    EXPECT_TRUE(f.tree.DeleteItem(rough));
    // Nine items less Rough Lumber and its five children leave three.
    EXPECT_EQ(f.tree.GetCount(), 3u);
    EXPECT_EQ(f.tree.GetItemText(ash), CString());
    EXPECT_EQ(f.tree.GetItemData(ash), 0u);
    EXPECT_FALSE(f.tree.SetItemData(ash, 1));
    EXPECT_FALSE(f.tree.DeleteItem(ash));
    EXPECT_EQ(f.tree.InsertItem(L"y", ash), nullptr);
    // The text is the same as that of the deleted item, but the handle must differ from the dead
    // ones. Otherwise a caller still holding an old handle would reach the new item.
    const HTREEITEM again = f.tree.InsertItem(L"Rough Lumber");
    EXPECT_NE(again, rough);
    EXPECT_NE(again, ash);
    EXPECT_EQ(f.tree.GetItemText(rough), CString());
    EXPECT_TRUE(f.tree.DeleteAllItems());
    EXPECT_EQ(f.tree.GetCount(), 0u);
    EXPECT_EQ(f.tree.GetRootItem(), nullptr);
    // Looks at the Qt widget as well, so that the tree's own records and what is on screen cannot
    // drift apart.
    EXPECT_EQ(f.widget->topLevelItemCount(), 0);
}

TEST(TreeCtrlTest, ExpandingFollowsTheCodesAndNeedsChildren)
{
    TreeFixture f;
    const HTREEITEM kind = f.tree.InsertItem(L"Sheet Goods");
    const HTREEITEM leaf = f.tree.InsertItem(L"Birch ply", kind);
    struct Case
    {
        UINT code;
        BOOL result;
        UINT expanded;
    };
    // The rows run in order on one item, each starting from the state the last one left. The
    // second expand finds the item open and still succeeds, the two toggles close and reopen it,
    // and code 0 is refused without changing anything.
    const Case cases[] = {
        {TVE_EXPAND, TRUE, TVIS_EXPANDED}, {TVE_EXPAND, TRUE, TVIS_EXPANDED}, {TVE_TOGGLE, TRUE, 0},
        {TVE_TOGGLE, TRUE, TVIS_EXPANDED}, {TVE_COLLAPSE, TRUE, 0},           {0, FALSE, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(f.tree.Expand(kind, c.code), c.result);
        EXPECT_EQ(f.tree.GetItemState(kind, TVIS_EXPANDED), c.expanded);
    }
    EXPECT_FALSE(f.tree.Expand(leaf, TVE_EXPAND));
    EXPECT_EQ(f.tree.GetItemState(leaf, TVIS_EXPANDED), 0u);
    // A hidden child has no rectangle; selecting it shows it.
    CRect r;
    // The table above left the parent collapsed, so its child is hidden at this point.
    EXPECT_FALSE(f.tree.GetItemRect(leaf, &r, FALSE));
    EXPECT_TRUE(f.tree.Select(leaf, TVGN_CARET));
    EXPECT_EQ(f.tree.GetItemState(kind, TVIS_EXPANDED), TVIS_EXPANDED);
    // Both states are asked for and only the selected one comes back, since the leaf has no
    // children to expand.
    EXPECT_EQ(f.tree.GetItemState(leaf, TVIS_SELECTED | TVIS_EXPANDED), TVIS_SELECTED);
    EXPECT_TRUE(f.tree.GetItemRect(leaf, &r, FALSE));
    // An inserted item can start expanded.
    const HTREEITEM open = f.tree.InsertItem(TVIF_TEXT | TVIF_STATE, L"Open", 0, 0, TVIS_EXPANDED,
                                             TVIS_EXPANDED, 0, TVI_ROOT, TVI_LAST);
    // The expanded state was given while the item had no children, so it is checked only after the
    // first child arrives.
    f.tree.InsertItem(L"inside", open);
    EXPECT_EQ(f.tree.GetItemState(open, TVIS_EXPANDED), TVIS_EXPANDED);
}

TEST(TreeCtrlTest, EveryCaretMoveIsToldWithItsCause)
{
    TreeFixture f;
    const HTREEITEM kind =
        f.tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"Rough Lumber", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
    const HTREEITEM oak = f.tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"Oak", 0, 0, 0, 0, 2, kind, TVI_LAST);
    const HTREEITEM other = f.tree.InsertItem(L"Other Items");
    // Drops whatever was heard while the items were inserted, so that the list below starts with
    // the first selection.
    f.parent.notices.clear();

    EXPECT_TRUE(f.tree.SelectItem(oak));
    EXPECT_EQ(f.tree.GetSelectedItem(), oak);
    f.tree.SelectItem(oak); // no move, no notice
    QTest::mouseClick(f.widget->viewport(), Qt::LeftButton, {}, f.CenterOf(other));
    EXPECT_EQ(f.tree.GetSelectedItem(), other);
    f.widget->setFocus();
    // Selecting Oak opened its branch, so the row above Other Items is Oak and not Rough Lumber.
    QTest::keyClick(f.widget, Qt::Key_Up);
    EXPECT_EQ(f.tree.GetSelectedItem(), oak);
    EXPECT_TRUE(f.tree.DeleteItem(kind)); // the caret goes first, then the branch
    EXPECT_EQ(f.tree.GetSelectedItem(), nullptr);
    f.tree.SelectItem(other);
    EXPECT_TRUE(f.tree.DeleteAllItems());

    std::vector<std::tuple<HTREEITEM, HTREEITEM, LPARAM, UINT>> moves;
    for (const Notice& n : f.parent.notices)
        if (n.code == TVN_SELCHANGED)
            moves.emplace_back(n.oldItem, n.newItem, n.newData, n.action);
    // Each entry holds the old item, the new item, the new item's data and the cause. Selecting
    // Oak twice adds one entry only. Deleting the branch gives the fourth, with no new item and so
    // data 0, and clearing the tree gives the last. Other Items was inserted without data, so it
    // also reports 0.
    const std::vector<std::tuple<HTREEITEM, HTREEITEM, LPARAM, UINT>> expected = {
        {nullptr, oak, 2, TVC_UNKNOWN}, {oak, other, 0, TVC_BYMOUSE},     {other, oak, 2, TVC_BYKEYBOARD},
        {oak, nullptr, 0, TVC_UNKNOWN}, {nullptr, other, 0, TVC_UNKNOWN}, {other, nullptr, 0, TVC_UNKNOWN},
    };
    EXPECT_EQ(moves, expected);

    // The tree's own class may keep a notice from the parent.
    f.tree.takeSelection = true;
    f.parent.notices.clear();
    f.tree.SelectItem(f.tree.InsertItem(L"again"));
    // The selection did change, but the tree's own class answered TRUE, so the notice is listed
    // here and not at the parent.
    EXPECT_EQ(f.tree.reflected, std::vector<int>{TVN_SELCHANGED});
    EXPECT_TRUE(f.parent.notices.empty());
}

TEST(TreeCtrlTest, ARightClickFindsTheItemAndLeavesTheCaret)
{
    TreeFixture f;
    const HTREEITEM first = f.tree.InsertItem(L"Edge Banding");
    const HTREEITEM second = f.tree.InsertItem(L"Labor");
    f.tree.SelectItem(first);
    QTest::mouseClick(f.widget->viewport(), Qt::RightButton, {}, f.CenterOf(second));
    // With two rows at the top of a tree 320 high, a point at 300 lies below the last item and
    // hits nothing.
    QTest::mouseClick(f.widget->viewport(), Qt::RightButton, {}, QPoint(10, 300));
    EXPECT_EQ(f.tree.rightClicked, (std::vector<HTREEITEM>{second, nullptr}));
    EXPECT_EQ(f.tree.GetSelectedItem(), first);

    UINT flags = 0;
    // HitTest expects widget coordinates, so the viewport point is mapped back; this undoes the
    // mapping done in CenterOf.
    const QPoint onLabel = f.widget->viewport()->mapTo(f.widget, f.CenterOf(second));
    EXPECT_EQ(f.tree.HitTest(CPoint(onLabel.x(), onLabel.y()), &flags), second);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    // At x 250 the point is right of the label but on the same row: the item is still found and
    // only the flag tells the difference.
    EXPECT_EQ(f.tree.HitTest(CPoint(250, onLabel.y()), &flags), second);
    EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
    EXPECT_EQ(f.tree.HitTest(CPoint(10, 300), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);
}

TEST(TreeCtrlTest, LabelEditsAskTheOwnerBeforeAndAfter)
{
    struct Case
    {
        const char* name;
        LRESULT beginAnswer;
        LRESULT endAnswer;
        std::function<void(TreeFixture&, QLineEdit*)> finish; // types and ends the edit
        bool edited;                                          // an edit was shown
        bool endHasText;                                      // the end notice carried a text (not cancelled)
        const wchar_t* label;                                 // afterwards
    };
    // Builds a finishing step that replaces the label and presses the given key. The key is
    // captured by value because the returned function outlives this call. Selecting all first
    // makes the typing replace "Oak" instead of adding to it.
    const auto typeAnd = [](Qt::Key key) {
        return [key](TreeFixture&, QLineEdit* line) {
            line->selectAll();
            QTest::keyClicks(line, "Cherry");
            QTest::keyClick(line, key);
        };
    };
    // A begin answer of 1 refuses the edit, so that row needs no finishing step. An end answer of
    // 1 accepts the text, but only when there is one: escape also gets 1 and the label stays Oak.
    const Case cases[] = {
        {"refused", 1, 0, nullptr, false, false, L"Oak"},
        {"enter, owner keeps the label", 0, 0, typeAnd(Qt::Key_Return), true, true, L"Oak"},
        {"enter, owner takes the label", 0, 1, typeAnd(Qt::Key_Return), true, true, L"Cherry"},
        {"escape", 0, 1, typeAnd(Qt::Key_Escape), true, false, L"Oak"},
        {"ended by the program", 0, 1,
         [](TreeFixture& f, QLineEdit* line) {
             line->setText("Maple");
             EXPECT_TRUE(f.tree.EndEditLabelNow(FALSE));
         },
         true, true, L"Maple"},
        {"cancelled by the program", 0, 1,
         [](TreeFixture& f, QLineEdit*) { EXPECT_TRUE(f.tree.EndEditLabelNow(TRUE)); }, true, false, L"Oak"},
        {"deleting the item cancels", 0, 1, [](TreeFixture& f, QLineEdit*) { f.tree.DeleteAllItems(); }, true,
         false, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own parent and tree, so no notice, answer or open edit carries over
        // to the next.
        TreeFixture f;
        const HTREEITEM kind = f.tree.InsertItem(L"Rough Lumber");
        const HTREEITEM oak =
            f.tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"Oak", 0, 0, 0, 0, 7, kind, TVI_SORT);
        f.tree.SelectItem(oak);
        // The row is captured by reference; that holds because the fixture is destroyed at the end
        // of each pass, before the row goes away.
        f.parent.answer = [&c](int code) {
            return code == TVN_BEGINLABELEDIT ? c.beginAnswer : code == TVN_ENDLABELEDIT ? c.endAnswer : 0;
        };
        f.parent.notices.clear();
        CEdit* edit = f.tree.EditLabel(oak);
        EXPECT_EQ(edit != nullptr, c.edited);
        EXPECT_EQ(f.tree.GetEditControl(), edit);
        ASSERT_FALSE(f.parent.notices.empty());
        EXPECT_EQ(f.parent.notices.front().code, TVN_BEGINLABELEDIT);
        EXPECT_EQ(f.parent.notices.front().text, L"Oak");
        EXPECT_EQ(f.parent.notices.front().newData, 7);
        // The finishing step may be called only when an edit was shown; the refused row has none.
        if (edit)
        {
            auto* line = qobject_cast<QLineEdit*>(pkui::GetWidget(edit));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), QString("Oak"));
            c.finish(f, line);
            EXPECT_EQ(f.tree.GetEditControl(), nullptr);
            // With the edit over there is nothing left to end, so a second call must fail and send
            // no further notice.
            EXPECT_FALSE(f.tree.EndEditLabelNow(FALSE));
            std::vector<Notice> ends;
            for (const Notice& n : f.parent.notices)
                if (n.code == TVN_ENDLABELEDIT)
                    ends.push_back(n);
            // Whichever way the edit finished, the owner hears of its end exactly once.
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(ends[0].hasText, c.endHasText);
            if (c.endHasText)
            {
                EXPECT_NE(ends[0].text, L"Oak");
            }
        }
        // In the row that deletes the items the handle is dead by now and reads as an empty text,
        // which is what that row expects.
        EXPECT_EQ(f.tree.GetItemText(oak), CString(c.label));
        QCoreApplication::processEvents(); // frees the ended edit
    }

    // F2 starts an edit of the caret item when the style allows it.
    TreeFixture f;
    f.tree.SelectItem(f.tree.InsertItem(L"Labor"));
    f.widget->setFocus();
    QTest::keyClick(f.widget, Qt::Key_F2);
    ASSERT_NE(f.tree.GetEditControl(), nullptr);
    EXPECT_TRUE(f.tree.EndEditLabelNow(TRUE));
}

namespace
{
constexpr UINT kEndNow = WM_APP + 1;

class SelfEndingTree : public CTreeCtrl
{
public:
    // The handler destroys the tree while the tree is still dispatching this message. It captures
    // the owning pointer by reference, so that pointer must outlive the tree, and after the reset
    // it touches nothing of the tree.
    explicit SelfEndingTree(std::unique_ptr<SelfEndingTree>& owner)
    {
        MapMessage(kEndNow, [&owner](WPARAM, LPARAM) {
            owner.reset();
            return LRESULT(0);
        });
    }
};
} // namespace

// A tree ended inside one of its messages (a panel closed by a command) keeps its widget until the
// loop comes round; focus, keys and clicks reaching that widget meanwhile must not reach the tree.
TEST(TreeCtrlLifetime, AWidgetOutlivingItsTreeTakesEventsWithoutReachingIt)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 260, 320), nullptr, 0));
    std::unique_ptr<SelfEndingTree> tree;
    // The constructor receives a reference to the still empty pointer, and the assignment then
    // fills that same variable. By the time the message arrives the reference leads to the tree
    // itself.
    tree = std::make_unique<SelfEndingTree>(tree);
    ASSERT_TRUE(tree->Create(kTreeStyle, CRect(0, 0, 260, 320), &parent, kTreeId));
    const HTREEITEM first = tree->InsertItem(L"Sheet Goods");
    tree->InsertItem(L"Dimensioned Lumber");
    tree->SelectItem(first);
    // A QPointer turns null when its object is deleted, which is how the test sees the widget's
    // end. It has to be taken while the tree still exists to name its widget.
    QPointer<QTreeWidget> widget = qobject_cast<QTreeWidget*>(pkui::GetWidget(tree.get()));
    ASSERT_TRUE(widget);
    DeliverPostedMessages();

    tree->SendMessage(kEndNow);
    ASSERT_FALSE(tree);
    ASSERT_TRUE(widget) << "a tree ended inside a message leaves its widget for later";
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(widget, &focusIn);
    QTest::keyClick(widget, Qt::Key_F2);
    QTest::keyClick(widget, Qt::Key_Down);
    // Changing the current item in code raises Qt's own change signals, a path to the tree besides
    // the key and focus events above.
    widget->setCurrentItem(widget->topLevelItem(1));
    // Carries out pending deleteLater calls directly, without waiting for control to return to an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(widget);
}

// A label edit that ends as the tree goes (the window closing with a name half typed) is freed
// later; by then the tree is gone and its widget, still waiting to be deleted, must not reach it.
TEST(TreeCtrlLifetime, AnEndedLabelEditOfATreeThatGoesIsNotFreedThroughTheTree)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 260, 320), nullptr, 0));
    std::unique_ptr<SelfEndingTree> tree;
    tree = std::make_unique<SelfEndingTree>(tree);
    ASSERT_TRUE(tree->Create(kTreeStyle | TVS_EDITLABELS, CRect(0, 0, 260, 320), &parent, kTreeId));
    const HTREEITEM oak = tree->InsertItem(L"Oak");
    DeliverPostedMessages();
    ASSERT_NE(tree->EditLabel(oak), nullptr);
    // The edit is over before the tree goes, but its release is still pending. That makes the
    // message below destroy the tree in between.
    ASSERT_TRUE(tree->EndEditLabelNow(TRUE));
    QPointer<QTreeWidget> widget = qobject_cast<QTreeWidget*>(pkui::GetWidget(tree.get()));
    tree->SendMessage(kEndNow);
    ASSERT_FALSE(tree);
    ASSERT_TRUE(widget);
    // The posted work runs first, with the tree already gone; the deferred deletion afterwards
    // takes the widget.
    DeliverPostedMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(widget);
}
