#pragma once

#include "part_editors/BandingPicture.h"
#include "platform/ui/WinTypes.h"

// The colours and width of the edge pens the banding picture and the choosers draw with.
namespace BandingPens
{
inline constexpr int Width = 5;
COLORREF ColourOf(BandingPicture::Pen pen);
} // namespace BandingPens
