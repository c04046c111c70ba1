/*
 * Multiplies copy counts and stops at the 64-bit limits when the product overflows.
 */
#include "project/PartCounts.h"

PartCount SaturatingMultiply(PartCount a, PartCount b)
{
    PartCount product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    // Only an overflow gets here, so neither factor is zero and their signs decide the limit.
    const bool negative = (a < 0) != (b < 0);
    return negative ? std::numeric_limits<PartCount>::min() : std::numeric_limits<PartCount>::max();
}
