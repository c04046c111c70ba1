#pragma once

#include "foundation/CDimension.h"

// The size of a new sheet-good row and the thickness of new parts and rows, from the preferences
// of the unit system in use.
CDimension GetDefaultThickness();
CDimension GetDefaultSheetWidth();
CDimension GetDefaultSheetLength();

// The built-in defaults behind those preferences.
const CDimension& DefaultThicknessInches();
const CDimension& DefaultSheetWidthInches();
const CDimension& DefaultSheetLengthInches();
const CDimension& DefaultThicknessMetric();
const CDimension& DefaultSheetWidthMetric();
const CDimension& DefaultSheetLengthMetric();
