/*
 * Turns numbers into text through one to_chars helper, to which each public function passes its
 * own type.
 */
#include "Quillet/AttributeText.h"

#include <charconv>
#include <system_error>

namespace fhXml::AttributeText
{
namespace
{
// to_chars never looks at the locale, unlike printf.
template <typename T, typename... Format>
std::string ToText(T value, Format... format)
{
    // Ample for 20 integer digits or a 17-digit double with sign, point and exponent; a result
    // that did not fit would come back empty.
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer, result.ptr);
}
} // namespace

std::string FromInt(int value)
{
    return ToText(value);
}
std::string FromLong(long value)
{
    return ToText(value);
}
std::string FromUnsigned(unsigned value)
{
    return ToText(value);
}
std::string FromUInt64(unsigned long long value)
{
    return ToText(value);
}

std::string FromDouble(double value)
{
    // The general form picks plain or exponent notation by size; 0.1 becomes 0.10000000000000001.
    return ToText(value, std::chars_format::general, 17);
}
} // namespace fhXml::AttributeText
