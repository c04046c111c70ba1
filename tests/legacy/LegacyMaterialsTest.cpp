/*
 * Builds old-format materials archives in memory, loads them through CMaterials::Serialize and
 * checks the resulting lists, including how items link to categories, vendors, units and nominal
 * sizes. Test bytes come from the writer helpers, pass through Read into a fresh CMaterials, and
 * are then examined through its getters. The fixture keeps a LegacyReaders object alive for the
 * whole of each test. The last two tests damage or shorten the bytes and expect a
 * CArchiveException, or for flipped bytes either that or a completed read.
 */
#include "tests/common/LegacyDatabaseWriter.h"

#include "legacy/CSubAssembly.h"
#include "legacy/LegacyReaders.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNMBanding.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"
#include "materials/SimpleBanding.h"
#include "platform/core/CException.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

using namespace legacy_files;

namespace
{
// Reduces the list to names in list order, so one comparison checks count, order and content
// together.
std::vector<CString> Names(const std::vector<std::shared_ptr<CNonMilledMaterial>>& list)
{
    std::vector<CString> names;
    for (const auto& m : list)
        names.push_back(m->GetName());
    return names;
}

// Loads the way a file on disk would, but from memory. The archive works directly on the caller's
// buffer, so bytes must stay alive for the whole call. Exceptions from Serialize pass through to
// the caller, which the damage tests rely on.
void Read(CMaterials& database, const Bytes& bytes)
{
    // CMemFile takes a non-const pointer even for reading; the cast holds because the archive
    // below is opened for load only.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    // A memory file has no path of its own. The failure tests compare the exception's
    // m_strFileName with this one.
    file.SetFilePath(FilePath);
    CArchive ar(&file, CArchive::load);
    database.Serialize(ar);
}

class LegacyMaterials : public ::testing::Test
{
protected:
    // As a fixture member it is built before the test body opens an archive and destroyed after
    // the body ends.
    legacy::LegacyReaders readers;
};
} // namespace

TEST_F(LegacyMaterials, SchemaFormMovesBandingOutAndKeepsOneVendor)
{
    CMaterials database(true);
    Read(database, SchemaFormFile());
    // Oak Edge is missing here because loading moved it to the banding list; the two remaining
    // items keep their order.
    EXPECT_EQ(Names(database.GetNonMilledList()), (std::vector<CString>{L"Pull", L"Hinge"}));
    ASSERT_EQ(database.GetBandingList().size(), 1u);
    EXPECT_EQ(database.GetBandingList()[0]->GetName(), CString(L"Oak Edge"));
    EXPECT_EQ(database.GetVendorList().size(), 1u);
    EXPECT_TRUE(database.GetLaborList().empty());
    const auto& categories = database.GetCategoryList();
    // Asserted rather than expected, because the next lines index both entries and would run past
    // the end of a shorter list.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0]->GetName(), CString(L"Hardware"));
    EXPECT_EQ(categories[1]->GetName(), NMCategoryUnspecified::GetInstance()->GetName());
}

// The same content is loaded in both version forms to show where bandings end up: version 1 takes
// them out of the other items, version 2 leaves them there.
TEST_F(LegacyMaterials, VersionFormsReadCountedListsAndTheirBanding)
{
    CMaterials one(true);
    Read(one, VersionFormFile(1));
    EXPECT_EQ(Names(one.GetNonMilledList()), (std::vector<CString>{L"Pull"}));
    ASSERT_EQ(one.GetBandingList().size(), 2u);
    EXPECT_EQ(one.GetBandingList()[0]->GetName(), CString(L"Oak Edge"));
    EXPECT_EQ(one.GetBandingList()[1]->GetName(), CString(L"Cherry Edge"));
    // A lower bound is enough: it covers indexes 0 and 1 used below, and further vendors would not
    // fail the test.
    ASSERT_GE(one.GetVendorList().size(), 2u);
    EXPECT_EQ(one.GetVendorList()[0]->GetName(), CString(L"Woodline"));
    EXPECT_EQ(one.GetVendorList()[1]->GetName(), CString(L"Acme"));
    ASSERT_FALSE(one.GetCategoryList().empty());
    EXPECT_EQ(one.GetCategoryList()[0]->GetName(), CString(L"Hardware"));
    // The item takes the database's category and vendor of its names.
    ASSERT_FALSE(one.GetNonMilledList().empty());
    // Compares the objects themselves, not their names, so an item holding a private copy of
    // Hardware would fail.
    EXPECT_EQ(one.GetNonMilledList()[0]->GetCategory(), one.GetCategoryList()[0]);
    EXPECT_EQ(one.GetNonMilledList()[0]->GetVendor(), one.GetVendorList()[1]);

    // Version 2 keeps its own banding list; the old bandings among the other items stay there.
    CMaterials two(true);
    Read(two, VersionFormFile(2));
    EXPECT_TRUE(two.GetBandingList().empty());
    EXPECT_EQ(Names(two.GetNonMilledList()), (std::vector<CString>{L"Pull", L"Oak Edge", L"Cherry Edge"}));
}

// Writes the archive by hand instead of through VersionFormFile, because the units, the item units
// and the banding's vendor must be chosen for this case. The write order inside Store is the order
// in which the loader reads, so the steps can't be swapped.
TEST_F(LegacyMaterials, LoadedItemsTakeTheDatabaseUnitsAndBandingItsVendor)
{
    auto hours = Item(L"Install");
    hours->SetUnits(L"Hr.");
    auto crate = Item(L"Hinge");
    crate->SetUnits(L"Crate");
    auto edge = Edge(L"Oak Edge");
    edge->SetVendor(std::make_shared<CVendor>(L"Acme"));
    const Bytes file = Store([&](ArchiveWrapper& ar) {
        CArchive& archive = ar.GetArchive();
        // The schema goes in as a raw four-byte word ahead of everything written through the
        // wrapper.
        const DWORD schema = VersionFormWord;
        archive.Write(&schema, sizeof schema);
        ar.WriteInt(1).WriteUnsigned(0);
        // The file's own name of the first of the database's units.
        CStringList units;
        units.AddTail(L"Hr.");
        units.Serialize(archive);
        SubAssemblyList categories;
        SerializeSubAssemblies(ar, categories);
        WriteOldStockLists(ar, {});
        // The banding travels in the same list as the two ordinary items; three are written, and
        // two stay in the non-milled list.
        WriteCountedOtherItems(ar, {hours, crate, edge});
        ar.WriteInt(50).WriteInt(0);
        // The vendors follow the items in the stream, so the edge's vendor Acme can be matched
        // with the database's second vendor only once this list has been read.
        WriteVendors(ar, 0, {L"Woodline", L"Acme"});
    });
    CMaterials database(true);
    Read(database, file);
    ASSERT_EQ(database.GetNonMilledList().size(), 2u);
    // Hr. stands first in the file's unit list, so the item takes the first unit of the database,
    // Hour.
    EXPECT_EQ(database.GetNonMilledList()[0]->GetUnits(), CString(L"Hour"));
    EXPECT_EQ(database.GetNonMilledList()[0]->GetUnits(), database.GetUnitList().GetHead());
    // A unit neither list knows joins the database's units.
    EXPECT_EQ(database.GetNonMilledList()[1]->GetUnits(), CString(L"Crate"));
    EXPECT_EQ(database.GetUnitList().GetTail(), CString(L"Crate"));
    ASSERT_EQ(database.GetBandingList().size(), 1u);
    ASSERT_EQ(database.GetVendorList().size(), 2u);
    // Vendor identity again: the banding must point at the database's Acme, not at the object made
    // for it in this test.
    EXPECT_EQ(database.GetBandingList()[0]->GetStockData().GetVendor(), database.GetVendorList()[1]);
}

// Runs the same stock lists through both version forms, since the expected result does not depend
// on the version.
TEST_F(LegacyMaterials, CountedSheetGoodsAndLumberKeepTheirRowsGrainAndSawSetup)
{
    for (int version : {1, 2})
    {
        SCOPED_TRACE(version);
        CMaterials database(true);
        Read(database, VersionFormFile(version, 0, StockLists()));

        const auto& sheets = database.GetSheetGoodList();
        // Stops here when the count is wrong, because birch below is a reference to element 0.
        ASSERT_EQ(sheets.size(), 1u) << "the deleted sheet good is left out";
        const CSheetGoodEx& birch = *sheets[0];
        EXPECT_EQ(birch.GetName(), CString(L"Birch Ply"));
        EXPECT_FALSE(birch.GetGrainInfo().HasGrain());
        EXPECT_TRUE(birch.GetGrainInfo().GetForceRotation());
        EXPECT_EQ(birch.GetSawSetup().GetKerf(), CDimension::FromInches(0.125));
        EXPECT_EQ(birch.GetSawSetup().GetGeometryStyle(), 3);
        ASSERT_EQ(birch.GetStockRows().size(), 2u) << "the deleted row is left out";
        const ISGSC& first = *birch.GetStockRows()[0];
        EXPECT_EQ(first.GetTrimmedSize().GetSizeA(), CDimension::FromInches(48));
        EXPECT_EQ(first.GetTrimmedSize().GetSizeB(), CDimension::FromInches(96));
        EXPECT_EQ(first.GetTrimmedSize().GetTrimA(), CDimension::FromInches(0.5));
        EXPECT_EQ(first.GetTrimmedSize().GetTrimB(), CDimension::FromInches(0.25));
        EXPECT_EQ(first.GetThickness(), CDimension::FromInches(0.75));
        EXPECT_EQ(first.GetUnitCost(), CMoney(84.0));
        EXPECT_EQ(first.GetInventory(), 7u);
        // The second surviving row costs 90, which shows that the deleted row was dropped without
        // shifting data into its neighbour.
        EXPECT_EQ(birch.GetStockRows()[1]->GetUnitCost(), CMoney(90.0));

        const auto& boards = database.GetDimLumberList();
        ASSERT_EQ(boards.size(), 1u);
        EXPECT_EQ(boards[0]->GetName(), CString(L"Red Oak"));
        EXPECT_EQ(boards[0]->GetSawSetup().GetKerf(), CDimension::FromInches(0.125));
        ASSERT_EQ(boards[0]->GetStockRows().size(), 1u);
        const IDLSC& board = *boards[0]->GetStockRows()[0];
        EXPECT_EQ(board.GetTrimmedSize().GetSizeA(), CDimension::FromInches(5.5));
        EXPECT_EQ(board.GetUnitCost(), CMoney(6.25));
        ASSERT_TRUE(board.GetNominalSize());
        // The nominal size keeps name and measure apart: 4/4 goes with an actual thickness of 0.75
        // inch.
        EXPECT_EQ(board.GetNominalSize()->GetActualThickness(), CDimension::FromInches(0.75));
        EXPECT_EQ(board.GetNominalSize()->GetMixedFractionName(), CString(L"4/4"));

        const auto& rough = database.GetRoughLumberList();
        ASSERT_EQ(rough.size(), 1u) << "the deleted rough lumber is left out";
        EXPECT_EQ(rough[0]->GetName(), CString(L"Cherry"));
        ASSERT_EQ(rough[0]->GetStockRows().size(), 1u);
        const IRLSC& stock = *rough[0]->GetStockRows()[0];
        EXPECT_EQ(stock.GetUnitCost(), CMoney(4.5));
        EXPECT_EQ(stock.GetYield(), 80);
        EXPECT_EQ(stock.GetThickness(), CDimension::FromInches(1.0625));

        // The rows share the database's vendor and nominal size where it has one of that name and
        // thickness; the others keep their own.
        ASSERT_FALSE(database.GetVendorList().empty());
        const auto& woodline = database.GetVendorList().front();
        EXPECT_EQ(woodline->GetName(), CString(L"Woodline"));
        // The first row shares the database's Woodline object, while the second row's Plywood
        // Direct is unknown to the database and stays with the row alone.
        EXPECT_EQ(first.GetVendor(), woodline);
        ASSERT_TRUE(birch.GetStockRows()[1]->GetVendor());
        EXPECT_EQ(birch.GetStockRows()[1]->GetVendor()->GetName(), CString(L"Plywood Direct"));
        EXPECT_EQ(database.FindVendor(L"Plywood Direct"), nullptr) << "no vendor is added";
        ASSERT_EQ(database.GetNominalSizeList().size(), 1u) << "no nominal size is added";
        // The board's 4/4 matches the single database entry and becomes that object; the 5/4 of
        // the rough lumber has no match there.
        EXPECT_EQ(board.GetNominalSize(), database.GetNominalSizeList()[0]);
        EXPECT_EQ(stock.GetNominalSize()->GetMixedFractionName(), CString(L"5/4"));
    }
}

// Covers two kinds of damage: chosen flags and markers with values the reader must refuse as a bad
// schema, then every byte after the first four inverted in turn.
TEST_F(LegacyMaterials, DamagedStockListsFailWithTheArchiveError)
{
    struct Case
    {
        const char* what;
        // Changes one field of an otherwise good set of lists, so that field alone can cause the
        // failure.
        std::function<void(OldStockLists&)> damage;
    };
    const std::vector<Case> cases = {
        {"a row form flag of 3", [](OldStockLists& l) { l.sheetGoods[0].rowForm = 3; }},
        {"a row marker of 49", [](OldStockLists& l) { l.sheetGoods[0].rowMarker = 49; }},
        {"a board row marker of 0", [](OldStockLists& l) { l.dimLumber[0].rowMarker = 0; }},
        {"a rough row form flag of -1", [](OldStockLists& l) { l.roughLumber[0].rowForm = -1; }},
    };
    for (const Case& c : cases)
    {
        // Each case starts from fresh lists; otherwise the damage of earlier cases would add up
        // and hide which one was refused.
        OldStockLists lists = StockLists();
        c.damage(lists);
        CMaterials database(true);
        try
        {
            Read(database, VersionFormFile(1, 0, lists));
            // Reached only if the read succeeds. It records a failure without throwing, so the
            // catch below does not swallow it.
            ADD_FAILURE() << c.what << " read";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << c.what;
            EXPECT_EQ(e.m_strFileName, CString(FilePath)) << c.what;
        }
    }
    // Flipped bytes: an archive error or a database read, never a crash.
    const Bytes whole = VersionFormFile(1, 0, StockLists());
    // The first four bytes stay intact, the size of the schema word that opens the hand-written
    // archive above.
    for (size_t i = 4; i < whole.size(); ++i)
    {
        Bytes flipped = whole;
        // Inverts all eight bits, so 0x01 becomes 0xFE and a small count turns into a very
        // different one.
        flipped[i] ^= 0xFF;
        CMaterials partial(true);
        try
        {
            // Both a normal return and a CArchiveException are accepted; an exception of another
            // type escapes the handler and fails the test.
            Read(partial, flipped);
        }
        catch (const CArchiveException&)
        {
        }
    }
}

TEST_F(LegacyMaterials, DamagedFilesFailWithTheArchiveError)
{
    CMaterials database(true);
    try
    {
        // The second argument sets the vendor list version; 0, used by the other tests, loads,
        // while 1 must be refused.
        Read(database, VersionFormFile(1, 1));
        ADD_FAILURE() << "vendor list version 1 read";
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_EQ(e.m_strFileName, CString(FilePath));
    }
    for (const Bytes& whole : {SchemaFormFile(), VersionFormFile(1), VersionFormFile(2),
                               VersionFormFile(1, 0, StockLists()), VersionFormFile(2, 0, StockLists())})
        for (size_t n = 4; n < whole.size(); ++n)
        {
            // Keeps the first n bytes. As n stops at size - 1, the complete file is never among
            // the cuts, and each shorter one must throw.
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            CMaterials partial(true);
            EXPECT_THROW(Read(partial, cut), CArchiveException) << n;
        }
}
