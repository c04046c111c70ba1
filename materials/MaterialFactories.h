#pragma once

#include <memory>

class CMaterialEx;
class CMilledMaterial;
class CNonMilledMaterial;

// New empty materials for the type codes stored before their bodies; none for any other code.
std::shared_ptr<CMaterialEx> CreateMaterialByTypeCode(unsigned typeCode);
std::shared_ptr<CMilledMaterial> CreateMilledMaterialByTypeCode(int typeCode);
std::shared_ptr<CNonMilledMaterial> CreateNonMilledMaterialByType(int typeCode);

class IBandingMaterial;

// A new banding named "New", not yet in the database: the banding grid's new row and the
// parts' and settings' new banding, added later through a grid command.
std::shared_ptr<IBandingMaterial> CreateNewBandingMaterial();
// The number of an other item's unit text, as the mobile-device export writes it: 0 to 28 by the
// texts of the program's units, compared with case; "Each" (5) for any other text.
int GetNonMilledUnitCode(const CNonMilledMaterial& material);
// 1, 2 or 3 for the milled kinds' codes (rough lumber, dimensioned lumber, sheet goods); 0 else.
int MilledKindFromTypeCode(int typeCode);
