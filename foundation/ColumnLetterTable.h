#pragma once

#include "platform/core/CString.h"

// Spreadsheet-style column names, used to name things in order: 1 "A" to 26 "Z", 27 "AA" to 702
// "ZZ", then three letters up to 18278 "ZZZ"; beyond that the decimal number; 0 is empty.
namespace ColumnLetterTable
{
// Throws std::invalid_argument for a negative index.
CString GetName(int index);
}
