/*
 * Sets up the shared ground for the raw-materials tests in layers. DefaultDatabaseFixture puts the
 * default database into a temporary folder, loads it and marks it clean, so tests can use the
 * dirty flag and the undo count as evidence. StockGridFixture adds a real grid and one manager; a
 * derived test first tells the manager what to show, then calls Attach, and after that types,
 * moves and reads cells through the helpers.
 */
#pragma once

// The default materials database a new user starts with, loaded from the file the build makes, and
// one row-mode grid on screen (offscreen platform) that shows one stock-row manager at a time, as
// the Raw Materials tab does.

#include "commands/CmdHistory.h"
#include "foundation/CUserPrefs.h"
#include "grids/CGridDisplayManager.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/CMaterials.h"
#include "materials_window/IRawMaterialsHost.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/QtWnd.h"

#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

// The tab around the grids: answers may-edit and the pinned questions as the test says.
class FakeRawMaterialsHost : public IRawMaterialsHost
{
public:
    bool EnsureEditable() override
    {
        ++editChecks;
        return editable;
    }
    bool IsProjectLocked() override { return locked; }
    // Compares addresses, so a test pins one particular row object, not other rows with equal
    // values.
    bool IsSizeRowPinned(const IOptimizableSize& row) override { return pinnedRows.count(&row) != 0; }
    bool IsMaterialPinned(const std::shared_ptr<CMilledMaterial>&) override { return false; }
    void RunRowMenuCommand(int command) override { menuCommands.push_back(command); }
    void FocusCurrentGrid() override { ++gridFocused; }

    bool editable = true;
    bool locked = false;
    int editChecks = 0;
    int gridFocused = 0;
    std::set<const IOptimizableSize*> pinnedRows;
    std::vector<int> menuCommands;
};

class DefaultDatabaseFixture : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The preferences must point at the temporary folder and be the current instance before
        // the database is copied and loaded below.
        prefs = new CUserPrefs(CString(folder.Path().wstring()));
        prefs->Load();
        UserPrefsBase::SetInstance(prefs);
        // CopyDefaultDatabase takes its source from the program folder, so the built file is put
        // there first.
        WriteBytes(folder.Native("program/DefMats.pkm"), ReadBytes(PK_DEFAULT_MATERIALS_FILE));
        ASSERT_TRUE(CMaterials::CopyDefaultDatabase(dbFolder));
        ASSERT_TRUE(database->Load(false, false, true));
        database->SetDirty(false);
    }
    void TearDown() override
    {
        DatabaseFixture::TearDown();
        // Cleared after the base class has taken the database down, so the preferences stay
        // current until then.
        UserPrefsBase::SetInstance(nullptr);
    }

    bool Asked(const CString& fragment) const
    {
        // Searches every question asked since the test began, so a match may come from an earlier
        // step.
        for (const PromptRequest& request : prompts.GetQuestions())
            if (request.text.Find(fragment) >= 0)
                return true;
        return false;
    }
    size_t UndoSteps() const
    {
        size_t steps = 0;
        // Empty entries are skipped: a list of a command, a null and another command counts as two
        // steps.
        for (const auto& entry : GetCmdHistory().GetEntries())
            if (entry)
                ++steps;
        return steps;
    }

    CUserPrefs* prefs = nullptr;
    FakeRawMaterialsHost host;
};

// One manager of a kind in the grid on screen.
template <class Manager>
class StockGridFixture : public DefaultDatabaseFixture
{
protected:
    static constexpr RECT kGridRect{0, 0, 1200, 400};

    void SetUp() override
    {
        DefaultDatabaseFixture::SetUp();
        grid = std::make_unique<CUGRowMode>();
        ASSERT_TRUE(grid->CreateGrid(WS_VISIBLE, kGridRect, nullptr, 1));
        manager = std::make_unique<Manager>(&host);
        manager->SetClipboardFormat(RegisterClipboardFormat(manager->GetClipboardFormatName()));
        manager->SetNewRowShown(true);
    }
    void TearDown() override
    {
        // The grid goes first because it was given a plain pointer to the manager.
        grid.reset();
        manager.reset();
        DefaultDatabaseFixture::TearDown();
    }
    // Attaches the manager once it shows what it is to show, as the tab does.
    void Attach()
    {
        // The source number returned here is what AttachDataSource needs. Column positions and the
        // default sort are applied once the manager is attached, and the view is sized before it
        // is shown and refreshed.
        source = grid->AddDataSource(manager.get());
        ASSERT_EQ(grid->AttachDataSource(source), 0);
        manager->ApplyColumnPositions();
        manager->SortByDefaultColumn();
        view = qobject_cast<QTableView*>(pkui::GetWidget(grid.get()));
        ASSERT_NE(view, nullptr);
        view->resize(kGridRect.right, kGridRect.bottom);
        view->show();
        Refresh();
    }
    // What the tab does with a command's update: the grid takes its hint and recounts.
    void Refresh()
    {
        // The row count is taken again before redrawing; posted messages are delivered last so
        // that a test sees the grid settled.
        manager->RefreshRowCount();
        grid->RedrawAll();
        DeliverPostedMessages();
    }

    int Position(int column) const { return manager->GetColumnPosition(column); }
    QString Shown(int column, long row) const
    {
        // Managers name columns by their own numbers, and the view by position, so the column goes
        // through Position first.
        return view->model()->index(static_cast<int>(row), Position(column)).data().toString();
    }
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex())); }
    void Type(int column, long row, const QString& text, Qt::Key end = Qt::Key_Return)
    {
        grid->MoveCurrentCell(Position(column), row, GridMove::CtrlClick, 0);
        // The first key goes to the view and opens the editor; the rest go to the editor itself.
        // For "0.25" the view gets "0" and the editor ".25". With one character the editor gets
        // just the closing key.
        QTest::keyClicks(view, text.left(1));
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "no editor opened in column " << column;
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, end);
        DeliverPostedMessages();
    }
    void LeaveRow(long toRow)
    {
        grid->MoveCurrentCell(0, toRow, GridMove::MouseDrag, 0);
        DeliverPostedMessages();
        Refresh();
    }

    std::unique_ptr<CUGRowMode> grid;
    std::unique_ptr<Manager> manager;
    int source = -1;
    QTableView* view = nullptr;
};
