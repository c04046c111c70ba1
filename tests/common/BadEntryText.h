#pragma once

#include "platform/core/CString.h"

// The end of the message a grid shows for a typed text its column cannot take.
inline const CString kBadEntry = L"is not a valid entry for this column.";
