/*
 * Fixes the stored byte layout of a custom column set and checks that damaged input is refused.
 * Expected bytes are put together by hand and compared with what Serialize stores; Load then runs
 * the same method in the reading direction.
 */
#include "document/CustomColumnSet.h"

#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
Bytes EmptyText()
{
    return Builder().Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(0);
}
} // namespace

TEST(CustomColumnSet, NewSetHasTheFiveColumnsUnused)
{
    CustomColumnSet set;
    ASSERT_EQ(set.GetEntries().size(), 5u);
    for (int id : {62, 63, 64, 65, 66})
    {
        ASSERT_TRUE(set.GetEntries().contains(id));
        EXPECT_FALSE(set.GetEntries().at(id).used);
        EXPECT_TRUE(set.GetEntries().at(id).caption.IsEmpty());
    }
    EXPECT_EQ(set.GetEntries().at(62).kind, 3u);
    // An argument that matches no column gives 0 instead of failing.
    EXPECT_EQ(CustomColumnSet::ColumnOf(9), 0);
}

TEST(CustomColumnSet, StoresInColumnOrderAsTheByteTableGives)
{
    CustomColumnSet set;
    set.SetCaptions({{64, L"Edge"}});
    Builder expected;
    // Version 1 and a count of 5, then for each column its kind, caption and used flag. Columns 62
    // to 66 have the kinds 3, 0, 1, 2, 4, so the captioned 64 comes third.
    expected.Int(1).Int(5);
    for (unsigned kind : {3u, 0u})
        expected.UInt(kind).Append(EmptyText()).Byte(0);
    expected.UInt(1);
    UnicodeText(expected, L"Edge").Byte(1);
    for (unsigned kind : {2u, 4u})
        expected.UInt(kind).Append(EmptyText()).Byte(0);
    const Bytes stored = Store([&](ArchiveWrapper& ar) { set.Serialize(ar); });
    EXPECT_EQ(stored, expected.Get());

    CustomColumnSet back;
    bool allUsed = false;
    Load(
        stored, 1, [&](ArchiveWrapper& ar) { back.Serialize(ar); }, &allUsed);
    // Reading must consume every stored byte.
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(back, set);
    EXPECT_EQ(Store([&](ArchiveWrapper& ar) { back.Serialize(ar); }), stored);

    back.Clear();
    EXPECT_EQ(back, CustomColumnSet());
}

TEST(CustomColumnSet, BadVersionsTruncationAndGarbageFail)
{
    const Bytes good = Store([](ArchiveWrapper& ar) { CustomColumnSet().Serialize(ar); });
    for (int version : {0, 2, -1})
    {
        SCOPED_TRACE(version);
        CustomColumnSet set;
        // The count is 0, so only the version can cause the refusal.
        const Bytes bytes = Builder().Int(version).Int(0);
        EXPECT_THROW(Load(bytes, 1, [&](ArchiveWrapper& ar) { set.Serialize(ar); }), CArchiveException);
    }
    // Tries each shorter length, from no bytes to one byte missing.
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        CustomColumnSet set;
        const Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(Load(truncated, 1, [&](ArchiveWrapper& ar) { set.Serialize(ar); }), CArchiveException)
            << cut;
    }
    CustomColumnSet set;
    // The version is valid here, so the negative count is what gets refused.
    const Bytes negative = Builder().Int(1).Int(-5);
    EXPECT_THROW(Load(negative, 1, [&](ArchiveWrapper& ar) { set.Serialize(ar); }), CArchiveException);
}
