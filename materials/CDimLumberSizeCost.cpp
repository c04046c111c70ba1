#include "materials/CDimLumberSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/NumberFormat.h"
#include "foundation/RealArchive.h"
#include "materials/CNominalSize.h"
#include "materials/KindBodyVersion.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialTexts.h"
#include "platform/core/CArchive.h"

#include <cmath>

IMPLEMENT_SERIAL(CDimLumberSizeCost, CMaterialSizeCost, VERSIONABLE_SCHEMA | 15)

CDimLumberSizeCost::CDimLumberSizeCost()
    : m_scheme(CreateDimLumberPricingScheme(MaterialText(TextId::DefaultDimLumberUnit)))
{
    if (!m_scheme.Get())
        m_scheme.Replace(new CDLPSBoardFoot);
}

CDimLumberSizeCost::CDimLumberSizeCost(const CDimension& size, const CMoney& price) : CDimLumberSizeCost()
{
    SetSize(size);
    SetPrice(price);
}

CDimLumberSizeCost::CDimLumberSizeCost(const CDimLumberSizeCost& other)
    : CMaterialSizeCost(other), I2DSizeCost(), m_scheme(other.m_scheme), m_nominalWidth(other.m_nominalWidth),
      m_trimmedSize(other.m_trimmedSize), m_count(other.m_count)
{
}

void CDimLumberSizeCost::Assign(const CMaterialSizeCost& other)
{
    if (&other == this)
        return;
    CMaterialSizeCost::Assign(other);
    if (const auto* board = dynamic_cast<const CDimLumberSizeCost*>(&other))
    {
        m_scheme = board->m_scheme;
        m_trimmedSize = board->m_trimmedSize;
        m_nominalWidth = board->m_nominalWidth;
        m_count = board->m_count;
    }
}

const CDimension& CDimLumberSizeCost::GetSizeKey() const
{
    return GetNominalSize() ? GetNominalSize()->GetActualThickness() : GetSize();
}

double CDimLumberSizeCost::GetInventoryAmount() const
{
    return IsUnlimited() ? UnlimitedInventory : m_count;
}

void CDimLumberSizeCost::SetInventory(int count)
{
    m_count = count;
    ClearUnlimited();
}

CString CDimLumberSizeCost::GetInventoryText() const
{
    return IsUnlimited() ? CString(L"*") : FormatInteger(m_count);
}

void CDimLumberSizeCost::AdjustInventory(double delta)
{
    if (IsUnlimited())
        return;
    m_count = static_cast<int32_t>(ClampInventory(m_count + std::trunc(delta)));
}

void CDimLumberSizeCost::SerializeKindBody(ArchiveWrapper& ar, int version)
{
    CArchive& archive = ar.GetArchive();
    if (ar.IsStoring())
    {
        ar.WriteInt(version);
        m_trimmedSize.Serialize(ar);
        m_nominalWidth.Serialize(ar);
        m_scheme.Write(ar);
        archive << static_cast<int>(m_count);
        return;
    }
    m_trimmedSize.Serialize(ar);
    m_nominalWidth.Serialize(ar);
    m_scheme.Read(ar, RUNTIME_CLASS(CDimLumberPS));
    int count = 0;
    archive >> count;
    m_count = count;
}

void CDimLumberSizeCost::SerializeInline(ArchiveWrapper& ar)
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
    if (schema == 0x80000004u)
    {
        m_scheme.Read(ar, RUNTIME_CLASS(CDimLumberPS));
        m_nominalWidth = width + CDimension::FromInches(
                                     MaterialPrefs::GetDouble(MaterialPrefs::NominalWidthIncrement, 0.5));
        return;
    }
    m_nominalWidth.Serialize(ar);
    m_scheme.Read(ar, RUNTIME_CLASS(CDimLumberPS));
    int count = 0;
    ar.GetArchive() >> count;
    m_count = count;
}

void CDimLumberSizeCost::SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    CMaterialSizeCost::SerializeMapped(ar, mapper);
    KindBodyVersion::Serialize(ar, 1, [&](int version) { SerializeKindBody(ar, version); });
}

void CDimLumberSizeCost::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeInline(wrapper);
}
