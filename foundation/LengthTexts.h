#pragma once

#include "platform/core/CString.h"

#include <optional>

// Areas and lineal lengths in the units the user chose for reports ("Area Units",
// "Lineal Units"), with two decimals, grouping, a blank and the unit's label.
CString FormatAreaText(double squareInches);
double AreaInUnits(double squareInches);
CString FormatLengthText(double inches);
double LengthInUnits(double inches);
// FormatLengthText of the length, or the missing-value text when there is none.
CString FormatOptionalLengthText(std::optional<double> inches);
