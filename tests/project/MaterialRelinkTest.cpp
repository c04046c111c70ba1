#include "project/MaterialRelink.h"

#include "../materials/FakeDatabase.h"
#include "PartsTestSupport.h"

namespace
{
class MaterialRelink : public PartsTest
{
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        database = new FakeDatabase;
        SetMaterialsDatabase(database);
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        CreateCmdHistory(nullptr);
        SetMaterialsDatabase(nullptr);
        PartsTest::TearDown();
    }

    FakeDatabase* database = nullptr;
    FakeDoc doc;
};
} // namespace

TEST_F(MaterialRelink, DefaultNamesGiveTheDefaultOfTheKind)
{
    EXPECT_EQ(RelinkMilledMaterial(std::make_shared<CDimLumber>(L"  Not Specified ")), GetDefaultDimLumber());
    EXPECT_EQ(RelinkMilledMaterial(std::make_shared<CSheetGoodEx>(L"")), GetDefaultSheetGood());
    EXPECT_EQ(RelinkMilledMaterial(GetDefaultRoughLumber()), GetDefaultRoughLumber());
    EXPECT_EQ(RelinkNonMilledMaterial(std::make_shared<CNonMilledMaterial>(L"Not Specified")),
              GetDefaultNonMilledMaterial());
    EXPECT_EQ(RelinkLaborMaterial(std::make_shared<CLaborMaterial>(L"")), GetDefaultLaborMaterial());
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(MaterialRelink, DatabaseMaterialOfTheSameNameIsTaken)
{
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    database->sheetGoods.push_back(birch);
    EXPECT_EQ(RelinkMilledMaterial(std::make_shared<CSheetGoodEx>(L"BIRCH")), birch);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(MaterialRelink, UnknownMaterialJoinsTheDatabaseThroughAnUndoableCommand)
{
    auto cherry = std::make_shared<CSheetGoodEx>(L"Cherry");
    EXPECT_EQ(RelinkMilledMaterial(cherry), cherry);
    ASSERT_EQ(database->sheetGoods.size(), 1u);
    EXPECT_EQ(database->sheetGoods[0], cherry);
    EXPECT_TRUE(GetCmdHistory().CanUndo());
    GetCmdHistory().Undo();
    EXPECT_TRUE(database->sheetGoods.empty());
}

TEST_F(MaterialRelink, BandingIsFoundOrAdded)
{
    auto oak = MakeBanding(L"Oak", 0);
    EXPECT_EQ(FindOrCreateBandingMaterial(oak, false), oak);
    ASSERT_EQ(database->banding.size(), 1u);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    auto walnut = MakeBanding(L"Walnut", 0);
    EXPECT_EQ(FindOrCreateBandingMaterial(walnut, true), walnut);
    EXPECT_EQ(database->banding.size(), 2u);
    EXPECT_TRUE(GetCmdHistory().CanUndo());
    EXPECT_EQ(FindOrCreateBandingMaterial(MakeBanding(L"Not Specified", 0), false), GetDefaultBanding());
}
