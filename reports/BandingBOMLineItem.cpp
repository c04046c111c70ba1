/*
 * Prices a length of one banding material and presents it both as a bill row and as the single
 * entry that holds that row. Cost, tax flags, vendor, bin and unit all come from the banding at
 * the time of the call; only the length is the row's own. The banding pointer is used without a
 * check throughout, so it must never be null, which is why the default constructor installs a
 * placeholder.
 */
#include "reports/BandingBOMLineItem.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CMarkup.h"
#include "foundation/IdentityMapper.h"
#include "foundation/ResourceText.h"
#include "materials/BandingStockData.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/SimpleBanding.h"
#include "platform/core/CException.h"
#include "project/DefaultMaterials.h"

namespace
{
constexpr int TextFeet = 4570;
constexpr int TextYards = 4591;
constexpr int TextInches = 4575;
constexpr int TextMetre = 4578;

// These must match the kinds that the banding info reports, as GetUnitsText switches on them.
constexpr int KindFeet = 1;
constexpr int KindYards = 2;
constexpr int KindInches = 3;
}

BandingBOMLineItem::BandingBOMLineItem() : m_banding(CreateSimpleBanding()) {}

BandingBOMLineItem::BandingBOMLineItem(std::shared_ptr<IBandingMaterial> banding)
    : m_banding(std::move(banding))
{
}

// Later changes of length should come through here, as AddLength does, so that the costs are
// recalculated with the new value.
void BandingBOMLineItem::SetLength(double length)
{
    m_length = length;
    RecalculateCosts();
}

void BandingBOMLineItem::AddLength(double delta)
{
    SetLength(m_length + delta);
}

CMoney BandingBOMLineItem::GetUnitPrice() const
{
    // The markup is applied to the cost of one unit; GetPrice then multiplies by the length.
    return m_banding->GetStockData().GetMarkup().Apply(GetUnitCost());
}

void BandingBOMLineItem::Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    // The base part, the row's version, the length and the banding reference must keep this order
    // in both directions.
    MaterialBOMBase::Serialize(ar, mapper);
    if (ar.IsStoring())
    {
        ar.WriteInt(OwnVersion);
        ar.WriteDouble(m_length);
    }
    else
    {
        ReadSchemaVersion(ar, OwnVersion);
        ar.ReadDouble(m_length);
    }
    // Storing passes the real banding; loading passes a fresh placeholder, and the member is
    // replaced only once the result has been cast to a banding.
    auto banding =
        IdentityMapper::SerializeRef(ar, mapper, ar.IsStoring() ? m_banding : CreateSimpleBanding());
    if (!ar.IsStoring())
        m_banding = IdentityMapper::CastRef<IBandingMaterial>(ar, banding);
}

void BandingBOMLineItem::SerializeSection(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        throw CArchiveException(CArchiveException::genericException, ar.GetFilePath());
    ar.BeginSection(L"BandingBOMLineItem", SectionVersion);
    if (!ar.SkipBodies())
    {
        ReadSchemaVersion(ar, SectionVersion);
        double length = 0;
        ar.ReadDouble(length);
        auto banding = CreateSimpleBanding();
        // The whole older body has to be read before the name can be tested, even if the banding
        // is then replaced by the default.
        banding->ReadLegacyBody(ar);
        if (banding->GetName() == CString(NotSpecifiedFileName))
            banding = GetDefaultBanding();
        // The banding is set before the length, because SetLength recalculates the costs and must
        // find the new material in place.
        m_banding = banding;
        SetLength(length);
    }
    ar.EndSection(L"BandingBOMLineItem");
}

void BandingBOMLineItem::Remap(std::shared_ptr<IdentityMapper> mapper)
{
    // If the mapper gives nothing, or an object that is no banding, the row keeps its present one
    // and never ends up with null.
    if (auto mapped =
            std::dynamic_pointer_cast<IBandingMaterial>(IdentityMapper::RemapRef(mapper, m_banding)))
        m_banding = mapped;
}

CMoney BandingBOMLineItem::GetCost() const
{
    // A length of 2.5 at a unit cost of 0.40 costs 1.00.
    return GetUnitCost().MultiplyBy(m_length);
}

CMoney BandingBOMLineItem::GetPrice() const
{
    return GetUnitPrice().MultiplyBy(m_length);
}

bool BandingBOMLineItem::IsTaxable1() const
{
    return m_banding->GetStockData().GetTaxable1();
}

bool BandingBOMLineItem::IsTaxable2() const
{
    return m_banding->GetStockData().GetTaxable2();
}

CString BandingBOMLineItem::GetUnitsText() const
{
    switch (m_banding->GetBandingInfo().GetKind())
    {
    case KindFeet:
        return GetResourceText(TextFeet);
    case KindYards:
        return GetResourceText(TextYards);
    case KindInches:
        return GetResourceText(TextInches);
    default:
        return GetResourceText(TextMetre);
    }
}

CString BandingBOMLineItem::GetVendorText() const
{
    const auto& vendor = m_banding->GetStockData().GetVendor();
    // A banding without a vendor shows an empty text.
    return vendor ? vendor->GetDisplayName() : CString();
}

CString BandingBOMLineItem::GetBinText() const
{
    return m_banding->GetStockData().GetBin();
}

CMoney BandingBOMLineItem::GetUnitCost() const
{
    return m_banding->GetStockData().GetUnitCost();
}

CString BandingBOMLineItem::GetName() const
{
    return m_banding->GetName();
}

ULONGLONG BandingBOMLineItem::GetMaterialIdentity() const
{
    // This is the banding's identity, not the one the row has as a managed object; BOMBase looks
    // entries up by it.
    return m_banding->GetIdentity();
}

std::shared_ptr<BOMLineItemBase> BandingBOMLineItem::GetLineItemAt(size_t index) const
{
    // Index 0 is the row itself; any other index is left to the base class.
    if (index != 0)
        return MaterialBOMBase::GetLineItemAt(index);
    // In a const method shared_from_this gives a pointer to const, while the interface returns a
    // mutable row, hence the cast. The row must be owned by a shared_ptr, or the call throws
    // std::bad_weak_ptr.
    return std::const_pointer_cast<BandingBOMLineItem>(shared_from_this());
}
