#pragma once

#include "platform/core/Geometry.h"

#include <memory>

class DisplayDiagram;

// One thumbnail: the copy it shows, its number from 1, and where it and its check box lie in the
// strip (content coordinates, scrolling not applied).
struct ThumbnailInfo
{
    std::shared_ptr<DisplayDiagram> Diagram;
    int Number = 0;
    CRect Rect;
    CRect CheckRect;
};
