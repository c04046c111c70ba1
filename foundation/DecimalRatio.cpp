/*
 * Turns a float or double into a fraction by way of text: to_chars writes the shortest decimal
 * that reads back as the value, and that text is parsed into an integer and a power of ten. For
 * example 0.7f becomes "0.7", digits 7 and exponent -1, hence 7/10. The ratio is assigned only
 * after parsing succeeds and is not reduced, so 0.5 gives 5/10.
 */
#include "foundation/DecimalRatio.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace
{
constexpr int MaxDecimalDigits = 18; // 10^18 still fits a signed 64-bit number
constexpr int ShortestTextSize = 64;

std::int64_t PowerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// Reads "[-]digits[.digits][e[+-]digits]" as written by to_chars.
bool FromShortestText(const char* first, const char* last, DecimalRatio& ratio)
{
    bool negative = false;
    if (first != last && *first == '-')
    {
        negative = true;
        ++first;
    }
    std::int64_t digits = 0;
    int exponent = 0;
    bool afterPoint = false;
    int significant = 0;
    for (; first != last && *first != 'e'; ++first)
    {
        if (*first == '.')
        {
            afterPoint = true;
            continue;
        }
        // Zeros before the first nonzero digit do not use up the 18 places. Later digits are
        // dropped, and before the point each dropped one raises the exponent instead.
        if (significant < MaxDecimalDigits)
        {
            digits = digits * 10 + (*first - '0');
            if (digits != 0)
                ++significant;
            if (afterPoint)
                --exponent;
        }
        else if (!afterPoint)
            ++exponent;
    }
    if (first != last)
    {
        int written = 0;
        // from_chars takes a minus but no plus, so a plus is stepped over: "1e+05" gives 5.
        const auto [end, error] = std::from_chars(first + 1 + (first[1] == '+' ? 1 : 0), last, written);
        if (error != std::errc() || end != last)
            return false;
        exponent += written;
    }
    while (exponent > 0)
    {
        if (digits > std::numeric_limits<std::int64_t>::max() / 10)
            return false;
        digits *= 10;
        --exponent;
    }
    // The denominator stops at 10^18, so smaller digits are cut: 1e-20 ends as 0/10^18.
    while (exponent < -MaxDecimalDigits)
    {
        digits /= 10;
        ++exponent;
    }
    ratio.numerator = negative ? -digits : digits;
    ratio.denominator = PowerOfTen(-exponent);
    return true;
}

template <typename Number>
bool FromNumber(Number value, DecimalRatio& ratio)
{
    if (!std::isfinite(value))
        return false;
    char text[ShortestTextSize];
    const auto [end, error] = std::to_chars(text, text + ShortestTextSize, value);
    return error == std::errc() && FromShortestText(text, end, ratio);
}
} // namespace

bool DecimalRatio::FromFloat(float value, DecimalRatio& ratio)
{
    return FromNumber(value, ratio);
}

bool DecimalRatio::FromDouble(double value, DecimalRatio& ratio)
{
    return FromNumber(value, ratio);
}
