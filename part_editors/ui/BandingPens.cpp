/*
 * Maps each kind of edge pen to its drawing colour, taking the banding colours from the shared
 * interface resources.
 */
#include "part_editors/ui/BandingPens.h"

#include "ui_resources/UIResources.h"

namespace
{
constexpr COLORREF PlainColour = 0xC8C8C8;
// A COLORREF holds red in its lowest byte, so this is a dull red: red 0xA0, green and blue 0x78.
constexpr COLORREF MixedColour = 0x7878A0;
} // namespace

namespace BandingPens
{
COLORREF ColourOf(BandingPicture::Pen pen)
{
    switch (pen)
    {
    case BandingPicture::Pen::Mixed:
        return MixedColour;
    case BandingPicture::Pen::Primary:
        return UIResources::GetBandingColor(UIResources::PrimaryBanding);
    case BandingPicture::Pen::Secondary:
        return UIResources::GetBandingColor(UIResources::SecondaryBanding);
    case BandingPicture::Pen::Other:
        return UIResources::GetBandingColor(0);
    default:
        return PlainColour;
    }
}
} // namespace BandingPens
