/*
 * Copies the display preferences from the store into the running settings: the part-ID mode
 * through an installed handler, CAD style to CDimension, and the length settings to
 * DimensionDisplayFormat. Installing a handler does not call it, so it has to be set before
 * ApplyDisplayFormatPreferences runs to receive the mode.
 */
#include "foundation/DisplayFormatPreferences.h"

#include "foundation/CDimension.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"

#include <algorithm>

namespace
{

// A local static is built on first use, so the handler can be set even during static
// initialization.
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
        handler(prefs.GetInt(PrefId::NumbersPartNumberStyle));
    CDimension::SetCadStyle(prefs.GetBool(PrefId::NumbersCADStyle));

    DimensionDisplayFormat format = DimensionDisplayFormat::Current();
    format.style = prefs.GetInt(PrefId::NumbersDimensionsStyle);
    format.precisionIndex = prefs.GetInt(PrefId::NumbersDimensionsPrecision);
    format.decimals = prefs.GetInt(PrefId::NumbersDimensionsDecimals);
    // A preference of 3 decimals gives 2 in centimetres, 1 in millimetres and 3 in the other
    // styles.
    if (format.style == DimensionDisplayFormat::Centimetres)
        format.decimals = std::min(format.decimals, 2);
    else if (format.style == DimensionDisplayFormat::Millimetres)
        format.decimals = std::min(format.decimals, 1);
    format.hideUnits = prefs.GetBool(PrefId::NumbersHideDimensionUnits);
    format.cadStyle = prefs.GetBool(PrefId::NumbersCADStyle);
    format.alignment = prefs.GetInt(PrefId::NumbersDimensionAlignment);
    format.nominalSizeFormat = prefs.GetInt(PrefId::NumbersNominalSizeFormat);
    DimensionDisplayFormat::SetCurrent(format);
}
