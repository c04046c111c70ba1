/*
 * Runs the commands that add, edit and delete other items, labor and banding, and checks the hints
 * and update info they announce. A command is created from an item, its hint flags are compared,
 * and it then goes through the shared command history, so Undo and Redo act on the latest one
 * executed. Results are read from the fixture's database lists and from the original item, which
 * an edit changes in place. Some commands are created only to inspect their flags and are not
 * executed.
 */
#include "ListDatabase.h"

#include "commands/CommandBase.h"
#include "commands/DomainUpdateInfo.h"
#include "materials/BandingCommands.h"
#include "materials/CSawSetupEx.h"
#include "materials/CVendor.h"
#include "materials/GrainInfo.h"
#include "materials/LaborCommands.h"
#include "materials/MaterialHintWords.h"
#include "materials/OtherItemCommands.h"
#include "materials/SimpleBanding.h"

namespace
{
// ASSERT_TRUE needs a function returning void and leaves only this helper, not the test. A test
// that reads the command first therefore has to assert it itself.
void Execute(const std::shared_ptr<CommandBase>& command)
{
    ASSERT_TRUE(command);
    GetCmdHistory().Execute(command);
}
}

class MaterialCommands : public ListDatabaseFixture
{
};

TEST_F(MaterialCommands, NewOtherItemIsAttachedListedAndUndone)
{
    // The item carries its own vendor object, Blum, while the database holds BLUM. Running the
    // command must match them regardless of case and point the item at the database's object.
    database->vendors = {std::make_shared<CVendor>(L"BLUM")};
    auto item = std::make_shared<CNonMilledMaterial>(L"Hinge");
    item->SetVendor(std::make_shared<CVendor>(L"Blum"));
    const auto command = item->CreateNewCommand(item);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetHint().GetFlags(), HintFlags::RawMaterials);
    EXPECT_EQ(command->GetHint().GetExtraFlags(), 0u);
    Execute(command);
    ASSERT_EQ(database->otherItems.size(), 1u);
    EXPECT_EQ(database->otherItems[0], item);
    EXPECT_EQ(item->GetVendor(), database->vendors[0]);
    EXPECT_TRUE(database->dirty);
    // The hint also carries the affected rows for a grid, here just the new item.
    const auto grid = command->GetHint().FindGridHint<CNonMilledMaterial>();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rows.size(), 1u);
    EXPECT_EQ(grid->rows[0], item);
    const auto& info = *command->GetUpdateInfo();
    EXPECT_FALSE(info.RebuildsNonMilledBOM());
    EXPECT_FALSE(info.AffectsSizes());

    GetCmdHistory().Undo();
    // Undo takes the item out of the list, marks it deleted and clears the dirty flag. Redo puts
    // the same object back and removes the mark.
    EXPECT_TRUE(database->otherItems.empty());
    EXPECT_TRUE(item->IsDeleted());
    EXPECT_FALSE(database->dirty);
    GetCmdHistory().Redo();
    ASSERT_EQ(database->otherItems.size(), 1u);
    EXPECT_FALSE(item->IsDeleted());
}

TEST_F(MaterialCommands, DeleteAndEditOtherItems)
{
    auto item = std::make_shared<CNonMilledMaterial>(L"Hinge");
    auto other = std::make_shared<CNonMilledMaterial>(L"Slide");
    database->otherItems = {item, other};
    const auto remove = CreateNonMilledMaterialDeleteCmd(item);
    EXPECT_EQ(remove->GetHint().GetFlags(), (MaterialHints::RawMaterialCosts | HintFlags::OtherItems));
    EXPECT_EQ(remove->GetHint().GetExtraFlags(), 0u);
    EXPECT_TRUE(remove->GetUpdateInfo()->RebuildsNonMilledBOM());
    EXPECT_TRUE(remove->GetUpdateInfo()->AffectsSizes());
    Execute(remove);
    ASSERT_EQ(database->otherItems.size(), 1u);
    EXPECT_TRUE(item->IsDeleted());
    GetCmdHistory().Undo();
    ASSERT_EQ(database->otherItems.size(), 2u);
    // Undo appends the item instead of restoring its old place: it was first before the delete and
    // is now last.
    EXPECT_EQ(database->otherItems.back(), item);

    // Edits are prepared on a clone and copied into the original by the command, so pointers to
    // the item stay valid and its identity must not change.
    const auto identity = item->GetIdentity();
    auto edited = item->Clone();
    edited->SetUnitCost(CMoney(2.5));
    const auto edit = CreateNonMilledMaterialEditCmd(item, edited);
    EXPECT_EQ(edit->GetHint().GetFlags(), MaterialHints::RawMaterialCosts);
    EXPECT_TRUE(edit->GetUpdateInfo()->RebuildsNonMilledBOM());
    EXPECT_FALSE(edit->GetUpdateInfo()->RecomputesOptimizedBOMs());
    Execute(edit);
    EXPECT_EQ(item->GetUnitCost(), CMoney(2.5));
    GetCmdHistory().Undo();
    EXPECT_EQ(item->GetUnitCost(), CMoney());
    GetCmdHistory().Redo();
    EXPECT_EQ(item->GetUnitCost(), CMoney(2.5));
    EXPECT_EQ(item->GetIdentity(), identity);

    // This clone is taken after the Redo and already has the cost of 2.5, so the markup is the
    // only difference. A cost change rebuilds the BOM, whereas a markup change only recomputes the
    // optimized ones.
    auto marked = item->Clone();
    marked->SetMarkup(CMarkup(L"10%"));
    const auto markup = CreateNonMilledMaterialEditCmd(item, marked);
    EXPECT_FALSE(markup->GetUpdateInfo()->RebuildsNonMilledBOM());
    EXPECT_TRUE(markup->GetUpdateInfo()->RecomputesOptimizedBOMs());

    // The notes command takes the new text directly, with no edited clone.
    const auto notes = CreateNonMilledNotesEditCmd(item, L"soft close");
    EXPECT_EQ(notes->GetHint().GetFlags(), HintFlags::RawMaterials);
    Execute(notes);
    EXPECT_EQ(item->GetSpecialNotes(), CString(L"soft close"));
}

TEST_F(MaterialCommands, LaborNewDeleteAndEdit)
{
    auto labor = std::make_shared<CLaborMaterial>(L"Assembly");
    const auto add = labor->CreateNewCommand(labor);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->GetHint().GetFlags(), (HintFlags::MaterialNames | HintFlags::RawMaterials));
    Execute(add);
    ASSERT_EQ(database->labor.size(), 1u);
    const auto grid = add->GetHint().FindGridHint<CLaborMaterial>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->rows.size(), 1u);
    GetCmdHistory().Undo();
    EXPECT_TRUE(database->labor.empty());
    EXPECT_TRUE(labor->IsDeleted());
    GetCmdHistory().Redo();
    EXPECT_EQ(database->labor.size(), 1u);

    auto edited = labor->Clone();
    std::shared_ptr<CLaborMaterial> sharedEdited(std::move(edited));
    // The original has no markup, so this single change explains the prices-only hint and the
    // return to None after Undo.
    sharedEdited->SetMarkup(CMarkup(L"5"));
    const auto edit = CreateLaborEditCmd(labor, sharedEdited);
    EXPECT_EQ(edit->GetHint().GetFlags(), MaterialHints::RawMaterialPrices);
    EXPECT_TRUE(edit->GetUpdateInfo()->RecomputesOptimizedBOMs());
    EXPECT_FALSE(edit->GetUpdateInfo()->RebuildsLaborBOM());
    Execute(edit);
    EXPECT_EQ(labor->GetMarkup().GetKind(), CMarkup::Amount);
    GetCmdHistory().Undo();
    EXPECT_EQ(labor->GetMarkup().GetKind(), CMarkup::None);

    const auto remove = CreateLaborDeleteCmd(labor);
    EXPECT_EQ(remove->GetHint().GetFlags(),
              (MaterialHints::RawMaterialCosts | HintFlags::MaterialNames | HintFlags::Labor));
    EXPECT_TRUE(remove->GetUpdateInfo()->RebuildsLaborBOM());
    // The labor is in the list again because of the Redo above; the edit and its Undo did not
    // touch the list.
    Execute(remove);
    EXPECT_TRUE(database->labor.empty());
    GetCmdHistory().Undo();
    EXPECT_EQ(database->labor.size(), 1u);
}

TEST_F(MaterialCommands, BandingEditAndDelete)
{
    auto banding = std::make_shared<SimpleBanding>(L"Maple");
    // The banding is listed twice: the delete below must remove both entries, but its Undo brings
    // back only one.
    database->banding = {banding, banding};
    std::shared_ptr<IBandingMaterial> edited = banding->CloneDetached();
    // The stock data is copied out, changed and written back; changing the copy alone would leave
    // the edited banding as it was.
    BandingStockData data = edited->GetStockData();
    data.SetMarkup(CMarkup(L"5"));
    edited->SetStockData(data);
    const auto edit = banding->CreateEditCommand(edited);
    // A markup edit touches prices and part reports but leaves layouts and the banding BOM alone.
    // The delete further down has to rebuild the layouts and update the sheet goods BOM as well.
    EXPECT_EQ(edit->GetHint().GetFlags(), (MaterialHints::RawMaterialPrices | HintFlags::PartReports));
    EXPECT_EQ(edit->GetHint().GetExtraFlags(), 0u);
    EXPECT_TRUE(edit->GetUpdateInfo()->RecomputesOptimizedBOMs());
    EXPECT_FALSE(edit->GetUpdateInfo()->RebuildsBandingBOM());
    Execute(edit);
    EXPECT_EQ(banding->GetStockData().GetMarkup().GetKind(), CMarkup::Amount);
    EXPECT_EQ(banding->GetName(), CString(L"Maple"));
    GetCmdHistory().Undo();
    EXPECT_EQ(banding->GetStockData().GetMarkup().GetKind(), CMarkup::None);

    const auto remove = banding->CreateDeleteCommand();
    EXPECT_EQ(remove->GetHint().GetFlags(),
              (MaterialHints::RawMaterialCosts | HintFlags::BandingMaterials | HintFlags::PartBanding2 |
               HintFlags::PartBanding | HintFlags::OtherItems | HintFlags::MilledParts));
    EXPECT_EQ(remove->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    EXPECT_TRUE(remove->GetUpdateInfo()->RebuildsBandingBOM());
    EXPECT_TRUE(remove->GetUpdateInfo()->UpdatesSheetGoodsBOM());
    Execute(remove);
    EXPECT_TRUE(database->banding.empty());
    EXPECT_TRUE(banding->IsDeleted());
    GetCmdHistory().Undo();
    ASSERT_EQ(database->banding.size(), 1u);
    EXPECT_FALSE(banding->IsDeleted());

    // Empty update info asks for no work, in contrast to what the delete reported for the same
    // banding.
    const auto empty = banding->CreateEmptyUpdateInfo();
    EXPECT_FALSE(empty->RebuildsBandingBOM());
    EXPECT_FALSE(empty->UpdatesSheetGoodsBOM());
    EXPECT_FALSE(empty->AffectsSizes());
}

TEST_F(MaterialCommands, GrainEditOfAnOtherItemOnlyMarksTheDatabase)
{
    auto item = std::make_shared<CNonMilledMaterial>(L"Hinge");
    GrainInfo noGrain;
    // Switching grain off affects costs and rebuilds the layouts. The flip of the longer dimension
    // below leaves costs out and only redraws them.
    noGrain.SetHasGrain(false);
    const auto command = item->CreateGrainEditCommand(item, noGrain);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetDescription(), CString(L"Edit Grain Information"));
    EXPECT_EQ(command->GetHint().GetFlags(), (MaterialHints::Costs | HintFlags::GrainSettings));
    EXPECT_EQ(command->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    Execute(command);
    EXPECT_TRUE(database->dirty);
    GetCmdHistory().Undo();
    EXPECT_FALSE(database->dirty);

    GrainInfo horizontal;
    // Negating the default guarantees a difference, whichever value the default has.
    horizontal.SetLongerDimensionHorizontal(!horizontal.GetLongerDimensionHorizontal());
    const auto flip = item->CreateGrainEditCommand(item, horizontal);
    EXPECT_EQ(flip->GetHint().GetFlags(), HintFlags::GrainSettings);
    EXPECT_EQ(flip->GetHint().GetExtraFlags(), ExtraHintFlags::RedrawLayouts);
    // An other item has no saw setup to edit, so no command is created.
    EXPECT_FALSE(item->CreateSawSetupEditCommand(CSawSetupEx()));
}
