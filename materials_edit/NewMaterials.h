#pragma once

#include "materials_edit/MayEditMaterials.h"

#include <memory>

class CDimLumber;
class CMilledMaterial;
class CRoughLumber;
class CSheetGoodEx;
class NMCategory;

// The milled kinds the raw-materials tree creates, by the kind of its selected node.
namespace NewMaterialKind
{
inline constexpr int RoughLumber = 1;
inline constexpr int DimLumber = 2;
inline constexpr int SheetGoods = 3;
} // namespace NewMaterialKind

// A new material named "New" (made unique in its list), added to the database as one undo step
// "New Material". None, and nothing done, when the materials may not be edited.
std::shared_ptr<CRoughLumber> CreateNewRoughLumber(const MayEditMaterials& mayEdit = {});
std::shared_ptr<CDimLumber> CreateNewDimLumber(const MayEditMaterials& mayEdit = {});
std::shared_ptr<CSheetGoodEx> CreateNewSheetGood(const MayEditMaterials& mayEdit = {});
// As above for kind 1 to 3; a sheet good also gets a first row of the default sheet size, a
// second undo step. None for any other kind.
std::shared_ptr<CMilledMaterial> CreateNewMaterialOfKind(int kind, const MayEditMaterials& mayEdit = {});
// The other-item category of the view's New Category, behind the same check.
std::shared_ptr<NMCategory> CreateNewCategoryChecked(const MayEditMaterials& mayEdit);
