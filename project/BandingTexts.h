#pragma once

// Resource texts of banding and its notation.
namespace BandingText
{
inline constexpr int ShortSide = 36;
inline constexpr int LongSide = 37;
inline constexpr int WidthLengthPattern = 4009;
inline constexpr int LengthLetter = 4010;
inline constexpr int PrimaryLetter = 4011;
inline constexpr int SecondaryLetter = 4012;
inline constexpr int WidthLetter = 4013;
inline constexpr int BackLetter = 4016;
inline constexpr int FrontLetter = 4022;
inline constexpr int LeftLetter = 4026;
inline constexpr int None = 4030;
inline constexpr int RightLetter = 4041;
inline constexpr int NewBanding = 4546;
} // namespace BandingText

// Preferences of banding texts.
namespace BandingPref
{
inline constexpr int DisplayWidthFirst = 2007;
inline constexpr int UseCodes = 2053;
inline constexpr int DisplayStyle = 3027;
} // namespace BandingPref
