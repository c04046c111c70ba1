/*
 * Checks the fields of a group edit, from what several parts share to the values written back to
 * them. Building the fields compares the parts, and a value that differs is shown empty. The
 * Enter, Choose and Click calls only record a new value, asking through a callback when the change
 * would affect pinned parts, and Commit writes the changed fields as one undo step. The fixture
 * supplies three parts and answers that question, so a test has to prepare its parts before it
 * builds the fields.
 */
#include "part_editors/GroupEditFields.h"

#include "commands/CmdHistory.h"
#include "materials/CSheetGoodEx.h"
#include "project/CMilledPart.h"
#include "project/CPartEdit.h"
#include "project/CSubAssembly.h"
#include "project/DefaultMaterials.h"
#include "tests/common/ProjectDocTestSupport.h"
#include "tests/common/UndoSteps.h"

#include <gtest/gtest.h>

namespace
{
CDimension Inches(double value)
{
    return CDimension::FromInches(value);
}

// Three shelves that differ in width, copies and description.
class GroupEditFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = f.NewDocument();
        const double widths[] = {10, 10, 12};
        const wchar_t* names[] = {L"Shelf", L"Shelf", L"Divider"};
        for (int i = 0; i < 3; ++i)
        {
            CMilledPart* part = f.AddPart(names[i]);
            // Thickness, length and info are the same on all three parts, which gives fields with
            // a common value beside the mixed ones.
            part->SetThickness(Inches(0.75));
            part->SetWidth(Inches(widths[i]));
            part->SetLength(Inches(30));
            part->SetCopies(i + 1);
            part->SetInfo(L"oak");
            parts.push_back(part);
        }
    }

    // Reads the parts as they are at this moment. The callback refers to the fixture, so the
    // answer may still be changed after the fields have been built.
    GroupEditFields Fields()
    {
        return GroupEditFields(
            doc->GetProject(), parts,
            [this](int id, const std::vector<CMilledPart*>& pinned) { return Ask(id, pinned); });
    }
    // Stands for the pinned-edit alert; on OK the program unpins the parts as a step of its own.
    bool Ask(int textId, const std::vector<CMilledPart*>& pinned)
    {
        // Text ids add up over several questions, while askedFor keeps only the parts of the
        // latest one.
        asked.push_back(textId);
        askedFor = pinned;
        // Replacing the part by its own clone changes none of its values but adds one undo step,
        // as unpinning would. The list must not be empty here.
        if (answer)
            GetCmdHistory().Execute(std::make_shared<CPartEdit>(pinned.front(), pinned.front()->Clone()));
        return answer;
    }

    ProjectDocFixture f;
    CProjectDoc* doc = nullptr;
    std::vector<CMilledPart*> parts;
    std::vector<int> asked;
    std::vector<CMilledPart*> askedFor;
    // Refuses unless a test sets it to true.
    bool answer = false;
};
} // namespace

TEST_F(GroupEditFieldsTest, ShowsWhatThePartsShareAndEmptiesWhatDiffers)
{
    GroupEditFields fields = Fields();
    EXPECT_TRUE(fields.thickness.same);
    EXPECT_FALSE(fields.width.same);
    // Widths of 10, 10 and 12 have no common value, so the text is empty instead of showing the
    // first part's width.
    EXPECT_EQ(fields.GetDimensionText(fields.width), L"");
    EXPECT_EQ(fields.GetDimensionText(fields.length), Inches(30).Format());
    EXPECT_FALSE(fields.copies.same);
    EXPECT_EQ(fields.GetCopiesText(), L"");
    EXPECT_FALSE(fields.description.same);
    EXPECT_EQ(fields.description.value, L"");
    EXPECT_EQ(fields.info.value, L"oak");
    EXPECT_EQ(fields.GetHeaderText(), L"3 parts are selected for editing. Enter the new values below.");
}

TEST_F(GroupEditFieldsTest, AnEmptyFieldLeftEmptyKeepsEachPartsValue)
{
    GroupEditFields fields = Fields();
    // The field was empty already because the widths differ, so this is no edit, and Commit leaves
    // 10 and 12 in place.
    EXPECT_EQ(fields.EnterWidth(L""), GroupEditFields::Entry::None);
    fields.Commit();
    EXPECT_EQ(parts[0]->GetWidth(), Inches(10));
    EXPECT_EQ(parts[2]->GetWidth(), Inches(12));
    EXPECT_EQ(parts[2]->GetCopies(), 3);
}

TEST_F(GroupEditFieldsTest, CopiesThatAreNoNumberOrNegativeAreRefusedNotZero)
{
    GroupEditFields fields = Fields();
    // Two of these begin like valid input: 3x has a number in front, and 99999999999 is beyond the
    // 2147483647 that a 32-bit int can hold. Neither may be cut down to a usable count.
    for (const wchar_t* text : {L"abc", L"-2", L"3x", L"+", L"99999999999"})
    {
        EXPECT_EQ(fields.EnterCopies(text), GroupEditFields::Entry::Invalid) << text;
        EXPECT_FALSE(fields.copies.changed) << text;
        EXPECT_EQ(fields.GetCopiesText(), L"") << "the field shows what it had: " << text;
    }
    // No field was accepted, so the parts keep 1, 2 and 3 copies; a failed conversion taken as
    // zero would show up here.
    fields.Commit();
    EXPECT_EQ(parts[0]->GetCopies(), 1);
    EXPECT_EQ(parts[1]->GetCopies(), 2);
    EXPECT_EQ(parts[2]->GetCopies(), 3);
}

TEST_F(GroupEditFieldsTest, InvalidDimensionsLeaveThePreviousValue)
{
    GroupEditFields fields = Fields();
    // Zero is refused just like a negative size or a word.
    for (const wchar_t* text : {L"0", L"-1", L"wide"})
        EXPECT_EQ(fields.EnterThickness(text), GroupEditFields::Entry::Invalid) << text;
    EXPECT_FALSE(fields.thickness.changed);
    EXPECT_EQ(fields.GetDimensionText(fields.thickness), Inches(0.75).Format());
}

TEST_F(GroupEditFieldsTest, PinnedPartsAskBeforeTheirCopiesGoBelowThePinnedOnes)
{
    // Part 1 has 2 copies, doubled to 4, and all 4 of them are pinned.
    parts[1]->MultiplyQuantity(2);
    parts[1]->AddPinnedCopies(4);
    GroupEditFields fields = Fields();
    EXPECT_EQ(fields.EnterCopies(L"2"), GroupEditFields::Entry::Accepted);
    EXPECT_TRUE(asked.empty()) << "2 x 2 copies still hold the 4 pinned ones";
    answer = false;
    // 1 x 2 leaves 2 copies, fewer than the 4 pinned ones, so this time the question is asked and
    // answered with no.
    EXPECT_EQ(fields.EnterCopies(L"1"), GroupEditFields::Entry::Refused);
    EXPECT_EQ(asked, std::vector<int>{GroupEditFields::PinnedCopiesText});
    EXPECT_EQ(askedFor, std::vector<CMilledPart*>{parts[1]}) << "only the pinned part that would change";
    // A refusal keeps the last accepted entry, here the 2 from before, and does not go back to the
    // empty mixed state.
    EXPECT_EQ(fields.copies.value, 2);
    EXPECT_EQ(fields.GetCopiesText(), L"2");

    asked.clear();
    // Part 1 is 10 wide, so 12 would change a pinned part. This asks with the text for edits, not
    // the one for copies.
    EXPECT_EQ(fields.EnterWidth(L"12"), GroupEditFields::Entry::Refused);
    EXPECT_EQ(asked, std::vector<int>{GroupEditFields::PinnedEditText});
    EXPECT_FALSE(fields.width.changed);

    // Accepted: the diagrams are unpinned as an undo step of their own before the edit.
    answer = true;
    const size_t before = UndoSteps();
    EXPECT_EQ(fields.EnterWidth(L"12"), GroupEditFields::Entry::Accepted);
    // The single step comes from the callback; the new width is still waiting for Commit.
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_TRUE(fields.width.changed);
}

TEST_F(GroupEditFieldsTest, DisagreeingCanRotateRefusedStaysMixed)
{
    parts[0]->SetCanRotate(1);
    parts[1]->SetCanRotate(0);
    parts[0]->AddPinnedCopies(1);
    GroupEditFields fields = Fields();
    EXPECT_FALSE(fields.canRotate.same);
    // Part 0 is pinned and can rotate, so a click for false would change it; answer is still
    // false, and the click is refused.
    EXPECT_FALSE(fields.ClickCanRotate(false));
    EXPECT_FALSE(fields.canRotate.same) << "the box goes back to indeterminate";
    answer = true;
    EXPECT_TRUE(fields.ClickCanRotate(true));
    EXPECT_TRUE(fields.canRotate.same);
}

TEST_F(GroupEditFieldsTest, CommitIsOneUndoStepThatRestoresEveryField)
{
    auto cabinet = std::make_shared<CSubAssembly>();
    cabinet->SetName(L"Cabinet");
    doc->GetProject().AddSubAssembly(cabinet);
    // Counted after the subassembly has been added, so only the group edit can account for the new
    // step.
    const size_t before = UndoSteps();
    {
        GroupEditFields fields = Fields();
        fields.EnterDescription(L"Door");
        fields.EnterInfo(L"maple");
        fields.ChooseSubAssembly(L"Cabinet");
        EXPECT_TRUE(fields.ChooseMaterialType(MaterialTypeText::Primary()));
        EXPECT_EQ(fields.EnterCopies(L"4"), GroupEditFields::Entry::Accepted);
        EXPECT_EQ(fields.EnterThickness(L"1"), GroupEditFields::Entry::Accepted);
        EXPECT_EQ(fields.EnterWidth(L"12"), GroupEditFields::Entry::Accepted);
        EXPECT_EQ(fields.EnterLength(L"36"), GroupEditFields::Entry::Accepted);
        fields.Commit();
    }
    // Eight fields on three parts were changed, yet a single step is added.
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_NE(std::wstring(GetCmdHistory().GetUndoText().GetString()).find(L"Group Edit"),
              std::wstring::npos);
    for (CMilledPart* part : parts)
    {
        EXPECT_EQ(part->GetOwnDescription(), L"Door");
        EXPECT_EQ(part->GetInfo(), L"maple");
        EXPECT_EQ(part->GetSubAssemblyRef(), cabinet);
        EXPECT_EQ(part->GetMaterialMode(), MaterialMode::Primary);
        EXPECT_EQ(part->GetOwnMaterial(), GetDefaultSheetGood());
        EXPECT_EQ(part->GetCopies(), 4);
        EXPECT_EQ(part->GetThickness(), Inches(1));
        EXPECT_EQ(part->GetWidth(), Inches(12));
        EXPECT_EQ(part->GetLength(), Inches(36));
    }

    GetCmdHistory().Undo();
    // The starting values from SetUp. They differ from part to part, so undo has to restore each
    // part's own value and not a common one.
    const double widths[] = {10, 10, 12};
    const wchar_t* names[] = {L"Shelf", L"Shelf", L"Divider"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(parts[i]->GetOwnDescription(), names[i]);
        EXPECT_EQ(parts[i]->GetInfo(), L"oak");
        EXPECT_NE(parts[i]->GetSubAssemblyRef(), cabinet);
        EXPECT_EQ(parts[i]->GetMaterialMode(), MaterialMode::Own);
        EXPECT_EQ(parts[i]->GetCopies(), i + 1);
        EXPECT_EQ(parts[i]->GetThickness(), Inches(0.75));
        EXPECT_EQ(parts[i]->GetWidth(), Inches(widths[i]));
        EXPECT_EQ(parts[i]->GetLength(), Inches(30));
    }
    GetCmdHistory().Redo();
    for (CMilledPart* part : parts)
    {
        EXPECT_EQ(part->GetOwnDescription(), L"Door");
        EXPECT_EQ(part->GetWidth(), Inches(12));
        EXPECT_EQ(part->GetCopies(), 4);
    }
}

TEST_F(GroupEditFieldsTest, FewerCopiesNeverLeaveANegativeDraggedOffCount)
{
    // 10 copies doubled make 20, and 5 doubled leave 10, so 10 are gone. 3 - 10 would be -7, and
    // the count stops at 0.
    parts[0]->SetCopies(10);
    parts[0]->MultiplyQuantity(2);
    parts[0]->SetDraggedOffCopies(3);
    // Going from 10 to 5 copies takes away 5, so 8 - 5 = 3 stay dragged off.
    parts[1]->SetCopies(10);
    parts[1]->SetDraggedOffCopies(8);
    GroupEditFields fields = Fields();
    EXPECT_EQ(fields.EnterCopies(L"5"), GroupEditFields::Entry::Accepted);
    fields.Commit();
    EXPECT_EQ(parts[0]->GetDraggedOffCopies(), 0) << "3 dragged off, 10 of 20 copies gone";
    EXPECT_EQ(parts[1]->GetDraggedOffCopies(), 3) << "8 dragged off, 5 copies gone";
}

TEST_F(GroupEditFieldsTest, EveryChangedFieldRoundTripsThroughTheProjectFile)
{
    auto cabinet = std::make_shared<CSubAssembly>();
    cabinet->SetName(L"Cabinet");
    doc->GetProject().AddSubAssembly(cabinet);
    {
        GroupEditFields fields = Fields();
        fields.EnterDescription(L"Door");
        fields.EnterInfo(L"maple");
        fields.ChooseSubAssembly(L"Cabinet");
        fields.ChooseMaterialType(MaterialTypeText::Secondary());
        fields.EnterCopies(L"7");
        fields.EnterThickness(L"1");
        fields.EnterWidth(L"12.5");
        fields.EnterLength(L"36");
        fields.ClickCanRotate(true);
        fields.Commit();
    }
    const CString path = f.folder.File("group.pkd");
    ASSERT_TRUE(doc->DoSave(path));
    ASSERT_EQ(f.templ->OpenDocumentFile(path), doc);
    // Fetched again after loading, because the fixture's own list still holds the pointers from
    // before.
    const auto& reread = doc->GetProject().GetMilledParts().GetParts();
    ASSERT_EQ(reread.size(), 3u);
    for (const CMilledPart* part : reread)
    {
        EXPECT_EQ(part->GetOwnDescription(), L"Door");
        EXPECT_EQ(part->GetInfo(), L"maple");
        // Stops the test on a null reference, which the next line would dereference.
        ASSERT_TRUE(part->GetSubAssemblyRef());
        // Compared by name, since loading need not give back the same object as cabinet.
        EXPECT_EQ(part->GetSubAssemblyRef()->GetName(), L"Cabinet");
        EXPECT_EQ(part->GetMaterialMode(), MaterialMode::Secondary);
        EXPECT_EQ(part->GetCopies(), 7);
        EXPECT_EQ(part->GetThickness(), Inches(1));
        EXPECT_EQ(part->GetWidth(), Inches(12.5));
        EXPECT_EQ(part->GetLength(), Inches(36));
        // The click for true is stored as the number 1 and has to come back as such.
        EXPECT_EQ(part->GetCanRotateValue(), 1);
    }
}

TEST_F(GroupEditFieldsTest, DifferingMaterialTypesShowNoneAndAreLeftAloneUnlessChosen)
{
    parts[2]->SetMaterialMode(MaterialMode::Primary);
    // Pinned, so a change to this part's material type would call for the question.
    parts[2]->AddPinnedCopies(1);
    GroupEditFields fields = Fields();
    EXPECT_FALSE(fields.materialType.same);
    EXPECT_EQ(fields.materialType.value, L"");
    EXPECT_FALSE(fields.AreMaterialNamesEnabled());
    // The differing types already show as empty, so choosing the empty entry is no change: it
    // succeeds without a question although part 2 is pinned.
    EXPECT_TRUE(fields.ChooseMaterialType(L""));
    EXPECT_TRUE(asked.empty()) << "the type shown was chosen again";
    EXPECT_FALSE(fields.materialType.changed);
    // An unchanged type is not written, so the parts keep their differing modes.
    fields.Commit();
    EXPECT_EQ(parts[0]->GetMaterialMode(), MaterialMode::Own);
    EXPECT_EQ(parts[2]->GetMaterialMode(), MaterialMode::Primary);
}
