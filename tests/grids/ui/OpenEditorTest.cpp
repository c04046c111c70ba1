/*
 * Runs a table of repaints against one list of two parts, each while an editor is open in the
 * second row. Every round types a new description, triggers its repaint, checks the editor, then
 * commits and reads the part back from the document. The rounds share the grid and the document,
 * so each has to end with no editor open before the next one types.
 */
#include "tests/grids/ui/PartsListFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using OpenEditorTest = PartsListFixture;

// What a user types into a cell of the parts list stays in the open editor whatever repaints the
// grid meanwhile, the way the program repaints it, and is what the end commits.
TEST_F(OpenEditorTest, ARepaintOfTheListLeavesTheTypedTextInTheOpenEditor)
{
    AddPart(L"Side", 1, 20, 1);
    AddPart(L"Top", 1, 20, 1);
    DeliverPostedMessages();
    const std::vector<std::pair<std::string, std::function<void()>>> repaints{
        {"a redraw of the grid", [this] { grid->RedrawAll(); }},
        {"a redraw of the row", [this] { grid->RedrawRow(1); }},
        {"a refresh of the list", [this] { list->RefreshList(); }},
        {"a refit of the columns", [this] { grid->RefitColumns(); }},
        {"a refit to the window", [this] { grid->BestFitAndFitToWindow(); }},
        {"a resize of the grid",
         [this] {
             view->resize(view->width() + 40, view->height());
             DeliverPostedMessages();
         }},
        {"a posted refresh",
         [this] {
             // PostTask only queues the redraw; delivering the messages runs it while the editor
             // is still open.
             grid->PostTask([this] { grid->RedrawGrid(); });
             DeliverPostedMessages();
         }},
    };
    int round = 0;
    for (const auto& [name, repaint] : repaints)
    {
        // The round number makes each text differ from the one committed before, so a stale
        // description cannot pass.
        const QString typed = QStringLiteral("Side panel %1").arg(++round);
        grid->MoveCurrentCell(Position(CPartrixGDM::DescriptionCol), 1, GridMove::CtrlClick, 0);
        QTest::keyClicks(view, typed.left(1));
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << name;
        QTest::keyClicks(editor, typed.mid(1));
        repaint();
        ASSERT_EQ(Editor(), editor) << name << ": the editor stays open";
        EXPECT_EQ(editor->text().toStdString(), typed.toStdString()) << name;
        QTest::keyClick(editor, Qt::Key_Return);
        DeliverPostedMessages();
        // The current cell never leaves the row here, so the commit is asked for before the part
        // is read.
        list->CommitPendingEdit();
        DeliverPostedMessages();
        EXPECT_EQ(Editor(), nullptr) << name;
        EXPECT_EQ(Part(1)->GetDescription().str(), typed.toStdWString()) << name;
    }
}
} // namespace
