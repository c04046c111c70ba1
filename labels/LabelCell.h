#pragma once

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

namespace Printing
{
// One printed label: where its text goes on the sheet (device units, inside the label's padding),
// the label text and the info line printed at its foot.
struct LabelCell
{
    CRect text;
    CString label;
    CString info;
};
} // namespace Printing
