#include "project/CNonMilledPart.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/NumberFormat.h"
#include "foundation/ResourceText.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/MaterialFactories.h"
#include "materials/NMCategory.h"
#include "platform/core/CArchive.h"
#include "project/DefaultMaterials.h"
#include "project/IPartsDoc.h"
#include "project/MaterialRelink.h"
#include "project/PartTexts.h"
#include "project/commands/UpdateHint.h"

IMPLEMENT_SERIAL(CNonMilledPart, CPartEx, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int CurrentVersion = 3;
constexpr int OldWrittenVersion = 2;
constexpr UINT SchemaMask = 0x7FFFFFFFu;
constexpr UINT FirstSchemaWithOldVersion = 12;
constexpr int AmountDecimals = 2;
constexpr uint64_t BillChangeFlags =
    HintFlags::PartsAndMaterials | HintFlags::Pricing | HintFlags::BillOfMaterials;

std::shared_ptr<CNonMilledMaterial> FindDatabaseItem(const CString& name)
{
    for (const auto& item : GetNonMilledMaterials())
        if (item && item->GetName().CompareNoCase(name) == 0)
            return item;
    return nullptr;
}
} // namespace

CNonMilledPart::CNonMilledPart() : m_material(GetDefaultNonMilledMaterial()) {}

CNonMilledPart::CNonMilledPart(const CPartID& id) : CPartEx(id), m_material(GetDefaultNonMilledMaterial()) {}

CNonMilledPart::CNonMilledPart(const CNonMilledPart& other) : CNonMilledPart()
{
    CNonMilledPart::CopyFrom(other);
}

CNonMilledPart::~CNonMilledPart() = default;

void CNonMilledPart::Serialize(CArchive& ar)
{
    CPartEx::Serialize(ar);
}

void CNonMilledPart::CopyFrom(const CNonMilledPart& other)
{
    CPartEx::CopyFrom(other);
    m_material = other.m_material;
    m_amount = other.m_amount;
}

CPartEx* CNonMilledPart::Clone() const
{
    return Duplicate();
}

CNonMilledPart* CNonMilledPart::Duplicate() const
{
    return new CNonMilledPart(*this);
}

uint64_t CNonMilledPart::GetListHintFlag() const
{
    return HintFlags::OtherItems;
}

CString CNonMilledPart::GetKindNoun() const
{
    return GetResourceText(PartText::KindOtherItem);
}

void CNonMilledPart::SetMaterial(const std::shared_ptr<CNonMilledMaterial>& material)
{
    m_material = material ? material : GetDefaultNonMilledMaterial();
}

CString CNonMilledPart::FormatAmount() const
{
    return FormatNumber(m_amount, AmountDecimals, true);
}

double CNonMilledPart::GetExtendedAmount() const
{
    return static_cast<double>(GetComponentMultiplier()) * m_amount;
}

CString CNonMilledPart::FormatExtendedAmount() const
{
    return FormatNumber(GetExtendedAmount(), AmountDecimals, true);
}

CString CNonMilledPart::GetMaterialName() const
{
    if (!m_material || m_material->IsDeleted())
        return GetDefaultNonMilledMaterial()->GetName();
    return m_material->GetName();
}

bool CNonMilledPart::DiffersInMaterialOrAmount(const CNonMilledPart& other) const
{
    return m_material != other.m_material || GetExtendedAmount() != other.GetExtendedAmount();
}

uint64_t CNonMilledPart::GetChangeFlags(const CPartEx& editedPart) const
{
    const auto& edited = static_cast<const CNonMilledPart&>(editedPart);
    uint64_t flags = 0;
    if (GetPartID() != edited.GetPartID() || GetDescription() != edited.GetDescription() ||
        GetInfo() != edited.GetInfo())
        flags |= HintFlags::OtherItems;
    if (DiffersInMaterialOrAmount(edited))
        flags |= BillChangeFlags;
    if (flags != 0)
        flags |= HintFlags::OtherItems;
    return flags;
}

bool CNonMilledPart::IsSame(const CPartEx& other) const
{
    return CPartEx::IsSame(other) && m_material == static_cast<const CNonMilledPart&>(other).m_material;
}

void CNonMilledPart::ApplyEdit(IPartsDoc& doc, const CPartEx& edited)
{
    doc.EditOtherItem(*this, static_cast<const CNonMilledPart&>(edited));
}

void CNonMilledPart::RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper)
{
    if (m_material && !m_material->IsDefaultPrototype())
        if (auto remapped =
                std::dynamic_pointer_cast<CNonMilledMaterial>(IdentityMapper::RemapRef(mapper, m_material)))
            m_material = remapped;
}

void CNonMilledPart::RelinkMaterials()
{
    m_material = RelinkNonMilledMaterial(m_material);
}

int CNonMilledPart::SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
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
    // The body of an unknown identity is read into a copy, never into a shared material.
    std::shared_ptr<CNonMilledMaterial> fresh =
        m_material ? m_material->Clone() : std::make_shared<CNonMilledMaterial>();
    m_material =
        IdentityMapper::CastRef<CNonMilledMaterial>(ar, IdentityMapper::SerializeRef(ar, mapper, fresh));
    return version;
}

void CNonMilledPart::SerializeOldBody(ArchiveWrapper& ar)
{
    SerializeBaseOldBody(ar);
    if (ar.IsStoring())
    {
        ar.WriteInt(OldWrittenVersion)
            .WriteDouble(m_amount)
            .WriteUnsigned(static_cast<unsigned>(m_material->GetTypeCode()));
        m_material->SerializeLegacyBody(ar);
        return;
    }
    int version = 0;
    if ((ar.GetObjectSchema() & SchemaMask) >= FirstSchemaWithOldVersion)
    {
        ar.ReadInt(version);
        if (version != 1 && version != OldWrittenVersion)
            ThrowBadSchema(ar);
    }
    if (version == OldWrittenVersion)
    {
        int kind = 0;
        ar.ReadDouble(m_amount).ReadInt(kind);
        auto material = CreateMaterialByTypeCode(static_cast<unsigned>(kind));
        if (!material)
            ThrowBadSchema(ar);
        material->SerializeLegacyBody(ar);
        // A stored material of another kind leaves the part with the default other item.
        auto item = std::dynamic_pointer_cast<CNonMilledMaterial>(material);
        if (item)
            item->RegisterUnits();
        SetMaterial(item);
        return;
    }
    CString name;
    CString categoryName;
    ar.ReadString(name);
    if (version == 1)
        ar.ReadString(categoryName);
    ar.ReadDouble(m_amount);
    if (name.IsEmpty())
    {
        m_material = GetDefaultNonMilledMaterial();
        return;
    }
    auto item = std::make_shared<CNonMilledMaterial>(name);
    if (IsLocked())
        if (auto known = FindDatabaseItem(name))
        {
            item->SetBin(known->GetBin());
            item->SetUnits(known->GetUnits());
            if (version == 0 && known->GetCategory())
                categoryName = known->GetCategory()->GetName();
        }
    item->SetCategory(categoryName.IsEmpty() ? NMCategoryUnspecified::GetInstance()
                                             : std::make_shared<NMCategory>(categoryName));
    m_material = item;
}
