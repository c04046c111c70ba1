#include "Optimization/OptDim.h"

#include "platform/core/NumberConversion.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace optimization
{

namespace
{

constexpr std::int64_t kMinCount = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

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

OptDim OptDim::FromInches(const double& inches)
{
    return OptDim(static_cast<std::int32_t>(MakenValue(inches)));
}

// Always a decimal point, whatever locale the program runs under.
std::wstring OptDim::GetString() const
{
    return FormatFixed(GetInches());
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
