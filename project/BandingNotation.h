#pragma once

#include "platform/core/CString.h"

#include <array>

class EdgeBandingChoice;

// The forms of a typed banding text besides the short/long sides. Each returns false when the text
// is not in its form; the results are then not to be used.

// "F-B-L-R" pieces, else the compact "1011" form; results in the order Front, Back, Left, Right.
bool ParseFourEdges(const CString& text, const EdgeBandingChoice& defaultEdge,
                    std::array<EdgeBandingChoice, 4>& edges);
bool ParseDashedEdges(const CString& text, const EdgeBandingChoice& defaultEdge,
                      std::array<EdgeBandingChoice, 4>& edges);
// A banding code, "0", "1", or the Primary or Secondary letter.
bool ParseEdgeToken(const CString& token, const EdgeBandingChoice& defaultEdge, EdgeBandingChoice& edge);
// The next character of the compact form from the position on; the position moves past it.
bool ParseNextEdgeChar(const CString& text, const EdgeBandingChoice& defaultEdge, EdgeBandingChoice& edge,
                       int& position);
// "2W-1L" and its kin: the numbers of banded width edges (Left, Right) and length edges (Front, Back).
bool ParseWidthLengthCounts(const CString& text, int& widthCount, int& lengthCount);
