/*
 * Supplies the texts and counts of one report row by asking the milled part it points to, and
 * works out which edges of that part use the row's material. The part is held by a plain pointer,
 * so it must not be null and must outlive the row, while the material is shared.
 */
#include "project/PartBandingUse.h"

#include "foundation/IdentityMapper.h"
#include "materials/IBandingMaterial.h"
#include "project/CMilledPart.h"

PartBandingUse::PartBandingUse(const CMilledPart* part, std::shared_ptr<IBandingMaterial> material)
    : m_part(part), m_material(std::move(material))
{
}

CString PartBandingUse::GetPartId() const
{
    return m_part->GetPartID().Format(PartIDMode::Current);
}

CString PartBandingUse::GetDescription() const
{
    return m_part->GetDescription();
}

CString PartBandingUse::GetComponentName() const
{
    return m_part->GetComponentText();
}

CString PartBandingUse::GetSubAssemblyName() const
{
    const auto& subAssembly = m_part->GetSubAssemblyRef();
    // A part outside any sub-assembly gives an empty name.
    return subAssembly ? subAssembly->GetName() : CString();
}

PartCount PartBandingUse::GetTotalCopies() const
{
    return m_part->GetTotalCopies();
}

CString PartBandingUse::FormatTotalCopies() const
{
    CString text;
    // The cast matches the argument to %lld on platforms where the 64-bit count is a different
    // integer type.
    text.Format(L"%lld", static_cast<long long>(GetTotalCopies()));
    return text;
}

const CDimension& PartBandingUse::GetThickness() const
{
    return m_part->GetThickness();
}

CString PartBandingUse::GetMaterialName() const
{
    return m_part->GetMaterialName();
}

CString PartBandingUse::GetSizeText() const
{
    return m_part->FormatSizeText();
}

CString PartBandingUse::GetEdgeLetters() const
{
    CString letters;
    const CPartBanding& banding = m_part->GetBanding();
    for (int side = 0; side < BandingSide::Count; ++side)
        if (banding.GetEdge(side).IsBanded() &&
            CPartBanding::BillMaterial(banding.GetEdge(side)) == m_material)
            letters += GetEdgeLetter(side);
    return letters;
}

void PartBandingUse::RemapMaterial(const std::shared_ptr<IdentityMapper>& mapper)
{
    if (!m_material || m_material->IsDefaultPrototype())
        return;
    // If the mapper's result is not a banding material, the row keeps the one it has.
    if (auto remapped =
            std::dynamic_pointer_cast<IBandingMaterial>(IdentityMapper::RemapRef(mapper, m_material)))
        m_material = remapped;
}
