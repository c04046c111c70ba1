/*
 * Imports whole price list files in several dialects and compares the resulting database with
 * values worked out separately. Each test parameter is a base name: its .csv file goes through the
 * text source and the import engine, and its .expected file is read by a small parser that shares
 * no splitting code with the import. Every expected row is then looked up in the material list for
 * its kind, by name and, where one material has several sizes, by dimensions.
 */
#include "tests/import/MaterialsImportTestSupport.h"

#include "foundation/CDimension.h"
#include "foundation/CMoney.h"
#include "foundation/EnumTexts.h"
#include "platform/core/TextEncoding.h"
#include "tests/import/DelimiterOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
using namespace MaterialTargetField;

// Takes the parent of the configured data folder, so PK_TEST_DATA_DIR must not end in a separator:
// parent_path would then strip just that separator and the result would lie one level too deep.
const std::filesystem::path PriceListFolder =
    std::filesystem::path(PK_TEST_DATA_DIR).parent_path() / "import" / "data" / "price_lists";
// Lengths agree within the length tolerance of the model.
constexpr double LengthTolerance = 3.0 / 16384.0;

// The dimensions stay as text because not every kind of material is checked for all three. They
// are turned into numbers when a comparison needs them.
struct ExpectedRow
{
    CString kind;
    CString name;
    std::string thickness;
    std::string width;
    std::string length;
    double cost = 0;
    CString vendor;
    CString inventory;
    CString notes;
};

// The values the writing script computed for each row, in its own arithmetic.
std::vector<ExpectedRow> ReadExpectedRows(const std::filesystem::path& file)
{
    std::vector<ExpectedRow> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
    {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        std::string cell;
        while (std::getline(stream, cell, '\t'))
            cells.push_back(cell);
        // Reading up to a tab yields no cell after a final tab, so a line whose last columns are
        // empty comes out short. Padding to nine makes the fixed indexes below valid and turns the
        // lost cells into empty strings.
        cells.resize(9);
        ExpectedRow row;
        row.kind = FromUtf8(cells[0]);
        row.name = FromUtf8(cells[1]);
        row.thickness = cells[2];
        row.width = cells[3];
        row.length = cells[4];
        // The cost is converted for every row, so its cell must hold a number even for kinds whose
        // cost is not compared; std::stod throws on empty text.
        row.cost = std::stod(cells[5]);
        row.vendor = FromUtf8(cells[6]);
        row.inventory = FromUtf8(cells[7]);
        CString notes = FromUtf8(cells[8]);
        // A row takes one line, so a line break within the notes is written as a backslash and an
        // n, and becomes a real break here.
        notes.Replace(L"\\n", L"\n");
        row.notes = notes;
        rows.push_back(row);
    }
    return rows;
}

bool Near(const CDimension& length, const std::string& inches)
{
    return std::fabs(length.GetInches() - std::stod(inches)) < LengthTolerance;
}

// Serves the stock rows of sheet goods, dimensional lumber and rough lumber alike. A row without a
// vendor is compared as an empty name, which matches an empty cell in the expected file.
template <class Row>
void ExpectStockValues(const Row& row, const ExpectedRow& expected)
{
    EXPECT_EQ(row.GetUnitCost(), CMoney(expected.cost));
    EXPECT_EQ(row.GetVendor() ? row.GetVendor()->GetName() : CString(), expected.vendor);
    EXPECT_EQ(row.GetInventoryText(), expected.inventory);
    EXPECT_EQ(row.GetSpecialNotes(), expected.notes);
}

// Returns the first item with exactly this name, or null, so callers assert the result before
// using it.
template <class Material>
std::shared_ptr<Material> Named(const std::vector<std::shared_ptr<Material>>& list, const CString& name)
{
    for (const auto& material : list)
        if (material->GetName() == name)
            return material;
    return nullptr;
}

class PriceListFilesTest : public ::testing::TestWithParam<std::string>, public MaterialsImportFixture
{
};
} // namespace

TEST_P(PriceListFilesTest, ImportsToWhatTheWriterComputed)
{
    const std::string name = GetParam();
    const auto format = Format({MaterialTargetField::MaterialType, MaterialName, ActualThickness, Width,
                                Length, UnitCost, Vendor, Inventory, Notes},
                               {}, DelimiterOf(name), true);
    auto source =
        std::make_shared<TextFileImportSource>(FromUtf8((PriceListFolder / (name + ".csv")).string()));
    // The source has to be read before it is handed to the import.
    ASSERT_TRUE(source->Read());
    ASSERT_EQ(Import(source, format, true), IImportEngine::Imported);
    EXPECT_EQ(report->GetErrorCount(), 0) << ToUtf8(report->GetNotes());

    const std::vector<ExpectedRow> expected = ReadExpectedRows(PriceListFolder / (name + ".expected"));
    ASSERT_FALSE(expected.empty());
    // Comparing the counts catches extra imported lines, which the loop over expected rows would
    // not notice.
    EXPECT_EQ(report->GetImportedLineCount(), static_cast<int>(expected.size()));
    for (const ExpectedRow& row : expected)
    {
        SCOPED_TRACE(ToUtf8(row.name));
        if (IsSheetGoodKindText(row.kind))
        {
            const auto material = Named(database->GetSheetGoodList(), row.name);
            ASSERT_TRUE(material);
            const auto& rows = material->GetStockRows();
            // One sheet material can hold several sizes as separate stock rows, so the row is
            // picked by thickness, width and length together. The values are compared only after a
            // match is certain.
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& stock) {
                return Near(stock->GetThickness(), row.thickness) && Near(stock->GetWidth(), row.width) &&
                       Near(stock->GetLength(), row.length);
            });
            ASSERT_NE(found, rows.end());
            ExpectStockValues(**found, row);
        }
        else if (IsDimLumberKindText(row.kind))
        {
            const auto material = Named(database->GetDimLumberList(), row.name);
            ASSERT_TRUE(material);
            // Here the material must hold exactly one stock row, which also makes index 0 valid
            // below.
            ASSERT_EQ(material->GetStockRows().size(), 1u);
            const auto& stock = *material->GetStockRows()[0];
            EXPECT_TRUE(Near(stock.GetThickness(), row.thickness));
            EXPECT_TRUE(Near(stock.GetWidth(), row.width));
            EXPECT_TRUE(Near(stock.GetLength(), row.length));
            ExpectStockValues(stock, row);
        }
        else if (IsRoughLumberKindText(row.kind))
        {
            const auto material = Named(database->GetRoughLumberList(), row.name);
            ASSERT_TRUE(material);
            ASSERT_EQ(material->GetStockRows().size(), 1u);
            // For rough lumber only the thickness is compared, so the width and length cells are
            // never converted.
            EXPECT_TRUE(Near(material->GetStockRows()[0]->GetThickness(), row.thickness));
            ExpectStockValues(*material->GetStockRows()[0], row);
        }
        else if (IsOtherItemsKindText(row.kind))
        {
            const auto item = Named(database->GetNonMilledList(), row.name);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->GetUnitCost(), CMoney(row.cost));
            EXPECT_EQ(item->GetVendor()->GetName(), row.vendor);
            EXPECT_EQ(item->GetSpecialNotes(), row.notes);
        }
        else if (IsLaborKindText(row.kind))
        {
            const auto item = Named(database->GetLaborList(), row.name);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->GetUnitCost(), CMoney(row.cost));
        }
        else
        {
            // The last branch asserts its kind, so a kind text that none of the checks know fails
            // the test instead of passing unchecked.
            ASSERT_TRUE(IsBandingKindText(row.kind));
            const auto banding = Named(database->GetBandingList(), row.name);
            ASSERT_TRUE(banding);
            EXPECT_EQ(banding->GetVendor()->GetName(), row.vendor);
        }
    }
}

// Each name needs both a .csv and an .expected file in the price list folder. A new dialect also
// has to be known to DelimiterOf, which supplies the delimiter for the format.
INSTANTIATE_TEST_SUITE_P(PriceLists, PriceListFilesTest,
                         ::testing::Values("excel_crlf", "excel_lf_bom", "unix_dialect", "tab_dialect",
                                           "trailing_empty_fields", "metric_lengths", "feet_inch_lengths",
                                           "semicolon_by_hand"));
