/*
 * Checks the undoable commands that create, delete and edit lumber, sheet goods and their stock
 * rows. A test typically builds a material, gets or constructs a command for it, and compares the
 * command's hint words and update info before anything runs. It then hands the command to
 * GetCmdHistory(), whose Execute, Undo and Redo must move the object in and out of its list, or
 * swap a setting, with the dirty flag following. The hint words are exact bit patterns, so one
 * changed flag in the command code fails a test here.
 */
#include "tests/common/FakeDatabase.h"

#include "materials/MaterialDataEdit.h"
#include "materials/MaterialHintWords.h"
#include "materials/MilledKindTraits.h"

using MilledMaterialCommands = DatabaseFixture;

TEST_F(MilledMaterialCommands, NewDimLumberExecuteUndoRedo)
{
    auto pine = std::make_shared<CDimLumber>(L"Pine");
    // The ID is set beforehand so that the check after Execute means something: running the
    // command has to clear it.
    pine->EnsurePinnableID();
    auto command = std::dynamic_pointer_cast<CommandBase>(pine->CreateNewCommand(pine));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetHint().GetFlags(), 0x200u);
    EXPECT_EQ(command->GetHint().GetExtraFlags(), 0u);
    const auto& info = *command->GetUpdateInfo();
    EXPECT_FALSE(info.UpdatesOptimizedBOMs() || info.AffectsSizes() || info.RebuildsRoughLumberBOM());
    EXPECT_EQ(command->GetDescription(), CString(L"New Material"));

    GetCmdHistory().Execute(command);
    EXPECT_EQ(database->dimLumber, MaterialsBase::DimLumberList{pine});
    EXPECT_FALSE(pine->GetPinnableID().IsSet());
    EXPECT_TRUE(database->dirty);
    GetCmdHistory().Undo();
    EXPECT_TRUE(database->dimLumber.empty());
    // Undo both unlists the material and marks it deleted, and Redo must reverse both. The lists
    // hold shared pointers, so these comparisons also require the same object to come back, not a
    // copy.
    EXPECT_TRUE(pine->IsDeleted());
    EXPECT_FALSE(database->dirty);
    GetCmdHistory().Redo();
    EXPECT_EQ(database->dimLumber, MaterialsBase::DimLumberList{pine});
    EXPECT_FALSE(pine->IsDeleted());
}

TEST_F(MilledMaterialCommands, NewMaterialListedInItsGridWithFlag0x40)
{
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    auto command = std::make_shared<CSheetGoodNew>(birch);
    // The flag is added before Execute, and the grid hint is looked up on the executed command; it
    // must then carry the new sheet good as its single row.
    command->AddHintFlags(HintFlags::RawMaterials, 0);
    GetCmdHistory().Execute(command);
    auto grid = command->GetHint().FindGridHint<CSheetGoodEx>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->rows, (std::vector<std::shared_ptr<CSheetGoodEx>>{birch}));
}

TEST_F(MilledMaterialCommands, DeleteWordsPerKind)
{
    auto pine = std::make_shared<CDimLumber>(L"Pine");
    auto oak = std::make_shared<CRoughLumber>(L"Oak");
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    database->dimLumber = {pine};
    database->roughLumber = {oak};
    database->sheetGoods = {birch};
    auto dl = std::make_shared<CDimLumberDelete>(pine);
    auto rl = std::make_shared<CRoughLumberDelete>(oak);
    auto sg = std::make_shared<CSheetGoodDelete>(birch);
    // The word is 0x2000 + 0x200 + 0x40 + 0x10 + 0x8 + 0x1. The extra word tells the kinds apart:
    // dimensioned lumber and sheet goods ask for rebuilt layouts, while rough lumber leaves it
    // zero and reports a rebuild of its own BOM through the update info.
    EXPECT_EQ(dl->GetHint().GetFlags(), 0x2259u);
    EXPECT_EQ(dl->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    EXPECT_EQ(rl->GetHint().GetExtraFlags(), 0u);
    EXPECT_EQ(sg->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    EXPECT_TRUE(dl->GetUpdateInfo()->UpdatesOptimizedBOMs());
    EXPECT_TRUE(dl->GetUpdateInfo()->AffectsSizes());
    EXPECT_TRUE(dl->GetUpdateInfo()->AffectsTarget(nullptr));
    EXPECT_TRUE(rl->GetUpdateInfo()->RebuildsRoughLumberBOM());
    EXPECT_FALSE(rl->GetUpdateInfo()->UpdatesOptimizedBOMs());

    // The lumber delete is the one that runs; the other two commands are built for their hint
    // words and update info.
    GetCmdHistory().Execute(dl);
    EXPECT_TRUE(database->dimLumber.empty());
    EXPECT_TRUE(pine->IsDeleted());
    GetCmdHistory().Undo();
    EXPECT_EQ(database->dimLumber, MaterialsBase::DimLumberList{pine});
    EXPECT_FALSE(pine->IsDeleted());
}

TEST_F(MilledMaterialCommands, SawSetupEditsOfDimensionedLumber)
{
    auto pine = std::make_shared<CDimLumber>(L"Pine");
    // This is a copy, so the changes below leave the material alone until a command is executed.
    // The style edit is never executed, which lets the padding edit start from the original setup.
    CSawSetupEx styled = pine->GetSawSetup();
    styled.SetGeometryStyle(3);
    auto styleEdit = pine->CreateSawSetupEditCommand(styled);
    EXPECT_EQ(styleEdit->GetHint().GetFlags(), 0x400u);
    EXPECT_EQ(styleEdit->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    EXPECT_FALSE(styleEdit->GetUpdateInfo()->UpdatesOptimizedBOMs());
    EXPECT_FALSE(styleEdit->GetUpdateInfo()->AffectsSizes());

    CSawSetupEx padded = pine->GetSawSetup();
    padded.SetPadding(CDimension::FromInches(0.0625));
    auto padEdit = pine->CreateSawSetupEditCommand(padded);
    // Padding changes sizes and the optimized BOMs, which a style change does not, so the two
    // edits share no hint flag: 0x400 against 0x2000 + 0x400 would overlap, but 0x2418 must also
    // add 0x10 and 0x8.
    EXPECT_EQ(padEdit->GetHint().GetFlags(), 0x2418u);
    EXPECT_EQ(padEdit->GetHint().GetExtraFlags(), 0u);
    EXPECT_TRUE(padEdit->GetUpdateInfo()->UpdatesOptimizedBOMs());
    EXPECT_TRUE(padEdit->GetUpdateInfo()->AffectsSizes());

    GetCmdHistory().Execute(padEdit);
    // Fixed values count 16384 to the inch: 0.0625 * 16384 = 1024.
    EXPECT_EQ(pine->GetSawSetup().GetPadding().GetFixedValue(), 1024);
    GetCmdHistory().Undo();
    EXPECT_EQ(pine->GetSawSetup().GetPadding().GetFixedValue(), 0);
    GetCmdHistory().Redo();
    EXPECT_EQ(pine->GetSawSetup().GetPadding().GetFixedValue(), 1024);

    CDimLumber renamed(*pine);
    renamed.SetName(L"PINE");
    // The names differ in case alone, and that still counts as a change: the comparison has to
    // tell Pine from PINE.
    EXPECT_EQ(DimLumberChangeHint(*pine, renamed), 0x2219u);
    EXPECT_EQ(DimLumberChangeDetail(*pine, renamed), 0x80u);
}

TEST_F(MilledMaterialCommands, GrainEdits)
{
    auto pine = std::make_shared<CDimLumber>(L"Pine");
    GrainInfo noGrain;
    noGrain.SetHasGrain(false);
    auto edit = pine->CreateGrainEditCommand(pine, noGrain);
    EXPECT_EQ(edit->GetHint().GetFlags(), 0x2118u);
    EXPECT_EQ(edit->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    EXPECT_TRUE(edit->GetUpdateInfo()->UpdatesOptimizedBOMs());
    EXPECT_EQ(edit->GetDescription(), CString(L"Edit Grain Information"));
    GetCmdHistory().Execute(edit);
    EXPECT_TRUE(database->dirty);
    GetCmdHistory().Undo();
    EXPECT_FALSE(database->dirty);
    // The undo above put the default grain back, so asking for a default GrainInfo changes nothing
    // and the command carries an empty hint word.
    EXPECT_EQ(pine->CreateGrainEditCommand(pine, GrainInfo())->GetHint().GetFlags(), 0u);

    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    GrainInfo drawn;
    drawn.SetLongerDimensionHorizontal(false);
    auto sheetEdit = birch->CreateGrainEditCommand(birch, drawn);
    // Turning the longer dimension only redraws the layouts and leaves the BOMs alone, whereas
    // losing the grain altogether, as above, rebuilds the layouts.
    EXPECT_EQ(sheetEdit->GetHint().GetFlags(), 0x100u);
    EXPECT_EQ(sheetEdit->GetHint().GetExtraFlags(), ExtraHintFlags::RedrawLayouts);
    EXPECT_FALSE(sheetEdit->GetUpdateInfo()->UpdatesOptimizedBOMs());
    GetCmdHistory().Execute(sheetEdit);
    EXPECT_FALSE(birch->GetGrainInfo().GetLongerDimensionHorizontal());
    GetCmdHistory().Undo();
    EXPECT_TRUE(birch->GetGrainInfo().GetLongerDimensionHorizontal());

    auto oak = std::make_shared<CRoughLumber>(L"Oak");
    // Rough lumber has no saw setup edit; the call returns a null pointer, which callers must
    // check before using it.
    EXPECT_FALSE(oak->CreateSawSetupEditCommand(CSawSetupEx()));
    auto roughEdit = oak->CreateGrainEditCommand(oak, noGrain);
    EXPECT_TRUE(roughEdit->GetUpdateInfo()->RebuildsRoughLumberBOM());
}

#include "materials/CMaterialSCNew.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"

TEST_F(MilledMaterialCommands, NewStockRowExecuteUndoRedo)
{
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    auto first = std::make_shared<SheetGoodSizeCost>();
    auto row = std::make_shared<SheetGoodSizeCost>();
    // The first row goes in directly, without a command, so that undoing the new row can be seen
    // to leave earlier rows in place.
    birch->GetStockRows().push_back(first);
    auto command = std::make_shared<CMaterialSCNew<CSheetGoodEx, ISGSC>>(birch, row);
    EXPECT_EQ(command->GetHint().GetFlags(), 0x2058u);
    EXPECT_EQ(command->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    EXPECT_TRUE(std::dynamic_pointer_cast<OptimizableSizeCostUpdateInfo>(command->GetUpdateInfo()));
    GetCmdHistory().Execute(command);
    // The command's description sits inside a menu text: the ampersand marks the access key and
    // the tab separates the shortcut.
    EXPECT_EQ(GetCmdHistory().GetUndoText(), CString(L"&Undo New Size-Cost Info\tCtrl+Z"));
    birch->GetStockRows().push_back(row); // listed twice: undo takes every entry out
    GetCmdHistory().Undo();
    EXPECT_EQ(birch->GetStockRows(), CSheetGoodEx::StockRows{first});
    EXPECT_TRUE(row->IsDeleted());
    GetCmdHistory().Redo();
    // Redo appends the row again after the undo removed it. The grid hint below must still hold
    // one row, so executing twice must not pile up entries.
    EXPECT_EQ(birch->GetStockRows().back(), row);
    EXPECT_FALSE(row->IsDeleted());
    auto grid = command->GetHint().FindGridHint<ISGSC>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->rows.size(), 1u);

    auto oak = std::make_shared<CRoughLumber>(L"Oak");
    auto roughRow = std::make_shared<RoughLumberSizeCost>();
    auto rough = std::make_shared<CMaterialSCNew<CRoughLumber, IRLSC>>(oak, roughRow);
    EXPECT_EQ(rough->GetHint().GetExtraFlags(), 0u);
    EXPECT_TRUE(std::dynamic_pointer_cast<RoughLumberSizeCostUpdateInfo>(rough->GetUpdateInfo()));
}

TEST_F(MilledMaterialCommands, AddStockRowIsNoUndoStepOfItsOwn)
{
    auto pine = std::make_shared<CDimLumber>(L"Pine");
    auto row = std::make_shared<DimLumberSizeCost>();
    // Pinned first, so that the check below shows AddStockRow clearing the ID itself although no
    // command goes through the history.
    row->EnsurePinnableID();
    pine->AddStockRow(row);
    EXPECT_EQ(pine->GetStockRows().size(), 1u);
    EXPECT_FALSE(row->GetPinnableID().IsSet());
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    pine->AddStockRow(std::make_shared<SheetGoodSizeCost>()); // a row of another kind is not taken
    EXPECT_EQ(pine->GetStockRows().size(), 1u);
}
