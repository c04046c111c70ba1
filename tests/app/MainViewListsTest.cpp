#include "tests/app/RunningProgram.h"

#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartListCommands.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "grids/GridStateFile.h"
#include "platform/core/Prompt.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace
{
bool Asked(const CScriptedPromptProvider& prompts, const CString& fragment)
{
    for (const PromptRequest& request : prompts.GetQuestions())
        if (request.text.Find(fragment) >= 0)
            return true;
    return false;
}

// The program with its parts list as a person reaches it: the grid on the Parts tab of the main
// view, typed into with the keyboard.
class MainViewLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started);
        ASSERT_NE(program.view, nullptr);
        ASSERT_NE(program.view->GetPartsGDM(), nullptr) << "the parts list is attached to the document";
        project = &program.Document()->GetProject();
        table = qobject_cast<QTableView*>(pkui::GetWidget(&program.view->GetGrid(ViewType::Parts)));
        ASSERT_NE(table, nullptr);
    }

    CUGRowMode& PartsGrid() { return static_cast<CUGRowMode&>(program.view->GetGrid(ViewType::Parts)); }
    int Position(int column) const { return program.view->GetPartsGDM()->GetColumnPosition(column); }
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex())); }
    // Types into a cell of the parts grid: the first key opens the editor, Return ends it.
    void Type(int column, long row, const QString& text)
    {
        PartsGrid().MoveCurrentCell(Position(column), row, GridMove::CtrlClick, 0);
        QTest::keyClicks(table, text.left(1));
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "no editor opened in column " << column;
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        DeliverPostedMessages();
    }
    size_t PartCount() const { return project->GetMilledParts().GetCount(); }
    CMilledPart* Part(size_t i) const { return project->GetMilledParts().GetParts()[i]; }
    CMilledPart* AddPart(const wchar_t* description, double width, double length, int copies)
    {
        auto* part = new CMilledPart();
        part->SetDescription(description);
        part->SetThickness(CDimension::FromInches(0.75));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        part->SetComponent(project->GetRootComponent());
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        return part;
    }

    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
    RunningProgram program;
    CPKRDoc* project = nullptr;
    QTableView* table = nullptr;
};
} // namespace

TEST_F(MainViewLists, APartTypedIntoThePartsTabIsInTheProjectAndUndoTakesItOut)
{
    EXPECT_NE(program.view->GetOtherItemsGDM(), nullptr);
    EXPECT_NE(program.view->GetLaborGDM(), nullptr);
    EXPECT_EQ(program.view->GetManager()->GetPartsGDM(), program.view->GetPartsGDM());

    Type(CPartrixGDM::DescriptionCol, 0, QStringLiteral("Door"));
    Type(CPartrixGDM::WidthCol, 0, QStringLiteral("15 1/2"));
    // Leaving the tab ends the row edit as one command.
    program.view->GetManager()->SelectView(ViewType::Labor);
    ASSERT_EQ(PartCount(), 1u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Door"));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 15.5, 1e-9);
    EXPECT_TRUE(project->IsModified());
    EXPECT_EQ(PartsGrid().GetNumberRows(), 2) << "the grid heard the document: the part and the new row";

    // Three steps, undone last first: the new row made a part, Return ended the row edit of the
    // description, the width was a row edit of its own.
    program.view->GetManager()->SelectView(ViewType::Parts);
    struct Step
    {
        const char* name;
        size_t parts;
        const wchar_t* description;
    };
    const Step undone[] = {
        {"the width", 1, L"Door"},
        {"the description", 1, L""},
        {"the new part", 0, nullptr},
    };
    for (const Step& step : undone)
    {
        program.Run(CmdId::Undo);
        ASSERT_EQ(PartCount(), step.parts) << step.name;
        if (step.parts == 0)
            continue;
        EXPECT_EQ(Part(0)->GetOwnDescription(), CString(step.description)) << step.name;
        EXPECT_GT(std::abs(Part(0)->GetWidth().GetInches() - 15.5), 1e-3) << step.name;
    }
    EXPECT_EQ(PartsGrid().GetNumberRows(), 1) << "only the new row is left";
    for (size_t i = 0; i < std::size(undone); ++i)
        program.Run(CmdId::Redo);
    ASSERT_EQ(PartCount(), 1u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Door"));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 15.5, 1e-9);
}

TEST_F(MainViewLists, ALockedProjectRefusesTypingWithTheLockedText)
{
    AddPart(L"Shelf", 10, 20, 1);
    // The lock's run must not stop at the skipped-parts warning.
    UserPrefsBase::GetInstance()->SetBool(PrefId::AlertSkippedParts, false);
    ASSERT_TRUE(project->Lock());
    ASSERT_NE(project->IsLocked(), 0);
    DeliverPostedMessages();
    PartsGrid().MoveCurrentCell(Position(CPartrixGDM::WidthCol), 0, GridMove::CtrlClick, 0);
    QTest::keyClicks(table, QStringLiteral("9"));
    EXPECT_EQ(Editor(), nullptr) << "no editor opens on a locked project";
    EXPECT_TRUE(Asked(prompts, L"This operation is not possible when the project is locked."));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 10.0, 1e-9);
}

TEST_F(MainViewLists, ADozenPartsInTheMainWindow)
{
    struct Row
    {
        const wchar_t* description;
        double width;
        double length;
        int copies;
    };
    const Row rows[] = {
        {L"Side", 23.25, 34.5, 2},         {L"Bottom", 23.25, 34.25, 1},   {L"Top rail", 3.5, 34.25, 2},
        {L"Back", 34.25, 35.0, 1},         {L"Shelf", 22.5, 33.875, 2},    {L"Door", 17.0, 30.0, 2},
        {L"Drawer front", 6.0, 35.5, 1},   {L"Drawer side", 5.0, 22.0, 2}, {L"Drawer back", 4.5, 32.0, 1},
        {L"Drawer bottom", 21.5, 32.5, 1}, {L"Toe kick", 4.0, 34.5, 1},    {L"Nailer", 3.0, 34.25, 2},
    };
    for (const Row& row : rows)
        AddPart(row.description, row.width, row.length, row.copies);
    DeliverPostedMessages();
    ASSERT_EQ(PartsGrid().GetNumberRows(), 13);
    const QModelIndex drawerFront = table->model()->index(6, Position(CPartrixGDM::DescriptionCol));
    EXPECT_EQ(drawerFront.data().toString(), QStringLiteral("Drawer front"));

    QWidget* window = pkui::GetWidget(program.frame);
    window->resize(1024, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-parts.png")));
}

TEST(MainViewGridState, AColumnHiddenInOneRunIsHiddenInTheNext)
{
    int description = CPartrixGDM::DescriptionCol;
    CString path;
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        path = UserPrefsBase::GetInstance()->GetString(PrefId::FolderGridStatPath);
        ASSERT_FALSE(path.IsEmpty());
        std::error_code error;
        std::filesystem::remove(std::filesystem::path(path.GetString()), error);
        CPartrixGDM* parts = program.view->GetPartsGDM();
        ASSERT_NE(parts, nullptr);
        ASSERT_TRUE(parts->GetColumn(description)->IsDisplayed());
        parts->ToggleColumn(description, true);
        ASSERT_FALSE(parts->GetColumn(description)->IsDisplayed());
    }
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(path.GetString())))
        << "the layouts are kept when the main window goes";
    // What the file holds, read without the program.
    struct Records : GridState::ITarget
    {
        std::map<GridState::Grid, GridState::ColumnStateRecord> read;
        int GetColumnCount(GridState::Grid) override { return 1000; }
        void ApplyColumnState(GridState::Grid grid, const GridState::ColumnStateRecord& record) override
        {
            read[grid] = record;
        }
        int GetBOMColumnCount(int) override { return 0; }
        void ApplyBOMColumnOrder(int, const std::vector<int>&) override {}
    } stored;
    EXPECT_TRUE(GridState::Load(path, stored)) << "the whole file reads back";
    ASSERT_EQ(stored.read[GridState::Grid::PartsList].size(), static_cast<size_t>(CPartrixGDM::ColumnCount));
    EXPECT_TRUE(stored.read[GridState::Grid::PartsList][static_cast<size_t>(description)].hidden);
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        CPartrixGDM* parts = program.view->GetPartsGDM();
        ASSERT_NE(parts, nullptr);
        EXPECT_FALSE(parts->GetColumn(description)->IsDisplayed()) << "read back at the next start";
        parts->ToggleColumn(description, false);
        // After a reset of the file the next start has the built-in layouts.
        std::error_code error;
        std::filesystem::remove(std::filesystem::path(path.GetString()), error);
        program.view->SuppressGridStateSave();
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path.GetString())))
        << "a suppressed save writes nothing";
}
