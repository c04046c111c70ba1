/*
 * Reads old optimizer, stock comparer, layout creator and optimization option records from bytes
 * built in memory, and checks the values they turn into. Small records are spelled out field by
 * field with Builder, and ClassTags puts the class tag in front of stored objects. Load then runs
 * the reader under a given schema and can report whether all bytes were used. ReadTagged and
 * ReadOptions wrap it for owned objects and whole option blocks, and ExpectBadSchema checks the
 * refusals.
 */
#include "tests/common/LegacyFileWriter.h"

#include "legacy/CCustomStockComparer.h"
#include "legacy/CLayoutCreator.h"
#include "legacy/CLocalOptimizer.h"
#include "legacy/LegacyArchive.h"
#include "legacy/LegacyOptimizationOptions.h"
#include "platform/core/CException.h"

#include <gtest/gtest.h>

using namespace archive_bytes;
using namespace legacy_files;

namespace
{
// The bad-schema error naming the file.
void ExpectBadSchema(const std::function<void()>& read, const std::string& what)
{
    try
    {
        read();
        // Records a failure and carries on; it throws nothing, so the handler below sees only
        // errors from the read.
        ADD_FAILURE() << "no error for " << what;
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << what;
        EXPECT_EQ(e.m_strFileName, CString(FilePath)) << what;
    }
}

// Reads one tagged object under schema 0x8000000F, with requested as the class the stored tag has
// to fit. The shared pointer is filled inside the callback, so the object outlives the archive.
template <class T>
std::shared_ptr<T> ReadTagged(const Bytes& bytes, const CRuntimeClass* requested)
{
    std::shared_ptr<T> read;
    Load(bytes, 0x8000000F,
         [&](ArchiveWrapper& ar) { read = legacy::ReadOwnedObject<T>(ar.GetArchive(), requested); });
    return read;
}

// Converts one stored options block into today's OptimizationOptions. Pass allUsed to learn
// whether the reader consumed the whole block; with the default null it isn't reported.
OptimizationOptions ReadOptions(const Bytes& bytes, bool* allUsed = nullptr)
{
    OptimizationOptions options;
    Load(
        bytes, 0x8000000F, [&](ArchiveWrapper& ar) { options = legacy::ReadLegacyOptimizationOptions(ar); },
        allUsed);
    return options;
}
} // namespace

TEST(LegacyLocalOptimizer, EveryVersionGivesModeStyleAndFlag)
{
    // Version 0 gives mode 0, style 0 and a set flag. Version 1 derives mode and style from a
    // alone, so 5 becomes mode 1 with style 3. Version 2 takes both as given but leaves the flag
    // clear, and version 3 also takes the stored flag.
    struct Case
    {
        int version, a, style;
        bool storedFlag;
        int mode, expectedStyle;
        bool flag;
    } cases[] = {
        {0, 9, 9, true, 0, 0, true},   {1, 5, 9, true, 1, 3, false}, {1, 2, 9, true, 2, 0, false},
        {1, 3, 9, true, 0, 1, false},  {1, 6, 9, true, 1, 4, false}, {2, 7, 3, true, 7, 3, false},
        {3, 1, 4, false, 1, 4, false}, {3, 1, 4, true, 1, 4, true},
    };
    for (const Case& c : cases)
    {
        legacy::CLocalOptimizer setting;
        bool allUsed = false;
        Load(
            LocalOptimizer(c.version, c.a, c.style, c.storedFlag), 15,
            [&](ArchiveWrapper& ar) { setting.LoadThrough(ar); }, &allUsed);
        const std::string what = "version " + std::to_string(c.version) + " a " + std::to_string(c.a);
        // Reading too few bytes would still give plausible values here, but would put later fields
        // of a larger archive out of step.
        EXPECT_TRUE(allUsed) << what;
        EXPECT_EQ(setting.GetMode(), c.mode) << what;
        EXPECT_EQ(setting.GetStyle(), c.expectedStyle) << what;
        EXPECT_EQ(setting.GetFlag(), c.flag) << what;
        // The copy must carry all three values, not just defaults.
        const auto copy = setting.Clone();
        EXPECT_EQ(copy->GetMode(), c.mode);
        EXPECT_EQ(copy->GetStyle(), c.expectedStyle);
        EXPECT_EQ(copy->GetFlag(), c.flag);
    }
    // These lie just outside the accepted versions 0 to 3, one on each side.
    for (int version : {4, -1})
        ExpectBadSchema(
            [&] {
                legacy::CLocalOptimizer setting;
                Load(Builder().Int(version).Int(0).Int(0), 15,
                     [&](ArchiveWrapper& ar) { setting.LoadThrough(ar); });
            },
            "version " + std::to_string(version));
}

// The tag's schema decides which fields follow, and its class name decides the kind, although both
// reads request the common base class.
TEST(LegacyStockComparers, ReadByTheirStoredSchemaAndClass)
{
    ClassTags tags;
    Builder byCost;
    // Schema 8: no base fields, but the comparer's own version and cost option.
    tags.Tag(byCost, "CStockCompByCost", 8).Int(0).Int(5);
    const auto cost = ReadTagged<legacy::CCustomStockComparer>(
        byCost, &legacy::CCustomStockComparer::classCCustomStockComparer);
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->GetKind(), legacy::CCustomStockComparer::ByCost);
    EXPECT_EQ(cost->GetCostFlag(), 5);
    // Stays 0 because schema 8 stores no base fields; the 5 went to the cost flag.
    EXPECT_EQ(cost->GetFirstInt(), 0);

    // Class tags are numbered per archive, so a second archive needs its own tag state.
    ClassTags more;
    Builder bySize;
    // With schema 15 the four integers are the base version, the two base values and the
    // comparer's own version.
    more.Tag(bySize, "CStockCompBySize", 15).Int(0).Int(1).Int(1).Int(0);
    const auto size = ReadTagged<legacy::CCustomStockComparer>(
        bySize, &legacy::CCustomStockComparer::classCCustomStockComparer);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->GetKind(), legacy::CCustomStockComparer::BySize);
    EXPECT_EQ(size->GetFirstInt(), 1);
    EXPECT_EQ(size->GetSecondInt(), 1);
    EXPECT_EQ(size->GetCostFlag(), 0);

    // The first record has a bad base version 1, the second a good base but an own version of 2;
    // either must be refused.
    for (const Bytes& bad :
         {Bytes(Builder().Int(1).Int(0).Int(0)), Bytes(Builder().Int(0).Int(0).Int(0).Int(2))})
    {
        ClassTags t;
        Builder b;
        t.Tag(b, "CStockCompBySize", 15).Append(bad);
        ExpectBadSchema(
            [&] {
                ReadTagged<legacy::CCustomStockComparer>(
                    b, &legacy::CCustomStockComparer::classCCustomStockComparer);
            },
            "comparer version");
    }
}

// Loads a creator, writes it back and compares the bytes, so reading and writing must agree on
// order and width of the fields.
TEST(LegacyLayoutCreators, ReadAndWriteTheirFields)
{
    // Two version numbers of 0 are mixed with the data: version, ratio 0.25, second version, value
    // 3.
    const Bytes stored = Builder().Int(0).Double(0.25).Int(0).Int(3);
    legacy::CLargestStockFirstCreator creator;
    Load(stored, 15, [&](ArchiveWrapper& ar) { creator.Serialize(ar.GetArchive()); });
    EXPECT_DOUBLE_EQ(creator.GetRatio(), 0.25);
    EXPECT_EQ(creator.GetValue(), 3);
    EXPECT_EQ(creator.GetKind(), 1);
    const Bytes written = Store([&](ArchiveWrapper& ar) { creator.Serialize(ar.GetArchive()); });
    EXPECT_EQ(written, stored);
    const auto copy = creator.Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetValue(), 3);
    // The base creator has nothing to copy and returns null, so callers of Clone must allow for
    // that.
    EXPECT_EQ(legacy::CLayoutCreator().Clone(), nullptr);

    legacy::CEaseOfCutCreator easeOfCut;
    ExpectBadSchema(
        [&] {
            // The record ends right after the second version, because the reader must refuse it
            // before asking for more data.
            Load(Builder().Int(0).Double(0.1).Int(1), 15,
                 [&](ArchiveWrapper& ar) { easeOfCut.Serialize(ar.GetArchive()); });
        },
        "second version 1");
}

TEST(LegacyOptimizationSettings, MapOntoTheProjectOptions)
{
    // Rows trace the mapping. By cost, a cost option of 5 gives objective 2 and 0 gives 1. The
    // stored pair 1, 0 turns on inventory first and 0, 1 turns on off-cuts first, while 2, 2 turns
    // on neither. Mode 1 gives strategy 1 when flagged and 0 when not; mode 2 gives 2 or 3 for
    // engine objective 0 or 1.
    struct Case
    {
        const char* what;
        OldOptions stored;
        int objective;
        bool inventory, offCuts;
        int strategy;
    } cases[] = {
        {"v2 by cost, pro-rated, mode 1 flagged",
         {2, "CStockCompByCost", 15, 1, 0, 5, 0, 1, 0, true},
         2,
         true,
         false,
         1},
        {"v2 mode 1 not flagged", {2, "CStockCompByCost", 15, 0, 1, 0, 0, 1, 0, false}, 1, false, true, 0},
        {"v1 by size, engine objective 0, mode 2",
         {1, "CStockCompBySize", 15, 0, 0, 0, 0, 2, 0, false},
         0,
         false,
         false,
         2},
        {"v1 by size, engine objective 1, mode 2",
         {1, "CStockCompBySize", 15, 0, 0, 0, 1, 2, 0, false},
         0,
         false,
         false,
         3},
        {"v1 base comparer", {1, "CCustomStockComparer", 15, 2, 2, 0, 0, 2, 0, false}, 1, false, false, 2},
        // No local-optimization setting: the strategies keep their defaults.
        {"v0 creator", {0, "CStockCompBySize", 15, 0, 0, 0, 0, 0, 0, false}, 0, false, false, 1},
    };
    for (const Case& c : cases)
    {
        ClassTags tags;
        bool allUsed = false;
        const OptimizationOptions options = ReadOptions(OptionsBlock(c.stored, tags), &allUsed);
        EXPECT_TRUE(allUsed) << c.what;
        EXPECT_EQ(options.primaryObjective, c.objective) << c.what;
        EXPECT_EQ(options.useInventoryFirst, c.inventory) << c.what;
        EXPECT_EQ(options.useOffCutsFirst, c.offCuts) << c.what;
        // The old format had one strategy, so all three packing settings must receive the same
        // value.
        EXPECT_EQ(options.packingOther, c.strategy) << c.what;
        EXPECT_EQ(options.packingPrimary, c.strategy) << c.what;
        EXPECT_EQ(options.packingSecondary, c.strategy) << c.what;
        EXPECT_EQ(options.rotationMode, 0) << c.what;
    }
}

TEST(LegacyOptimizationSettings, DamagedBlocksFailWithTheArchiveError)
{
    // Versions 0 to 2 are accepted by the mapping test above; 3 and -1 are the nearest values
    // outside.
    ExpectBadSchema([] { ReadOptions(Builder().Int(3)); }, "version 3");
    ExpectBadSchema([] { ReadOptions(Builder().Int(-1)); }, "version -1");
    // A null comparer leaves nothing to map.
    ExpectBadSchema([] { ReadOptions(Builder().Int(2).Word(0)); }, "no comparer");

    ClassTags tags;
    const Bytes whole = OptionsBlock(OldOptions{}, tags);
    // Starts at zero, so even an empty block must throw. Only the exception type is checked,
    // because running out of data need not report a bad schema.
    for (size_t n = 0; n < whole.size(); ++n)
    {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(ReadOptions(cut), CArchiveException) << n;
    }
    // A class of another family is refused as the wrong class.
    Builder wrong;
    ClassTags other;
    wrong.Int(2);
    // The record after the tag is well formed, which leaves the class itself as the only reason to
    // refuse it.
    other.Tag(wrong, "CLocalOptimizer", 15).Append(LocalOptimizer(0, 0, 0, false));
    EXPECT_THROW(ReadOptions(wrong), CArchiveException);
}
