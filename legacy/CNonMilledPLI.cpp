/*
 * Loads one non-milled item: its amount, its material and, from version 2, two flags that can
 * replace the material's category. The material has three stored forms, chosen by version, and
 * LoadMaterial ends with a material in place or throws, so the category step can use it without a
 * check. Storing throws.
 */
#include "legacy/CNonMilledPLI.h"

#include "foundation/CMoney.h"
#include "foundation/RealArchive.h"
#include "foundation/ResourceText.h"
#include "legacy/LegacyArchive.h"
#include "legacy/LegacyTexts.h"
#include "materials/CNMBanding.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/MaterialFactories.h"
#include "materials/MaterialType.h"
#include "materials/NMCategory.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/COleCurrency.h"

namespace legacy
{
IMPLEMENT_SERIAL(CNonMilledPLI, CObject, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr UINT VersionedSchema = 11;
constexpr int TypedVersion = 3;
constexpr int CategoryFlagsVersion = 2;
} // namespace

CNonMilledPLI::CNonMilledPLI() = default;
CNonMilledPLI::~CNonMilledPLI() = default;

void CNonMilledPLI::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    m_read = 1;
    const int version = ReadVersionFromSchema(ar, VersionedSchema, NewestVersion);
    ar >> m_amount;
    LoadMaterial(ar, version);
    if (version < CategoryFlagsVersion)
        return;
    bool banding = false;
    bool unspecified = false;
    ar >> banding >> unspecified;
    // Banding wins if both flags are set; with neither set, the category that came with the
    // material stays.
    if (banding)
        m_material->SetCategory(std::make_shared<NMCategory>(GetResourceText(EdgeBandingCategoryText)));
    else if (unspecified)
        m_material->SetCategory(NMCategoryUnspecified::GetInstance());
}

void CNonMilledPLI::LoadMaterial(CArchive& ar, int version)
{
    // Version 3 stores a type code and then the material's body. The code decides which class is
    // created, so it is checked before the body is read into the new object.
    if (version == TypedVersion)
    {
        unsigned typeCode = 0;
        ar >> typeCode;
        if (typeCode != MaterialType::OtherItem && typeCode != MaterialType::OtherItemBanding)
            ThrowBadSchema(ar);
        m_material = CreateNonMilledMaterialByType(static_cast<int>(typeCode));
        if (!m_material)
            ThrowBadSchema(ar);
        RealArchive wrapper(ar);
        if (auto* banding = dynamic_cast<CNMBanding*>(m_material.get()))
            banding->LoadBody(wrapper);
        else
            m_material->SerializeLegacyBody(wrapper);
        return;
    }
    if (version >= 1)
    {
        // Versions 1 and 2 store the material as an object with its class; a null is refused,
        // because the item would be left without a material.
        m_material = ReadOwnedObject<CNonMilledMaterial>(ar, RUNTIME_CLASS(CNonMilledMaterial));
        if (!m_material)
            ThrowBadSchema(ar);
        return;
    }
    // Version 0 has no material object, only three texts and a cost, from which a material is
    // built. The wrapper works on the same archive, so the cost has to be read after the texts.
    CString name;
    CString category;
    CString units;
    COleCurrency cost;
    ar >> name >> category >> units;
    RealArchive wrapper(ar);
    wrapper.ReadCurrency(cost);
    m_material = std::make_shared<CNonMilledMaterial>(name);
    m_material->SetCategory(std::make_shared<NMCategory>(category));
    m_material->SetUnits(units);
    m_material->SetUnitCost(CMoney(cost));
}
}
