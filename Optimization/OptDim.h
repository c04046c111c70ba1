#pragma once

#include "Optimization/NestrelApi.h"

#include <boost/operators.hpp>

#include <cstdint>
#include <string>
#include <type_traits>

namespace optimization
{

// The engine's only length: a signed count of 1/16384 inch and nothing else, so that the trees of
// nodes copy as plain memory. Two lengths within 2 counts are equal; one is less than another
// only when smaller by more than 2 counts. Equality is therefore not transitive: never hand these
// comparisons to a sort.
class NESTREL_API OptDim : boost::totally_ordered<OptDim>, boost::additive<OptDim>
{
public:
    static constexpr int DIM_SCALE_FACTOR = 16384;
    static constexpr int INTERNAL_EPSILON = 2;
    static constexpr double DIM_EPSILON = 1.0 / 16384.0;
    static constexpr double MAX_INCHES = 12000.0;
    static const OptDim Zero;

    constexpr OptDim() noexcept : m_value(0) {}

    // inches x 16384 + 0.5, truncated toward zero; NaN gives 0; values beyond the 32-bit count
    // range are clamped to it.
    static OptDim FromInches(const double& inches);
    // Inline: the candidate rebuilds make lengths from counts for every split they consider.
    static constexpr OptDim FromInternalRep(int counts) noexcept
    {
        return OptDim(static_cast<std::int32_t>(counts));
    }

    // The count in inches (exact: every count is a binary fraction of an inch).
    double GetInches() const { return static_cast<double>(m_value) / DIM_SCALE_FACTOR; }
    int ToEncodedInt() const { return m_value; }
    bool IsNonNegative() const { return static_cast<std::int64_t>(m_value) + INTERNAL_EPSILON >= 0; }
    std::wstring GetString() const;

    // Inline: the placement compares lengths in its innermost loops.
    bool operator==(const OptDim& other) const
    {
        const std::int64_t difference = static_cast<std::int64_t>(m_value) - other.m_value;
        return difference <= INTERNAL_EPSILON && difference >= -INTERNAL_EPSILON;
    }
    bool operator<(const OptDim& other) const
    {
        return static_cast<std::int64_t>(m_value) + INTERNAL_EPSILON < other.m_value;
    }

    // Sums saturate at the ends of the 32-bit range instead of wrapping.
    OptDim& operator+=(const OptDim& other)
    {
        m_value = Saturate(static_cast<std::int64_t>(m_value) + other.m_value);
        return *this;
    }
    OptDim& operator-=(const OptDim& other)
    {
        m_value = Saturate(static_cast<std::int64_t>(m_value) - other.m_value);
        return *this;
    }

    // n of 2^31 or more returns the length unchanged; other products saturate.
    OptDim operator*(unsigned n) const;
    // Truncates toward zero; a zero divisor gives Zero.
    OptDim operator/(int n) const;

private:
    explicit constexpr OptDim(std::int32_t value) noexcept : m_value(value) {}
    static int MakenValue(const double& inches);
    static constexpr std::int32_t Saturate(std::int64_t counts)
    {
        return counts < INT32_MIN   ? INT32_MIN
               : counts > INT32_MAX ? INT32_MAX
                                    : static_cast<std::int32_t>(counts);
    }

    std::int32_t m_value;
};

static_assert(sizeof(OptDim) == sizeof(std::int32_t), "a length is its count alone");
static_assert(std::is_trivially_copyable_v<OptDim>, "lengths are copied as plain memory");

} // namespace optimization
