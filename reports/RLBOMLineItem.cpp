/*
 * Sums the quantity, area and perimeter allocated to one rough-lumber stock row, and derives cost,
 * price, inventory and yield figures when asked. AddUsage and loading change the three sums.
 * Prices, inventory and yield are read from the stock row at each call, so a change there shows
 * without recalculation.
 */
#include "reports/RLBOMLineItem.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CRoughLumberPS.h"
#include "materials/CVendor.h"
#include "materials/IRLSC.h"
#include "materials/SizeCostFactories.h"

#include <algorithm>

namespace
{
constexpr double PercentScale = 100.0;
}

RLBOMLineItem::RLBOMLineItem() : m_stockRow(CreateDefaultRLSC()) {}

RLBOMLineItem::RLBOMLineItem(std::shared_ptr<IRLSC> stockRow) : m_stockRow(std::move(stockRow)) {}

std::shared_ptr<IAdjustableInventory> RLBOMLineItem::GetAdjustableInventory() const
{
    return m_stockRow;
}

void RLBOMLineItem::AddUsage(double quantity, double area, double perimeter)
{
    m_quantity += quantity;
    m_partArea += area;
    m_partPerimeter += perimeter;
}

int RLBOMLineItem::GetYieldPercent() const
{
    return m_stockRow->GetYield();
}

CString RLBOMLineItem::GetYieldText() const
{
    return m_stockRow->GetYieldText();
}

std::array<double, 4> RLBOMLineItem::GetYieldStats() const
{
    // The clamp keeps the divisor at 0.01 or more. With a yield of 80 and a part area of 400, the
    // gross area is 400 / 0.8 = 500 and the waste 0.2 * 500 = 100.
    const double yield = std::clamp(GetYieldPercent(), MinYield, MaxYield) / PercentScale;
    const double gross = m_partArea / yield;
    return {m_partArea, m_partPerimeter, (1 - yield) * gross, gross};
}

void RLBOMLineItem::Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    if (ar.IsStoring())
        ar.WriteInt(Version);
    else
        ReadSchemaVersion(ar, Version);
    // The reference lies between the version and the sums in both directions. The default row is
    // made only when loading, as the object to read into.
    auto row = IdentityMapper::SerializeRef(ar, mapper, ar.IsStoring() ? m_stockRow : CreateDefaultRLSC());
    if (ar.IsStoring())
    {
        // The order must match the reads below: all three are doubles, so a swap would load
        // without an error and mix up the sums.
        ar.WriteDouble(m_quantity).WriteDouble(m_partArea).WriteDouble(m_partPerimeter);
        return;
    }
    m_stockRow = IdentityMapper::CastRef<IRLSC>(ar, row);
    ar.ReadDouble(m_quantity).ReadDouble(m_partArea).ReadDouble(m_partPerimeter);
}

void RLBOMLineItem::Remap(std::shared_ptr<IdentityMapper> mapper)
{
    // If the mapper has no IRLSC to offer, the present stock row stays, so the other methods can
    // go on using it unchecked.
    if (auto mapped = std::dynamic_pointer_cast<IRLSC>(IdentityMapper::RemapRef(mapper, m_stockRow)))
        m_stockRow = mapped;
}

CMoney RLBOMLineItem::GetCost() const
{
    return GetUnitCost().MultiplyBy(m_quantity);
}

CMoney RLBOMLineItem::GetPrice() const
{
    return m_stockRow->GetUnitPrice().MultiplyBy(m_quantity);
}

bool RLBOMLineItem::IsTaxable1() const
{
    return m_stockRow->IsTaxable1();
}

bool RLBOMLineItem::IsTaxable2() const
{
    return m_stockRow->IsTaxable2();
}

CString RLBOMLineItem::GetUnitsText() const
{
    const CRoughLumberPS* scheme = m_stockRow->GetPricingScheme();
    // A stock row without a pricing scheme shows no unit.
    return scheme ? scheme->GetUnitText() : CString();
}

double RLBOMLineItem::GetFromInventory() const
{
    if (m_stockRow->IsUnlimited())
        return m_quantity;
    // With 12 needed and 5 in inventory this gives 5, which leaves 7 for GetToBuy. An unlimited
    // row gives 12 and leaves 0.
    return std::min(m_quantity, m_stockRow->GetInventory());
}

CString RLBOMLineItem::GetVendorText() const
{
    const auto vendor = m_stockRow->GetVendor();
    // The vendor is optional; without one the text is empty.
    return vendor ? vendor->GetDisplayName() : CString();
}

CString RLBOMLineItem::GetBinText() const
{
    return m_stockRow->GetBin();
}

CString RLBOMLineItem::GetSizeText() const
{
    return m_stockRow->GetNominalSizeName();
}

double RLBOMLineItem::GetThickness() const
{
    return m_stockRow->GetThickness().GetInches();
}

CMoney RLBOMLineItem::GetUnitCost() const
{
    return m_stockRow->GetUnitCost();
}
