#pragma once

#include "Optimization/NestrelApi.h"

#include <boost/operators.hpp>

#include <cstdint>
#include <string>

namespace optimization {

// The engine's only length: a signed count of 1/16384 inch with a cached inch value. Two lengths
// within 2 counts are equal; one is less than another only when smaller by more than 2 counts.
// Equality is therefore not transitive: never hand these comparisons to a sort.
class NESTREL_API OptDim : boost::totally_ordered<OptDim>, boost::additive<OptDim>
{
public:
    static constexpr int DIM_SCALE_FACTOR = 16384;
    static constexpr int INTERNAL_EPSILON = 2;
    static constexpr double DIM_EPSILON = 1.0 / 16384.0;
    static constexpr double MAX_INCHES = 12000.0;
    static const OptDim Zero;

    constexpr OptDim() noexcept : m_value(0), m_inches(0.0), m_inchesValid(true) {}
    ~OptDim() {}
    OptDim(const OptDim&) = default;
    OptDim& operator=(const OptDim&) = default;

    // NaN gives 0; values beyond the 32-bit count range are clamped to it.
    static OptDim FromInches(const double& inches);
    static OptDim FromInternalRep(int counts);

    double GetInches() const;
    int ToEncodedInt() const { return m_value; }
    bool IsNonNegative() const;
    std::wstring GetString() const;

    bool operator==(const OptDim& other) const;
    bool operator<(const OptDim& other) const;

    // Sums saturate at the ends of the 32-bit range instead of wrapping.
    OptDim& operator+=(const OptDim& other);
    OptDim& operator-=(const OptDim& other);

    // n of 2^31 or more returns the length unchanged; other products saturate.
    OptDim operator*(unsigned n) const;
    // Truncates toward zero; a zero divisor gives Zero.
    OptDim operator/(int n) const;

private:
    OptDim(const double& inches, int value, bool inchesValid) noexcept
        : m_value(value), m_inches(inches), m_inchesValid(inchesValid)
    {
    }
    static int MakenValue(const double& inches);
    static double MakedValue(int counts);

    std::int32_t m_value;
    // Inches as given to FromInches; a length made from counts or changed by arithmetic works
    // its inches out on each read instead of storing them, so that reading a shared length
    // from several threads writes nothing.
    double m_inches;
    bool m_inchesValid;
};

} // namespace optimization
