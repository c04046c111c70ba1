/*
 * Pins down the fixed-point length type, which holds a length as an int count of 1/16384 inch. The
 * tests build values from inches or from raw counts and read them back as a count, as inches or as
 * text, covering rounding, tolerant comparison and saturating arithmetic. They share only the two
 * range limits and need no order among themselves; the last one switches the process's locale and
 * puts it back.
 */
#include "Optimization/OptDim.h"
#include "tests/common/EngineJob.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using enginetest::Counts;
using optimization::OptDim;

namespace
{
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
} // namespace

TEST(OptDim, FromInchesRoundsHalfUpAndTruncatesTowardZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double inches;
        int counts;
    } cases[] = {
        {1.0, 16384},
        {0.00003, 0},  // 0.49 + 0.5 truncates to 0
        {-0.0001, -1}, // -1.6384 + 0.5 truncates toward zero
        {0.125, 2048},
        {-1.0, -16383}, // -16384 + 0.5 truncates toward zero
        {12000.0, 196608000},
        // Out of the count's range: clamped, never undefined.
        {1e12, kMax},
        {-1e12, kMin},
        {inf, kMax},
        {-inf, kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
    {
        const OptDim dim = OptDim::FromInches(c.inches);
        EXPECT_EQ(dim.ToEncodedInt(), c.counts) << c.inches;
        EXPECT_FALSE(std::isnan(dim.GetInches())) << c.inches;
    }
    // A length is its count: the inches read back are the count's, exactly.
    EXPECT_EQ(OptDim::FromInches(0.00003).GetInches(), 0.0);
    // 0.1 * 16384 is 1638.4, and adding 0.5 then truncating gives 1638, so slightly less than 0.1
    // comes back. Dividing by a power of two is exact in a double, which is why plain equality
    // works here.
    EXPECT_EQ(OptDim::FromInches(0.1).GetInches(), 1638.0 / 16384);
    EXPECT_EQ(OptDim::FromInches(1e12).GetInches(), std::ldexp(static_cast<double>(kMax), -14));
    EXPECT_EQ(OptDim::FromInches(std::numeric_limits<double>::quiet_NaN()).GetInches(), 0.0);
}

TEST(OptDim, ExactlyOneOfLessEqualGreaterHoldsAndTheToleranceIsTwoCounts)
{
    // The outer bases stop 10 counts short of the limits so that base + delta cannot overflow in
    // the test itself.
    for (const int base : {0, 16384, -5000, kMax - 10, kMin + 10})
        for (int delta = -5; delta <= 5; ++delta)
        {
            const OptDim a = Counts(base);
            const OptDim b = Counts(base + delta);
            // Equality within two counts is not transitive: 0 equals 2 and 2 equals 4, yet 0 is
            // less than 4. Code that sorts or keys by these operators has to allow for that.
            const bool equal = std::abs(delta) <= 2;
            EXPECT_EQ(a == b, equal) << base << " " << delta;
            EXPECT_EQ(a != b, !equal);
            EXPECT_EQ(a < b, delta >= 3);
            EXPECT_EQ(a > b, delta <= -3);
            EXPECT_EQ(a <= b, delta >= -2);
            EXPECT_EQ(a >= b, delta <= 2);
            EXPECT_EQ((a < b) + (a == b) + (a > b), 1);
        }
    // Comparing at the ends of the range must not overflow.
    EXPECT_TRUE(Counts(kMin) < Counts(kMax));
    // In 32 bits kMax - kMin wraps to -1, which would fall within the tolerance and make the two
    // ends look equal.
    EXPECT_FALSE(Counts(kMax) == Counts(kMin));
}

TEST(OptDim, InchesFollowTheCountThroughArithmetic)
{
    OptDim dim = OptDim::FromInternalRep(16384);
    EXPECT_EQ(dim.GetInches(), 1.0);
    dim += Counts(8192);
    EXPECT_EQ(dim.GetInches(), 1.5);
    dim -= Counts(16384);
    EXPECT_EQ(dim.GetInches(), 0.5);
    // Compared as counts, since the tolerant == would accept a result that is off by two.
    EXPECT_EQ((Counts(3) + Counts(4)).ToEncodedInt(), 7);
    EXPECT_EQ((Counts(3) - Counts(4)).ToEncodedInt(), -1);
    EXPECT_EQ(OptDim::Zero.ToEncodedInt(), 0);
    EXPECT_EQ(OptDim::Zero.GetInches(), 0.0);
    EXPECT_EQ(OptDim().ToEncodedInt(), 0);
}

TEST(OptDim, ArithmeticSaturatesInsteadOfWrapping)
{
    EXPECT_EQ((Counts(kMax) + Counts(1)).ToEncodedInt(), kMax);
    EXPECT_EQ((Counts(kMin) - Counts(1)).ToEncodedInt(), kMin);
    // A wrapped 32-bit sum would be 0 here.
    EXPECT_EQ((Counts(kMin) + Counts(kMin)).ToEncodedInt(), kMin);

    // 2^20 * 2^12 is 2^32, whose low 32 bits are all zero, so a wrapped product would be 0 instead
    // of the limit.
    const struct
    {
        int counts;
        unsigned n;
        int product;
    } products[] = {
        {5, 3, 15},
        {-5, 3, -15},
        {5, 0, 0},
        {5, 0x80000000u, 5}, // n of 2^31 or more leaves the length unchanged
        {5, 0xFFFFFFFFu, 5},
        {1 << 20, 1u << 12, kMax},
        {-(1 << 20), 1u << 12, kMin},
    };
    for (const auto& p : products)
        EXPECT_EQ((Counts(p.counts) * p.n).ToEncodedInt(), p.product) << p.counts << " x " << p.n;

    // Quotients truncate toward zero, so -7 / 2 gives -3. kMin / -1 would be 2^31, one more than
    // an int holds, and stops at kMax.
    const struct
    {
        int counts;
        int n;
        int quotient;
    } quotients[] = {
        {7, 2, 3},        {-7, 2, -3}, {7, -2, -3}, {7, 0, 0}, // no division by zero
        {kMin, -1, kMax},
    };
    for (const auto& q : quotients)
        EXPECT_EQ((Counts(q.counts) / q.n).ToEncodedInt(), q.quotient) << q.counts << " / " << q.n;
}

TEST(OptDim, NonNegativeAllowsTheToleranceAndStringHasSixDecimals)
{
    EXPECT_TRUE(Counts(-2).IsNonNegative());
    EXPECT_FALSE(Counts(-3).IsNonNegative());
    EXPECT_TRUE(Counts(0).IsNonNegative());
    EXPECT_FALSE(Counts(kMin).IsNonNegative());
    EXPECT_EQ(OptDim::FromInches(1.0).GetString(), L"1.000000");
    EXPECT_EQ(Counts(-8192).GetString(), L"-0.500000");

    // A decimal-comma locale of the program does not change the text.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the query returned.
    const std::string saved = previous ? previous : "C";
    // Null means the locale is not installed; the check is then passed over and the test still
    // succeeds.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr)
    {
        EXPECT_EQ(OptDim::FromInches(1.5).GetString(), L"1.500000");
    }
    std::setlocale(LC_ALL, saved.c_str());
}
