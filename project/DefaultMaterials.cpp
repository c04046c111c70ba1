/*
 * Holds one material object of each kind to stand for "no material chosen", and switches the names
 * of these objects between the screen text and the file text. Everything goes through
 * TheDefaults(), whose first call creates the objects, registers them with their classes and the
 * identity mapper, and names them. The getters share out the same objects, so a rename shows
 * wherever one is held. Setting the file names therefore has to be followed by the matching resets
 * before names are shown again.
 */
#include "project/DefaultMaterials.h"

#include "foundation/IdentityMapper.h"
#include "foundation/ResourceText.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialTexts.h"
#include "materials/SimpleBanding.h"

namespace
{
struct Defaults
{
    std::shared_ptr<CSheetGoodEx> sheetGood = std::make_shared<CSheetGoodEx>();
    std::shared_ptr<CDimLumber> dimLumber = std::make_shared<CDimLumber>();
    std::shared_ptr<CRoughLumber> roughLumber = std::make_shared<CRoughLumber>();
    std::shared_ptr<SimpleBanding> banding = std::make_shared<SimpleBanding>();
    std::shared_ptr<CNonMilledMaterial> otherItem = std::make_shared<CNonMilledMaterial>();
    std::shared_ptr<CLaborMaterial> labor = std::make_shared<CLaborMaterial>();

    // Runs while the static in TheDefaults() is being initialised, so nothing called from here may
    // use a getter of this file: entering that initialisation again is undefined.
    Defaults()
    {
        // Only raw pointers are passed, which keep nothing alive; they stay valid because this set
        // is never deleted.
        CMilledMaterial::SetDefaultPrototypes(roughLumber.get(), dimLumber.get(), sheetGood.get());
        SimpleBanding::SetDefaultPrototype(banding.get());
        CNonMilledMaterial::SetDefaultPrototype(otherItem.get());
        CLaborMaterial::SetDefaultPrototype(labor.get());
        // The captured this stays valid for the same reason, and the members are read anew at each
        // call.
        IdentityMapper::SetDefaultObjectsSource([this] {
            return IdentityMapper::DefaultObjects{roughLumber, dimLumber, sheetGood,
                                                  banding,     otherItem, labor};
        });
        // Named from the start: a part without a material shows the name before any project is
        // saved or opened.
        const CString name = GetResourceText(TextId::NotSpecified);
        dimLumber->SetName(name);
        roughLumber->SetName(name);
        sheetGood->SetName(name);
        banding->SetNameUnchecked(name);
        otherItem->SetName(name);
        labor->SetName(name);
    }
};

// Made on first use and kept until exit: parts, files and the database refer to these objects
// for as long as the program runs.
Defaults& TheDefaults()
{
    // A pointer that is never deleted, so no destructor runs at exit and other statics can still
    // reach the materials while they are torn down.
    static Defaults* defaults = new Defaults;
    return *defaults;
}

// Banding is renamed together with the three milled kinds; labor and other items have functions of
// their own.
void NameMilledDefaults(const CString& name)
{
    Defaults& defaults = TheDefaults();
    defaults.dimLumber->SetName(name);
    defaults.roughLumber->SetName(name);
    defaults.sheetGood->SetName(name);
    defaults.banding->SetNameUnchecked(name);
}
} // namespace

void InstallDefaultMaterials()
{
    TheDefaults();
}

std::shared_ptr<CSheetGoodEx> GetDefaultSheetGood()
{
    return TheDefaults().sheetGood;
}

std::shared_ptr<CMilledMaterial> GetDefaultMilledMaterial()
{
    // Where no kind is given the sheet good stands in, the same choice
    // GetDefaultMilledMaterialOfKind() makes for an unknown code.
    return TheDefaults().sheetGood;
}

std::shared_ptr<CDimLumber> GetDefaultDimLumber()
{
    return TheDefaults().dimLumber;
}

std::shared_ptr<CRoughLumber> GetDefaultRoughLumber()
{
    return TheDefaults().roughLumber;
}

std::shared_ptr<IBandingMaterial> GetDefaultBanding()
{
    return TheDefaults().banding;
}

std::shared_ptr<CNonMilledMaterial> GetDefaultNonMilledMaterial()
{
    return TheDefaults().otherItem;
}

std::shared_ptr<CLaborMaterial> GetDefaultLaborMaterial()
{
    return TheDefaults().labor;
}

std::shared_ptr<CMilledMaterial> GetDefaultMilledMaterialOfKind(int kindCode)
{
    if (kindCode == MaterialType::RoughLumber)
        return GetDefaultRoughLumber();
    if (kindCode == MaterialType::DimLumber)
        return GetDefaultDimLumber();
    return GetDefaultSheetGood();
}

void ResetDefaultMilledMaterialNames()
{
    NameMilledDefaults(GetResourceText(TextId::NotSpecified));
}

void ResetDefaultLaborMaterialName()
{
    TheDefaults().labor->SetName(GetResourceText(TextId::NotSpecified));
}

void ResetDefaultNonMilledMaterialName()
{
    TheDefaults().otherItem->SetName(GetResourceText(TextId::NotSpecified));
}

// Changes the shared objects themselves, so the literal name is seen everywhere until
// ResetDefaultMilledMaterialNames() is called.
void SetDefaultMilledMaterialFileNames()
{
    NameMilledDefaults(NotSpecifiedFileName);
}

void SetDefaultLaborMaterialFileName()
{
    TheDefaults().labor->SetName(NotSpecifiedFileName);
}

void SetDefaultNonMilledMaterialFileName()
{
    TheDefaults().otherItem->SetName(NotSpecifiedFileName);
}
