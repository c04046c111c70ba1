/*
 * Creates materials from their type codes and translates unit texts and milled kinds into numbers.
 * The general factory tries the milled factory, then the non-milled one, then labor, and relies on
 * each returning null for codes it does not know. The unit lookup compares a material's text with
 * the current resource texts.
 */
#include "materials/MaterialFactories.h"

#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNMBanding.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SimpleBanding.h"

#include "foundation/ResourceText.h"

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
    // Code 5, for instance, gets null here and becomes a CNMBanding in the next step.
    if (auto milled = CreateMilledMaterialByTypeCode(code))
        return milled;
    if (auto other = CreateNonMilledMaterialByType(code))
        return other;
    if (code == MaterialType::Labor)
        return std::make_shared<CLaborMaterial>();
    return nullptr;
}

namespace
{
constexpr int TextNew = 4546;
constexpr int EachUnitCode = 5;

// Pairs a resource text id with its number. The number does not follow from the id: 4563 gives 10,
// but 4564 gives 8.
struct UnitCodeEntry
{
    int textId;
    int code;
};

// The program's unit texts and their numbers, in ascending order of text.
constexpr UnitCodeEntry UnitCodes[] = {
    {4563, 10}, {4564, 8},  {4565, 20}, {4566, 14}, {4567, 28}, {4568, 24}, {4569, 5},  {4570, 1},
    {4571, 12}, {4572, 26}, {4573, 23}, {4574, 4},  {4575, 3},  {4576, 17}, {4577, 13}, {4578, 0},
    {4579, 25}, {4580, 19}, {4581, 7},  {4582, 15}, {4583, 18}, {4584, 16}, {4585, 11}, {4586, 9},
    {4587, 6},  {4588, 21}, {4589, 22}, {4590, 27}, {4591, 2},
};
} // namespace

std::shared_ptr<IBandingMaterial> CreateNewBandingMaterial()
{
    return std::make_shared<SimpleBanding>(GetResourceText(TextNew));
}

int GetNonMilledUnitCode(const CNonMilledMaterial& material)
{
    // The texts follow the language in use, so they are read at each call, not kept.
    const CString& units = material.GetUnits();
    // The first match wins, so table order decides if two unit texts read the same. A result of 5
    // can mean either a match with text 4569 or no match.
    for (const auto& entry : UnitCodes)
        if (units == GetResourceText(entry.textId))
            return entry.code;
    return EachUnitCode;
}

int MilledKindFromTypeCode(int typeCode)
{
    switch (typeCode)
    {
    case MaterialType::RoughLumber:
    case MaterialType::DimLumber:
    case MaterialType::SheetGood:
        // The code is itself the kind number, so changing the MaterialType values would change
        // this result.
        return typeCode;
    default:
        return 0;
    }
}
