/*
 * Adds a priced material and an amount to a part, and turns the differences between two such parts
 * into update hints. Materials are shared between parts and compared by object, so copying a part
 * keeps the same material, and loading reads into a clone. IdentityMapper supplies the material
 * when a body is read or the project is locked. The member functions are templates defined here
 * and instantiated at the end for the labor and the non-milled kind.
 */
#include "project/CPricedPart.h"

#include "commands/UpdateHint.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/NumberFormat.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "project/CLaborPart.h"
#include "project/CNonMilledPart.h"
#include "project/DefaultMaterials.h"

namespace
{
// Affects the texts only; the stored amount keeps its full precision.
constexpr int AmountDecimals = 2;
constexpr uint64_t BillChangeFlags =
    HintFlags::PartsAndMaterials | HintFlags::Pricing | HintFlags::BillOfMaterials;
} // namespace

// The default comes from a function fixed at compile time, so each kind starts out with a material
// of its own type.
template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
CPricedPart<Material, DefaultMaterial, BodyVersion>::CPricedPart() : m_material(DefaultMaterial())
{
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
CPricedPart<Material, DefaultMaterial, BodyVersion>::CPricedPart(const CPartID& id)
    : CPartEx(id), m_material(DefaultMaterial())
{
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
CPricedPart<Material, DefaultMaterial, BodyVersion>::~CPricedPart() = default;

// The base copy also clears the lock. The material pointer is shared, not cloned, so an untouched
// copy does not count as a material change in DiffersInMaterialOrAmount.
template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
void CPricedPart<Material, DefaultMaterial, BodyVersion>::CopyPricedFrom(const CPricedPart& other)
{
    CPartEx::CopyFrom(other);
    m_material = other.m_material;
    m_amount = other.m_amount;
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
void CPricedPart<Material, DefaultMaterial, BodyVersion>::SetMaterial(
    const std::shared_ptr<Material>& material)
{
    m_material = material ? material : DefaultMaterial();
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
CString CPricedPart<Material, DefaultMaterial, BodyVersion>::FormatAmount() const
{
    return FormatNumber(m_amount, AmountDecimals, true);
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
double CPricedPart<Material, DefaultMaterial, BodyVersion>::GetExtendedAmount() const
{
    // A component quantity of 3, a multiplier of 2 and an amount of 1.5 give 9. The part's copies
    // are not a factor here.
    return static_cast<double>(GetComponentMultiplier()) * m_amount;
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
CString CPricedPart<Material, DefaultMaterial, BodyVersion>::FormatExtendedAmount() const
{
    return FormatNumber(GetExtendedAmount(), AmountDecimals, true);
}

// A deleted material is shown under the default's name, but m_material goes on holding it until
// something replaces it.
template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
CString CPricedPart<Material, DefaultMaterial, BodyVersion>::GetMaterialName() const
{
    if (!m_material || m_material->IsDeleted())
        return DefaultMaterial()->GetName();
    return m_material->GetName();
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
bool CPricedPart<Material, DefaultMaterial, BodyVersion>::DiffersInMaterialOrAmount(
    const CPricedPart& other) const
{
    // Compares the extended amounts, so a changed component quantity counts as well, while 2 times
    // 3 and 3 times 2 are equal. Materials are compared by object, not by name.
    return m_material != other.m_material || GetExtendedAmount() != other.GetExtendedAmount();
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
uint64_t CPricedPart<Material, DefaultMaterial, BodyVersion>::GetChangeFlags(const CPartEx& editedPart) const
{
    // The cast is unchecked: the edited part must be of the same kind as this one.
    const auto& edited = static_cast<const CPricedPart&>(editedPart);
    const uint64_t listFlag = GetListHintFlag();
    uint64_t flags = 0;
    // The ID comparison follows the program-wide style. A change to the notes alone raises
    // nothing.
    if (GetPartID() != edited.GetPartID() || GetDescription() != edited.GetDescription() ||
        GetInfo() != edited.GetInfo())
        flags |= listFlag;
    if (DiffersInMaterialOrAmount(edited))
        flags |= BillChangeFlags;
    // A material or amount change also shows in the part's own list, so that list's flag joins the
    // bill flags. Without any difference the result stays 0.
    if (flags != 0)
        flags |= listFlag;
    return flags;
}

// The caller must pass a part of the same kind, since neither the base comparison nor the cast
// checks it.
template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
bool CPricedPart<Material, DefaultMaterial, BodyVersion>::IsSame(const CPartEx& other) const
{
    return CPartEx::IsSame(other) && m_material == static_cast<const CPricedPart&>(other).m_material;
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
void CPricedPart<Material, DefaultMaterial, BodyVersion>::RemapMaterials(
    const std::shared_ptr<IdentityMapper>& mapper)
{
    // Reached through RemapForLock. The default prototype keeps its identity and is skipped. If
    // the mapper's result is null or of another type, the part keeps its present material.
    if (m_material && !m_material->IsDefaultPrototype())
        if (auto remapped = std::dynamic_pointer_cast<Material>(IdentityMapper::RemapRef(mapper, m_material)))
            m_material = remapped;
}

template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
int CPricedPart<Material, DefaultMaterial, BodyVersion>::SerializeBody(
    ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    // The base body comes first in both directions and carries its own version number, which is
    // dropped here; the value returned is the version of this kind's body.
    SerializeBaseBody(ar);
    if (ar.IsStoring())
    {
        ar.WriteInt(BodyVersion).WriteDouble(m_amount);
        IdentityMapper::SerializeRef(ar, mapper, m_material);
        return BodyVersion;
    }
    const auto version = static_cast<int>(ReadSchemaVersion(ar, BodyVersion));
    ar.ReadDouble(m_amount);
    // The body of an unknown identity is read into a copy, never into a shared material.
    std::shared_ptr<Material> fresh =
        m_material ? std::shared_ptr<Material>(m_material->Clone()) : std::make_shared<Material>();
    // The part takes the reference that comes back rather than the copy itself, because the copy
    // is filled only for an unknown identity.
    m_material = IdentityMapper::CastRef<Material>(ar, IdentityMapper::SerializeRef(ar, mapper, fresh));
    return version;
}

// Other source files see just the declarations, so they link against these two instantiations. A
// further kind of priced part needs its own line here.
template class CPricedPart<CLaborMaterial, &GetDefaultLaborMaterial, LaborPartBodyVersion>;
template class CPricedPart<CNonMilledMaterial, &GetDefaultNonMilledMaterial, NonMilledPartBodyVersion>;
