#pragma once

#include "platform/core/CString.h"
#include "platform/core/LocaleFormat.h"

#include <cstdint>
#include <optional>

// Numbers and percentages in the conventions of the user's locale.

// x rounded to the decimals, the locale's separators; grouped by thousands when asked.
// An empty text (and an Error line in the session log) when the locale formatter fails.
CString FormatNumber(double x, int decimals, bool grouping);
// The integer with the locale's digit grouping and no decimals.
CString FormatInteger(int64_t n);
// FormatNumber without grouping followed by "%"; the caller passes 12.5 for 12.5 %.
CString FormatPercent(double x, int decimals);
// FormatInteger of the value, or the missing-value text.
CString FormatOptionalNumber(std::optional<int64_t> n);
// "*", shown in place of an optional number or length that has no value.
const CString& MissingValueText();

// The locale's separators, as the user's settings give them now.
CString GetDecimalSeparator();
CString GetThousandSeparator();
// The number format record of the user's locale (separators not filled).
NUMBERFMTW InitNumberFormat();
// Takes the program-wide format record and separators from the user's locale; done on first
// use and again whenever the locale settings are replaced.
void LoadNumberFormats();
// A copy of the program-wide record, its separators pointing at the program-wide texts.
void FillNumberFormat(NUMBERFMTW& format);
