/*
 * Runs the materials import on lines in memory and checks the resulting database, the report and
 * the summary put to the user for confirmation. A test chooses the columns by listing target
 * fields in order, adds merge or replace options, may put materials in the database first, and
 * then calls Import. Passing false as Import's last argument declines the confirmation. The
 * database lasts for a whole test, so tests that loop over cases clear the sheet goods before the
 * next case.
 */
#include "MaterialsImportTestSupport.h"

#include "foundation/CDimension.h"
#include "foundation/CMoney.h"
#include "materials/CNominalSize.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"

#include <gtest/gtest.h>

namespace
{
using namespace MaterialTargetField;

// Type, name, thickness, width, length, cost, vendor, inventory, category, notes.
const std::vector<int> PriceListFields = {MaterialTargetField::MaterialType,
                                          MaterialName,
                                          ActualThickness,
                                          Width,
                                          Length,
                                          UnitCost,
                                          Vendor,
                                          Inventory,
                                          Category,
                                          Notes};

class MaterialsImportTest : public ::testing::Test, public MaterialsImportFixture
{
protected:
    // Adds a material with a single stock row and returns the same object the database holds, so a
    // test can watch an import change it in place. The vendor is created in the database if it is
    // not there yet.
    std::shared_ptr<CSheetGoodEx> AddSheetGood(const CString& name, double thickness, double width,
                                               double length, const CString& vendor, unsigned inventory)
    {
        auto material = std::make_shared<CSheetGoodEx>(name);
        auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(thickness));
        // This is a local copy, so the width and length take effect only when it is handed back
        // through SetTrimmedSize.
        TrimmedSize size = row->GetTrimmedSize();
        size.SetSizeA(CDimension::FromInches(width));
        size.SetSizeB(CDimension::FromInches(length));
        row->SetTrimmedSize(size);
        row->SetVendor(database->FindOrCreateVendor(vendor));
        row->SetInventory(inventory);
        // Matters for replace imports, which keep a row if it holds stock that cannot be bought
        // again.
        row->SetCanBuyMore(false);
        material->GetStockRows().push_back(row);
        database->GetSheetGoodList().push_back(material);
        return material;
    }
};

double Inches(const CDimension& length)
{
    return length.GetInches();
}
} // namespace

TEST_F(MaterialsImportTest, EveryKindGoesToItsListWithItsValues)
{
    const auto format = Format(PriceListFields);
    // One line for each of the six kinds, with types written in full or in short, as in "DL".
    // Cells a kind does not need stay empty, but their commas must remain to keep later columns in
    // place.
    ASSERT_EQ(Import({L"Sheet Goods,Birch Ply,3/4,48,96,52.50,Acme,5,,grade A",
                      L"DL,Red Oak,3/4,3 1/2,8',4.10,Bolt,,,", L"Rough Lumber,Walnut,1,,,9.75,,12.5,,",
                      L"Other Items,Hinge,,,,2.10,Blum,,Hardware,", L"Labor,Assembly,,,,35,,,,",
                      L"Banding,Oak Edge,,,,0.45,Acme,,,"},
                     format),
              IImportEngine::Imported);

    ASSERT_EQ(Names(database->GetSheetGoodList()), (std::vector<CString>{L"Birch Ply"}));
    const auto& sheet = database->GetSheetGoodList()[0]->GetStockRows();
    // Asserted rather than expected, because the checks below index the first row and would read
    // past an empty list.
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_DOUBLE_EQ(Inches(sheet[0]->GetThickness()), 0.75);
    EXPECT_DOUBLE_EQ(Inches(sheet[0]->GetWidth()), 48);
    EXPECT_DOUBLE_EQ(Inches(sheet[0]->GetLength()), 96);
    EXPECT_EQ(sheet[0]->GetUnitCost(), CMoney(52.5));
    EXPECT_EQ(sheet[0]->GetInventory(), 5u);
    EXPECT_EQ(sheet[0]->GetSpecialNotes(), CString(L"grade A"));
    // Compares the objects, not the names: the row must share the vendor that the database lists.
    EXPECT_EQ(sheet[0]->GetVendor(), database->FindVendor(L"Acme"));

    ASSERT_EQ(Names(database->GetDimLumberList()), (std::vector<CString>{L"Red Oak"}));
    const auto& board = database->GetDimLumberList()[0]->GetStockRows();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_DOUBLE_EQ(Inches(board[0]->GetThickness()), 0.75);
    // The line gives the length as 8', and 8 feet make 96 inches. Numbers without a mark are read
    // as inches.
    EXPECT_DOUBLE_EQ(Inches(board[0]->GetLength()), 96);
    // The Red Oak line leaves its inventory cell empty, which makes a new row unlimited rather
    // than zero.
    EXPECT_TRUE(board[0]->IsUnlimited());
    // The board's nominal size is the database's, added once.
    EXPECT_EQ(board[0]->GetNominalSize(), database->FindNominalSize(CDimension::FromInches(0.75)));

    ASSERT_EQ(Names(database->GetRoughLumberList()), (std::vector<CString>{L"Walnut"}));
    // Rough lumber keeps fractional stock, so 12.5 must not be rounded to a whole number.
    EXPECT_DOUBLE_EQ(database->GetRoughLumberList()[0]->GetStockRows().at(0)->GetInventory(), 12.5);

    ASSERT_EQ(Names(database->GetNonMilledList()), (std::vector<CString>{L"Hinge"}));
    EXPECT_EQ(database->GetNonMilledList()[0]->GetCategory(), database->FindCategory(L"Hardware"));
    EXPECT_EQ(Names(database->GetLaborList()), (std::vector<CString>{L"Assembly"}));
    EXPECT_EQ(database->GetLaborList()[0]->GetUnitCost(), CMoney(35));
    ASSERT_EQ(database->GetBandingList().size(), 1u);
    EXPECT_EQ(database->GetBandingList()[0]->GetName(), CString(L"Oak Edge"));

    EXPECT_EQ(report->GetCount(MaterialImportKind::SheetGood), 1);
    EXPECT_EQ(report->GetImportedLineCount(), 6);
    EXPECT_TRUE(database->IsDirty());
}

TEST_F(MaterialsImportTest, ADeclinedImportChangesNothingAndSaysSo)
{
    AddSheetGood(L"Birch Ply", 0.75, 48, 96, L"Acme", 2);
    // Counted after the setup, since AddSheetGood itself adds the vendor Acme.
    const size_t vendors = database->GetVendorList().size();
    const size_t categories = database->GetCategoryList().size();
    // Clears the flag after the setup, so that a dirty database at the end could only come from
    // the import.
    database->SetDirty(false);

    // If accepted, the first line would update an existing row, the second would add a material
    // and a vendor, and the third an item, a vendor and a category. Declining must leave no trace
    // of any of them.
    const int result = Import({L"SG,Birch Ply,3/4,48,96,60,Acme,3,,", L"SG,Maple Ply,3/4,48,96,60,NewCo,3,,",
                               L"Other Items,Hinge,,,,2,Blum,,Hinges,"},
                              Format(PriceListFields), false);

    EXPECT_EQ(result, IImportEngine::NothingImported);
    // The user was really asked: the run got as far as the confirmation and did not stop earlier.
    EXPECT_FALSE(confirmedSummary.IsEmpty());
    EXPECT_EQ(Names(database->GetSheetGoodList()), (std::vector<CString>{L"Birch Ply"}));
    EXPECT_EQ(database->GetSheetGoodList()[0]->GetStockRows().at(0)->GetInventory(), 2u);
    EXPECT_TRUE(database->GetNonMilledList().empty());
    EXPECT_EQ(database->GetVendorList().size(), vendors);
    EXPECT_EQ(database->GetCategoryList().size(), categories);
    EXPECT_FALSE(database->IsDirty());
    // The log is written before the question names it.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "MATIMPLOG.TXT"));
}

TEST_F(MaterialsImportTest, ARefusedLineLeavesNoVendorOrCategoryAndIsLoggedWithItsField)
{
    const size_t vendors = database->GetVendorList().size();
    const size_t categories = database->GetCategoryList().size();
    // Each line has one bad cell: a width of "abc", a cost of "free", an unknown type "Paper" and
    // an empty name. The run still returns Imported, since refused lines do not make the whole
    // import fail.
    ASSERT_EQ(Import({L"SG,Maple Ply,3/4,abc,96,60,NewCo,3,,", L"Other Items,Hinge,,,,free,Blum,,Hinges,",
                      L"Paper,Thing,,,,1,,,,", L"SG,,3/4,48,96,1,,,,"},
                     Format(PriceListFields)),
              IImportEngine::Imported);

    EXPECT_TRUE(database->GetSheetGoodList().empty());
    EXPECT_TRUE(database->GetNonMilledList().empty());
    EXPECT_EQ(database->GetVendorList().size(), vendors);
    // NewCo appears only on a refused line, so finding it would mean that vendors are added before
    // the line has been accepted.
    EXPECT_FALSE(database->FindVendor(L"NewCo"));
    EXPECT_EQ(database->GetCategoryList().size(), categories);
    EXPECT_EQ(report->GetErrorCount(), 4);
    const CString& notes = report->GetNotes();
    // The log names the field that caused the refusal, so the user can find the bad cell in the
    // line.
    for (const wchar_t* field :
         {L"=>Actual Width)", L"=>Unit Cost)", L"=>Material Type)", L"=>Material Name)"})
        EXPECT_NE(notes.Find(field), -1) << field;
    EXPECT_NE(confirmedSummary.Find(L"Skipped: 4 lines that do not appear to be formatted correctly."), -1);
}

TEST_F(MaterialsImportTest, LinesOfOneNewMaterialBecomeOneMaterialWithARowEach)
{
    // The names differ only in case, so they are one material, which keeps the spelling of the
    // first line. The thicknesses differ, so each line adds its own row, in line order.
    ASSERT_EQ(Import({L"SG,Birch Ply,3/4,48,96,60,,,,", L"SG,BIRCH PLY,1/2,48,96,40,,,,",
                      L"SG,birch ply,1/4,48,96,20,,,,"},
                     Format(PriceListFields)),
              IImportEngine::Imported);
    ASSERT_EQ(Names(database->GetSheetGoodList()), (std::vector<CString>{L"Birch Ply"}));
    const auto& rows = database->GetSheetGoodList()[0]->GetStockRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(Inches(rows[1]->GetThickness()), 0.5);
    EXPECT_EQ(rows[2]->GetUnitCost(), CMoney(20));
}

TEST_F(MaterialsImportTest, AnExistingSizeIsUpdatedOrJoinedByTheMergeOptions)
{
    struct Case
    {
        const char* name;
        bool matchVendor;
        int mergeBehavior;
        size_t rows;
        double firstCost;
    };
    // The existing row is from Acme at 50, and the line offers the same size from Bolt at 61.
    // Ignoring the vendor, behavior 1 overwrites the cost with 61. Matching the vendor, Bolt gets
    // a second row and the first stays at 50. Behavior 0 finds the same row but leaves it at 50.
    const Case cases[] = {
        {"vendor ignored, values overwritten", false, 1, 1, 61},
        {"vendor matched: another vendor adds a row", true, 1, 2, 50},
        {"values left alone", false, 0, 1, 50},
    };
    for (const Case& c : cases)
    {
        database->GetSheetGoodList().clear();
        const auto birch = AddSheetGood(L"Birch Ply", 0.75, 48, 96, L"Acme", 2);
        birch->GetStockRows()[0]->SetUnitCost(CMoney(50));
        MaterialsImportOptions options;
        options.matchVendor = c.matchVendor;
        options.mergeBehavior = c.mergeBehavior;
        ASSERT_EQ(Import({L"SG,birch ply,3/4,48,96,61,Bolt,,,"}, Format(PriceListFields, options)),
                  IImportEngine::Imported);
        const auto& rows = birch->GetStockRows();
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        EXPECT_EQ(rows[0]->GetUnitCost(), CMoney(c.firstCost)) << c.name;
        EXPECT_EQ(database->GetSheetGoodList().size(), 1u) << c.name;
    }
}

TEST_F(MaterialsImportTest, InventoryFollowsTheInventoryBehavior)
{
    struct Case
    {
        int behavior;
        const wchar_t* imported;
        bool unlimited;
        unsigned inventory;
    };
    // The row starts with 2 in stock. Behavior 0 keeps 2, behavior 1 replaces it with 5, and
    // behavior 2 adds up to 2 + 5 = 7, or turns the row unlimited for "*". Behavior 3 replaces
    // only when the cell has a value: empty keeps 2, while "9" gives 9.
    const Case cases[] = {{0, L"5", false, 2}, {1, L"5", false, 5}, {2, L"5", false, 7},
                          {2, L"*", true, 0},  {3, L"", false, 2},  {3, L"9", false, 9}};
    for (const Case& c : cases)
    {
        database->GetSheetGoodList().clear();
        const auto birch = AddSheetGood(L"Birch Ply", 0.75, 48, 96, L"Acme", 2);
        MaterialsImportOptions options;
        options.inventoryBehavior = c.behavior;
        ASSERT_EQ(Import({L"SG,Birch Ply,3/4,48,96,50,Acme," + CString(c.imported) + L",,"},
                         Format(PriceListFields, options)),
                  IImportEngine::Imported);
        const auto& row = birch->GetStockRows().at(0);
        EXPECT_EQ(row->IsUnlimited(), c.unlimited) << c.behavior << " " << ToUtf8(CString(c.imported));
        // The stock number is not checked for an unlimited row, so the 0 in that case is only a
        // filler.
        if (!c.unlimited)
        {
            EXPECT_EQ(row->GetInventory(), c.inventory) << c.behavior;
        }
    }
}

TEST_F(MaterialsImportTest, ZeroInventoryRemovesARowOnlyWhenAsked)
{
    for (const bool deleteZero : {false, true})
    {
        database->GetSheetGoodList().clear();
        const auto birch = AddSheetGood(L"Birch Ply", 0.75, 48, 96, L"Acme", 2);
        MaterialsImportOptions options;
        // The imported zero must replace the existing 2; a behavior that keeps or adds would leave
        // the first row with stock.
        options.inventoryBehavior = 1;
        options.deleteZeroInventory = deleteZero;
        // The first line brings an existing row down to zero and the second describes a new size
        // with none. With deletion on, both count towards the 2 items and no rows remain; with it
        // off, both rows are there.
        ASSERT_EQ(Import({L"SG,Birch Ply,3/4,48,96,50,Acme,0,,", L"SG,Birch Ply,1/2,48,96,50,Acme,0,,"},
                         Format(PriceListFields, options)),
                  IImportEngine::Imported);
        EXPECT_EQ(birch->GetStockRows().size(), deleteZero ? 0u : 2u) << deleteZero;
        EXPECT_EQ(confirmedSummary.Find(L"Found 2 items to delete due to zero inventory.") != -1, deleteZero);
    }
}

TEST_F(MaterialsImportTest, ReplaceSkipsOtherKindsAndRemovesWhatItDidNotName)
{
    // The two materials differ in stock: Birch Ply has none, so its row may go, while Oak Ply has
    // 4 that cannot be bought again. Neither is named by the imported lines.
    AddSheetGood(L"Birch Ply", 0.75, 48, 96, L"Acme", 0);
    const auto kept = AddSheetGood(L"Oak Ply", 0.75, 48, 96, L"Acme", 4);
    MaterialsImportOptions options;
    options.method = MaterialsImportOptions::Replace;
    // Only sheet goods are replaced, so the Red Oak line is skipped and must not create any
    // dimensioned lumber.
    options.materialTypes = MaterialKindBit::SheetGood;
    ASSERT_EQ(Import({L"SG,Maple Ply,3/4,48,96,50,Acme,,,", L"DL,Red Oak,3/4,3,96,4,,,,"},
                     Format(PriceListFields, options)),
              IImportEngine::Imported);

    EXPECT_EQ(Names(database->GetSheetGoodList()),
              (std::vector<CString>{L"Birch Ply", L"Oak Ply", L"Maple Ply"}));
    // The materials stay; their rows go unless they hold stock that cannot be bought again.
    EXPECT_TRUE(database->GetSheetGoodList()[0]->GetStockRows().empty());
    EXPECT_EQ(kept->GetStockRows().size(), 1u);
    EXPECT_TRUE(database->GetDimLumberList().empty());
    // The log gives the reason for the skipped line, while the summary gives only the number of
    // such lines.
    EXPECT_NE(
        report->GetNotes().Find(L"Skipped: The material type does not match the list of types to import."),
        -1);
    EXPECT_NE(confirmedSummary.Find(L"Skipped: 1 lines with material types not matching your requirements."),
              -1);
    EXPECT_NE(confirmedSummary.Find(L"will REPLACE"), -1);
}

TEST_F(MaterialsImportTest, AReplaceOfOneVendorSkipsOtherVendorsButNotLabor)
{
    auto rates = std::make_shared<CLaborMaterial>(L"Finishing");
    database->GetLaborList().push_back(rates);
    MaterialsImportOptions options;
    options.method = MaterialsImportOptions::Replace;
    options.materialTypes = MaterialKindBit::SheetGood | MaterialKindBit::Labor;
    options.onlyThisVendor = true;
    // Vendors are matched without regard to case: "ACME" here accepts the line from "acme", while
    // the line from Bolt is skipped and counted in the summary.
    options.vendor = L"ACME";
    ASSERT_EQ(Import({L"SG,Maple Ply,3/4,48,96,50,acme,,,", L"SG,Oak Ply,3/4,48,96,50,Bolt,,,",
                      L"Labor,Assembly,,,,35,,,,"},
                     Format(PriceListFields, options)),
              IImportEngine::Imported);

    EXPECT_EQ(Names(database->GetSheetGoodList()), (std::vector<CString>{L"Maple Ply"}));
    // Labor has no vendor: its lines are imported and its items kept under a vendor filter.
    EXPECT_EQ(Names(database->GetLaborList()), (std::vector<CString>{L"Finishing", L"Assembly"}));
    EXPECT_NE(confirmedSummary.Find(L"Skipped: 1 lines with vendors not matching your requirement."), -1);
}

TEST_F(MaterialsImportTest, ImportedCategoriesAreTheDatabasesOwnWhateverTheirCase)
{
    auto hardware = std::make_shared<NMCategory>(L"Hardware");
    database->GetCategoryList().push_back(hardware);
    // Counted after Hardware was added, so the later count shows only what the import creates.
    const size_t categories = database->GetCategoryList().size();
    // "HARDWARE" must find the existing category, and "Adhesives" and "adhesives" must share one
    // new one. The text "[not categorized]" stands for the built-in unspecified category. Four
    // lines therefore add exactly one category.
    ASSERT_EQ(Import({L"Other Items,Hinge,,,,2,,,HARDWARE,", L"Other Items,Glue,,,,3,,,Adhesives,",
                      L"Other Items,Tape,,,,1,,,adhesives,", L"Other Items,Wax,,,,1,,,[not categorized],"},
                     Format(PriceListFields)),
              IImportEngine::Imported);
    EXPECT_EQ(database->GetNonMilledList()[0]->GetCategory(), hardware);
    EXPECT_EQ(database->GetCategoryList().size(), categories + 1);
    const auto adhesives = database->FindCategory(L"Adhesives");
    ASSERT_TRUE(adhesives);
    EXPECT_EQ(database->GetNonMilledList()[1]->GetCategory(), adhesives);
    EXPECT_EQ(database->GetNonMilledList()[2]->GetCategory(), adhesives);
    EXPECT_EQ(database->GetNonMilledList()[3]->GetCategory(), NMCategoryUnspecified::GetInstance());
}

TEST_F(MaterialsImportTest, SawSetupValuesAreCheckedAsTheGridChecksThem)
{
    struct Case
    {
        const wchar_t* kerf;
        const wchar_t* firstCut;
        bool imported;
        double kerfInches;
        int direction;
    };
    // A kerf of 1/8 gives 0.125 inches, and the direction is recognized in capitals too. A zero
    // kerf is accepted and an empty direction gives 0. A kerf of 12 inches or an unknown direction
    // refuses the whole line, not just the one value.
    const Case cases[] = {{L"1/8", L"WITH GRAIN", true, 0.125, 1},
                          {L"0", L"", true, 0, 0},
                          {L"12", L"", false, 0, 0},
                          {L"1/8", L"sideways", false, 0, 0}};
    for (const Case& c : cases)
    {
        database->GetSheetGoodList().clear();
        // The result is not checked here: whether the line was taken shows in the size of the
        // sheet goods list.
        Import({L"SG,Birch Ply,3/4,48,96," + CString(c.kerf) + L"," + CString(c.firstCut)},
               Format({MaterialTargetField::MaterialType, MaterialName, ActualThickness, Width, Length, Kerf,
                       FirstCutDirection}));
        ASSERT_EQ(database->GetSheetGoodList().size(), c.imported ? 1u : 0u) << ToUtf8(CString(c.kerf));
        if (!c.imported)
            continue;
        const CSawSetupEx& setup = database->GetSheetGoodList()[0]->GetSawSetup();
        EXPECT_DOUBLE_EQ(Inches(setup.GetKerf()), c.kerfInches);
        EXPECT_EQ(setup.GetFirstCutDirection(), c.direction);
    }
}

TEST_F(MaterialsImportTest, TheSummaryOfARunThatImportsNothing)
{
    // Even with no lines the summary is built and put to the user. Comparing the full text fixes
    // the order of the kinds and the line breaks.
    Import({}, Format(PriceListFields));
    EXPECT_EQ(confirmedSummary,
              CString(L"Imported 0 items:\nSheet Goods (0), Dimensioned Lumber (0), Rough "
                      L"Lumber (0),\nBanding (0), Labor (0), Other Items (0).\n\nResults will "
                      L"be MERGED into your current materials database."));
}

TEST_F(MaterialsImportTest, TheSettingsBlockNamesTheMethodsOptions)
{
    MaterialsImportOptions merge;
    // No import runs here. The report describes whatever format it was given, so a new one with a
    // format set is enough.
    report = std::make_shared<MaterialsImportReportingTool>();
    report->SetFormat(Format(PriceListFields, merge));
    const CString mergeText = report->DescribeSettings();
    // The method must stand at the start of the second line, just after the first line break. If
    // both texts were missing, the left side would be -1 and the right side 0, so the check would
    // still fail.
    EXPECT_EQ(mergeText.Find(L"Import Method: Merge\n"), mergeText.Find(L"\n") + 1);
    // Counting line breaks catches a setting that is added to the merge block or dropped from it.
    int lines = 0;
    for (int i = 0; i < mergeText.GetLength(); ++i)
        lines += mergeText[i] == L'\n';
    EXPECT_EQ(lines, 8);

    MaterialsImportOptions replace;
    replace.method = MaterialsImportOptions::Replace;
    replace.onlyThisVendor = true;
    replace.vendor = L"Acme";
    report->SetFormat(Format(PriceListFields, replace));
    const CString replaceText = report->DescribeSettings();
    EXPECT_NE(replaceText.Find(L"Limit changes to one vendor?: Yes\nTarget vendor: Acme\n"), -1);
}

TEST_F(MaterialsImportTest, AMarkupThatIsNeitherAnAmountNorAPercentageRefusesTheLine)
{
    // Uses its own column list because the price list has no markup column.
    const std::vector<int> fields = {MaterialTargetField::MaterialType, MaterialName, UnitCost, Markup,
                                     Category};
    // "12.5%" is a valid percentage, "abc" is neither form, and "ten%" shows that a percent sign
    // alone is not enough. The banding line checks that the rule holds for a second kind of
    // material. That makes three errors, and only Hinge is imported.
    ASSERT_EQ(Import({L"Other Items,Hinge,2.10,12.5%,Hardware", L"Other Items,Pull,3.00,abc,Hardware",
                      L"Other Items,Knob,1.00,ten%,Hardware", L"Banding,Oak Edge,0.45,abc,"},
                     Format(fields)),
              IImportEngine::Imported);
    ASSERT_EQ(database->GetNonMilledList().size(), 1u);
    EXPECT_EQ(database->GetNonMilledList().front()->GetName(), CString(L"Hinge"));
    EXPECT_EQ(database->GetNonMilledList().front()->GetMarkup(), CMarkup(L"12.5%"));
    EXPECT_TRUE(database->GetBandingList().empty());
    EXPECT_EQ(report->GetErrorCount(), 3);
}
