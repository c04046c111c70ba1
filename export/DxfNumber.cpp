/*
 * Converts lengths to DXF number text and back, with inches as the common unit in between. Writing
 * takes the unit from the current display style, scales the value and appends the digits to the
 * caller's text; reading cuts the text down to plain ASCII, parses it and scales it by the unit
 * the caller passes. Both directions rely on std::to_chars and std::from_chars, which ignore the
 * locale, so the decimal sign is a point either way. The $INSUNITS mappings share one set of codes
 * and so undo each other.
 */
#include "export/DxfNumber.h"

#include "foundation/DimensionDisplayFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace
{
constexpr double InchesPerCentimetre = 0.393700787;
constexpr double InchesPerMillimetre = 0.0393700787;
constexpr double InchesPerFoot = 12.0;
constexpr double InchesPerMetre = 39.3700787;
constexpr int MetricDecimals = 3;
constexpr int InchDecimals = 4;

constexpr int InsUnitsInches = 1;
constexpr int InsUnitsFeet = 2;
constexpr int InsUnitsMillimetres = 4;
constexpr int InsUnitsCentimetres = 5;
constexpr int InsUnitsMetres = 6;

// A file's value times this factor gives inches, and inches divided by it give the unit: 2.5 feet
// are 2.5 * 12 = 30 inches.
double InchesPerUnit(DxfUnit unit)
{
    switch (unit)
    {
    case DxfUnit::Feet:
        return InchesPerFoot;
    case DxfUnit::Millimetres:
        return InchesPerMillimetre;
    case DxfUnit::Centimetres:
        return InchesPerCentimetre;
    case DxfUnit::Metres:
        return InchesPerMetre;
    case DxfUnit::Inches:
        break;
    }
    return 1.0;
}

// An empty result stands for "no number", and both parsers reject it. Blanks inside the text stay,
// so "1 2" fails later, when parsing stops before the end.
std::string Narrow(const CString& text)
{
    std::string narrow;
    narrow.reserve(static_cast<size_t>(text.GetLength()));
    for (const wchar_t ch : text.str())
    {
        // A character outside ASCII can be part of no number.
        if (ch > 0x7f)
            return std::string();
        narrow.push_back(static_cast<char>(ch));
    }
    const auto first = narrow.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = narrow.find_last_not_of(" \t");
    narrow = narrow.substr(first, last - first + 1);
    // std::from_chars accepts a minus sign but no plus sign, so "+5" would be rejected without
    // this.
    if (!narrow.empty() && narrow.front() == '+')
        narrow.erase(0, 1);
    return narrow;
}
} // namespace

DxfUnit DisplayDxfUnit()
{
    switch (DimensionDisplayFormat::GetStyle())
    {
    case DimensionDisplayFormat::Centimetres:
        return DxfUnit::Centimetres;
    case DimensionDisplayFormat::Millimetres:
        return DxfUnit::Millimetres;
    // Every other style, decimal inches among them, writes plain inches.
    default:
        return DxfUnit::Inches;
    }
}

// For an unlisted code the unit keeps the value the caller gave it.
bool DxfUnitFromInsUnits(int code, DxfUnit& unit)
{
    switch (code)
    {
    case InsUnitsInches:
        unit = DxfUnit::Inches;
        return true;
    case InsUnitsFeet:
        unit = DxfUnit::Feet;
        return true;
    case InsUnitsMillimetres:
        unit = DxfUnit::Millimetres;
        return true;
    case InsUnitsCentimetres:
        unit = DxfUnit::Centimetres;
        return true;
    case InsUnitsMetres:
        unit = DxfUnit::Metres;
        return true;
    default:
        return false;
    }
}

int InsUnitsCode(DxfUnit unit)
{
    switch (unit)
    {
    case DxfUnit::Feet:
        return InsUnitsFeet;
    case DxfUnit::Millimetres:
        return InsUnitsMillimetres;
    case DxfUnit::Centimetres:
        return InsUnitsCentimetres;
    case DxfUnit::Metres:
        return InsUnitsMetres;
    case DxfUnit::Inches:
        break;
    }
    return InsUnitsInches;
}

void AppendDxfNumber(std::wstring& text, const CDimension& length)
{
    const DxfUnit unit = DisplayDxfUnit();
    const int decimals = unit == DxfUnit::Inches ? InchDecimals : MetricDecimals;
    // One inch shown in millimetres is 1 / 0.0393700787, written as "25.400".
    const double value = length.GetInches() / InchesPerUnit(unit);
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // After a failed conversion the buffer has no usable digits; the empty range makes the append
    // below add nothing.
    if (error != std::errc())
        end = buffer;
    // -0.00004 inches come out as "-0.0000", which has no digit from 1 to 9, so the start moves
    // past the minus; "-0.0400" keeps it.
    const char* start = buffer;
    // A value that rounds to zero is written without a sign, as every reader expects.
    if (end > buffer && buffer[0] == '-' &&
        std::find_if(buffer, end, [](char c) { return c >= '1' && c <= '9'; }) == end)
        ++start;
    const char* const last = end;
    text.append(start, last);
}

CString FormatDxfNumber(const CDimension& length)
{
    std::wstring text;
    AppendDxfNumber(text, length);
    return CString(text.c_str());
}

bool ParseDxfLength(const CString& text, DxfUnit unit, CDimension& length)
{
    const std::string narrow = Narrow(text);
    if (narrow.empty())
        return false;
    double value = 0.0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // The whole text must be used up, so "12mm" fails. from_chars also reads "inf" and "nan",
    // which the finite check turns away.
    if (error != std::errc() || end != narrow.data() + narrow.size() || !std::isfinite(value))
        return false;
    const double inches = value * InchesPerUnit(unit);
    // The limit applies to the inches, whatever the file's unit, and is checked before the
    // assignment, so a false result leaves the caller's length untouched.
    if (std::fabs(inches) > CDimension::MaxInches)
        return false;
    length = CDimension::FromInches(inches);
    return true;
}

bool ParseDxfInteger(const CString& text, int& value)
{
    const std::string narrow = Narrow(text);
    if (narrow.empty())
        return false;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return error == std::errc() && end == narrow.data() + narrow.size();
}
