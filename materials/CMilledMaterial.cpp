/*
 * Gives milled materials their shared checks: whether an object is one of three registered default
 * prototypes, and whether two materials cut alike, judged by grain and saw setup.
 */
#include "materials/CMilledMaterial.h"

#include "foundation/ArchiveWrapper.h"
#include "materials/GrainInfo.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

#include <atomic>

IMPLEMENT_SERIAL(CMilledMaterial, CMaterialEx, VERSIONABLE_SCHEMA | 15)

namespace
{
// Compared by address, never dereferenced or deleted here. All three are null until
// SetDefaultPrototypes runs, and until then no object counts as a prototype.
std::atomic<const CMilledMaterial*> g_defaultRoughLumber{nullptr};
std::atomic<const CMilledMaterial*> g_defaultDimLumber{nullptr};
std::atomic<const CMilledMaterial*> g_defaultSheetGood{nullptr};
}

bool CMilledMaterial::IsDefaultPrototype() const
{
    return this == g_defaultRoughLumber.load() || this == g_defaultDimLumber.load() ||
           this == g_defaultSheetGood.load();
}

void CMilledMaterial::SetDefaultPrototypes(const CMilledMaterial* roughLumber,
                                           const CMilledMaterial* dimLumber, const CMilledMaterial* sheetGood)
{
    g_defaultRoughLumber.store(roughLumber);
    g_defaultDimLumber.store(dimLumber);
    g_defaultSheetGood.store(sheetGood);
}

void CMilledMaterial::ReadLegacyBase(ArchiveWrapper& ar)
{
    // This path can only load; a storing archive gets a writeOnly exception before any of the body
    // is touched.
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.GetFilePath());
    SerializeLegacyBody(ar);
}

CString CMilledMaterial::MakeUniqueName(const CString&) const
{
    return CString();
}

bool MilledMaterialsCutAlike(const std::shared_ptr<CMilledMaterial>& a,
                             const std::shared_ptr<CMilledMaterial>& b)
{
    // A missing material matches nothing, not even another missing one.
    if (!a || !b)
        return false;
    return !GrainCuttingDiffers(a->GetGrainInfo(), b->GetGrainInfo()) &&
           !SawSetupCuttingDiffers(a->GetSawSetup(), b->GetSawSetup());
}
