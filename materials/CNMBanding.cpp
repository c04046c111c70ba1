/*
 * Edge banding loads as an other item, a version number and a BandingInfo. SetBandingValues is
 * where a loaded or assigned value enters, because it derives the units text from the banding's
 * unit in the same step. The two comparison methods answer only for another CNMBanding and report
 * false for any other kind of item.
 */
#include "materials/CNMBanding.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/RealArchive.h"
#include "foundation/UnitNames.h"
#include "materials/CVendor.h"
#include "platform/core/CArchive.h"

namespace legacy
{
IMPLEMENT_SERIAL(CNMBanding, CNonMilledMaterial, VERSIONABLE_SCHEMA | 15)

CNMBanding::CNMBanding() : m_unitsText(LinealUnitText(m_banding.GetKind())) {}

CNMBanding::CNMBanding(const CNMBanding& other)
    : IManagedIdentity(), CNonMilledMaterial(other), m_banding(other.m_banding),
      m_unitsText(other.m_unitsText)
{
}

void CNMBanding::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    LoadBody(wrapper);
}

void CNMBanding::LoadBody(ArchiveWrapper& ar)
{
    CNonMilledMaterial::SerializeLegacyBody(ar);
    if (ar.IsStoring())
    {
        ar.WriteInt(1);
        m_banding.Serialize(ar);
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    if (version != 1)
        ThrowBadSchema(ar);
    // Reading into a local leaves m_banding untouched if the read throws, and lets
    // SetBandingValues renew the units text with it.
    BandingInfo banding;
    banding.Serialize(ar);
    SetBandingValues(banding);
}

std::shared_ptr<CNonMilledMaterial> CNMBanding::Clone() const
{
    return std::make_shared<CNMBanding>(*this);
}

std::shared_ptr<CNonMilledMaterial> CNMBanding::CloneDetached() const
{
    auto copy = Clone();
    // Clone shares the vendor pointer, so without this step an edit to the copy's vendor would
    // show in the original.
    copy->SetVendor(GetVendor()->CloneShared());
    return copy;
}

void CNMBanding::AssignFrom(const CNonMilledMaterial& other)
{
    CNonMilledMaterial::AssignFrom(other);
    // An item of another kind hands over its common fields only; the banding and its units text
    // stay.
    if (const auto* banding = dynamic_cast<const CNMBanding*>(&other))
        SetBandingValues(banding->m_banding);
}

bool CNMBanding::BandingThicknessDiffers(const CNonMilledMaterial& other) const
{
    const auto* banding = dynamic_cast<const CNMBanding*>(&other);
    return banding && m_banding.DiffersInThicknessDecrement(banding->m_banding);
}

bool CNMBanding::BandingCostDiffers(const CNonMilledMaterial& other) const
{
    const auto* banding = dynamic_cast<const CNMBanding*>(&other);
    return banding && (UnitCostDiffers(other) || m_banding.DiffersInOverhangOrKind(banding->m_banding));
}

void CNMBanding::SetBandingValues(const BandingInfo& banding)
{
    m_banding = banding;
    m_unitsText = LinealUnitText(banding.GetKind());
}
}
