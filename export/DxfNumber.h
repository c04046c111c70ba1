#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

// The one number format of every DXF file written: the display style's metric unit with three
// decimals, else inches with four; always "." and never a grouping or a locale's sign form,
// whatever the user's locale is.
CString FormatDxfNumber(const CDimension& length);
void AppendDxfNumber(std::wstring& text, const CDimension& length);

// The unit a DXF file's unmarked numbers are in.
enum class DxfUnit
{
    Inches,
    Feet,
    Millimetres,
    Centimetres,
    Metres
};

// The unit of the display style, used when a file does not say its own.
DxfUnit DisplayDxfUnit();
// The unit the file header's $INSUNITS names; none for a missing or unknown code.
bool DxfUnitFromInsUnits(int code, DxfUnit& unit);
// The $INSUNITS code of a unit.
int InsUnitsCode(DxfUnit unit);

// Reads a DXF number (C locale, blanks around it allowed) in the unit as a length; false when it
// is not a number or lies beyond the length range.
bool ParseDxfLength(const CString& text, DxfUnit unit, CDimension& length);
// Reads a whole number such as a group code or an integer value.
bool ParseDxfInteger(const CString& text, int& value);
