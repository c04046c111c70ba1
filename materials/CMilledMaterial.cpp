#include "materials/CMilledMaterial.h"

#include "materials/GrainInfo.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CMilledMaterial, CMaterialEx, VERSIONABLE_SCHEMA | 15)

CString CMilledMaterial::MakeUniqueName(const CString&) const
{
    return CString();
}

bool MilledMaterialsCutAlike(const std::shared_ptr<CMilledMaterial>& a, const std::shared_ptr<CMilledMaterial>& b)
{
    if (!a || !b)
        return false;
    return !GrainCuttingDiffers(a->GetGrainInfo(), b->GetGrainInfo()) &&
           !SawSetupCuttingDiffers(a->GetSawSetup(), b->GetSawSetup());
}
