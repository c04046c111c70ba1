/*
 * Converts areas and lengths held in inches to the unit the user prefers and formats them for
 * display. The preference is read anew on each call, so a changed unit shows in the next text.
 */
#include "foundation/LengthTexts.h"

#include "foundation/NumberFormat.h"
#include "foundation/ResourceText.h"
#include "foundation/UnitNames.h"
#include "foundation/UserPrefsBase.h"

namespace
{
constexpr int PrefAreaUnits = 3050;
constexpr int PrefLinealUnits = 3051;
constexpr int DefaultUnits = 1; // the preferences' default for both: square feet, feet

// Without a preferences object the default unit applies, so the conversions work before one
// exists.
int UnitPreference(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetInt(id) : DefaultUnits;
}

CString WithLabel(double number, int textId)
{
    return FormatNumber(number, 2, true) + L" " + GetResourceText(textId);
}
} // namespace

double AreaInUnits(double squareInches)
{
    switch (UnitPreference(PrefAreaUnits))
    {
    case 1:
        // For example, 288 square inches give 2 square feet.
        return squareInches / 144.0;
    case 2:
        return squareInches / 1550.0;
    default:
        return squareInches;
    }
}

CString FormatAreaText(double squareInches)
{
    // The divisors repeat those of AreaInUnits and must change together with them, or the number
    // and its label would disagree.
    switch (UnitPreference(PrefAreaUnits))
    {
    case 1:
        return WithLabel(squareInches / 144.0, 77);
    case 2:
        return WithLabel(squareInches / 1550.0, 79);
    default:
        return WithLabel(squareInches, 78);
    }
}

double LengthInUnits(double inches)
{
    return ConvertInches(UnitPreference(PrefLinealUnits), inches);
}

CString FormatLengthText(double inches)
{
    const int unit = UnitPreference(PrefLinealUnits);
    const double number = ConvertInches(unit, inches);
    switch (unit)
    {
    case 0:
        return WithLabel(number, 149);
    case 1:
        return WithLabel(number, 147);
    case 2:
        return WithLabel(number, 148);
    case 3:
        return WithLabel(number, 146);
    default:
        // An unknown unit converts to nothing; show it without a label rather than a wrong one.
        return FormatNumber(number, 2, true);
    }
}

CString FormatOptionalLengthText(std::optional<double> inches)
{
    // Only an absent length gives the placeholder; a length of 0 is formatted as a number.
    return inches ? FormatLengthText(*inches) : MissingValueText();
}
