#pragma once

#include <cstdint>
#include <limits>

// Copies are counted in 64 bits: nested component quantities multiply, and their product can
// pass what 32 bits hold.
using PartCount = int64_t;

// The most copies of one part the program cuts; a larger total is refused.
inline constexpr PartCount MaxCuttableCopies = std::numeric_limits<int32_t>::max();

// a x b, held at the 64-bit limits instead of wrapping.
PartCount SaturatingMultiply(PartCount a, PartCount b);
