/*
 * Checks how nominal sizes are added, edited and deleted in the database list, through undoable
 * commands and through a direct add that leaves no step. A size is an object shared with the stock
 * rows, so edits change it in place and a deleted one lives on, marked, in the rows that use it.
 * Before a size is added, the list is searched for the same actual thickness, and a hit is used
 * instead. The last test follows this search through the command for a new rough lumber.
 */
#include "tests/common/DatabaseTestSupport.h"

#include "commands/CompoundCommand.h"
#include "materials/CNSCommands.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/IRLSC.h"
#include "materials/MaterialCommands.h"
#include "materials/MilledKindTraits.h"
#include "materials/SizeCostFactories.h"

namespace
{
// One step of the fixed value of a length, 1/16384 inch.
constexpr int OneSixteenThousandth = 1;

// The nominal thickness is always 0.25 inch above the actual one, so Size(0.75, ...) has a nominal
// thickness of 1.0.
std::shared_ptr<CNominalSize> Size(double actualInches, const wchar_t* name)
{
    auto size = std::make_shared<CNominalSize>();
    size->SetActualThickness(CDimension::FromInches(actualInches));
    size->SetNominalThickness(CDimension::FromInches(actualInches + 0.25));
    size->SetPureFractionName(name);
    return size;
}

class NominalSizeCommands : public DatabaseFixture
{
protected:
    // Returns the list itself, so a test can fill it without a command. Such a change makes no
    // undo step.
    MaterialsBase::NominalSizeList& Sizes() { return database->GetNominalSizeList(); }
};
} // namespace

TEST_F(NominalSizeCommands, NewUndoneIsDeletedAndRedoneComesBackLast)
{
    const auto thick = Size(1.75, L"8/4");
    Sizes().push_back(thick);
    const auto added = Size(0.75, L"4/4");
    auto command = std::make_shared<CNSNew>(added);
    // The hint and the update info are read before the command runs, so both have to be ready
    // after construction.
    EXPECT_EQ(command->GetHint().GetFlags(), 0x4040u);
    EXPECT_EQ(command->GetHint().GetExtraFlags(), 0u);
    EXPECT_TRUE(command->GetUpdateInfo()->AffectsSizes());
    EXPECT_FALSE(command->GetUpdateInfo()->RebuildsTargets());
    GetCmdHistory().Execute(command);
    EXPECT_EQ(Sizes().size(), 2u);
    EXPECT_TRUE(database->IsDirty());
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"New Nominal Size"));

    GetCmdHistory().Undo();
    EXPECT_TRUE(added->IsDeleted());
    EXPECT_EQ(Sizes(), MaterialsBase::NominalSizeList{thick});
    EXPECT_FALSE(database->IsDirty());
    // A deleted size gives this text instead of its name, so a row that still holds it shows that
    // it is gone.
    EXPECT_EQ(added->GetName(1), CString(L"<Deleted>"));
    GetCmdHistory().Redo();
    EXPECT_FALSE(added->IsDeleted());
    EXPECT_EQ(Sizes().size(), 2u);
}

TEST_F(NominalSizeCommands, AnEditKeepsTheIdentityAndTheValuesOfTheMoment)
{
    const auto size = Size(0.75, L"4/4");
    Sizes().push_back(size);
    const auto identity = size->GetIdentity();
    // Clone returns a plain pointer, and the shared pointer takes over its ownership.
    auto values = std::shared_ptr<CNominalSize>(size->Clone());
    values->SetPureFractionName(L"5/4");
    values->SetNominalThickness(CDimension::FromInches(1.25));
    auto command = std::make_shared<CNSEdit>(size, values);
    // Later changes to the caller's object do not reach the command.
    values->SetPureFractionName(L"6/4");
    EXPECT_EQ(command->GetHint().GetFlags(), 0x6058u);
    EXPECT_EQ(command->GetHint().GetExtraFlags(), 1u);
    // An edit can change sizes that existing targets use, so the targets are rebuilt. A new size,
    // which no row uses yet, does not ask for that.
    EXPECT_TRUE(command->GetUpdateInfo()->RebuildsTargets());
    GetCmdHistory().Execute(command);
    EXPECT_EQ(size->GetPureFractionName(), CString(L"5/4"));
    GetCmdHistory().Undo();
    EXPECT_EQ(size->GetPureFractionName(), CString(L"4/4"));
    // The nominal thickness Size gave was 0.75 + 0.25 = 1.0, and it replaces the 1.25 of the edit.
    EXPECT_TRUE(size->GetNominalThickness().IsEqual(CDimension::FromInches(1.0)));
    GetCmdHistory().Redo();
    EXPECT_EQ(size->GetPureFractionName(), CString(L"5/4"));
    // The values are copied into the listed object, which keeps its identity and address. Rows
    // that point to it see the edit without being linked again.
    EXPECT_EQ(size->GetIdentity(), identity);
    EXPECT_EQ(Sizes().front(), size);
}

TEST_F(NominalSizeCommands, ADeletedSizeStaysWithItsRowsAndComesBackAtTheEnd)
{
    const auto quarter = Size(0.75, L"4/4");
    const auto thick = Size(1.75, L"8/4");
    Sizes() = {quarter, thick};
    auto row = CreateDefaultRLSC();
    row->SetNominalSize(quarter);
    GetCmdHistory().Execute(std::make_shared<CNSDelete>(quarter));
    EXPECT_EQ(Sizes(), MaterialsBase::NominalSizeList{thick});
    // Deleting takes the size out of the list but leaves the row's pointer alone. After undo the
    // row needs no repair, as the same object is valid again.
    EXPECT_EQ(row->GetNominalSize(), quarter);
    EXPECT_EQ(row->GetNominalSize()->GetName(1), CString(L"<Deleted>"));
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"Delete Nominal Size"));
    GetCmdHistory().Undo();
    EXPECT_FALSE(quarter->IsDeleted());
    ASSERT_EQ(Sizes().size(), 2u);
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(NominalSizeCommands, AddingFindsTheSizeOfTheSameActualThicknessFirst)
{
    const auto listed = Size(0.75, L"4/4");
    Sizes().push_back(listed);
    struct Case
    {
        int offset;
        bool found;
    };
    // Lengths within 2/16384 inch are the same; 3/16384 apart they differ.
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{-2, true}, Case{3, false}})
    {
        auto probe = std::make_shared<CNominalSize>();
        // 0.75 inch is 12288 steps. The probe at 12290 or 12286 still finds the listed size, the
        // one at 12291 does not.
        probe->SetActualThickness(CDimension::FromFixedValue(listed->GetActualThickness().GetFixedValue() +
                                                             c.offset * OneSixteenThousandth));
        EXPECT_EQ(FindNominalSizeByActual(Sizes(), *probe) == listed, c.found) << c.offset;
    }

    const auto same = Size(0.75, L"other");
    // Only the actual thickness decides: the name "other" is ignored and the caller gets the
    // listed object. Callers therefore have to go on with the returned pointer, not with the one
    // they passed.
    EXPECT_EQ(AddNominalSizeWithCommand(same), listed);
    EXPECT_EQ(Sizes().size(), 1u);
    EXPECT_FALSE(database->IsDirty());

    const auto missing = Size(1.0, L"5/4");
    EXPECT_EQ(AddNominalSizeWithCommand(missing), missing);
    EXPECT_EQ(Sizes().size(), 2u);
    EXPECT_TRUE(database->IsDirty());
    // It is no undo step of its own.
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
}

// A rough lumber from outside the database brings its rows' nominal sizes through the command:
// a size the database lacks is added and the database is marked modified.
TEST_F(NominalSizeCommands, ANewMaterialBringsItsRowsNominalSizes)
{
    const auto listed = Size(0.75, L"4/4");
    Sizes().push_back(listed);
    auto lumber = std::make_shared<CRoughLumber>(L"Walnut");
    auto known = CreateDefaultRLSC();
    known->SetNominalSize(Size(0.75, L"copy"));
    auto unknown = CreateDefaultRLSC();
    const auto fresh = Size(2.0, L"10/4");
    unknown->SetNominalSize(fresh);
    lumber->AddSizeCost(known);
    lumber->AddSizeCost(unknown);
    database->SetDirty(false);
    GetCmdHistory().Execute(std::make_shared<CMaterialNew<CRoughLumber, CRoughLumber>>(lumber));
    // The row's own copy of 0.75 inch is replaced by the listed size, so only the 2.0 inch one is
    // new and the list grows from 1 to 2.
    EXPECT_EQ(known->GetNominalSize(), listed);
    EXPECT_EQ(unknown->GetNominalSize(), fresh);
    EXPECT_EQ(Sizes().size(), 2u);
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    GetCmdHistory().Undo();
    // The size stays: it came in outside the undo history.
    EXPECT_EQ(Sizes().size(), 2u);
}
