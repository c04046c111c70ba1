#pragma once

#include "platform/core/CString.h"

// The fixed geometry of the part details panel, in pixels from the left of its content.
namespace PartDetailsLayout
{
inline constexpr int PanelHeight = 285;
// Between the parts grid and the panel.
inline constexpr int GridGap = 5;
inline constexpr int CaptionWidth = 31;
inline constexpr int TabsLeft = 28;
inline constexpr int TabsRight = 760;
inline constexpr int ButtonsLeft = 762;
inline constexpr int ButtonSize = 18;
inline constexpr int NextButtonDown = 21;
inline constexpr int AlignButtonDown = 46;
inline constexpr int ContentWidth = 780;
inline constexpr int TooltipLimit = 79;

// How far the content moves right: the room beyond its width when the panel is right-aligned.
inline int AlignmentOffset(int panelWidth, bool rightAligned)
{
    const int surplus = panelWidth - ContentWidth;
    return rightAligned && surplus > 0 ? surplus : 0;
}

inline CString CutTooltip(const CString& text)
{
    return text.Left(TooltipLimit);
}
} // namespace PartDetailsLayout
