#pragma once

#include "platform/core/CString.h"

// The text of an id from the program-wide provider; before a provider is
// installed, the English default of the string table.
CString GetResourceText(int id);
// The abbreviated text of the id when "Abbreviated Headers" is on and it has one, else its text.
CString GetResourceHeaderText(int id);
