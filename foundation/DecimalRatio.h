#pragma once

#include <cstdint>

// A binary number taken as the decimal it was written as: 0.7f is 7/10, not 0.69999998807907.
// Rates and hours are kept as floats and doubles, but what the user typed was a decimal, and
// money multiplied by it must come out to the cent that decimal gives.
struct DecimalRatio
{
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    // The shortest decimal that reads back as this number. A magnitude too large to hold gives
    // no ratio (false); digits below 10^-18 are dropped.
    static bool FromFloat(float value, DecimalRatio& ratio);
    static bool FromDouble(double value, DecimalRatio& ratio);
};
