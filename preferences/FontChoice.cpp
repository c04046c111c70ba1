/*
 * Checks the typed font sizes and writes the usable entries into the settings. Sizes are held as
 * whole tenths of a point, so 8.5 points is 85; ParseSizeTenths and SizeText convert between the
 * two forms.
 */
#include "preferences/FontChoice.h"

#include "document/GeneralSettings.h"
#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
constexpr double SmallestPoints = 3.0;
constexpr double LargestPoints = 20.0;
constexpr double TenthsPerPoint = 10.0;

void StoreSize(GeneralSettings& settings, int field, const CString& text)
{
    if (const std::optional<int> tenths = FontChoice::ParseSizeTenths(text))
        settings.Set(field, *tenths);
}
} // namespace

std::optional<int> FontChoice::ParseSizeTenths(const CString& text)
{
    std::wstring value = CString(text).Trim().str();
    // Both decimal signs end up as a point. A text such as "1,234.5" becomes "1.234.5" and is
    // refused below, because the parse stops at the second point.
    for (wchar_t& c : value)
        if (c == L',')
            c = L'.';
    if (value.empty())
        return std::nullopt;
    wchar_t* end = nullptr;
    const double points = std::wcstod(value.c_str(), &end);
    // Refuses a text without a number, one with something after it such as "8pt", and the words
    // for infinity and not-a-number that wcstod accepts.
    if (end == value.c_str() || *end != L'\0' || !std::isfinite(points))
        return std::nullopt;
    if (points < SmallestPoints || points > LargestPoints)
        return std::nullopt;
    // A hair of slack so that 7.99 stays 79 and 8.5 is 85 although neither is exact in binary.
    constexpr double slack = 1e-9;
    // Further decimals are cut off, not rounded: 4.38 gives 43. The limits themselves give 30 and
    // 200.
    return static_cast<int>(std::trunc(points * TenthsPerPoint + slack));
}

CString FontChoice::SizeText(int tenths)
{
    return FormatNumber(tenths / TenthsPerPoint, 1, false);
}

void FontChoice::StoreInto(GeneralSettings& settings) const
{
    if (!gridFace.IsEmpty())
        settings.Set(GeneralSettings::GridFace, gridFace);
    if (!diagramFace.IsEmpty())
        settings.Set(GeneralSettings::DiagramFace, diagramFace);
    StoreSize(settings, GeneralSettings::GridHeight, gridSize);
    StoreSize(settings, GeneralSettings::DiagramHeight, diagramSize);
    // Must follow the storing of the diagram size, which is read back here as the upper limit. A
    // small size of 9 with a diagram size of 8.5 is stored as 85. If the diagram size could not be
    // read, its earlier stored value is the limit.
    if (const std::optional<int> small = ParseSizeTenths(smallPartsSize))
        settings.Set(GeneralSettings::SmallPartsHeight,
                     std::min(*small, settings.GetInt(GeneralSettings::DiagramHeight)));
    StoreSize(settings, GeneralSettings::BoldDiagramDimsHeight, boldDimsSize);
    settings.Set(GeneralSettings::BoldPartColor, static_cast<int>(boldPartColor));
}
