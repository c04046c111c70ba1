/*
 * Loads the starter database that the build makes and checks what a new user would find in it:
 * stock to choose from, priced, and not yet on hand. SetUp plants the built file in the fixture's
 * program folder; a test then has CopyDefaultDatabase bring it into the user's folder and loads it
 * from there, in that order. The rest reads the loaded lists, row by row.
 */
#include "materials/CDimLumberPS.h"
#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/IDLSC.h"
#include "materials/NMCategory.h"
#include "materials/SheetGoodSizeCost.h"
#include "tests/common/DatabaseTestSupport.h"

#include <set>
#include <string>

// The database a new user starts with, as the build made it beside the program.
class DefaultDatabase : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        const std::string file = PK_DEFAULT_MATERIALS_FILE;
        // A missing file is a fatal failure here, and then the test body is not run.
        ASSERT_TRUE(Exists(file));
        WriteBytes(folder.Native("program/DefMats.pkm"), ReadBytes(file));
    }
};

TEST_F(DefaultDatabase, AFirstRunHasMaterialsOfEveryKindToChooseFrom)
{
    // Nothing in the user's folder: the first run copies the defaults, and they load whole.
    ASSERT_TRUE(CMaterials::CopyDefaultDatabase(dbFolder));
    ASSERT_TRUE(database->Load(false, false, true));
    EXPECT_TRUE(prompts.GetQuestions().empty());

    std::set<std::wstring> sheetNames;
    bool fourByEight = false;
    bool fiveByFive = false;
    for (const auto& sheet : database->GetSheetGoodList())
    {
        sheetNames.insert(sheet->GetName().str());
        for (const auto& row : sheet->GetStockRows())
        {
            // The flags collect over the rows of all sheets, so one matching row is enough. The
            // sides are compared in order: 48 by 96 counts, 96 by 48 does not.
            const auto& size = row->GetTrimmedSize();
            fourByEight |= size.GetSizeA() == CDimension::FromInches(48) &&
                           size.GetSizeB() == CDimension::FromInches(96);
            fiveByFive |= size.GetSizeA() == CDimension::FromInches(60) &&
                          size.GetSizeB() == CDimension::FromInches(60);
            EXPECT_GT(row->GetUnitPrice().GetAmount(), 0.0) << sheet->GetName().str();
        }
    }
    for (const wchar_t* name : {L"Birch Plywood", L"MDF", L"White Melamine", L"Particle Board"})
        EXPECT_TRUE(sheetNames.count(name)) << name;
    EXPECT_TRUE(fourByEight);
    EXPECT_TRUE(fiveByFive);

    ASSERT_FALSE(database->GetDimLumberList().empty());
    for (const auto& lumber : database->GetDimLumberList())
        for (const auto& row : lumber->GetStockRows())
        {
            // The search compares pointers: the row must hold the same nominal size object as the
            // list, not another with equal values.
            EXPECT_NE(std::find(database->GetNominalSizeList().begin(), database->GetNominalSizeList().end(),
                                row->GetNominalSize()),
                      database->GetNominalSizeList().end());
            // The list prices whole boards: one board costs its listed price.
            EXPECT_EQ(row->GetPricingScheme()->GetStockCost(*row), row->GetUnitCost())
                << lumber->GetName().str();
        }
    EXPECT_FALSE(database->GetRoughLumberList().empty());
    EXPECT_FALSE(database->GetBandingList().empty());
    EXPECT_FALSE(database->GetNonMilledList().empty());
    EXPECT_FALSE(database->GetLaborList().empty());
    EXPECT_EQ(database->GetNominalSizeList().size(), 13u);
    EXPECT_NE(database->FindVendor(L"Local Lumber Yard"), nullptr);
    EXPECT_NE(database->FindCategory(L"Hardware"), nullptr);
    // Find gives -1 when the text is absent. The line feed is part of the search, so a longer name
    // that merely begins with Birch Plywood does not match.
    EXPECT_NE(database->GetSheetGoodChoices().Find(L"Birch Plywood\n"), -1);
}

// The starter stock is bought, not on hand: the bill of materials of a new shop says what to buy.
// A stock row the user adds is unlimited, as before.
TEST_F(DefaultDatabase, TheStarterStockIsToBeBoughtAndANewRowIsUnlimited)
{
    ASSERT_TRUE(CMaterials::CopyDefaultDatabase(dbFolder));
    ASSERT_TRUE(database->Load(false, false, true));
    int rows = 0;
    // Generic, because the rows of the three lists differ in type. The count lets the test fail if
    // the lists hold no rows, where the loops alone would pass.
    const auto expectBought = [&rows](const auto& row, const std::wstring& name) {
        ++rows;
        EXPECT_FALSE(row->IsUnlimited()) << name;
        EXPECT_EQ(std::stod(row->GetInventoryText().str()), 0.0) << name; // "0", or "0.00" of rough lumber
        EXPECT_TRUE(row->CanBuyMore()) << name;
    };
    for (const auto& sheet : database->GetSheetGoodList())
        for (const auto& row : sheet->GetStockRows())
            expectBought(row, sheet->GetName().str());
    for (const auto& lumber : database->GetDimLumberList())
        for (const auto& row : lumber->GetStockRows())
            expectBought(row, lumber->GetName().str());
    for (const auto& lumber : database->GetRoughLumberList())
        for (const auto& row : lumber->GetStockRows())
            expectBought(row, lumber->GetName().str());
    EXPECT_GT(rows, 0);
    // A row fresh from its constructor is unlimited, so the loaded rows got their state from the
    // file.
    EXPECT_TRUE(SheetGoodSizeCost().IsUnlimited()) << "a row the user adds";
}
