/*
 * Translates between the stored display settings, which mostly count from 1, and the page's
 * indexes, which count from 0. Loading replaces values out of range with a default, and storing
 * adds the 1 again and limits the decimals to what the style offers.
 */
#include "preferences/DisplayStyleChoice.h"

#include "document/GeneralSettings.h"

#include <algorithm>

namespace
{
// This is the stored value, one more than the enum's FeetAndInches.
constexpr int FeetAndInchesStyle = 2;
constexpr int MillimetreDecimals = 1;
constexpr int CentimetreDecimals = 2;
constexpr int InchDecimals = 4;
} // namespace

DisplayStyleChoice DisplayStyleChoice::FromSettings(const GeneralSettings& settings)
{
    DisplayStyleChoice choice;
    const int style = settings.GetInt(GeneralSettings::DimensionsStyle);
    // Stored 1 to 4 become 0 to 3. Everything else gives Millimetres, index 4: the regular 5 as
    // well as a stray 0 or 9.
    choice.style = style >= 1 && style <= Centimetres + 1 ? style - 1 : Millimetres;
    const int precision = settings.GetInt(GeneralSettings::DimensionsPrecision);
    // Stored 1 to 3 become 0 to 2; 4 and any value out of range select the last entry, 3.
    choice.precision = precision >= 1 && precision < PrecisionCount ? precision - 1 : PrecisionCount - 1;
    // Only negative values are corrected here; the upper limit depends on the style and is applied
    // by StoreInto.
    choice.decimals = std::max(0, settings.GetInt(GeneralSettings::DimensionsDecimals));
    choice.rightAligned = settings.GetInt(GeneralSettings::DimensionAlignment) != LeftAlignment;
    const int partStyle = settings.GetInt(GeneralSettings::PartNumberStyle);
    // Values other than 1 and 2 select index 2, which StoreInto writes back as 3.
    choice.partNumberStyle = partStyle == 1 || partStyle == 2 ? partStyle - 1 : 2;
    choice.cadStyle = settings.GetBool(GeneralSettings::CadStyle);
    choice.hideUnits = ShowsHideUnits(settings);
    return choice;
}

int DisplayStyleChoice::MaxDecimals(int style)
{
    if (style == Millimetres)
        return MillimetreDecimals;
    if (style == Centimetres)
        return CentimetreDecimals;
    return InchDecimals;
}

bool DisplayStyleChoice::ShowsHideUnits(const GeneralSettings& settings)
{
    return settings.GetInt(GeneralSettings::DimensionsStyle) != FeetAndInchesStyle &&
           settings.GetBool(GeneralSettings::HideDimensionUnits);
}

void DisplayStyleChoice::StoreInto(GeneralSettings& settings) const
{
    settings.Set(GeneralSettings::DimensionsStyle, style + 1);
    if (precision >= 0 && precision < PrecisionCount)
        settings.Set(GeneralSettings::DimensionsPrecision, precision + 1);
    // The style may have changed since the decimals were picked: 4 decimals from an inch style are
    // stored as 1 with millimetres.
    settings.Set(GeneralSettings::DimensionsDecimals, std::clamp(decimals, 0, MaxDecimals(style)));
    settings.Set(GeneralSettings::CadStyle, cadStyle);
    settings.Set(GeneralSettings::HideDimensionUnits, hideUnits);
    settings.Set(GeneralSettings::DimensionAlignment, rightAligned ? RightAlignment : LeftAlignment);
    settings.Set(GeneralSettings::PartNumberStyle, partNumberStyle + 1);
}
