#pragma once

#include "foundation/CParseField.h"

#include <map>
#include <memory>
#include <vector>

class CNominalSize;

// The materials target fields a dimensioned- or rough-lumber line names its thickness by.
namespace NominalThicknessField
{
inline constexpr int ActualThickness = 26;
inline constexpr int NominalThickness = 27;
inline constexpr int Result = 28;
inline constexpr int DisplayName = 29;
} // namespace NominalThicknessField

// Reduces the actual thickness, the nominal thickness or a nominal size's display name (the
// first of them the line imports) to one actual thickness, written into the result field. False
// with the field to blame when none gives one: the name's own field when a display name matches
// no size.
bool ResolveNominalThickness(const std::vector<std::shared_ptr<CNominalSize>>& sizes,
                             std::map<int, CParseField>& fields, int& failedField);
