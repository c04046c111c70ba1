#pragma once

#include "platform/core/Tchar.h"

// The shell's "logical" order of names: runs of digits compare by their numeric value
// ("Part 9" before "Part 10"), letters compare without regard to case, accents weigh less than
// the letters they sit on, and punctuation sorts before digits, digits before letters.
// Answers -1, 0 or 1. Texts that differ only in case, or in leading zeros of a number, are
// equal (0). A null pointer sorts before every text.
int StrCmpLogicalW(LPCWSTR a, LPCWSTR b);
