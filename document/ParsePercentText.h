#pragma once

#include "platform/core/CString.h"

// Reads a percentage as typed ("7,5", "12%", "7.5 %") into a fraction (0.075) and the number of
// decimals to show it with: every character after the first point counts, so "7.5%" shows two.
// Refused, with the outputs unchanged: more than one comma, a negative value, and a text that
// holds something but no number. An empty text is 0.
bool ParsePercentText(const CString& text, float& fraction, int& decimals);
