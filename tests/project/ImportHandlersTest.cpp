/*
 * Turns imported field texts into the grain flags of a sheet good and into growth of a rough
 * lumber inventory, and checks the results. The GrainHandlers fixture registers three handlers
 * over one shared row, sheet pointer and handler map; a test fills the row, runs the setters and
 * reads the sheet's GrainInfo. Reading a yes and adding to the inventory are free functions, so
 * tables of texts drive them without those handlers.
 */
#include "PartsTestSupport.h"
#include "materials/GrainInfo.h"
#include "materials/RoughLumberSizeCost.h"
#include "project/GrainImportHandlers.h"

namespace
{
class GrainHandlers : public PartsTest
{
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        // Registration comes before any row is filled. The handlers therefore have to refer to the
        // fixture's row and sheet members and not copy them, or later changes would stay unseen.
        RegisterHasGrainHandler(row, sheet, handlers);
        RegisterForceRotationHandler(row, sheet, handlers);
        RegisterLongerDimensionHorizontalHandler(row, sheet, handlers);
    }

    // Runs the handlers in ascending field id, as the import does.
    void RunRow()
    {
        // A setter also returns true when its field is missing or there is no sheet good, so false
        // means a real failure.
        for (auto& [id, handler] : handlers)
            EXPECT_TRUE(handler->setter()) << id;
    }

    static CParseField Text(const wchar_t* text) { return CParseField(text, 0); }

    pkrImport::RowFields row;
    std::shared_ptr<CSheetGoodEx> sheet = std::make_shared<CSheetGoodEx>(L"Oak ply");
    pkrImport::HandlerMap handlers;
};

struct YesCase
{
    const wchar_t* text;
    bool yes;
};

class YesTexts : public PartsTest, public ::testing::WithParamInterface<YesCase>
{
};

// The inventory is the total after the attempt. The stock starts at 10, so a refused text expects
// 10 again.
struct InventoryCase
{
    const wchar_t* text;
    bool accepted;
    double inventory;
};

class InventoryTexts : public PartsTest, public ::testing::WithParamInterface<InventoryCase>
{
};
} // namespace

TEST_F(GrainHandlers, RegistrationMakesOneHandlerPerField)
{
    ASSERT_EQ(handlers.size(), 3u);
    EXPECT_EQ(handlers.at(39)->fieldId, 39);
    EXPECT_EQ(handlers.at(41)->fieldId, 41);
    // Registering field 40 a second time replaces the handler in the map.
    auto first = handlers.at(40);
    RegisterForceRotationHandler(row, sheet, handlers);
    EXPECT_NE(handlers.at(40), first);
    EXPECT_FALSE(pkrImport::HelperMetaData().setter);
}

TEST_F(GrainHandlers, HandlersActOnTheRowAndSheetTheHydratorHoldsWhenTheyRun)
{
    row[39] = Text(L"no");
    RunRow();
    EXPECT_FALSE(sheet->GetGrainInfo().HasGrain());
    // The handlers are not registered again for the new sheet good, so this fails if a setter kept
    // the old pointer.
    sheet = std::make_shared<CSheetGoodEx>(L"Next");
    row[39] = Text(L"yes");
    row[41] = Text(L"false");
    RunRow();
    EXPECT_TRUE(sheet->GetGrainInfo().HasGrain());
    EXPECT_FALSE(sheet->GetGrainInfo().GetLongerDimensionHorizontal());
}

// Without grain no rotation is forced across it, whatever the row's order of fields says.
TEST_F(GrainHandlers, RowNeverEndsWithoutGrainButWithForcedRotation)
{
    row[39] = Text(L"no");
    row[40] = Text(L"yes");
    RunRow();
    EXPECT_FALSE(sheet->GetGrainInfo().HasGrain());
    EXPECT_FALSE(sheet->GetGrainInfo().GetForceRotation());

    // Field 40 still says yes from above. Turning the grain on is enough to let the forced
    // rotation through: with 39 at no it was dropped, with 39 at yes it is kept.
    row[39] = Text(L"yes");
    RunRow();
    EXPECT_TRUE(sheet->GetGrainInfo().GetForceRotation());
}

// A row that lacks a field leaves that flag as the sheet good had it.
TEST_F(GrainHandlers, MissingFieldLeavesTheFlag)
{
    GrainInfo grain;
    grain.SetLongerDimensionHorizontal(true);
    grain.SetForceRotation(true);
    sheet->SetGrainInfo(grain);
    RunRow();
    EXPECT_TRUE(sheet->GetGrainInfo().GetLongerDimensionHorizontal());
    EXPECT_TRUE(sheet->GetGrainInfo().GetForceRotation());
    // Looking a field up must not insert it; an operator[] on the row would leave an empty field
    // behind.
    EXPECT_TRUE(row.empty());
}

TEST_F(GrainHandlers, NoSheetGoodIsNoFailure)
{
    sheet.reset();
    row[39] = Text(L"yes");
    for (auto& [id, handler] : handlers)
        EXPECT_TRUE(handler->setter()) << id;
    // Nothing was made to take the value, and the row keeps its field.
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(row.count(39), 1u);
}

TEST_P(YesTexts, FieldReadsYesOrNo)
{
    EXPECT_EQ(FieldReadsYes(CParseField(GetParam().text, 0)), GetParam().yes) << GetParam().text;
}

// The whole text has to match, in upper or lower case. A first letter such as y is not enough, and
// of the numbers 1 and -1 count while 2 does not.
INSTANTIATE_TEST_SUITE_P(ImportHandlers, YesTexts,
                         ::testing::Values(YesCase{L"yes", true}, YesCase{L"YeS", true},
                                           YesCase{L"TRUE", true}, YesCase{L"Ok", true}, YesCase{L"1", true},
                                           YesCase{L"-1", true}, YesCase{L"y", false}, YesCase{L"2", false},
                                           YesCase{L"0", false}, YesCase{L"", false}, YesCase{L"no", false}));

TEST_F(PartsTest, NumericFieldReadsYesWhenNotZero)
{
    CParseField field;
    field.m_flags = CParseField::NumberFlag;
    field.m_number = 0.5;
    EXPECT_TRUE(FieldReadsYes(field));
    // With NumberFlag set the number decides alone: the text says yes, but 0 reads as no.
    field.m_number = 0;
    field.m_text = L"yes";
    EXPECT_FALSE(FieldReadsYes(field));
}

TEST_P(InventoryTexts, InventoryGrowsByTheTextsAmount)
{
    auto stock = std::make_shared<RoughLumberSizeCost>();
    stock->SetInventory(10);
    EXPECT_EQ(IncrementRoughLumberInventory(GetParam().text, stock), GetParam().accepted) << GetParam().text;
    EXPECT_DOUBLE_EQ(stock->GetInventory(), GetParam().inventory) << GetParam().text;
}

// Leading blanks and words after the number are skipped, and a single comma can be the decimal
// sign, so 2,5 gives 10 + 2.5 = 12.5. The limit of one million applies to the amount and not to
// the sum: 1000000 is taken and gives 1000010.
INSTANTIATE_TEST_SUITE_P(
    ImportHandlers, InventoryTexts,
    ::testing::Values(InventoryCase{L"4.5", true, 14.5}, InventoryCase{L"2,5", true, 12.5},
                      InventoryCase{L" 3 boards", true, 13}, InventoryCase{L"1000000", true, 1000010},
                      InventoryCase{L",5", true, 10.5},
                      // Refused: no number, an ambiguous thousands comma, two separators, a
                      // negative number, more than one million.
                      InventoryCase{L"", false, 10}, InventoryCase{L"abc", false, 10},
                      InventoryCase{L"boards 4", false, 10}, InventoryCase{L"1,000", false, 10},
                      InventoryCase{L"1,000.5", false, 10}, InventoryCase{L"1,2,3", false, 10},
                      InventoryCase{L"-4", false, 10}, InventoryCase{L"1000000.5", false, 10},
                      InventoryCase{L".", false, 10}));

TEST_F(PartsTest, InventoryIncrementNeedsARow)
{
    EXPECT_FALSE(IncrementRoughLumberInventory(L"4", nullptr));
}
