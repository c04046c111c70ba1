#pragma once

#include "platform/core/CString.h"

#include <cstdint>

class CMilledPart;
class CPartBanding;
class EdgeBandingChoice;

// One side of a typed short/long text such as "2S".
struct BandingSidesToken
{
    static constexpr int ShortLetter = 0;
    static constexpr int LongLetter = 1;
    static constexpr int NoLetter = 2;

    bool valid = false;
    int letterKind = NoLetter;
    int16_t count = 0;

    // One count digit 0 to 2, optionally followed by the short or long letter; blanks ignored.
    void Parse(const CString& text);
};

// A banding told by its short and long sides: how many of each are banded.
class BandingSides
{
public:
    BandingSides() = default;
    BandingSides(const CMilledPart& part, const CPartBanding& banding);

    void Clear();
    // Style 4 "2S/1L", any other style "2/1".
    CString Format(int style) const;
    // "short/long"; false, and nothing set, for any other text.
    bool Parse(const CString& text);
    void Apply(const CMilledPart& part, const EdgeBandingChoice& defaultEdge, CPartBanding& banding) const;
    void ApplyWithPrimary(const CMilledPart& part, CPartBanding& banding) const;

    int GetShortCount() const { return m_short; }
    int GetLongCount() const { return m_long; }

private:
    int16_t m_short = 0;
    int16_t m_long = 0;
};
