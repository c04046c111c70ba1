#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Sums and differences of diagram coordinates, taken in 64 bits and brought back into the range
// of a rectangle's int, so that large coordinates and kerfs cannot overflow.
namespace WideCoordinates
{
inline int Clamped(int64_t value)
{
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int Sum(int a, int b)
{
    return Clamped(static_cast<int64_t>(a) + b);
}
inline int Difference(int a, int b)
{
    return Clamped(static_cast<int64_t>(a) - b);
}
} // namespace WideCoordinates
