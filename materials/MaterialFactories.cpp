#include "materials/MaterialFactories.h"

#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNMBanding.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"

std::shared_ptr<CMilledMaterial> CreateMilledMaterialByTypeCode(int typeCode)
{
    switch (typeCode)
    {
    case MaterialType::RoughLumber:
        return std::make_shared<CRoughLumber>();
    case MaterialType::DimLumber:
        return std::make_shared<CDimLumber>();
    case MaterialType::SheetGood:
        return std::make_shared<CSheetGoodEx>();
    default:
        return nullptr;
    }
}

std::shared_ptr<CNonMilledMaterial> CreateNonMilledMaterialByType(int typeCode)
{
    switch (typeCode)
    {
    case MaterialType::OtherItem:
        return std::make_shared<CNonMilledMaterial>();
    case MaterialType::OtherItemBanding:
        return std::make_shared<legacy::CNMBanding>();
    default:
        return nullptr;
    }
}

std::shared_ptr<CMaterialEx> CreateMaterialByTypeCode(unsigned typeCode)
{
    // Codes beyond the int range name no kind.
    const int code = static_cast<int>(typeCode);
    if (auto milled = CreateMilledMaterialByTypeCode(code))
        return milled;
    if (auto other = CreateNonMilledMaterialByType(code))
        return other;
    if (code == MaterialType::Labor)
        return std::make_shared<CLaborMaterial>();
    return nullptr;
}
