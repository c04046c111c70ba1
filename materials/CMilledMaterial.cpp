#include "materials/CMilledMaterial.h"

#include "foundation/ArchiveWrapper.h"
#include "materials/GrainInfo.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

IMPLEMENT_SERIAL(CMilledMaterial, CMaterialEx, VERSIONABLE_SCHEMA | 15)

void CMilledMaterial::ReadLegacyBase(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.GetFilePath());
    SerializeLegacyBody(ar);
}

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
