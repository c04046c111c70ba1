/*
 * Names the numbers by which parts look up resource texts and preferences, in one namespace for
 * each. The text numbers go to GetResourceText, for example for a panel's description or a
 * command's name. They are keys into data kept elsewhere, so changing one here selects a different
 * entry.
 */
#pragma once

// Resource texts of parts.
namespace PartText
{
inline constexpr int KindLabor = 4122;
inline constexpr int KindOtherItem = 4128;
inline constexpr int KindPart = 4129;
inline constexpr int EditCommand = 4112;
inline constexpr int GroupEdit = 4119;
inline constexpr int ReoptimizeUnplaced = 309;
inline constexpr int DimLumber = 4205;
inline constexpr int PrimaryMaterial = 4206;
inline constexpr int RoughLumber = 4207;
inline constexpr int SecondaryMaterial = 4208;
inline constexpr int SheetGood = 4209;
inline constexpr int AOfB = 4436;
inline constexpr int LabelAOfB = 4745;
inline constexpr int LabelPart = 4746;
inline constexpr int LabelSubAssembly = 4747;
inline constexpr int PanelDescriptionPrefix = 127;
// This text is a FormatMessage template that receives the finished size first and the quantity
// second.
inline constexpr int PanelNotesPrefix = 128;
inline constexpr int LockedProject = 4235;
inline constexpr int PinnedPartEditPrompt = 227;
inline constexpr int PinnedPartBandingEditPrompt = 241;
} // namespace PartText

// Preferences parts read.
namespace PartPref
{
inline constexpr int DisplayWidthFirst = 2007;
inline constexpr int AbbreviatedHeaders = 2037;
inline constexpr int UseBandingCodes = 2053;
inline constexpr int TrimWidth = 4014;
inline constexpr int TrimLength = 4015;
inline constexpr int MaxPieceWidth = 4016;
} // namespace PartPref
