/*
 * Runs the commands that add, rename and delete categories through the fixture's command history
 * and checks the database after execute, undo and redo. A test builds a command around a shared
 * category object, lets the history execute it, then looks at that same object and the category
 * list again. The checks therefore cover object identity and the soft-delete flag as well as the
 * list's contents. Hints and update info are read before execution, so a command must know them
 * from construction on.
 */
#include "ListDatabase.h"

#include "commands/CompoundCommand.h"
#include "commands/DomainUpdateInfo.h"
#include "materials/CNMCatCommands.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/MaterialHintWords.h"
#include "materials/NMCategory.h"

class CategoryCommands : public ListDatabaseFixture
{
};

TEST_F(CategoryCommands, NewCategoryUndoAndRedo)
{
    auto history = &GetCmdHistory();
    auto slides = std::make_shared<NMCategory>(L"Slides");
    auto command = std::make_shared<CNMCatNew>(slides);
    EXPECT_EQ(command->GetHint().GetFlags(), (HintFlags::Categories | HintFlags::MaterialNames));
    EXPECT_EQ(command->GetHint().GetExtraFlags(), 0u);
    EXPECT_FALSE(command->GetUpdateInfo()->RebuildsNonMilledBOM());
    history->Execute(command);
    ASSERT_EQ(database->categories.size(), 1u);
    EXPECT_TRUE(database->dirty);
    EXPECT_EQ(history->GetEntries().back()->GetDescription(), CString(L"New Category"));

    history->Undo();
    EXPECT_TRUE(database->categories.empty());
    EXPECT_TRUE(slides->IsDeleted());
    // Undoing the sole change also takes back the dirty mark, so the database counts as unmodified
    // again.
    EXPECT_FALSE(database->dirty);
    history->Redo();
    ASSERT_EQ(database->categories.size(), 1u);
    EXPECT_FALSE(slides->IsDeleted());
}

TEST_F(CategoryCommands, RenameKeepsTheObject)
{
    auto hinges = std::make_shared<NMCategory>(L"Hinges");
    database->categories = {hinges};
    const auto identity = hinges->GetIdentity();
    auto edited = hinges->Clone();
    // The new name goes on a clone, which leaves the original untouched until the command
    // executes.
    edited->SetName(L"Hinges & Stays");
    auto command = std::make_shared<CNMCatEdit>(hinges, edited);
    EXPECT_EQ(command->GetHint().GetFlags(),
              (HintFlags::Categories | HintFlags::MaterialNames | HintFlags::OtherItems));
    GetCmdHistory().Execute(command);
    EXPECT_EQ(hinges->GetName(), CString(L"Hinges & Stays"));
    GetCmdHistory().Undo();
    EXPECT_EQ(hinges->GetName(), CString(L"Hinges"));
    GetCmdHistory().Redo();
    EXPECT_EQ(hinges->GetName(), CString(L"Hinges & Stays"));
    // The edit changes the existing object in place, so pointers held elsewhere see the new name
    // without being updated.
    EXPECT_EQ(hinges->GetIdentity(), identity);
    ASSERT_EQ(database->categories.size(), 1u);
    EXPECT_EQ(database->categories[0], hinges);
}

TEST_F(CategoryCommands, DeleteLeavesItemsPointingAtTheCategory)
{
    auto hinges = std::make_shared<NMCategory>(L"Hinges");
    auto other = std::make_shared<NMCategory>(L"Other");
    // The category is listed twice on purpose. Deleting takes out both entries, leaving 1 of 3,
    // and undo puts a single one back at the end, giving 2.
    database->categories = {hinges, other, hinges};
    auto item = std::make_shared<CNonMilledMaterial>(L"Hinge");
    item->SetCategory(hinges);
    database->otherItems = {item};

    auto command = std::make_shared<CNMCatDelete>(hinges);
    EXPECT_EQ(command->GetHint().GetFlags(), (MaterialHints::Costs | HintFlags::Categories |
                                              HintFlags::MaterialNames | HintFlags::OtherItems));
    EXPECT_TRUE(command->GetUpdateInfo()->RebuildsNonMilledBOM());
    EXPECT_FALSE(command->GetUpdateInfo()->UpdatesOptimizedBOMs());
    GetCmdHistory().Execute(command);
    ASSERT_EQ(database->categories.size(), 1u);
    EXPECT_TRUE(hinges->IsDeleted());
    // The item is not reassigned. A soft-deleted category reports an empty name, and undo brings
    // "Hinges" back through the same pointer.
    EXPECT_TRUE(item->GetCategory()->GetName().IsEmpty());
    EXPECT_EQ(database->otherItems.size(), 1u);
    EXPECT_FALSE(item->IsDeleted());
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"Delete Category"));

    GetCmdHistory().Undo();
    ASSERT_EQ(database->categories.size(), 2u);
    EXPECT_EQ(database->categories.back(), hinges);
    EXPECT_EQ(item->GetCategory()->GetName(), CString(L"Hinges"));
}

TEST_F(CategoryCommands, NewCategoriesGetUniqueNames)
{
    const auto first = CreateNewCategory();
    const auto second = CreateNewCategory();
    EXPECT_EQ(first->GetName(), CString(L"New"));
    EXPECT_EQ(second->GetName(), CString(L"New (1)"));
    // The requested name differs from the first category's own name just in case, and it comes
    // back without a suffix.
    EXPECT_EQ(MakeUniqueCategoryName(first, L"NEW"), CString(L"NEW"));
    EXPECT_EQ(database->categories.size(), 2u);
    // The two creations are separate history entries, so it takes two undos to empty the list.
    GetCmdHistory().Undo();
    GetCmdHistory().Undo();
    EXPECT_TRUE(database->categories.empty());
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_TRUE(second->IsDeleted());
}
