#include "foundation/DisplayFormatPreferences.h"

#include "foundation/CDimension.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/UserPrefsBase.h"

#include <algorithm>

namespace {

std::function<void(int)>& PartIDModeHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void SetPartIDModeHandler(std::function<void(int mode)> handler)
{
    PartIDModeHandler() = std::move(handler);
}

void ApplyDisplayFormatPreferences(UserPrefsBase& prefs)
{
    if (const auto& handler = PartIDModeHandler())
        handler(prefs.GetInt(3015));
    CDimension::SetCadStyle(prefs.GetBool(2095));

    DimensionDisplayFormat format = DimensionDisplayFormat::Current();
    format.style = prefs.GetInt(3016);
    format.precisionIndex = prefs.GetInt(3017);
    format.decimals = prefs.GetInt(3018);
    if (format.style == DimensionDisplayFormat::Centimetres)
        format.decimals = std::min(format.decimals, 2);
    else if (format.style == DimensionDisplayFormat::Millimetres)
        format.decimals = std::min(format.decimals, 1);
    format.hideUnits = prefs.GetBool(2009);
    format.cadStyle = prefs.GetBool(2095);
    format.alignment = prefs.GetInt(3021);
    format.nominalSizeFormat = prefs.GetInt(3028);
    DimensionDisplayFormat::SetCurrent(format);
}
