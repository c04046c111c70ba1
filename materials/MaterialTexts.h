/*
 * Gives names to the numeric ids of resource texts, so that callers pass a name to MaterialText
 * instead of a bare number. The constants hold no text themselves.
 */
#pragma once

#include "platform/core/CString.h"

// Resource texts of the raw materials model.
namespace TextId
{
// The number is all that ties a name to its text, so a value changed here must match the program's
// resources.
inline constexpr int SizeCostCommand = 4132;
inline constexpr int KindDimLumber = 4205;
inline constexpr int KindRoughLumber = 4207;
inline constexpr int KindSheetGood = 4209;
inline constexpr int Deleted = 4542;
inline constexpr int NotApplicable = 4545;
inline constexpr int NotSpecified = 4548;
inline constexpr int NominalMark = 4422;
inline constexpr int NewSizeCost = 4126;
inline constexpr int UnitBoardFeet = 5055;
inline constexpr int UnitBoards = 5056;
inline constexpr int UnitCubicFeet = 5057;
inline constexpr int UnitCubicMeters = 5058;
inline constexpr int DefaultDimLumberUnit = 5059;
inline constexpr int DefaultRoughLumberUnit = 5060;
inline constexpr int DefaultSheetGoodUnit = 5061;
inline constexpr int UnitLinealFeet = 5062;
inline constexpr int UnitLinealInch = 5063;
inline constexpr int UnitLinealMeters = 5064;
inline constexpr int UnitSheets = 5065;
inline constexpr int UnitSquareFeet = 5066;
inline constexpr int UnitSquareMeters = 5067;
inline constexpr int EditGrainInformation = 5164;
}

// The current text of a resource id.
CString MaterialText(int id);
