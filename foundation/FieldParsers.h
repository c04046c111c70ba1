#pragma once

#include "platform/core/CString.h"

class CDimension;
class CMoney;

// Typed text from a grid cell or an edit box. Results: 0 accepted (and stored
// where the parser stores), 1 invalid (nothing stored), 2 valid but equal to
// the current value (nothing stored).

// The leading integer of the text (0 when there is none).
int ParseIntField(const CString& text, int& out, int max, bool allowNegative);
// A decimal number; one "," is read as the decimal point, more make it invalid.
int ParseDoubleField(const CString& text, double& out, const double& max, bool allowNegative);
int ParseDoubleFieldNoMax(const CString& text, double& out, bool allowNegative);
// A length in the user's display style; equal within the length tolerance gives 2.
int ParseDimensionField(const CString& text, CDimension& value, bool allowZero, bool allowNegative);
int ParseDimensionFieldMax(const CString& text, CDimension& value, bool allowZero, const double& maxInches,
                           bool allowNegative);
// An amount with the flags of CMoney::Parse. Text that cannot be read leaves
// the value as it is: 2 under CMoney::AcceptUnreadable, else 1.
int ParseMoneyField(const CString& text, CMoney& value, int flags);
