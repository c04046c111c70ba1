/*
 * Checks the record of six money amounts that the bills use for their totals: its zero state,
 * addition, reset and stored form. Make fills a record in one call, and Store and LoadCause run
 * Serialize in the two directions. Amounts are compared exactly, since they are kept in
 * ten-thousandths and not as floating point.
 */
#include "tests/common/ArchiveBytes.h"

#include "platform/core/CException.h"
#include "reports/CostPriceDTO.h"

#include <gtest/gtest.h>

namespace
{
// The arguments follow the stored order: cost and its two taxable parts, then price and its two.
CostPriceDTO Make(double cost, double tc1, double tc2, double price, double tp1, double tp2)
{
    CostPriceDTO dto;
    dto.Cost = CMoney(cost);
    dto.TaxableCost1 = CMoney(tc1);
    dto.TaxableCost2 = CMoney(tc2);
    dto.Price = CMoney(price);
    dto.TaxablePrice1 = CMoney(tp1);
    dto.TaxablePrice2 = CMoney(tp2);
    return dto;
}

// Takes a copy because Serialize serves both directions and cannot be called on a const record.
archive_bytes::Bytes Store(CostPriceDTO dto)
{
    return archive_bytes::Store([&](ArchiveWrapper& ar) { dto.Serialize(ar); });
}

// Returns -1 when the load succeeds, otherwise the cause of the archive error.
int LoadCause(const archive_bytes::Bytes& bytes)
{
    try
    {
        CostPriceDTO dto;
        archive_bytes::Load(bytes, 1, [&](ArchiveWrapper& ar) { dto.Serialize(ar); });
    }
    catch (const CArchiveException& e)
    {
        return e.m_cause;
    }
    return -1;
}
}

TEST(CostPriceDTO, ANewRecordIsSixValidZeros)
{
    CostPriceDTO dto;
    EXPECT_TRUE(dto == Make(0, 0, 0, 0, 0, 0));
    // A currency value carries a status beside its amount, so the status is checked as well.
    EXPECT_EQ(dto.Cost.GetStatus(), COleCurrency::valid);
}

TEST(CostPriceDTO, AddsEachAmountToItsOwnPositionExactly)
{
    struct Case
    {
        CostPriceDTO a, b, sum;
    };
    // 0.1 + 0.2 must equal 0.3 exactly, which doubles would miss. The first case also gives the
    // two taxable amounts different values, so adding into the wrong position shows. The second
    // cancels a fraction with negative amounts, and the third adds zeros.
    const Case cases[] = {
        {Make(0.1, 0.1, 0, 0.11, 0.11, 0), Make(0.2, 0, 0.2, 0.22, 0, 0.22),
         Make(0.3, 0.1, 0.2, 0.33, 0.11, 0.22)},
        {Make(1234.5678, 0, 0, 1358.0246, 0, 0), Make(-234.5678, 0, 0, -358.0246, 0, 0),
         Make(1000, 0, 0, 1000, 0, 0)},
        {Make(19.99, 19.99, 19.99, 21.99, 21.99, 21.99), Make(0, 0, 0, 0, 0, 0),
         Make(19.99, 19.99, 19.99, 21.99, 21.99, 21.99)},
    };
    for (const auto& c : cases)
    {
        CostPriceDTO sum = c.a;
        sum += c.b;
        EXPECT_TRUE(sum == c.sum) << sum.Cost.GetAmount() << " " << sum.Price.GetAmount();
    }
}

TEST(CostPriceDTO, ResetAfterAdditionsGivesZeros)
{
    CostPriceDTO dto = Make(1, 2, 3, 4, 5, 6);
    dto += Make(1, 1, 1, 1, 1, 1);
    dto.Reset();
    EXPECT_TRUE(dto == CostPriceDTO());
}

TEST(CostPriceDTO, RoundTripsNegativeAndFractionalAmounts)
{
    const CostPriceDTO stored = Make(-12.3456, 0, -12.3456, 99999.9999, 99999.9999, 0);
    const auto bytes = Store(stored);
    // Spells out the bytes, version 1 and then six amounts in ten-thousandths, so that -12.3456 is
    // -123456. A round trip alone would not notice a layout change made in both directions, and
    // that would break stored files.
    EXPECT_EQ(bytes, archive_bytes::Builder()
                         .Int(1)
                         .Money(-123456)
                         .Money(0)
                         .Money(-123456)
                         .Money(999999999)
                         .Money(999999999)
                         .Money(0)
                         .Get());
    CostPriceDTO loaded;
    bool allUsed = false;
    archive_bytes::Load(
        bytes, 1, [&](ArchiveWrapper& ar) { loaded.Serialize(ar); }, &allUsed);
    EXPECT_TRUE(loaded == stored);
    EXPECT_TRUE(allUsed);
}

TEST(CostPriceDTO, RefusesVersionsZeroAndTwoAndTruncatedBodies)
{
    // Writes the same six amounts under any version, so the version alone decides whether a body
    // is refused.
    auto body = [](int version) {
        archive_bytes::Builder b;
        b.Int(version);
        for (int i = 0; i < 6; ++i)
            b.Money(i);
        return b.Get();
    };
    EXPECT_EQ(LoadCause(body(0)), CArchiveException::badSchema);
    EXPECT_EQ(LoadCause(body(2)), CArchiveException::badSchema);
    // The same body under version 1 loads, which makes it a fair source for the cuts below.
    EXPECT_EQ(LoadCause(body(1)), -1);
    const auto whole = body(1);
    for (size_t n = 0; n < whole.size(); ++n)
        EXPECT_NE(LoadCause(archive_bytes::Bytes(whole.begin(), whole.begin() + static_cast<long>(n))), -1)
            << n;
}
