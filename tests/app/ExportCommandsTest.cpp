// The raw-materials export over the program's own database, read through the raw-materials
// grids' columns, and the file it writes read back by Python's csv module.
#include "RunningProgram.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PythonScript.h"

#include "app/ExportCommands.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Columns of the export's list: type, name, has grain, nominal value, nominal text, width.
constexpr size_t TypeColumn = 0;
constexpr size_t NameColumn = 1;
constexpr size_t GrainColumn = 2;
// The indexes count from 0, and the gaps between them are columns that these tests do not look at.
constexpr size_t NominalValueColumn = 9;
constexpr size_t NominalTextColumn = 10;
constexpr size_t WidthColumn = 12;
// The banding's own columns: unit cost, units, vendor, bin, markup, taxes, code, thickness
// decrement, overhang, height, thickness, roll, category and notes.
constexpr size_t UnitCostColumn = 15;
constexpr size_t UnitsColumn = 16;
constexpr size_t BinColumn = 24;
constexpr size_t Tax1Column = 26;
constexpr size_t Tax2Column = 27;
constexpr size_t CodeColumn = 28;
constexpr size_t DecrementColumn = 29;
constexpr size_t OverhangColumn = 30;
constexpr size_t HeightColumn = 31;
constexpr size_t ThicknessColumn = 32;
constexpr size_t RollColumn = 33;
constexpr size_t CategoryColumn = 34;
constexpr size_t NotesColumn = 35;
// One bit per kind of material, together 24, given to the export settings to limit the file to
// labor and banding.
constexpr int LaborAndBanding = 8 | 16;

// The export writes one row per stock row of a milled material, so the rows are added up and not
// the materials: three materials with 2, 0 and 3 stock rows make 5.
template <class List>
size_t StockRowCount(const List& materials)
{
    size_t count = 0;
    for (const auto& material : materials)
        count += material->GetStockRows().size();
    return count;
}
} // namespace

TEST(ExportCommands, TheDatabaseGoesOutThroughTheGridsColumnsAndReadsBackTheSame)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    MaterialsBase* db = GetMaterialsDatabase();
    ASSERT_NE(db, nullptr);
    const size_t sheetRows = StockRowCount(db->GetSheetGoodList());
    const size_t dimRows = StockRowCount(db->GetDimLumberList());
    const size_t roughRows = StockRowCount(db->GetRoughLumberList());
    // Without stock rows of sheet goods and dimensioned lumber the loops below would check nothing
    // and still pass. Rough lumber has no loop here and may be empty.
    ASSERT_GT(sheetRows, 0u);
    ASSERT_GT(dimRows, 0u);

    MaterialsExportSettings settings;
    const TextRows rows = MaterialsCsvExport::BuildRows(settings, ExportCommands::MaterialIterators());
    // One heading row, a row per stock row of the milled materials, and a row per labor, banding
    // and non-milled material. With 3 sheet, 2 dimensioned and no rough rows, 1 labor, 4 bandings
    // and 1 other item that makes 12.
    ASSERT_EQ(rows.size(), 1 + sheetRows + dimRows + roughRows + db->GetLaborList().size() +
                               db->GetBandingList().size() + db->GetNonMilledList().size());
    // Skips the heading and then runs on through both loops, so the checks depend on sheet goods
    // coming first and dimensioned lumber right after them.
    size_t at = 1;
    const auto firstSheet = db->GetSheetGoodList().front();
    for (size_t i = 0; i < sheetRows; ++i, ++at)
    {
        EXPECT_EQ(rows[at][TypeColumn], CString(L"Sheet Good")) << at;
        EXPECT_TRUE(rows[at][GrainColumn] == L"Yes" || rows[at][GrainColumn] == L"No") << at;
        EXPECT_FALSE(rows[at][WidthColumn].IsEmpty()) << at;
        EXPECT_TRUE(rows[at][NominalTextColumn].IsEmpty()) << at;
    }
    // If the first sheet good has no stock rows it has no row in the export, and row 1 belongs to
    // another material.
    if (!firstSheet->GetStockRows().empty())
    {
        EXPECT_EQ(rows[1][NameColumn], firstSheet->GetName());
    }
    for (size_t i = 0; i < dimRows; ++i, ++at)
    {
        EXPECT_EQ(rows[at][TypeColumn], CString(L"Dimensioned Lumber")) << at;
        EXPECT_TRUE(rows[at][GrainColumn].IsEmpty()) << at;
        EXPECT_FALSE(rows[at][NominalValueColumn].IsEmpty()) << at;
        // The nominal size's text begins with exactly one space.
        ASSERT_GE(rows[at][NominalTextColumn].GetLength(), 2) << at;
        // The length was checked just above, so both reads are inside the text.
        EXPECT_EQ(rows[at][NominalTextColumn][0], L' ') << at;
        EXPECT_NE(rows[at][NominalTextColumn][1], L' ') << at;
    }

    TempFolder folder;
    FakePrefs prefs;
    // With the ANSI switch off, the cells Python reads are compared with the rows converted to
    // UTF-8.
    prefs.switches[PrefId::ExportAnsiFormat] = false;
    const CString path = folder.File("materials.csv");
    ASSERT_TRUE(MaterialsCsvExport::Export(settings, path, ExportCommands::MaterialIterators(), prefs));
    const auto read = ReadCsvWithPython(folder, ToUtf8(path));
    // The counts of rows, and then of cells in a row, stop the test when they differ, because the
    // loops below index both tables with the same numbers.
    ASSERT_EQ(read.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
    {
        ASSERT_EQ(read[r].size(), rows[r].size()) << r;
        for (size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(read[r][c], ToUtf8(rows[r][c])) << r << "," << c;
    }
}

// Banding with labor: the labor lines, then one line per banding material with the banding's
// fields in their columns, as Python's csv module reads the file.
TEST(ExportCommands, BandingGoesOutOneLineEachAfterLaborAndReadsBackTheSame)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    MaterialsBase* db = GetMaterialsDatabase();
    ASSERT_NE(db, nullptr);
    const auto& bandings = db->GetBandingList();
    const auto& labor = db->GetLaborList();
    ASSERT_GE(bandings.size(), 2u) << "the default database has bandings";
    ASSERT_FALSE(labor.empty());

    MaterialsExportSettings settings;
    settings.kinds = LaborAndBanding;
    // The dimensions are compared below with what Format() returns, so the decimal form is turned
    // off.
    settings.decimalInches = false;
    TempFolder folder;
    FakePrefs prefs;
    prefs.switches[PrefId::ExportAnsiFormat] = false;
    const CString path = folder.File("banding.csv");
    ASSERT_TRUE(MaterialsCsvExport::Export(settings, path, ExportCommands::MaterialIterators(), prefs));
    const auto read = ReadCsvWithPython(folder, ToUtf8(path));
    ASSERT_EQ(read.size(), 1 + labor.size() + bandings.size());
    EXPECT_EQ(read[0][CodeColumn], "Banding Code");
    EXPECT_EQ(read[0][HeightColumn], "Banding Height");
    for (size_t i = 0; i < labor.size(); ++i)
        EXPECT_EQ(read[1 + i][TypeColumn], "Labor") << i;

    const auto text = [](const CString& value) { return ToUtf8(value); };
    // These columns belong to other kinds of material, so a value in one of them would mean that a
    // banding's field had landed in the wrong place.
    const std::vector<size_t> unused = {GrainColumn, NominalValueColumn, NominalTextColumn, WidthColumn,
                                        CategoryColumn};
    for (size_t i = 0; i < bandings.size(); ++i)
    {
        const auto& line = read[1 + labor.size() + i];
        const IBandingMaterial& banding = *bandings[i];
        const BandingInfo& info = banding.GetBandingInfo();
        ASSERT_EQ(line.size(), MaterialsCsvExport::Columns().size()) << i;
        EXPECT_EQ(line[TypeColumn], "Banding") << i;
        EXPECT_EQ(line[NameColumn], text(banding.GetName())) << i;
        EXPECT_EQ(line[CodeColumn], text(info.GetCode())) << i;
        EXPECT_EQ(line[HeightColumn], text(info.GetHeight().Format())) << i;
        EXPECT_EQ(line[ThicknessColumn], text(info.GetThickness().Format())) << i;
        EXPECT_EQ(line[DecrementColumn], text(info.GetThicknessDecrement().Format())) << i;
        EXPECT_EQ(line[OverhangColumn], text(info.GetOverhang().Format())) << i;
        EXPECT_EQ(line[BinColumn], text(banding.GetStockData().GetBin())) << i;
        EXPECT_EQ(line[NotesColumn], text(banding.GetStockData().GetSpecialNotes())) << i;
        // These are checked for having some text, not for its value.
        for (const size_t column : {UnitCostColumn, UnitsColumn, Tax1Column, Tax2Column, RollColumn})
            EXPECT_FALSE(line[column].empty()) << i << "," << column;
        for (const size_t column : unused)
            EXPECT_TRUE(line[column].empty()) << i << "," << column;
    }
}

TEST(ExportCommands, RawMaterialsSectionsHoldEveryMaterialsRowsUnderItsNameAndKind)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    MaterialsBase* db = GetMaterialsDatabase();
    ASSERT_NE(db, nullptr);
    std::vector<TextRows> sections;
    ExportCommands::BuildMaterialsExportSections(sections);
    const size_t milled =
        db->GetRoughLumberList().size() + db->GetDimLumberList().size() + db->GetSheetGoodList().size();
    // A section per milled material, a single one shared by the bandings, and one per category of
    // other items.
    ASSERT_EQ(sections.size(), milled + 1 + db->GetCategoryList().size());
    // Moves through the sections in the order they are built: rough lumber, dimensioned lumber,
    // sheet goods, banding, categories.
    size_t at = 0;
    for (const auto& material : db->GetRoughLumberList())
    {
        EXPECT_EQ(sections[at][0], TextRow{material->GetName() + L" (Rough Lumber)"});
        // The title, the heading, one line per stock row, all of one width.
        ASSERT_EQ(sections[at].size(), 2 + material->GetStockRows().size());
        // Row 0 is the title, a single cell, and so is left out; the heading in row 1 sets the
        // width for the stock rows from row 2 on.
        for (size_t r = 2; r < sections[at].size(); ++r)
            EXPECT_EQ(sections[at][r].size(), sections[at][1].size());
        ++at;
    }
    // The dimensioned lumber sections are counted past without a look inside, to reach the first
    // sheet good.
    at += db->GetDimLumberList().size();
    EXPECT_EQ(sections[at][0], TextRow{db->GetSheetGoodList().front()->GetName() + L" (Sheet Goods)"});
    at += db->GetSheetGoodList().size();
    // The banding: its title, the banding grid's heading and a line for every banding material.
    ASSERT_EQ(sections[at].size(), 2 + db->GetBandingList().size());
    EXPECT_EQ(sections[at][0], TextRow{L"Edge Banding"});
    EXPECT_EQ(sections[at][1].front(), CString(L"Banding Material"));
    // The lines are expected in the order of the database's list, so this holds while that list is
    // already sorted by name, the order the section uses.
    for (size_t i = 0; i < db->GetBandingList().size(); ++i)
        EXPECT_EQ(sections[at][2 + i].front(), db->GetBandingList()[i]->GetName()) << i;
    ++at;
    if (!db->GetCategoryList().empty())
    {
        EXPECT_EQ(sections[at][0],
                  TextRow{L"Other Items Category:" + db->GetCategoryList().front()->GetName()});
    }

    // Written as the text export writes them and read back with the tab.
    TempFolder folder;
    FakePrefs prefs;
    prefs.switches[PrefId::ExportAnsiFormat] = false;
    const CString path = folder.File("export.txt");
    ASSERT_TRUE(GridTextExporter::Export({path, L"\t"}, sections, prefs));
    const auto read = ReadCsvWithPython(folder, ToUtf8(path), "\t");
    size_t lines = 0;
    // In the file a section takes three lines more than it has rows: sections of 4 and 6 rows make
    // 7 + 9 = 16 lines.
    for (const auto& section : sections)
        lines += section.size() + 3;
    ASSERT_EQ(read.size(), lines);
    EXPECT_EQ(read[0][0], ToUtf8(sections[0][0][0]));
    EXPECT_EQ(read[sections[0].size()], std::vector<std::string>{" "});
}

// The banding section lists the bandings by name, as the Raw Materials tab sorts them, whatever
// order the database holds them in.
TEST(ExportCommands, TheBandingSectionListsTheBandingsByName)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    MaterialsBase* db = GetMaterialsDatabase();
    ASSERT_NE(db, nullptr);
    auto& bandings = db->GetBandingList();
    ASSERT_GE(bandings.size(), 2u);
    // The names are copied out, so re-sorting the database's list below does not disturb the
    // expected order.
    std::vector<CString> names;
    for (const auto& banding : bandings)
        names.push_back(banding->GetName());
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    // If the names were all alike, every order would look right and the test would prove nothing.
    ASSERT_NE(names.front(), names.back());
    // Puts the database's own list into descending order, the reverse of what is expected, so the
    // section can match if it sorts the bandings itself but not if it copies the list.
    std::sort(bandings.begin(), bandings.end(),
              [](const auto& a, const auto& b) { return a->GetName().CompareNoCase(b->GetName()) > 0; });

    std::vector<TextRows> sections;
    ExportCommands::BuildMaterialsExportSections(sections);
    // Finds the section by its title, so the test does not depend on how many materials come
    // before it.
    const auto banding = std::find_if(sections.begin(), sections.end(), [](const TextRows& s) {
        return s.front() == TextRow{L"Edge Banding"};
    });
    ASSERT_NE(banding, sections.end());
    // Stops the test unless there is a title, a heading and one line per name, which keeps the
    // index 2 + i below in range.
    ASSERT_EQ(banding->size(), 2 + names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ((*banding)[2 + i].front(), names[i]) << i;
}
