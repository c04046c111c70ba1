#pragma once

#include "platform/core/Geometry.h"

#include <cstdint>

// A strip of saw-kerf width on a diagram, in engine units: along a stock trim or along a part's
// edge, extended through free space as a guillotine cut would run.
class KerfLine
{
public:
    KerfLine() = default;
    // A vertical line covers (position, start, position + width, end), a horizontal one
    // (start, position, end, position + width).
    KerfLine(int position, int start, int end, int width, bool vertical, bool fromPart);

    const CRect& GetRect() const { return m_rect; }
    bool IsVertical() const { return m_vertical; }
    bool IsFromPart() const { return m_fromPart; }
    int GetPosition() const { return m_vertical ? m_rect.left : m_rect.top; }
    int GetStart() const { return m_vertical ? m_rect.top : m_rect.left; }
    int GetEnd() const { return m_vertical ? m_rect.bottom : m_rect.right; }
    int64_t GetLength() const { return static_cast<int64_t>(GetEnd()) - GetStart(); }

    bool operator==(const KerfLine& other) const;

private:
    CRect m_rect;
    bool m_vertical = false;
    bool m_fromPart = false;
};
