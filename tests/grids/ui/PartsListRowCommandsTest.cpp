#include "PartsListFixture.h"

#include <vector>

namespace
{
const CString kLocked = L"This operation is not possible when the project is locked.";

bool Asked(const CScriptedPromptProvider& prompts, const CString& fragment)
{
    for (const PromptRequest& request : prompts.GetQuestions())
        if (request.text.Find(fragment) >= 0)
            return true;
    return false;
}

size_t UndoSteps()
{
    size_t steps = 0;
    for (const auto& entry : GetCmdHistory().GetEntries())
        if (entry)
            ++steps;
    return steps;
}
} // namespace

class PartsListRowCommands : public PartsListFixture
{
protected:
    void Select(long row)
    {
        grid->ClearSelections();
        grid->SelectWholeRow(row);
    }
    std::vector<CString> Order() const
    {
        std::vector<CString> names;
        for (const CMilledPart* part : doc->GetMilledParts().GetParts())
            names.push_back(part->GetOwnDescription());
        return names;
    }
    static std::vector<CString> Names(std::initializer_list<const wchar_t*> names)
    {
        return std::vector<CString>(names.begin(), names.end());
    }
};

TEST_F(PartsListRowCommands, MoveUpAndDownTradePlacesWithTheNeighbourAsOneUndoStepKeepingTheNumbers)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    AddPart(L"Back", 20, 30);
    const size_t steps = UndoSteps();

    Select(1);
    list->MoveRowUp();
    EXPECT_EQ(Order(), Names({L"Top", L"Side", L"Back"}));
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 2) << "a move gives no new numbers";
    EXPECT_EQ(Part(1)->GetPartID().GetNumber(), 1);
    EXPECT_EQ(grid->GetFirstSelectedRow(), 0) << "the moved row stays selected";
    EXPECT_TRUE(grid->IsSingleRowSelected());
    EXPECT_EQ(Shown(CPartrixGDM::DescriptionCol, 0), QStringLiteral("Top")) << "the grid shows the new order";
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_GE(GetCmdHistory().GetUndoText().Find(L"Move Up"), 0) << "the Edit menu names the step";

    GetCmdHistory().Undo();
    EXPECT_EQ(Order(), Names({L"Side", L"Top", L"Back"}));
    EXPECT_EQ(grid->GetFirstSelectedRow(), 1);
    GetCmdHistory().Redo();
    EXPECT_EQ(Order(), Names({L"Top", L"Side", L"Back"}));

    Select(1);
    list->MoveRowDown();
    EXPECT_EQ(Order(), Names({L"Top", L"Back", L"Side"}));
    EXPECT_EQ(grid->GetFirstSelectedRow(), 2);
    EXPECT_GE(GetCmdHistory().GetUndoText().Find(L"Move Down"), 0);
}

TEST_F(PartsListRowCommands, AMoveOffEitherEndDoesNothing)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    const size_t steps = UndoSteps();
    Select(0);
    list->MoveRowUp();
    Select(1);
    list->MoveRowDown();
    grid->ClearSelections();
    list->MoveRowDown();
    EXPECT_EQ(Order(), Names({L"Side", L"Top"}));
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(PartsListRowCommands, ALockedProjectKeepsItsOrder)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    ASSERT_TRUE(doc->Lock());
    Select(1);
    list->MoveRowUp();
    EXPECT_EQ(Order(), Names({L"Side", L"Top"}));
    EXPECT_TRUE(Asked(prompts, kLocked));
}

TEST_F(PartsListRowCommands, AMoveTakesTheOpenEditAlongFirst)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    Type(CPartrixGDM::DescriptionCol, 1, QStringLiteral("Lid"));
    Select(1);
    list->MoveRowUp();
    EXPECT_EQ(Order(), Names({L"Lid", L"Side"}));
    GetCmdHistory().Undo();
    EXPECT_EQ(Order(), Names({L"Side", L"Lid"})) << "the move is undone on its own";
    GetCmdHistory().Undo();
    EXPECT_EQ(Order(), Names({L"Side", L"Top"}));
}

TEST_F(PartsListRowCommands, TheListOffersItsImportTargetsAndNothingItOnlyWorksOut)
{
    for (const auto* column : list->GetColumns())
    {
        const int id = column->GetFieldId();
        const bool worked = id == 3 || id == 4 || id == 7 || id == 15;
        EXPECT_EQ(column->IsImportTarget(), !worked) << "field " << id;
    }
}
