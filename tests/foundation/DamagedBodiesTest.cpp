/*
 * Feeds cut and altered archives to the reference reader and checks that it either fails with an
 * archive error or returns consistent objects. ValidFile stores three references through an
 * IdentityMapper, ReadRows loads them back, and the tests damage the bytes in between. Rows are
 * compared by their body bytes, and the sharing between them by comparing pointers.
 */
#include "foundation/CDimension.h"
#include "foundation/CMarkup.h"
#include "foundation/IdentityMapper.h"
#include "foundation/PinId.h"
#include "foundation/TrimmedSize.h"

#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
// A reference whose body holds a length, a markup and a pin identity.
class Row : public ManagedIdentityRemappedOnLockProject
{
public:
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper>) override
    {
        // Storing and loading both run through this one method, so the order of the three calls is
        // the layout of the body.
        size.Serialize(ar);
        markup.Serialize(ar);
        pin.Serialize(ar);
    }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper>) override
    {
        return std::make_shared<Row>(*this);
    }

    TrimmedSize size;
    CMarkup markup;
    PinId pin;
};

// Rows as a file holds them: each knows its stored type.
struct TypedRow : Row
{
    // Must agree with the factory in ReadRows, which creates an object for code 1 and returns null
    // for any other code.
    int GetTypeCode() const override { return 1; }
};

constexpr int kRowsInFile = 3;

std::vector<std::shared_ptr<Row>> ReadRows(ArchiveWrapper& ar)
{
    // One mapper serves the whole file, because a later reference to an object already read can be
    // resolved only by the mapper that saw it first.
    auto mapper = std::make_shared<IdentityMapper>(ar);
    const IdentityMapper::Factory factory = [](unsigned code) -> IdentityMapper::Object {
        return code == 1 ? std::make_shared<TypedRow>() : nullptr;
    };
    std::vector<std::shared_ptr<Row>> rows;
    for (int i = 0; i < kRowsInFile; ++i)
        rows.push_back(
            IdentityMapper::CastRef<Row>(ar, IdentityMapper::SerializeNewRef(ar, mapper, factory, nullptr)));
    return rows;
}

archive_bytes::Bytes WriteRows(const std::vector<std::shared_ptr<Row>>& rows)
{
    return archive_bytes::Store([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        // No factory is passed when storing, since the objects already exist and only reading has
        // to create them.
        for (const auto& row : rows)
            IdentityMapper::SerializeNewRef(ar, mapper, nullptr, row);
    });
}

// A row's values as it writes them, without the identity every object read gets anew.
archive_bytes::Bytes BodyBytes(Row& row)
{
    return archive_bytes::Store([&](ArchiveWrapper& ar) { row.SerializeBody(ar, nullptr); });
}

archive_bytes::Bytes ValidFile()
{
    auto row = std::make_shared<TypedRow>();
    row->size = TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96),
                            CDimension::FromInches(0.5), CDimension::FromInches(1));
    row->markup = CMarkup(L"12.5%");
    row->pin = PinId(1700000000, 77);
    auto other = std::make_shared<TypedRow>();
    // The first row is stored again in the third place, so the file also holds a repeated
    // reference: after reading, rows 0 and 2 are the same object.
    return WriteRows({row, other, row});
}

TEST(DamagedBodies, EveryTruncationFailsWithEndOfFile)
{
    const archive_bytes::Bytes file = ValidFile();
    archive_bytes::Load(file, 15, [](ArchiveWrapper& ar) { ReadRows(ar); }); // the whole file reads
    // Tries each length from 0 to one byte less than the whole, so every possible cut is covered,
    // inside a value as well as between two.
    for (size_t length = 0; length < file.size(); ++length)
    {
        SCOPED_TRACE(length);
        const archive_bytes::Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        try
        {
            archive_bytes::Load(cut, 15, [](ArchiveWrapper& ar) { ReadRows(ar); });
            ADD_FAILURE() << "read a truncated file";
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    }
}

// A file with a few bytes overwritten either fails with an archive error or reads as rows that are
// whole: written back and read again, they hold the same values and share as they did.
TEST(DamagedBodies, DamagedFileFailsOrReadsAsRowsThatRoundTrip)
{
    const archive_bytes::Bytes file = ValidFile();
    // The fixed seed gives the same damage on every run, so a failing round can be repeated by its
    // number.
    std::mt19937 random(20261216);
    int failed = 0;
    for (int round = 0; round < 2000; ++round)
    {
        SCOPED_TRACE(round);
        archive_bytes::Bytes damaged = file;
        // Gives one to four overwrites. Two may hit the same place, or a byte may get its old
        // value, so a round can leave the file intact.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            damaged[random() % damaged.size()] = static_cast<BYTE>(random());
        std::vector<std::shared_ptr<Row>> rows;
        try
        {
            archive_bytes::Load(damaged, 15, [&](ArchiveWrapper& ar) { rows = ReadRows(ar); });
        }
        catch (const CArchiveException&)
        {
            ++failed;
            continue;
        }
        ASSERT_EQ(rows.size(), static_cast<size_t>(kRowsInFile));
        const archive_bytes::Bytes written = WriteRows(rows);
        std::vector<std::shared_ptr<Row>> again;
        // Stands outside the try block: once damaged bytes have been accepted, the rows written
        // from them must load without any error.
        archive_bytes::Load(written, 15, [&](ArchiveWrapper& ar) { again = ReadRows(ar); });
        ASSERT_EQ(again.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ(BodyBytes(*again[i]), BodyBytes(*rows[i])) << i;
            // Compares sharing and not addresses: two places must point to one object after the
            // second read exactly when they did after the first.
            for (size_t j = 0; j < i; ++j)
                EXPECT_EQ(again[i] == again[j], rows[i] == rows[j]) << i << " " << j;
        }
    }
    // Guards against a test that proves nothing: if no round had failed, the damage would never
    // have reached the error paths.
    EXPECT_GT(failed, 0);
}
} // namespace
