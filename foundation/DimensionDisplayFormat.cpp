/*
 * Keeps the current length display settings in one atomic per setting, so threads can read and
 * write them without a lock. Current and SetCurrent copy the whole record member by member, while
 * the single getters and setters touch the same atomics directly. Values are stored as given, with
 * no range check here.
 */
#include "foundation/DimensionDisplayFormat.h"

#include <atomic>

namespace
{
// The defaults come from the member initializers in the header, so a changed default there also
// changes the start values below.
constexpr DimensionDisplayFormat initial{};

std::atomic<int> g_style{initial.style};
std::atomic<int> g_precisionIndex{initial.precisionIndex};
std::atomic<int> g_decimals{initial.decimals};
std::atomic<bool> g_hideUnits{initial.hideUnits};
std::atomic<bool> g_cadStyle{initial.cadStyle};
std::atomic<int> g_alignment{initial.alignment};
std::atomic<int> g_nominalSizeFormat{initial.nominalSizeFormat};
} // namespace

DimensionDisplayFormat DimensionDisplayFormat::Current()
{
    DimensionDisplayFormat format;
    format.style = g_style;
    format.precisionIndex = g_precisionIndex;
    format.decimals = g_decimals;
    format.hideUnits = g_hideUnits;
    format.cadStyle = g_cadStyle;
    format.alignment = g_alignment;
    format.nominalSizeFormat = g_nominalSizeFormat;
    return format;
}

// Overwrites all seven settings, so a caller that means to change a few starts from Current().
void DimensionDisplayFormat::SetCurrent(const DimensionDisplayFormat& format)
{
    g_style = format.style;
    g_precisionIndex = format.precisionIndex;
    g_decimals = format.decimals;
    g_hideUnits = format.hideUnits;
    g_cadStyle = format.cadStyle;
    g_alignment = format.alignment;
    g_nominalSizeFormat = format.nominalSizeFormat;
}

int DimensionDisplayFormat::GetStyle()
{
    return g_style;
}
// Leaves the decimals as they are; the caps for centimetres and millimetres are applied in
// ApplyDisplayFormatPreferences, not here.
void DimensionDisplayFormat::SetStyle(int style)
{
    g_style = style;
}
int DimensionDisplayFormat::GetPrecisionIndex()
{
    return g_precisionIndex;
}
void DimensionDisplayFormat::SetPrecisionIndex(int index)
{
    g_precisionIndex = index;
}
int DimensionDisplayFormat::GetDecimals()
{
    return g_decimals;
}
void DimensionDisplayFormat::SetDecimals(int decimals)
{
    g_decimals = decimals;
}
bool DimensionDisplayFormat::GetHideUnits()
{
    return g_hideUnits;
}
void DimensionDisplayFormat::SetHideUnits(bool hide)
{
    g_hideUnits = hide;
}
bool DimensionDisplayFormat::GetCadStyle()
{
    return g_cadStyle;
}
void DimensionDisplayFormat::SetCadStyle(bool cad)
{
    g_cadStyle = cad;
}
int DimensionDisplayFormat::GetAlignment()
{
    return g_alignment;
}
void DimensionDisplayFormat::SetAlignment(int alignment)
{
    g_alignment = alignment;
}
int DimensionDisplayFormat::GetNominalSizeFormat()
{
    return g_nominalSizeFormat;
}
void DimensionDisplayFormat::SetNominalSizeFormat(int format)
{
    g_nominalSizeFormat = format;
}
