/*
 * Computes a small pin image pixel by pixel and blends it onto a device context. MakePin works out
 * how far each pixel is covered by the head and the needle, the constructor turns the bytes into a
 * bitmap once, and Draw reuses that bitmap on each call.
 */
#include "layouts/BadgePainter.h"

#include "platform/ui/CDC.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr int Size = BadgePainter::BadgeSize;
constexpr int Channels = 4;
constexpr double Opaque = 255.0;

struct Colour
{
    double r;
    double g;
    double b;
};
constexpr Colour PinHead{204, 32, 32};
constexpr Colour PinRim{120, 10, 10};
constexpr Colour Needle{70, 70, 70};

// Coverage of a pixel by a disc or a thick segment, softened over one pixel at the edge.
double Cover(double distance, double radius)
{
    // For a radius of 4.5, a distance of 4.0 gives 1, 4.5 gives 0.5 and 5.0 gives 0.
    return std::clamp(radius + 0.5 - distance, 0.0, 1.0);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    // t is the place of the nearest point along the segment, held to 0..1 so that points past an
    // end measure to that end. The two ends must differ, or the division is by zero.
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A push pin leaning left: a red head with a darker rim and a grey needle to the lower left.
std::array<unsigned char, Size * Size * Channels> MakePin()
{
    std::array<unsigned char, Size * Size * Channels> bits{};
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
            // Distances are taken from the pixel's centre, hence the half.
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double head = Cover(std::hypot(px - 10.5, py - 5.5), 4.5);
            const double inner = Cover(std::hypot(px - 10.5, py - 5.5), 3.0);
            const double needle = Cover(SegmentDistance(px, py, 7.5, 8.5, 1.5, 14.5), 0.8);
            Colour c{0, 0, 0};
            double alpha = 0;
            // The needle lies under the head.
            alpha = needle;
            c = Needle;
            // The head colour reaches as far as inner is above 0, which is 3.5 from the centre;
            // beyond that the rim colour shows.
            const Colour top = inner > 0 ? PinHead : PinRim;
            const double a = std::max(head, inner);
            c = Colour{top.r * a + c.r * (1 - a), top.g * a + c.g * (1 - a), top.b * a + c.b * (1 - a)};
            // The needle adds only what the head leaves open: with a at 0.5 and a needle of 1 the
            // result is 0.5 + 1 * 0.5 = 1.
            alpha = a + alpha * (1 - a);
            unsigned char* pixel = &bits[static_cast<size_t>((y * Size + x) * Channels)];
            const double straightAlpha = alpha * Opaque;
            // Stored premultiplied, as the blend wants it.
            pixel[0] = static_cast<unsigned char>(c.b * straightAlpha / Opaque);
            pixel[1] = static_cast<unsigned char>(c.g * straightAlpha / Opaque);
            pixel[2] = static_cast<unsigned char>(c.r * straightAlpha / Opaque);
            pixel[3] = static_cast<unsigned char>(straightAlpha);
        }
    return bits;
}
}

// The bitmap is made on the first call, and the static pointer keeps the painter until the program
// ends.
std::shared_ptr<BadgePainter> BadgePainter::Instance()
{
    static const std::shared_ptr<BadgePainter> instance = std::make_shared<BadgePainter>();
    return instance;
}

BadgePainter::BadgePainter()
{
    const auto bits = MakePin();
    m_bitmap.CreateBitmap(Size, Size, 1, 32, bits.data());
}

void BadgePainter::Draw(CDC* dc, const RECT& rect)
{
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* previous = memory.SelectObject(&m_bitmap);
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = 255;
    blend.AlphaFormat = AC_SRC_ALPHA;
    // The badge is not scaled or clipped to rect: in a rectangle narrower or lower than 16 it
    // reaches past the left or top edge.
    dc->AlphaBlend(rect.right - Size, rect.bottom - Size, Size, Size, &memory, 0, 0, Size, Size, blend);
    // The shared bitmap must leave this context before the context goes, since a bitmap can be
    // selected into only one context at a time.
    if (previous)
        memory.SelectObject(previous);
}
