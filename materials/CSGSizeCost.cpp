#include "materials/CSGSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/RealArchive.h"
#include "materials/DefaultStockSizes.h"
#include "materials/KindBodyVersion.h"
#include "materials/MaterialTexts.h"
#include "platform/core/CArchive.h"

#include <cmath>

IMPLEMENT_SERIAL(CSGSizeCost, CMaterialSizeCost, VERSIONABLE_SCHEMA | 15)

CSGSizeCost::CSGSizeCost()
    : m_scheme(CreateSheetGoodPricingScheme(MaterialText(TextId::DefaultSheetGoodUnit)))
{
    if (!m_scheme.Get())
        m_scheme.Replace(new CSGPSSheet);
    SetSize(GetDefaultThickness());
}

CSGSizeCost::CSGSizeCost(const CDimension& size, const CMoney& price) : CSGSizeCost()
{
    SetSize(size);
    SetPrice(price);
    m_trimmedSize.SetSizeA(GetDefaultSheetWidth());
    m_trimmedSize.SetSizeB(GetDefaultSheetLength());
}

CSGSizeCost::CSGSizeCost(const CSGSizeCost& other)
    : CMaterialSizeCost(other), I2DSizeCost(), m_scheme(other.m_scheme), m_trimmedSize(other.m_trimmedSize),
      m_count(other.m_count)
{
}

void CSGSizeCost::Assign(const CMaterialSizeCost& other)
{
    if (&other == this)
        return;
    CMaterialSizeCost::Assign(other);
    if (const auto* sheet = dynamic_cast<const CSGSizeCost*>(&other))
    {
        m_scheme = sheet->m_scheme;
        m_trimmedSize = sheet->m_trimmedSize;
        m_count = sheet->m_count;
    }
}

double CSGSizeCost::GetInventoryAmount() const
{
    return IsUnlimited() ? UnlimitedInventory : m_count;
}

CString CSGSizeCost::GetNominalSizeText() const
{
    return MaterialText(TextId::NotApplicable);
}

void CSGSizeCost::SetInventory(int count)
{
    m_count = count;
    ClearUnlimited();
}

CString CSGSizeCost::GetInventoryText() const
{
    if (IsUnlimited())
        return L"*";
    CString text;
    text.Format(L"%d", m_count);
    return text;
}

void CSGSizeCost::AdjustInventory(double delta)
{
    if (IsUnlimited())
        return;
    m_count = static_cast<int32_t>(ClampInventory(m_count + std::trunc(delta)));
}

void CSGSizeCost::SerializeKindBody(ArchiveWrapper& ar, int version)
{
    CArchive& archive = ar.GetArchive();
    if (ar.IsStoring())
    {
        ar.WriteInt(version);
        m_trimmedSize.Serialize(ar);
        m_scheme.Write(ar);
        archive << static_cast<int>(m_count);
        return;
    }
    m_trimmedSize.Serialize(ar);
    m_scheme.Read(ar, RUNTIME_CLASS(CSheetGoodPS));
    int count = 0;
    archive >> count;
    m_count = count;
}

void CSGSizeCost::SerializeInline(ArchiveWrapper& ar)
{
    CMaterialSizeCost::SerializeInline(ar);
    if (KindBodyVersion::SerializeInline(ar, [&](int version) { SerializeKindBody(ar, version); }))
        return;
    const unsigned schema = ar.GetObjectSchema() | 0x80000000u;
    CDimension width, length;
    width.Serialize(ar);
    length.Serialize(ar);
    m_trimmedSize = TrimmedSize();
    m_trimmedSize.SetSizeA(width);
    m_trimmedSize.SetSizeB(length);
    m_scheme.Read(ar, RUNTIME_CLASS(CSheetGoodPS));
    if (schema == 0x80000004u)
        return;
    int count = 0;
    ar.GetArchive() >> count;
    m_count = count;
}

void CSGSizeCost::SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    CMaterialSizeCost::SerializeMapped(ar, mapper);
    KindBodyVersion::Serialize(ar, 1, [&](int version) { SerializeKindBody(ar, version); });
}

void CSGSizeCost::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeInline(wrapper);
}
