/*
 * Converts the stored style number into a radio with its brief flags and back. Styles 0 to 5
 * survive the round trip, so 5 becomes ShortLong with briefShortLong and returns as 5, while
 * another number, such as 7, returns as 0.
 */
#include "preferences/BandingStyleChoice.h"

BandingStyleChoice BandingStyleChoice::FromSettings(int style, bool useCodes)
{
    constexpr int briefFrontBackStyle = 2;
    constexpr int briefShortLongStyle = 5;
    BandingStyleChoice choice;
    switch (style)
    {
    case 1:
    case 2:
        choice.radio = FrontBackLeftRight;
        break;
    case 3:
        choice.radio = PrimarySecondary;
        break;
    case 4:
    case 5:
        choice.radio = ShortLong;
        break;
    default:
        choice.radio = WidthLength;
        break;
    }
    choice.briefFrontBack = style == briefFrontBackStyle;
    choice.briefShortLong = style == briefShortLongStyle;
    // Copied even where the style disables codes; UpdateStates is what clears it.
    choice.useCodes = useCodes;
    return choice;
}

int BandingStyleChoice::Style() const
{
    switch (radio)
    {
    case ShortLong:
        return briefShortLong ? 5 : 4;
    case FrontBackLeftRight:
        return briefFrontBack ? 2 : 1;
    case PrimarySecondary:
        return 3;
    case WidthLength:
        break;
    }
    return 0;
}
