/*
 * Keeps the price, pricing scheme, yield and stock amount of one rough lumber size, and reads and
 * writes them. Yield and amount are forced into a usable range whether they come from a
 * preference, a setter or a file. Stock is either unlimited or a number, and callers ask the base
 * class for the unlimited state before they look at the number. Two load paths exist: a versioned
 * body shared with saving, and an older fixed layout that is read field by field.
 */
#include "materials/CRoughLumberSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/NumberFormat.h"
#include "foundation/RealArchive.h"
#include "materials/CNominalSize.h"
#include "materials/KindBodyVersion.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialTexts.h"
#include "platform/core/CArchive.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRoughLumberSizeCost, CMaterialSizeCost, VERSIONABLE_SCHEMA | 15)

namespace
{
// Out-of-range percentages move to the nearest limit: 0 becomes 1 and 250 becomes 100.
int ValidYield(int yield)
{
    return std::clamp(yield, 1, 100);
}

// An amount that is not a number would poison every sum and comparison of the estimate.
double ValidAmount(double amount)
{
    return std::isfinite(amount) ? amount : 0.0;
}
}

CRoughLumberSizeCost::CRoughLumberSizeCost()
    : m_scheme(CreateRoughLumberPricingScheme(MaterialText(TextId::DefaultRoughLumberUnit))),
      m_yield(ValidYield(MaterialPrefs::GetInt(MaterialPrefs::DefaultLumberYield, 80)))
{
    // A default unit text that matches no scheme gives null, so board feet stand in and a new
    // record starts out with a scheme.
    if (!m_scheme.Get())
        m_scheme.Replace(new CRLPSBoardFoot);
}

CRoughLumberSizeCost::CRoughLumberSizeCost(const CDimension& size, const CMoney& price)
    : CRoughLumberSizeCost()
{
    SetSize(size);
    SetPrice(price);
}

CRoughLumberSizeCost::CRoughLumberSizeCost(const CRoughLumberSizeCost& other)
    : CMaterialSizeCost(other), m_scheme(other.m_scheme), m_yield(other.m_yield), m_amount(other.m_amount)
{
}

void CRoughLumberSizeCost::Assign(const CMaterialSizeCost& other)
{
    if (&other == this)
        return;
    CMaterialSizeCost::Assign(other);
    // The base values are taken from a record of any kind; scheme, yield and amount only from
    // another rough lumber record. The used amount stays as it was in the target.
    if (const auto* rough = dynamic_cast<const CRoughLumberSizeCost*>(&other))
    {
        m_scheme = rough->m_scheme;
        m_yield = rough->m_yield;
        m_amount = rough->m_amount;
    }
}

const CDimension& CRoughLumberSizeCost::GetSizeKey() const
{
    return GetNominalSize() ? GetNominalSize()->GetActualThickness() : GetSize();
}

bool CRoughLumberSizeCost::HasSupply() const
{
    // The comparison is strict: with 100 on hand and 100 used, only the chance to buy more still
    // counts as supply.
    return IsUnlimited() || m_amount > m_used || CanBuyMore();
}

void CRoughLumberSizeCost::SetYield(int yield)
{
    m_yield = ValidYield(yield);
}

CString CRoughLumberSizeCost::GetYieldText() const
{
    CString text;
    text.Format(L"%d%%", m_yield);
    return text;
}

double CRoughLumberSizeCost::GetInventoryAmount() const
{
    return IsUnlimited() ? UnlimitedInventory : m_amount;
}

void CRoughLumberSizeCost::SetInventory(double amount)
{
    m_amount = ValidAmount(amount);
    ClearUnlimited();
}

CString CRoughLumberSizeCost::GetInventoryText() const
{
    return IsUnlimited() ? CString(L"*") : FormatNumber(m_amount, 2, false);
}

void CRoughLumberSizeCost::AdjustInventory(double delta)
{
    if (IsUnlimited())
        return;
    m_amount = ClampInventory(m_amount + delta);
}

// Saving writes the version first, but loading starts at the scheme, because the caller has
// already consumed the version and passes it in. Both branches must keep the order scheme, yield,
// amount.
void CRoughLumberSizeCost::SerializeKindBody(ArchiveWrapper& ar, int version)
{
    CArchive& archive = ar.GetArchive();
    if (ar.IsStoring())
    {
        ar.WriteInt(version);
        m_scheme.Write(ar);
        archive << static_cast<int>(m_yield);
        archive << m_amount;
        return;
    }
    m_scheme.Read(ar, RUNTIME_CLASS(CRoughLumberPS));
    int yield = 0;
    archive >> yield;
    m_yield = ValidYield(yield);
    archive >> m_amount;
    m_amount = ValidAmount(m_amount);
}

void CRoughLumberSizeCost::SerializeInline(ArchiveWrapper& ar)
{
    CMaterialSizeCost::SerializeInline(ar);
    if (KindBodyVersion::SerializeInline(ar, [&](int version) { SerializeKindBody(ar, version); }))
        return;
    // The high bit is set so that the test works whether or not the archive reports it. Schema 4
    // stored no amount, so reading one there would consume bytes of whatever follows.
    const unsigned schema = ar.GetObjectSchema() | 0x80000000u;
    m_scheme.Read(ar, RUNTIME_CLASS(CRoughLumberPS));
    int yield = 0;
    ar.GetArchive() >> yield;
    m_yield = ValidYield(yield);
    if (schema != 0x80000004u)
        ar.GetArchive() >> m_amount;
    m_amount = ValidAmount(m_amount);
}

void CRoughLumberSizeCost::SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    CMaterialSizeCost::SerializeMapped(ar, mapper);
    KindBodyVersion::Serialize(ar, 1, [&](int version) { SerializeKindBody(ar, version); });
}

void CRoughLumberSizeCost::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeInline(wrapper);
}
