#include "project/CLaborPart.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/NumberFormat.h"
#include "foundation/ResourceText.h"
#include "materials/CLaborMaterial.h"
#include "platform/core/CArchive.h"
#include "project/DefaultMaterials.h"
#include "project/IPartsDoc.h"
#include "project/MaterialRelink.h"
#include "project/PartTexts.h"
#include "project/commands/UpdateHint.h"

IMPLEMENT_SERIAL(CLaborPart, CPartEx, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int CurrentVersion = 1;
constexpr int OldVersion = 0;
constexpr int AmountDecimals = 2;
constexpr uint64_t BillChangeFlags =
    HintFlags::PartsAndMaterials | HintFlags::Pricing | HintFlags::BillOfMaterials;
} // namespace

CLaborPart::CLaborPart() : m_material(GetDefaultLaborMaterial()) {}

CLaborPart::CLaborPart(const CPartID& id) : CPartEx(id), m_material(GetDefaultLaborMaterial()) {}

CLaborPart::CLaborPart(const CLaborPart& other) : CLaborPart()
{
    CLaborPart::CopyFrom(other);
}

CLaborPart::~CLaborPart() = default;

void CLaborPart::Serialize(CArchive& ar)
{
    CPartEx::Serialize(ar);
}

void CLaborPart::CopyFrom(const CLaborPart& other)
{
    CPartEx::CopyFrom(other);
    m_material = other.m_material;
    m_amount = other.m_amount;
}

CPartEx* CLaborPart::Clone() const
{
    return Duplicate();
}

CLaborPart* CLaborPart::Duplicate() const
{
    return new CLaborPart(*this);
}

uint64_t CLaborPart::GetListHintFlag() const
{
    return HintFlags::Labor;
}

CString CLaborPart::GetKindNoun() const
{
    return GetResourceText(PartText::KindLabor);
}

void CLaborPart::SetMaterial(const std::shared_ptr<CLaborMaterial>& material)
{
    m_material = material ? material : GetDefaultLaborMaterial();
}

CString CLaborPart::FormatAmount() const
{
    return FormatNumber(m_amount, AmountDecimals, true);
}

double CLaborPart::GetExtendedAmount() const
{
    return static_cast<double>(GetComponentMultiplier()) * m_amount;
}

CString CLaborPart::FormatExtendedAmount() const
{
    return FormatNumber(GetExtendedAmount(), AmountDecimals, true);
}

CString CLaborPart::GetMaterialName() const
{
    if (!m_material || m_material->IsDeleted())
        return GetDefaultLaborMaterial()->GetName();
    return m_material->GetName();
}

bool CLaborPart::DiffersInMaterialOrAmount(const CLaborPart& other) const
{
    return m_material != other.m_material || GetExtendedAmount() != other.GetExtendedAmount();
}

uint64_t CLaborPart::GetChangeFlags(const CPartEx& editedPart) const
{
    const auto& edited = static_cast<const CLaborPart&>(editedPart);
    uint64_t flags = 0;
    if (GetPartID() != edited.GetPartID() || GetDescription() != edited.GetDescription() ||
        GetInfo() != edited.GetInfo())
        flags |= HintFlags::Labor;
    if (DiffersInMaterialOrAmount(edited))
        flags |= BillChangeFlags;
    if (flags != 0)
        flags |= HintFlags::Labor;
    return flags;
}

bool CLaborPart::IsSame(const CPartEx& other) const
{
    return CPartEx::IsSame(other) && m_material == static_cast<const CLaborPart&>(other).m_material;
}

void CLaborPart::ApplyEdit(IPartsDoc& doc, const CPartEx& edited)
{
    doc.EditLaborPart(*this, static_cast<const CLaborPart&>(edited));
}

void CLaborPart::RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper)
{
    if (m_material && !m_material->IsDefaultPrototype())
        if (auto remapped =
                std::dynamic_pointer_cast<CLaborMaterial>(IdentityMapper::RemapRef(mapper, m_material)))
            m_material = remapped;
}

void CLaborPart::RelinkMaterials()
{
    m_material = RelinkLaborMaterial(m_material);
}

int CLaborPart::SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    SerializeBaseBody(ar);
    if (ar.IsStoring())
    {
        ar.WriteInt(CurrentVersion).WriteDouble(m_amount);
        IdentityMapper::SerializeRef(ar, mapper, m_material);
        return CurrentVersion;
    }
    const auto version = static_cast<int>(ReadSchemaVersion(ar, CurrentVersion));
    ar.ReadDouble(m_amount);
    std::shared_ptr<CLaborMaterial> fresh = m_material ? std::shared_ptr<CLaborMaterial>(m_material->Clone())
                                                       : std::make_shared<CLaborMaterial>();
    m_material = IdentityMapper::CastRef<CLaborMaterial>(ar, IdentityMapper::SerializeRef(ar, mapper, fresh));
    return version;
}

void CLaborPart::SerializeOldBody(ArchiveWrapper& ar)
{
    SerializeBaseOldBody(ar);
    if (ar.IsStoring())
    {
        ar.WriteInt(OldVersion).WriteString(m_material->GetName()).WriteDouble(m_amount);
        return;
    }
    int version = -1;
    ar.ReadInt(version);
    if (version != OldVersion)
        ThrowBadSchema(ar);
    CString name;
    ar.ReadString(name).ReadDouble(m_amount);
    m_material = name.IsEmpty() ? GetDefaultLaborMaterial() : std::make_shared<CLaborMaterial>(name);
}
