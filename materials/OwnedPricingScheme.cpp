#include "materials/OwnedPricingScheme.h"

#include "foundation/ArchiveWrapper.h"
#include "platform/core/CArchive.h"

namespace
{
CPricingScheme* NewOfClass(const CRuntimeClass* pClass)
{
    return static_cast<CPricingScheme*>(pClass->CreateObject());
}
}

CPricingScheme* OwnedPricingScheme::CopyOf(const CPricingScheme* scheme)
{
    if (!scheme)
        return nullptr;
    CPricingScheme* copy = scheme->Clone();
    return copy ? copy : NewOfClass(scheme->GetRuntimeClass());
}

void OwnedPricingScheme::Reset(CPricingScheme* scheme)
{
    if (scheme == m_scheme)
        return;
    delete m_scheme;
    m_scheme = scheme;
}

void OwnedPricingScheme::Write(ArchiveWrapper& ar) const
{
    ar.GetArchive().WriteObject(m_scheme);
}

void OwnedPricingScheme::Read(ArchiveWrapper& ar, const CRuntimeClass* family)
{
    CArchive& archive = ar.GetArchive();
    CObject* object = archive.ReadObject(family);
    if (!object)
        return;
    // Every record owns its scheme, so a file that refers back to another record's
    // scheme gets one of its own; the one referred to may already be gone with its record.
    if (archive.WasLastObjectReference())
        Reset(NewOfClass(archive.GetLastObjectClass()));
    else
        Reset(static_cast<CPricingScheme*>(object));
}
