#pragma once

#include <memory>

class CMaterialEx;
class CMilledMaterial;
class CNonMilledMaterial;

// New empty materials for the type codes stored before their bodies; none for any other code.
std::shared_ptr<CMaterialEx> CreateMaterialByTypeCode(unsigned typeCode);
std::shared_ptr<CMilledMaterial> CreateMilledMaterialByTypeCode(int typeCode);
std::shared_ptr<CNonMilledMaterial> CreateNonMilledMaterialByType(int typeCode);
