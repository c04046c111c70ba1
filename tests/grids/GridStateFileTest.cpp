/*
 * Tests the file that stores the column arrangement of the grids, from single records up to saving
 * and loading on disk. One recording object plays both the source that is written and the target
 * that is read into, so a round trip compares two maps. Byte sequences built by hand cover older
 * forms and faulty records. Reading applies each list as it goes, so a failure part way leaves the
 * earlier lists applied; saving, in contrast, replaces the file completely or not at all.
 */
#include "grids/GridStateFile.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <map>

using namespace GridState;
using archive_bytes::Builder;
using archive_bytes::Bytes;

namespace
{
constexpr int ColumnsPerGrid = 4;
constexpr int BOMColumns = 3;

// Grids of four columns each and B.O.M. grids of three, recording what they were handed.
struct Grids : ITarget, ISource
{
    int GetColumnCount(Grid) override { return ColumnsPerGrid; }
    void ApplyColumnState(Grid grid, const ColumnStateRecord& record) override { applied[grid] = record; }
    int GetBOMColumnCount(int) override { return BOMColumns; }
    void ApplyBOMColumnOrder(int grid, const std::vector<int>& order) override { bomApplied[grid] = order; }
    // Both source methods use at, which throws for a grid without an entry, so a grid the test did
    // not prepare cannot pass as an empty one.
    ColumnStateRecord CaptureColumnState(Grid grid) override { return records.at(grid); }
    std::vector<int> GetBOMColumnOrder(int grid) override { return bomOrders.at(grid); }

    std::map<Grid, ColumnStateRecord> records;
    std::map<int, std::vector<int>> bomOrders;
    std::map<Grid, ColumnStateRecord> applied;
    std::map<int, std::vector<int>> bomApplied;
};

constexpr Grid AllGrids[] = {
    Grid::PartsList,      Grid::OtherItems,     Grid::Labor,          Grid::TakeOff,   Grid::RoughLumberStock,
    Grid::DimLumberStock, Grid::SheetGoodStock, Grid::OtherMaterials, Grid::LaborCost, Grid::Banding};

// Every grid with a hidden column, one outside the column set and one the control did not show.
Grids Arranged()
{
    Grids grids;
    int key = 0;
    // The fields of a column are hidden, included, order key and position. Position -1 means the
    // column has no place, as for the hidden third and the excluded fourth column.
    for (Grid grid : AllGrids)
        grids.records[grid] = {
            {false, true, key++, 0}, {false, true, 3, 1}, {true, true, 7, -1}, {false, false, 2, -1}};
    // Neither hidden nor excluded, yet without a position: this is the column the control did not
    // show.
    grids.records[Grid::Labor][3] = {false, true, 9, -1};
    for (int i = 0; i < BOMGridCount; ++i)
        grids.bomOrders[i] = {2, 0, 1};
    return grids;
}

Bytes Written(ISource& source)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        Write(ar, source);
        // Closing the archive flushes its buffer into the memory file; the bytes are taken after
        // that.
        ar.Close();
    }
    return file.GetData();
}

// Reads the bytes; the archive error's cause, or -1 when the whole file was read.
int ReadGridBytes(const Bytes& bytes, ITarget& target)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        // The target may already have received some lists when an error is thrown, and it keeps
        // them for the caller to look at.
        Read(ar, target);
        return -1;
    }
    catch (CArchiveException& e)
    {
        return e.m_cause;
    }
}

Bytes FileBytes(const std::filesystem::path& file)
{
    const std::string text = ReadBytes(file);
    return Bytes(text.begin(), text.end());
}

int ReadRecordCause(const Builder& bytes, ColumnStateRecord* out = nullptr)
{
    // The builder's bytes are held in a named local, so they stay alive as long as the memory file
    // reads from them.
    const Bytes data = bytes;
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        // The grid's column count is passed in, because a record is checked against it.
        ColumnStateRecord record = ReadColumnState(ar, ColumnsPerGrid);
        if (out)
            *out = record;
        return -1;
    }
    catch (CArchiveException& e)
    {
        return e.m_cause;
    }
}
} // namespace

TEST(GridStateFile, WrittenArrangementsReadBackAsTheyWere)
{
    Grids grids = Arranged();
    const Bytes bytes = Written(grids);
    Grids read;
    // The round trip must succeed before the maps are compared, since a failed read would leave
    // them partly filled.
    ASSERT_EQ(ReadGridBytes(bytes, read), -1);
    EXPECT_EQ(read.applied, grids.records) << "a column the control did not show keeps no position";
    EXPECT_EQ(read.bomApplied, grids.bomOrders);
    Grids readBack;
    readBack.records = read.applied;
    readBack.bomOrders = read.bomApplied;
    // Writing what was read must give the same bytes again, which also covers anything the map
    // comparison does not see.
    EXPECT_EQ(Written(readBack), bytes);
    // The file starts with version 7 and the parts list's record in the current form.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), Bytes(Builder().Int(7).Int(101).Int(4)));
}

TEST(GridStateFile, TheOlderRecordFormsAndVersionSixAreRead)
{
    struct Case
    {
        const char* what;
        Builder bytes;
        ColumnStateRecord expected;
    };
    // The oldest form has a hidden flag and a position for each column, and the order key then
    // reads as -1. Marker 100 adds the order key between the two; a hidden column has no position,
    // so the second column there is just 1 and 6. Marker 101 adds the included byte after the
    // hidden flag.
    const Case cases[] = {
        {"count first, no order key",
         Builder().Int(2).Int(0).Int(0).Int(0).Int(1),
         {{false, true, -1, 0}, {false, true, -1, 1}}},
        {"marker 100 with order keys",
         Builder().Int(100).Int(2).Int(0).Int(5).Int(0).Int(1).Int(6),
         {{false, true, 5, 0}, {true, true, 6, -1}}},
        {"fewer columns than the grid has",
         Builder().Int(101).Int(1).Int(0).Byte(1).Int(0).Int(0),
         {{false, true, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ColumnStateRecord record;
        ASSERT_EQ(ReadRecordCause(c.bytes, &record), -1);
        EXPECT_EQ(record, c.expected);
    }

    // Version 6 has no B.O.M. section version: its column orders follow the labor list at once.
    Builder six;
    six.Int(6);
    // The smallest record of the oldest form: one column, not hidden, at position 0.
    const Builder record = Builder().Int(1).Int(0).Int(0);
    for (int i = 0; i < 3; ++i)
        six.Append(record);
    // A B.O.M. order is stored as bare column numbers without a count, so the reader takes as many
    // as the grid has columns, here three.
    for (int i = 0; i < BOMGridCount; ++i)
        six.Int(1).Int(2).Int(0);
    // Three records before the B.O.M. orders and seven after them make the ten lists expected
    // below.
    for (int i = 0; i < 7; ++i)
        six.Append(record);
    Grids read;
    ASSERT_EQ(ReadGridBytes(six, read), -1);
    EXPECT_EQ(read.applied.size(), 10u);
    EXPECT_EQ(read.bomApplied[7], (std::vector<int>{1, 2, 0}));
}

TEST(GridStateFile, BadRecordsFailWithTheirArchiveError)
{
    constexpr int generic = CArchiveException::generic;
    // In the gap case positions 0 and 2 are taken and the third column is hidden, so nothing fills
    // 1. In the case of the first column, the positions 1 and 0 are complete, but the first column
    // must hold 0.
    const std::pair<const char*, Builder> cases[] = {
        {"more columns than the grid has", Builder().Int(101).Int(5)},
        {"hidden neither 0 nor 1", Builder().Int(101).Int(1).Int(2).Byte(1).Int(0).Int(0)},
        {"included neither 0 nor 1", Builder().Int(101).Int(1).Int(0).Byte(7).Int(0).Int(0)},
        {"a position beyond the count", Builder().Int(2).Int(0).Int(0).Int(0).Int(2)},
        {"a position below -1", Builder().Int(2).Int(0).Int(0).Int(0).Int(-2)},
        {"two columns at one position", Builder().Int(3).Int(0).Int(0).Int(0).Int(1).Int(0).Int(1)},
        {"a gap in the positions", Builder().Int(3).Int(0).Int(0).Int(0).Int(2).Int(1)},
        {"the first column not first", Builder().Int(2).Int(0).Int(1).Int(0).Int(0)},
        {"a negative count", Builder().Int(-3)},
    };
    // A count above the grid's four columns is the one fault with its own cause. That case has no
    // column data after the count, so the count must be checked before anything more is read.
    for (const auto& [what, bytes] : cases)
        EXPECT_EQ(ReadRecordCause(bytes), std::string(what) == "more columns than the grid has"
                                              ? CArchiveException::badIndex
                                              : generic)
            << what;
}

TEST(GridStateFile, OtherVersionsAndBadColumnOrdersStopTheReadAndKeepWhatCameBefore)
{
    Grids grids = Arranged();
    const Bytes good = Written(grids);
    // 5 and 8 are the direct neighbours of the readable versions 6 and 7.
    for (int version : {5, 8, 0, -1})
    {
        Bytes bytes = good;
        // The version is the first integer of the file, so overwriting it leaves the rest intact
        // and the version alone can stop the read.
        std::memcpy(bytes.data(), &version, sizeof version);
        Grids read;
        EXPECT_EQ(ReadGridBytes(bytes, read), CArchiveException::badSchema) << version;
        EXPECT_TRUE(read.applied.empty());
    }
    // The B.O.M. column numbers are checked; the lists before keep what they were given.
    grids.bomOrders[0] = {0, 0, 1};
    Grids read;
    EXPECT_EQ(ReadGridBytes(Written(grids), read), CArchiveException::generic) << "a column shown twice";
    // Three lists stand before the B.O.M. section, and they were applied before the bad order was
    // met.
    EXPECT_EQ(read.applied.size(), 3u) << "the part lists were applied";
    EXPECT_TRUE(read.bomApplied.empty());
    // With three columns the valid numbers are 0 to 2, so 3 is the first one out of range.
    grids.bomOrders[0] = {0, 3, 1};
    EXPECT_EQ(ReadGridBytes(Written(grids), read), CArchiveException::generic) << "a column out of range";
}

TEST(GridStateFile, TruncatedAndGarbageFilesFailWithoutACrash)
{
    Grids grids = Arranged();
    const Bytes good = Written(grids);
    // Tries every shorter length, from the empty file to one byte less than the whole.
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        Grids read;
        EXPECT_NE(ReadGridBytes(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), read),
                  -1)
            << cut;
    }
    Bytes garbage(good.size());
    // A fixed seed gives the same garbage in every run, so a failure can be repeated. The unsigned
    // arithmetic may wrap around without harm.
    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round)
    {
        for (BYTE& byte : garbage)
            byte = static_cast<BYTE>((seed = seed * 1103515245u + 12345u) >> 16);
        garbage[0] = 7; // past the version check into the records
        // The three upper bytes are cleared so that the first integer is exactly 7.
        garbage[1] = garbage[2] = garbage[3] = 0;
        Grids read;
        // The result is not checked, because random bytes need not fail in a fixed way. What
        // counts is that no applied record has a position outside the grid.
        ReadGridBytes(garbage, read);
        for (const auto& [grid, record] : read.applied)
            for (const ColumnState& column : record)
                EXPECT_LT(column.position, ColumnsPerGrid);
    }
}

TEST(GridStateFile, SaveReplacesTheFileWholeOrLeavesTheOldOne)
{
    TempFolder folder;
    const CString path = folder.File("GridStat.pkq");
    Grids grids = Arranged();
    Grids none;
    EXPECT_FALSE(Load(path, none)) << "no file: every grid keeps its built-in columns";
    EXPECT_TRUE(none.applied.empty());

    ASSERT_TRUE(Save(path, grids));
    const Bytes first = FileBytes(folder.Path() / "GridStat.pkq");
    // The file on disk holds the same bytes as the archive written to memory, with nothing added
    // around them.
    EXPECT_EQ(first, Written(grids));
    Grids read;
    ASSERT_TRUE(Load(path, read));
    EXPECT_EQ(read.applied, grids.records);

    // The arrangement is changed first, so a save that went through by mistake would alter the
    // file's bytes.
    grids.bomOrders[1] = {1, 0, 2};
    // The hook reports an I/O error just before the rename, the last moment at which the old file
    // can still be kept.
    AtomicFileWriter::SetBeforeRenameHookForTesting([](const CString&) { return EIO; });
    EXPECT_FALSE(Save(path, grids));
    // The hook is shared state and must be removed, or later saves in the same run would fail too.
    AtomicFileWriter::SetBeforeRenameHookForTesting(nullptr);
    EXPECT_EQ(FileBytes(folder.Path() / "GridStat.pkq"), first);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "no temporary is left";

    // The file exists, but its first four letters do not make a readable version number, so Load
    // must fail here too.
    WriteBytes(folder.Path() / "GridStat.pkq", "GridStat");
    EXPECT_FALSE(Load(path, read));
}
