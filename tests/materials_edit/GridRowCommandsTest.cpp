/*
 * Checks the commands that put pasted or new grid rows into the materials database, and the
 * relinking of a project's items to it. A paste goes through the command history as one step, and
 * its hint tells the grids which rows came in. Undo takes the rows out and marks them deleted;
 * redo puts the same objects back in order. The tests compare the database lists, the hint and the
 * history after each stage, starting from an empty database.
 */
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/NamesOf.h"

#include "commands/CompoundCommand.h"
#include "commands/NullUpdateInfo.h"
#include "commands/UpdateHint.h"
#include "materials/BandingCommands.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialUpdateInfo.h"
#include "materials/NMCategory.h"
#include "materials/SimpleBanding.h"
#include "materials_edit/GridRowCommands.h"
#include "materials_edit/GridSourceCollectionAdaptor.h"
#include "project/MaterialRelink.h"

namespace
{
class GridRowCommands : public DatabaseFixture
{
};

// Makes a new object for each name, in the order given. M has to be written out at the call, as
// the names alone do not tell the compiler the type.
template <class M>
std::vector<std::shared_ptr<M>> Named(std::initializer_list<const wchar_t*> names)
{
    std::vector<std::shared_ptr<M>> rows;
    for (const wchar_t* name : names)
        rows.push_back(std::make_shared<M>(CString(name)));
    return rows;
}
} // namespace

TEST_F(GridRowCommands, APasteOfOtherItemsIsOneStepUndoneLastFirst)
{
    database->GetNonMilledList() = Named<CNonMilledMaterial>({L"A"});
    const auto pasted = Named<CNonMilledMaterial>({L"A", L"B", L"C"});
    // The second argument is an empty callback, which lets the paste go ahead without asking
    // whether the database may be edited. The command comes back already executed.
    const auto command = PasteNonMilledMaterials(pasted, {});
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetHint().GetFlags(), HintFlags::RawMaterials);
    const auto hint = command->GetHint().FindGridHint<CNonMilledMaterial>();
    ASSERT_TRUE(hint);
    // The three rows of the hint are the pasted ones. The "A" that was there before is not among
    // them.
    EXPECT_EQ(hint->action, 1);
    EXPECT_EQ(hint->rows.size(), 3u);
    // Pasted names stay as they are, even when the database has them.
    EXPECT_EQ(NamesOf(database->GetNonMilledList()), (std::vector<CString>{L"A", L"A", L"B", L"C"}));
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"Paste"));

    GetCmdHistory().Undo();
    EXPECT_EQ(NamesOf(database->GetNonMilledList()), (std::vector<CString>{L"A"}));
    // Undo marks the objects as well as taking them out of the list, so a holder of such a pointer
    // can tell that the item is gone.
    for (const auto& item : pasted)
        EXPECT_TRUE(item->IsDeleted());
    GetCmdHistory().Redo();
    EXPECT_EQ(database->GetNonMilledList().size(), 4u);
    // The pointers are compared and not the names, since two items are called "A". Index 0 is the
    // old one and the pasted ones follow at 1 to 3.
    EXPECT_EQ(database->GetNonMilledList()[1], pasted[0]);
    EXPECT_EQ(database->GetNonMilledList()[3], pasted[2]);
}

TEST_F(GridRowCommands, TheHintWordsOfEachPaste)
{
    // The commands here are built but not executed, so the hint has to be complete after
    // construction. An empty paste of other items has no flags, while a labor paste has the same
    // flags with and without rows.
    EXPECT_EQ(CNMSCRowPaste({}).GetHint().GetFlags(), 0u);
    EXPECT_EQ(CLaborCostRowPaste({}).GetHint().GetFlags(), 0x44u);
    EXPECT_EQ(CLaborCostRowPaste(Named<CLaborMaterial>({L"Sanding"})).GetHint().GetFlags(), 0x44u);
    EXPECT_EQ(GridRowPaste({std::make_shared<SimpleBanding>(L"Oak")}, 1, std::make_shared<NullUpdateInfo>(),
                           std::make_shared<GridSourceCollectionAdaptor>())
                  .GetHint()
                  .GetFlags(),
              SimpleBanding::InsertHintBits);
}

TEST_F(GridRowCommands, AnEmptyPasteIsStillOneStepAndAClosedDatabaseNone)
{
    // A paste without rows still returns a command and takes a place in the history. The two
    // refused pastes below return null and add no step, so the count stays at 1.
    ASSERT_TRUE(PasteLaborMaterials({}, {}));
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_FALSE(PasteLaborMaterials(Named<CLaborMaterial>({L"Sanding"}), [] { return false; }));
    EXPECT_FALSE(PasteNonMilledMaterials(Named<CNonMilledMaterial>({L"Glue"}), [] { return false; }));
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_TRUE(database->GetLaborList().empty());
    EXPECT_TRUE(database->GetNonMilledList().empty());
}

TEST_F(GridRowCommands, BandingsPastedAndAddedGoToTheBandingList)
{
    std::vector<std::shared_ptr<IGridSource>> rows = {std::make_shared<SimpleBanding>(L"Oak"),
                                                      std::make_shared<SimpleBanding>(L"Ash")};
    const auto command = PasteBandingMaterials(rows, 1, {});
    ASSERT_TRUE(command);
    // A grid argument of 1 in the paste gives a hint under index 0. The argument of 0 used for the
    // new row below gives none under 0 or 1.
    const auto hint = command->GetHint().FindSourceGridHint(0);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->action, 1);
    EXPECT_EQ(NamesOf(database->GetBandingList()), (std::vector<CString>{L"Oak", L"Ash"}));
    GetCmdHistory().Undo();
    EXPECT_TRUE(database->GetBandingList().empty());
    GetCmdHistory().Redo();
    EXPECT_EQ(NamesOf(database->GetBandingList()), (std::vector<CString>{L"Oak", L"Ash"}));

    // A new grid row of no grid selects nothing anywhere.
    auto walnut = std::make_shared<SimpleBanding>(L"Walnut");
    auto added =
        std::make_shared<GridMaterialNew>(walnut, 0,
                                          std::make_shared<MaterialUpdateInfo<IBandingMaterial>>(
                                              walnut, MaterialUpdateInfo<IBandingMaterial>::NewMaterial),
                                          std::make_shared<GridSourceCollectionAdaptor>());
    GetCmdHistory().Execute(added);
    EXPECT_FALSE(added->GetHint().FindSourceGridHint(0));
    EXPECT_FALSE(added->GetHint().FindSourceGridHint(1));
    EXPECT_EQ(database->GetBandingList().back(), walnut);
    GetCmdHistory().Undo();
    EXPECT_TRUE(walnut->IsDeleted());
    // Only walnut is taken back. Oak and Ash belong to the earlier paste, which stays done.
    EXPECT_EQ(database->GetBandingList().size(), 2u);
}

// An other item filed under the older "[Edge-Banding]" category enters the database as a copy under
// "OI Banding"; the project's own object is left as it was.
TEST_F(GridRowCommands, AnEdgeBandingItemIsLinkedToACopyUnderOIBanding)
{
    auto glue = std::make_shared<CNonMilledMaterial>(L"Glue");
    glue->SetCategory(std::make_shared<NMCategory>(L"[Edge-Banding]"));
    const auto linked = RelinkNonMilledMaterial(glue);
    ASSERT_TRUE(linked);
    // A copy is needed because the category changes on the way in, and changing it in place would
    // alter the project's item too.
    EXPECT_NE(linked, glue);
    EXPECT_EQ(linked->GetName(), CString(L"Glue"));
    EXPECT_EQ(linked->GetCategory()->GetName(), CString(L"OI Banding"));
    EXPECT_EQ(glue->GetCategory()->GetName(), CString(L"[Edge-Banding]"));
    ASSERT_EQ(database->GetNonMilledList().size(), 1u);
    EXPECT_EQ(database->GetNonMilledList()[0], linked);
    ASSERT_TRUE(database->FindCategory(L"OI Banding"));

    // A second such item finds the category, and an item of another category is added itself.
    auto tape = std::make_shared<CNonMilledMaterial>(L"Tape");
    tape->SetCategory(std::make_shared<NMCategory>(L"[Edge-Banding]"));
    // The pointers are equal, so both items share one category object and no second "OI Banding"
    // is made.
    EXPECT_EQ(RelinkNonMilledMaterial(tape)->GetCategory(), linked->GetCategory());
    auto screw = std::make_shared<CNonMilledMaterial>(L"Screw");
    screw->SetCategory(std::make_shared<NMCategory>(L"Hardware"));
    EXPECT_EQ(RelinkNonMilledMaterial(screw), screw);
    // The name is compared without case: "glue" finds the "Glue" added above, and the item already
    // in the database is returned instead of a new one.
    EXPECT_EQ(RelinkNonMilledMaterial(std::make_shared<CNonMilledMaterial>(L"glue")), linked);
}
