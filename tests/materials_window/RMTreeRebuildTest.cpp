/*
 * Checks that rebuilding the materials tree happens with drawing switched off. The watched tree
 * sees its own selection notifications and notes the widget's drawing flag at each, and the test
 * compares those notes with the flag, the selection and the text once Rebuild has returned.
 */
#include "RawMaterialsFixture.h"

#include "materials/CSheetGoodEx.h"
#include "materials_window/RMTree.h"
#include "materials_window/RMTreeMgr.h"

#include <QWidget>

#include <vector>

namespace
{
// The materials tree, noting at each caret move whether it was drawing then.
class WatchedTree : public RMTree
{
public:
    std::vector<bool> drawingAtMoves;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Noted before the base class handles the message, so the flag is read as it was when the
        // caret moved.
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TVN_SELCHANGED)
            drawingAtMoves.push_back(pkui::GetWidget(this)->updatesEnabled());
        return RMTree::OnChildNotify(message, wParam, lParam, pResult);
    }
};
} // namespace

// The rebuild empties and fills the tree without drawing, keeps the selected material and leaves
// the tree drawing again.
TEST_F(DefaultDatabaseFixture, TheTreeIsRebuiltOutOfSightAndDrawsAgainAfterwards)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0);
    WatchedTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &parent, 1));
    int told = 0;
    RMTreeMgr manager(tree, [&told] { ++told; });
    tree.SetManager(&manager);
    manager.Rebuild();
    ASSERT_FALSE(database->GetSheetGoodList().empty());
    const auto sheet = database->GetSheetGoodList().front();
    manager.SelectChildByData(sheet.get(), MaterialKind::SheetGoods);
    // Drops the moves made by the first build and the selection, leaving those of the second
    // rebuild.
    tree.drawingAtMoves.clear();

    manager.Rebuild();
    ASSERT_FALSE(tree.drawingAtMoves.empty()) << "the rebuild moves the caret off and back";
    for (const bool drawing : tree.drawingAtMoves)
        EXPECT_FALSE(drawing);
    EXPECT_TRUE(pkui::GetWidget(&tree)->updatesEnabled());
    EXPECT_EQ(manager.GetSelectedSheetGood(), sheet);
    EXPECT_EQ(manager.GetCurrentItemText(), sheet->GetName());
    // The manager is declared after the tree and so is destroyed first; the tree must not keep a
    // pointer to it.
    tree.SetManager(nullptr);
}
