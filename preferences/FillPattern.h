#pragma once

#include <array>

// How a part or the waste is filled: a hatch style 0 to 5, solid in the colour, or hollow (white).
namespace FillPattern
{
inline constexpr int Horizontal = 0;
inline constexpr int Vertical = 1;
inline constexpr int UpDiagonal = 2;
inline constexpr int DownDiagonal = 3;
inline constexpr int Cross = 4;
inline constexpr int DiagonalCross = 5;
inline constexpr int Solid = 0xFFFF;
inline constexpr int Hollow = -1;

struct Named
{
    int pattern;
    int textId;
};
inline constexpr int Count = 8;
// The patterns in the order the pattern pop-up shows them, with the text id of each name.
inline constexpr std::array<Named, Count> Names = {{
    {DownDiagonal, 4626},
    {Cross, 4627},
    {DiagonalCross, 4628},
    {UpDiagonal, 4629},
    {Horizontal, 4630},
    {Vertical, 4633},
    {Solid, 4632},
    {Hollow, 4631},
}};

inline constexpr bool IsHatch(int pattern)
{
    return pattern >= Horizontal && pattern <= DiagonalCross;
}
} // namespace FillPattern
