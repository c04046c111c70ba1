#include "Optimization/OptDim.h"

#include "platform/core/NumberConversion.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace optimization {

namespace {

constexpr std::int64_t kMinCount = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

std::int32_t Saturate(std::int64_t counts)
{
    if (counts < kMinCount)
        return static_cast<std::int32_t>(kMinCount);
    if (counts > kMaxCount)
        return static_cast<std::int32_t>(kMaxCount);
    return static_cast<std::int32_t>(counts);
}

} // namespace

const OptDim OptDim::Zero{};

int OptDim::MakenValue(const double& inches)
{
    const double scaled = inches * DIM_SCALE_FACTOR + 0.5;
    // Converting NaN or an out-of-range double to an integer is undefined; keep the count sane.
    if (std::isnan(scaled))
        return 0;
    if (scaled >= static_cast<double>(kMaxCount))
        return static_cast<int>(kMaxCount);
    if (scaled <= static_cast<double>(kMinCount))
        return static_cast<int>(kMinCount);
    return static_cast<int>(scaled);
}

double OptDim::MakedValue(int counts)
{
    return std::ldexp(static_cast<double>(counts), -14);
}

OptDim OptDim::FromInches(const double& inches)
{
    const int value = MakenValue(inches);
    // A clamped or NaN input would leave a cache that disagrees with the count.
    const double scaled = inches * DIM_SCALE_FACTOR + 0.5;
    const bool inRange = !std::isnan(scaled) && scaled < static_cast<double>(kMaxCount)
        && scaled > static_cast<double>(kMinCount);
    const double cached = inRange ? inches : MakedValue(value);
    return OptDim(cached, value, true);
}

OptDim OptDim::FromInternalRep(int counts)
{
    return OptDim(0.0, counts, false);
}

double OptDim::GetInches() const
{
    return m_inchesValid ? m_inches : MakedValue(m_value);
}

bool OptDim::IsNonNegative() const
{
    return static_cast<std::int64_t>(m_value) + INTERNAL_EPSILON >= 0;
}

// Always a decimal point, whatever locale the program runs under.
std::wstring OptDim::GetString() const
{
    return FormatFixed(GetInches());
}

bool OptDim::operator==(const OptDim& other) const
{
    return std::llabs(static_cast<std::int64_t>(m_value) - other.m_value) <= INTERNAL_EPSILON;
}

bool OptDim::operator<(const OptDim& other) const
{
    return static_cast<std::int64_t>(m_value) + INTERNAL_EPSILON < other.m_value;
}

OptDim& OptDim::operator+=(const OptDim& other)
{
    m_value = Saturate(static_cast<std::int64_t>(m_value) + other.m_value);
    m_inchesValid = false;
    return *this;
}

OptDim& OptDim::operator-=(const OptDim& other)
{
    m_value = Saturate(static_cast<std::int64_t>(m_value) - other.m_value);
    m_inchesValid = false;
    return *this;
}

OptDim OptDim::operator*(unsigned n) const
{
    if (n >= 0x80000000u)
        return *this;
    return FromInternalRep(Saturate(static_cast<std::int64_t>(m_value) * n));
}

OptDim OptDim::operator/(int n) const
{
    if (n == 0)
        return Zero;
    return FromInternalRep(Saturate(static_cast<std::int64_t>(m_value) / n));
}

} // namespace optimization
