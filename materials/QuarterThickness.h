#pragma once

#include "platform/core/CString.h"

// Lumber thicknesses named in quarters of an inch: style 1 gives "5/4", any other style the
// length in fractional inches to the eighth.
CString FormatQuarterThickness(int quarters, int style);
// The quarter name of rough stock for a finished thickness: a quarter more than it needs, 4/4 at least.
CString QuarterThicknessText(double finishedInches, int style);
