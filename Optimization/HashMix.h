#pragma once

#include <cstddef>
#include <cstdint>

namespace optimization
{

// Folds one more value into a hash of several, so that values alike in different places differ.
inline void MixHash(std::size_t& hash, std::uint64_t value)
{
    constexpr std::uint64_t GoldenRatio = 0x9e3779b97f4a7c15ull;
    hash ^= static_cast<std::size_t>(value + GoldenRatio + (hash << 6) + (hash >> 2));
}

} // namespace optimization
