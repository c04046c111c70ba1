#pragma once

#include <string>

// Attribute values as the saved file writes them, independent of the process locale.
namespace fhXml::AttributeText
{
std::string FromInt(int value);
std::string FromLong(long value);
std::string FromUnsigned(unsigned value);
std::string FromUInt64(unsigned long long value);
// Seventeen significant digits, so the value reads back exactly.
std::string FromDouble(double value);
} // namespace fhXml::AttributeText
