#pragma once

#include "platform/core/CString.h"

// Today's date in the user's short date format.
CString FormatShortDate();
// Today's date in the long date format, a blank and the time without seconds.
CString FormatLongDateTime();
