/*
 * Pins the stored bytes of an empty optimization block by building them field by field and
 * comparing them with what Serialize writes, then reading them back. The same builders supply the
 * other accepted format and the damaged inputs.
 */
#include "document/EmptyOptimizationBlock.h"

#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
// One leading int and six triples make 19 values. An optimized bill then has 22 and a plain one
// 21, so EmptyManager(false) holds 1 + 44 + 84 + 3 = 132 values and the locked form one more.
Builder& Totals(Builder& b)
{
    b.Int(1);
    for (int i = 0; i < 6; ++i)
        b.Int(0).Int(0).UInt(0); // status valid, amount zero
    return b;
}

Builder& OptimizedBill(Builder& b)
{
    return Totals(b).Int(1).Int(1).Int(0);
}

Builder& PlainBill(Builder& b)
{
    return Totals(b).Int(1).Int(0);
}

Bytes EmptyManager(bool locked)
{
    Builder b;
    b.Int(1);
    OptimizedBill(b);
    OptimizedBill(b);
    for (int i = 0; i < 4; ++i)
        PlainBill(b);
    b.Int(1).Int(0).Int(0);
    if (locked)
        b.Int(0);
    return b;
}
} // namespace

TEST(EmptyOptimizationBlock, WritesTheBlockOfAnEmptyManagerAndReadsItBack)
{
    for (bool locked : {false, true})
    {
        SCOPED_TRACE(locked);
        EmptyOptimizationBlock block;
        const Bytes stored = Store([&](ArchiveWrapper& ar) { block.Serialize(ar, locked, nullptr); });
        EXPECT_EQ(stored, EmptyManager(locked));
        bool allUsed = false;
        Load(
            stored, 1, [&](ArchiveWrapper& ar) { block.Serialize(ar, locked, nullptr); }, &allUsed);
        EXPECT_TRUE(allUsed);
    }
}

TEST(EmptyOptimizationBlock, ReadsTheSheetGoodsOnlyFormatAndTheSingleListCollection)
{
    Builder b;
    // Format 2 carries one optimized bill where format 1 has two and four plain ones, and its
    // collection is 2, 0 instead of 1, 0, 0.
    b.Int(2);
    OptimizedBill(b);
    b.Int(2).Int(0);
    EmptyOptimizationBlock block;
    bool allUsed = false;
    Load(
        b, 1, [&](ArchiveWrapper& ar) { block.Serialize(ar, false, nullptr); }, &allUsed);
    EXPECT_TRUE(allUsed);
}

TEST(EmptyOptimizationBlock, RefusesEntriesBadVersionsAndTruncation)
{
    EmptyOptimizationBlock block;
    const Bytes good = EmptyManager(false);
    auto load = [&](const Bytes& bytes) {
        Load(bytes, 1, [&](ArchiveWrapper& ar) { block.Serialize(ar, false, nullptr); });
    };
    // Every proper prefix must fail, the empty one included.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_THROW(load(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))),
                     CArchiveException)
            << cut;
    Bytes withEntry = good;
    // The unlocked block ends with a four-byte zero count; setting its lowest byte makes it 1.
    withEntry[good.size() - 4] = 1; // one dimensioned-lumber target
    EXPECT_THROW(load(withEntry), CArchiveException);
    for (int format : {0, 3})
    {
        Bytes badFormat = good;
        badFormat[0] = static_cast<BYTE>(format);
        EXPECT_THROW(load(badFormat), CArchiveException);
    }
}
