/*
 * Holds the rough-lumber row's stock tests, reference resolving and cloning, and the free
 * functions that compare rows. Clone and CloneForLock both go through the copy constructor, and
 * the latter then remaps the references of the copied record. CloneDetached instead wraps a deep
 * copy of the record. Cost comparisons use the unit cost raised by the yield, so that rows with
 * different waste can be ranked together.
 */
#include "materials/RoughLumberSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/CNominalSize.h"
#include "materials/StockInfoCopy.h"

RoughLumberSizeCost::RoughLumberSizeCost() : RoughLumberSizeCost(std::make_shared<CRoughLumberSizeCost>()) {}

RoughLumberSizeCost::RoughLumberSizeCost(const CDimension& thickness)
    : RoughLumberSizeCost(std::make_shared<CRoughLumberSizeCost>(thickness, CMoney()))
{
}

RoughLumberSizeCost::RoughLumberSizeCost(std::shared_ptr<CRoughLumberSizeCost> record)
    : RecordRow(std::move(record))
{
}

// IManagedIdentity is a virtual base, so this class must construct it; building it by default
// keeps the other row's identity from being copied.
RoughLumberSizeCost::RoughLumberSizeCost(const RoughLumberSizeCost& other)
    : IManagedIdentity(), RecordRow(other), std::enable_shared_from_this<RoughLumberSizeCost>()
{
}

bool RoughLumberSizeCost::HasEnoughInventory() const
{
    // The small margin absorbs floating-point rounding: with 10 in stock, 10.000005 still passes
    // and 10.1 does not.
    return IsUnlimited() || m_adjustment <= GetInventory() + 0.00001;
}

void RoughLumberSizeCost::AttachDirect()
{
    const auto& nominal = m_record->GetNominalSize();
    // A deleted nominal size, or one whose thickness equals a default CDimension, is not resolved;
    // the vendor still is.
    if (nominal->IsDeleted() || nominal->GetActualThickness() == CDimension())
        m_record->ResolveVendorOnly();
    else
        m_record->ResolveReferencesDirect();
}

bool RoughLumberSizeCost::IsAvailable() const
{
    // An off-cut can never be bought, so only the whole test of buying counts.
    return IsUnlimited() || m_record->GetAmount() > m_record->GetUsed() || CanBuyMore();
}

CString RoughLumberSizeCost::GetNominalSizeName() const
{
    return GetNominalSize()->GetName(0);
}

CString RoughLumberSizeCost::GetNominalSizeNameWithActual() const
{
    return GetNominalSize()->GetNameWithActual();
}

std::unique_ptr<IRLSC> RoughLumberSizeCost::Clone() const
{
    return std::make_unique<RoughLumberSizeCost>(*this);
}

std::unique_ptr<IRLSC> RoughLumberSizeCost::CloneDetached() const
{
    // The deep copy is handed straight to the constructor that shares its record, so it is not
    // cloned a second time.
    return std::make_unique<RoughLumberSizeCost>(
        std::shared_ptr<CRoughLumberSizeCost>(static_cast<CRoughLumberSizeCost*>(m_record->CloneDeep())));
}

bool RoughLumberSizeCost::IsSameThickness(const IRLSC& other) const
{
    return GetThickness().IsClose(other.GetThickness());
}

std::shared_ptr<IManagedIdentity> RoughLumberSizeCost::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    auto copy = std::make_shared<RoughLumberSizeCost>(*this);
    // Only the copy's record is remapped; this row keeps its references.
    copy->m_record->RemapReferences(mapper);
    return copy;
}

void IRLSC::AssignValues(const IRLSC& other)
{
    AssignInventoryFrom(*this, other);
    AssignStockInfoFrom(*this, other);
    SetYield(other.GetYield());
    // The scheme is copied so that the two rows do not share one; when the other row has none, the
    // present scheme stays.
    if (const CRoughLumberPS* scheme = other.GetPricingScheme())
        SetPricingScheme(static_cast<CRoughLumberPS*>(OwnedPricingScheme::CopyOf(scheme)));
    SetNominalSize(other.GetNominalSize());
    SetUnitCost(other.GetUnitCost());
}

double GetRLSCEffectiveCost(const IRLSC& row)
{
    // The record keeps the yield within 1 to 100, so the quotient is always a number.
    const int yield = row.GetYield() < 1 ? 1 : row.GetYield();
    // The currency integer counts ten-thousandths: a cost of 4.00 is 40000, and at a yield of 80
    // gives 4.00 / 0.8 = 5.00.
    return static_cast<double>(row.GetUnitCost().m_cur.int64) / 10000.0 / (yield / 100.0);
}

bool CompareRLSCByThickness(const std::shared_ptr<IRLSC>& a, const std::shared_ptr<IRLSC>& b)
{
    // Sorting needs an exact order; the tolerance of IsSameThickness would not be transitive.
    return CDimension::ExactLess()(a->GetThickness(), b->GetThickness());
}

bool CompareRLSCByCost(const std::shared_ptr<IRLSC>& a, const std::shared_ptr<IRLSC>& b)
{
    return GetRLSCEffectiveCost(*a) < GetRLSCEffectiveCost(*b);
}

bool HasRLSCPriceTermsChanged(const IRLSC& before, const IRLSC& after)
{
    return PriceTermsDiffer(before, after);
}
