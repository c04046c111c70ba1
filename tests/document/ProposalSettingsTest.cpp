#include "document/ProposalRecordBlock.h"

#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
Bytes Stored(ProposalRecordBlock& block)
{
    return Store([&](ArchiveWrapper& ar) { block.Serialize(ar); });
}
} // namespace

TEST(ProposalRecordBlock, RoundTripsEveryField)
{
    ProposalRecordBlock block;
    block.projectId = L"J-17";
    block.terms = L"Net 30";
    block.detailLevel = 2;
    block.customer.name = L"Ada";
    block.company.contact = L"Bo";
    block.language = L"English";
    block.overhead.type = 3;
    block.overhead.value = COleCurrency(120, 0);
    block.overhead.amountValid = true;
    block.tax2Rate.fraction = 0.075f;
    block.tax2Rate.decimals = 1;
    block.discount.applied = true;
    const Bytes stored = Stored(block);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), Builder().Int(2).Get());
    ProposalRecordBlock back;
    bool allUsed = false;
    Load(
        stored, 15, [&](ArchiveWrapper& ar) { back.Serialize(ar); }, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(back.projectId, block.projectId);
    EXPECT_EQ(back.customer, block.customer);
    EXPECT_EQ(back.company, block.company);
    EXPECT_EQ(back.overhead, block.overhead);
    EXPECT_EQ(back.tax2Rate, block.tax2Rate);
    EXPECT_EQ(back.discount, block.discount);
    EXPECT_EQ(back.detailLevel, 2u);
    EXPECT_EQ(Stored(back), stored);
}

TEST(ProposalRecordBlock, RefusesNewerVersionsAndTruncation)
{
    ProposalRecordBlock block;
    const Bytes stored = Stored(block);
    for (int version : {3, -1})
    {
        Bytes bad = stored;
        const Bytes word = Builder().Int(version);
        std::copy(word.begin(), word.end(), bad.begin());
        ProposalRecordBlock back;
        EXPECT_THROW(Load(bad, 15, [&](ArchiveWrapper& ar) { back.Serialize(ar); }), CArchiveException)
            << version;
    }
    for (size_t cut = 0; cut < stored.size(); cut += 3)
    {
        ProposalRecordBlock back;
        EXPECT_THROW(Load(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut)), 15,
                          [&](ArchiveWrapper& ar) { back.Serialize(ar); }),
                     CArchiveException)
            << cut;
    }
}
