#pragma once

#include "platform/core/CString.h"

#include <memory>

class CMaterialEx;
class CNominalSize;
class CNonMilledMaterial;

// The texts of the materials fields that no grid column shows: the material's type, its name,
// grain and saw setup, a stock row's nominal size, an other item's category. Each answers false
// for a field it does not give.
namespace MaterialFieldTexts
{
// Field 11 for the export kind bit (1 sheet goods, 2 dimensioned lumber, 4 rough lumber,
// 8 labor, 16 banding, 32 other items).
CString MaterialType(int kindBit);
// Fields 12 and 39 to 41 (grain, with the grain switches) and 42 to 45 (saw setup, with saw).
bool MilledMaterial(const CMaterialEx& material, int fieldId, bool withGrain, bool withSaw, CString& text);
// Fields 28 (the value as a length) and 29 (one space, then the size's name).
bool NominalSize(const std::shared_ptr<CNominalSize>& size, int fieldId, CString& text);
// Field 36.
bool OtherItem(const CNonMilledMaterial& material, int fieldId, CString& text);
} // namespace MaterialFieldTexts
