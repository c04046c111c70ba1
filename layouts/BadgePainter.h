#pragma once

#include "platform/core/Geometry.h"
#include "platform/ui/CGdiObject.h"

#include <memory>

class CDC;

// The small pin badge of pinned diagrams: a 16 by 16 picture with alpha, drawn by the program
// itself, blended at the bottom-right corner of a rectangle. One is shared by the program.
class BadgePainter
{
public:
    static constexpr int BadgeSize = 16;
    static std::shared_ptr<BadgePainter> Instance();
    BadgePainter();
    void Draw(CDC* dc, const RECT& rect);
    // The badge's pixels, premultiplied blue, green, red, alpha; row by row from the top.
    const CBitmap& GetBitmap() const { return m_bitmap; }

private:
    CBitmap m_bitmap;
};
