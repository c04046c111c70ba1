/*
 * Checks how lists of materials become rows and a CSV file. Fake iterators stand in for the real
 * material lists: a factory hands one out for each kind, and the export walks it and asks for
 * field texts by id. The fake sheet goods report the display style in force at the moment of
 * reading, which makes the temporary switch to decimal inches visible. Files are checked by
 * reading them back with Python's csv module, or by their absence after a failed export.
 */
#include "export/MaterialsCsvExport.h"
#include "ExportTestSupport.h"
#include "foundation/ResourceText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

namespace
{
// These are field ids, not column positions: 61 is beyond the 36 columns. ColumnOf turns one into
// the other.
constexpr int TypeField = 11;
constexpr int NameField = 12;
constexpr int LengthField = 32;
constexpr int NotesField = 61;

// Each row maps field ids to texts. A material may have no rows at all, and then it must not
// appear in the output.
struct FakeMaterial
{
    CString name;
    std::vector<std::map<int, CString>> rows;
};

// Stock rows of a list of materials; the length field tells the display style in force.
class FakeRowIterator : public NestedIterator
{
public:
    explicit FakeRowIterator(std::vector<FakeMaterial> materials, bool throwOnRead = false)
        : m_materials(std::move(materials)), m_throw(throwOnRead)
    {
        // Called here and not left to a base constructor, because the overrides below can be
        // reached only once this class's own members exist.
        First();
    }

protected:
    CString RowFieldText(int fieldId) const override
    {
        // Fails on the first field read and not on construction, so the error arises while the
        // export has its display style in force.
        if (m_throw)
            throw std::runtime_error("read failed");
        if (fieldId == TypeField)
            return L"Sheet Good";
        if (fieldId == NameField)
            return m_materials[m_outer].name;
        // Not a length but the number of the current style, so a test can tell under which style
        // the field was read.
        if (fieldId == LengthField)
            return CString(std::to_wstring(DimensionDisplayFormat::GetStyle()));
        const auto& row = m_materials[m_outer].rows[m_inner];
        const auto found = row.find(fieldId);
        // A field the row does not hold reads as empty text.
        return found == row.end() ? CString() : found->second;
    }
    bool OuterAtEnd() const override { return m_outer >= m_materials.size(); }
    // Needs a current material: with the outer position at the end, the index would lie outside
    // the list.
    bool InnerAtEnd() const override { return m_inner >= m_materials[m_outer].rows.size(); }
    void NextOuter() override { ++m_outer; }
    void NextInner() override { ++m_inner; }
    void ResetOuter() override { m_outer = 0; }
    void ResetInner() override
    {
        // Past the last material there are no rows to go back to, so the inner position is left
        // alone.
        if (!OuterAtEnd())
            m_inner = 0;
    }

private:
    std::vector<FakeMaterial> m_materials;
    bool m_throw;
    size_t m_outer = 0;
    size_t m_inner = 0;
};

// The counterpart for a kind without rows below its items: each name gives one line of output,
// with fields other than type and name empty.
class FakeItemIterator : public FlatIterator
{
public:
    explicit FakeItemIterator(std::vector<CString> names) : m_names(std::move(names)) {}

protected:
    bool AtEnd() const override { return m_at >= m_names.size(); }
    void Advance() override { ++m_at; }
    CString ItemFieldText(int fieldId) const override
    {
        if (fieldId == TypeField)
            return L"Labor";
        return fieldId == NameField ? m_names[m_at] : CString();
    }

private:
    std::vector<CString> m_names;
    size_t m_at = 0;
};

// Each kind is one bit; the settings combine them with |, and the factory is asked for one kind at
// a time.
constexpr int SheetGoodsBit = 1;
constexpr int LaborBit = 8;
// The fake lists no banding.
constexpr int BandingBit = 16;

// Makes a new iterator on each call, so several exports can run from one factory. A null result
// means that the kind cannot be listed.
MaterialsCsvExport::IteratorFactory Factory(bool throwOnRead = false)
{
    return [throwOnRead](int kind) -> std::unique_ptr<IteratorStrategy> {
        if (kind == SheetGoodsBit)
            return std::make_unique<FakeRowIterator>(
                std::vector<FakeMaterial>{
                    {L"Empty", {}},
                    {L"Birch", {{{NotesField, L"a"}}, {{NotesField, L"b"}}, {{NotesField, L"c"}}}},
                    {L"None", {}},
                    {L"Oak", {{{NotesField, L"3/4, \"good\""}}}}},
                throwOnRead);
        if (kind == LaborBit)
            return std::make_unique<FakeItemIterator>(std::vector<CString>{L"Assembly", L"Finish"});
        return nullptr;
    };
}

// Gives the number of columns when the id is not exported; that is no valid index into a row, so
// use it only with ids that are.
size_t ColumnOf(int fieldId)
{
    const auto& columns = MaterialsCsvExport::Columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].fieldId == fieldId)
            return i;
    return columns.size();
}
} // namespace

TEST(MaterialsCsvExport, RowsFollowTheKindsAndTheirMaterialsInOrder)
{
    ASSERT_EQ(MaterialsCsvExport::Columns().size(), 36u);
    ScopedDisplayStyle style(DimensionDisplayFormat::FractionalInches);
    MaterialsExportSettings settings;
    settings.kinds = SheetGoodsBit | LaborBit;
    const TextRows rows = MaterialsCsvExport::BuildRows(settings, Factory());
    // Header, three Birch rows, one Oak row (materials without rows give none), two labor items.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0][0], GetResourceText(4188));
    EXPECT_EQ(rows[0][35], GetResourceText(4189));
    const wchar_t* names[] = {L"Birch", L"Birch", L"Birch", L"Oak", L"Assembly", L"Finish"};
    for (size_t i = 0; i < 6; ++i)
    {
        ASSERT_EQ(rows[i + 1].size(), 36u);
        // Row 0 is the header, so the names are compared from row 1 on.
        EXPECT_EQ(rows[i + 1][ColumnOf(NameField)], CString(names[i])) << i;
    }
    // The third Birch row must carry the notes of its own row, not those of the first.
    EXPECT_EQ(rows[3][ColumnOf(NotesField)], CString(L"c"));
    // Lengths were read in decimal inches; the display style is as before.
    EXPECT_EQ(rows[1][ColumnOf(LengthField)], CString(L"3"));
    EXPECT_EQ(DimensionDisplayFormat::GetStyle(), DimensionDisplayFormat::FractionalInches);

    settings.includeHeader = false;
    settings.decimalInches = false;
    settings.kinds = LaborBit;
    const TextRows labor = MaterialsCsvExport::BuildRows(settings, Factory());
    // Without the header the first row is already a labor item.
    ASSERT_EQ(labor.size(), 2u);
    EXPECT_EQ(labor[0][0], CString(L"Labor"));
    // No kinds and no header leave nothing to write, so the result is empty and not one blank row.
    settings.kinds = 0;
    EXPECT_TRUE(MaterialsCsvExport::BuildRows(settings, Factory()).empty());
}

TEST(MaterialsCsvExport, AMetricStyleIsKeptAndAFailedReadRestoresTheStyle)
{
    ScopedDisplayStyle style(DimensionDisplayFormat::Millimetres);
    MaterialsExportSettings settings;
    settings.kinds = SheetGoodsBit;
    // 5 is the number of the millimetre style: the switch to decimal inches is not made when the
    // display is metric.
    EXPECT_EQ(MaterialsCsvExport::BuildRows(settings, Factory())[1][ColumnOf(LengthField)], CString(L"5"));

    ScopedDisplayStyle inches(DimensionDisplayFormat::FeetAndInches);
    // The exception must reach the caller, and on its way out the style has to be put back as it
    // was.
    EXPECT_THROW(MaterialsCsvExport::BuildRows(settings, Factory(true)), std::runtime_error);
    EXPECT_EQ(DimensionDisplayFormat::GetStyle(), DimensionDisplayFormat::FeetAndInches);
}

TEST(MaterialsCsvExport, PythonCsvReadsTheFileBackToTheSameFields)
{
    TempFolder folder;
    MemoryPrefs prefs;
    MaterialsExportSettings settings;
    settings.kinds = SheetGoodsBit | LaborBit;
    ASSERT_TRUE(MaterialsCsvExport::Export(settings, folder.File("materials.csv"), Factory(), prefs));
    const TextRows rows = MaterialsCsvExport::BuildRows(settings, Factory());
    std::string expected;
    // Builds the text the script should print: a row of a and b becomes |a|b|. The bars make empty
    // fields at the end of a row visible.
    for (const auto& row : rows)
    {
        expected += "|";
        for (const auto& field : row)
            expected += ToUtf8(field) + "|";
        expected += "\n";
    }
    // newline='' leaves the line ends to the csv module, which needs them untouched to read quoted
    // fields correctly.
    const char* script = R"PY(
import csv, sys
with open(sys.argv[1], newline='', encoding='latin-1') as f:
    for row in csv.reader(f):
        print('|' + '|'.join(row) + '|')
)PY";
    const auto run = RunPython(folder, script, {folder.Native("materials.csv")});
    // Checked first, so that a script that could not run reports its own output instead of a long
    // text difference.
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, expected);
}

TEST(MaterialsCsvExport, AChosenKindThatCannotBeListedFailsTheExportAndWritesNothing)
{
    TempFolder folder;
    MemoryPrefs prefs;
    MaterialsExportSettings settings;
    // Labor can be listed and banding cannot. One kind that fails is enough to fail the export, so
    // the user does not get a file that silently lacks a chosen kind.
    settings.kinds = LaborBit | BandingBit;
    const CString path = folder.File("materials.csv");
    EXPECT_FALSE(MaterialsCsvExport::Export(settings, path, Factory(), prefs));
    // The labor rows must not be left behind as a partial file.
    EXPECT_FALSE(std::filesystem::exists(folder.Native("materials.csv")));
    // The kinds that can be listed still go out alone.
    settings.kinds = LaborBit;
    EXPECT_TRUE(MaterialsCsvExport::Export(settings, path, Factory(), prefs));
}
