/*
 * Imports CSV files in several dialects through the real engine and compares the resulting parts
 * with expected values. A name in the test's list stands for two files, a .csv that goes through
 * source, format and engine into a fresh document, and a tab-separated .expected file read here
 * without the importer. Parts and expected rows are matched by position, so both files must keep
 * the same order.
 */
#include "ImportTestSupport.h"

#include "foundation/CDimension.h"
#include "import/DelimitedFieldSplitter.h"
#include "tests/import/DelimiterOf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
const std::filesystem::path PartFilesFolder =
    std::filesystem::path(PK_TEST_DATA_DIR).parent_path() / "import" / "data";

struct ExpectedPart
{
    CString description;
    int copies = 0;
    double thickness = 0;
    double width = 0;
    double length = 0;
    CString notes;
};

// The values the writing script computed for each row, in its own arithmetic.
std::vector<ExpectedPart> ReadExpectedParts(const std::filesystem::path& file)
{
    // A file that cannot be opened gives an empty list, which then shows up as a size mismatch in
    // the test. A cell that is not a number makes stoi or stod throw.
    std::vector<ExpectedPart> parts;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
    {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        std::string cell;
        while (std::getline(stream, cell, '\t'))
            cells.push_back(cell);
        // getline yields no cell after a final tab, so a row with empty notes gives five cells.
        // Padding to six keeps cells[5] valid.
        cells.resize(6);
        ExpectedPart part;
        part.description = FromUtf8(cells[0]);
        part.copies = std::stoi(cells[1]);
        part.thickness = std::stod(cells[2]);
        part.width = std::stod(cells[3]);
        part.length = std::stod(cells[4]);
        CString notes = FromUtf8(cells[5]);
        // Notes of several lines are written with a literal backslash and n, because a real line
        // break would end the row.
        notes.Replace(L"\\n", L"\n");
        part.notes = notes;
        parts.push_back(part);
    }
    return parts;
}
} // namespace

TEST(RealFiles, CsvFilesOfOtherProgramsImportToTheirRows)
{
    const char* names[] = {
        "excel_crlf",       "excel_lf_bom",          "unix_dialect",   "semicolon_spreadsheet",
        "tab_dialect",      "trailing_empty_fields", "metric_lengths", "feet_inch_lengths",
        "ten_thousand_rows"};
    // An ASSERT that fails leaves the whole test, so the names after it are not tried; the trace
    // tells which file it was.
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        ImportFixture fixture;
        auto source = std::make_shared<TextFileImportSource>(
            FromUtf8((PartFilesFolder / (std::string(name) + ".csv")).string()));
        ASSERT_TRUE(source->Read());
        auto format = ImportFixture::SimpleFormat(true);
        // Column indexes start at 0, so 5 is the sixth column.
        ImportFixture::Map(*format, PartsTargetField::Notes, 5);
        ImportOptions options = format->GetOptions();
        options.delimiter = DelimiterOf(name);
        format->SetOptions(options);

        PartsImportEngineArgs args;
        args.source = source;
        args.target.doc = fixture.doc.get();
        args.target.materials = GetMaterialsDatabase();
        args.format = format;
        args.report = std::make_shared<PartsImportReportingTool>();
        args.report->SetLogFolder(fixture.folder.Folder());
        PartsImportEngine engine(args);
        ASSERT_EQ(engine.Run(), IImportEngine::Imported);
        EXPECT_EQ(args.report->GetErrorCount(), 0);

        const std::vector<ExpectedPart> expected =
            ReadExpectedParts(PartFilesFolder / (std::string(name) + ".expected"));
        const auto parts = fixture.doc->GetMilledParts().GetParts();
        ASSERT_EQ(parts.size(), expected.size());
        // The tolerance is 1/64 of an inch, 0.015625, which leaves room for lengths that were
        // rounded on import.
        constexpr double Sixteenth = 1.0 / 64;
        for (size_t i = 0; i < parts.size(); ++i)
        {
            EXPECT_EQ(parts[i]->GetOwnDescription(), expected[i].description) << i;
            EXPECT_EQ(parts[i]->GetCopies(), expected[i].copies) << i;
            EXPECT_NEAR(parts[i]->GetThickness().GetInches(), expected[i].thickness, Sixteenth) << i;
            EXPECT_NEAR(parts[i]->GetWidth().GetInches(), expected[i].width, Sixteenth) << i;
            EXPECT_NEAR(parts[i]->GetLength().GetInches(), expected[i].length, Sixteenth) << i;
            EXPECT_EQ(parts[i]->GetNotes(), expected[i].notes) << i;
        }
    }
}
