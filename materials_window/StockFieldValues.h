#pragma once

// How the stock-row columns read and write the values they share: lengths, money, markups, counts,
// yes/no fields and vendor names, with the ranges typing and pasting both keep.

#include "foundation/CDimension.h"
#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "foundation/CParseField.h"
#include "platform/core/CString.h"

#include <memory>

class CVendor;

namespace StockFieldValues
{
// The second text of a copied field (the raw notes).
inline constexpr unsigned SecondTextFlag = 0x8;
// All parts of a length's field: the text and the inches.
inline constexpr int AllParts = 7;
// Stock sizes that cannot be cut (zero, or trims that meet).
inline constexpr unsigned ImpossibleSizeColour = 0xB3D6FD;
// Rows a pinned layout diagram uses.
inline constexpr unsigned PinnedRowColour = 0xF0D9AA;
// The largest count or amount of stock a row may hold.
inline constexpr int MaxInventory = 1000000;
inline constexpr int MaxYield = 100;

// A number other than 0, or the texts yes, the localized Yes, true, ok, 1 and -1 in any case.
bool AsBool(const CParseField& field);
// The number's integer part when there is one, else the text's leading integer.
int AsInt(const CParseField& field);
void PutYesNo(CParseField& field, bool value);
CString YesText();
CString NoText();
CString VendorName(const std::shared_ptr<CVendor>& vendor);

// An empty text reads as 0; false when the text is no length or is negative, or is zero without
// allowZero.
bool ReadLength(const CString& text, bool allowZero, CDimension& value);
int CompareLengths(const CDimension& a, const CDimension& b);
// An empty text reads as 0; false for unreadable text or a negative amount.
bool ReadMoney(const CString& text, CMoney& value);
// No markup first, then amounts by amount, then percentages by percentage.
int CompareMarkups(const CMarkup& a, const CMarkup& b);
// A whole count from 0 to the maximum; digit grouping in the text is allowed.
bool ReadCount(const CString& text, int maximum, int& value);
} // namespace StockFieldValues
