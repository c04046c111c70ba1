#include "materials/MaterialFactories.h"

#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNMBanding.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"

std::shared_ptr<CMaterialEx> CreateMaterialByTypeCode(unsigned typeCode)
{
    switch (typeCode)
    {
    case MaterialType::RoughLumber:
        return std::make_shared<CRoughLumber>();
    case MaterialType::DimLumber:
        return std::make_shared<CDimLumber>();
    case MaterialType::SheetGood:
        return std::make_shared<CSheetGoodEx>();
    case MaterialType::OtherItem:
        return std::make_shared<CNonMilledMaterial>();
    case MaterialType::OtherItemBanding:
        return std::make_shared<legacy::CNMBanding>();
    case MaterialType::Labor:
        return std::make_shared<CLaborMaterial>();
    default:
        return nullptr;
    }
}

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
