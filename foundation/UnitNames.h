#pragma once

#include "platform/core/CString.h"

// Lineal unit codes: 0 metres, 1 feet, 2 yards, 3 inches.
// Area unit codes: 0 square inches, 1 square feet, 2 square metres.

// Inches in the lineal unit; 0 for an unknown unit.
double ConvertInches(int unit, double inches);

// The names of the preference pages' unit lists, and back.
CString AreaUnitName(int unit);
int AreaUnitFromName(const CString& name);
CString LinealUnitName(int unit);
int LinealUnitFromName(const CString& name);
// The short name of the unit of sale of an other item or a banding roll.
CString LinealUnitText(int unit);
