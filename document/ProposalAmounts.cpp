/*
 * Turns the document's bills and the proposal's own settings into the money lines of a price
 * proposal. The bill getters ask the document for its bills on each call, while the indirect costs
 * and shipping are read from amounts that RecalculateIndirectCosts left in their bases. That
 * method therefore has to run again after the bills or the bases change, before a total is read.
 * From there the sums build on each other: subtotal, discount, shipping, the two taxes and the
 * grand total.
 */
#include "document/ProposalSettings.h"

#include "commands/IDoc.h"
#include "foundation/DateFormat.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/DimLumberBOM.h"
#include "reports/LaborBOM.h"
#include "reports/MaterialBOMBase.h"
#include "reports/NonMilledBOM.h"
#include "reports/RoughLumberBOM.h"
#include "reports/SheetGoodsBOM.h"

#include <memory>

namespace
{
constexpr bool AsPrice = true;
constexpr int Whole = 0;
constexpr int Taxable1 = 1;
constexpr int Taxable2 = 2;

std::shared_ptr<BOM> BillsOf(IDoc* doc)
{
    return doc ? doc->GetBOM() : nullptr;
}

// The selected total of one of the six bills, zero when there is no such bill.
template <typename Bill>
CMoney BillAmount(const std::shared_ptr<Bill>& bill, bool asPrice, int part)
{
    if (!bill)
        return CMoney::Zero;
    // The bill's totals go through GetBOMAmount, so the bills share one meaning of asPrice and
    // part.
    return ProposalSettings::GetBOMAmount(asPrice, part, *bill->GetCostPriceDTO());
}
} // namespace

CMoney ProposalSettings::GetBOMAmount(bool asPrice, int part, const CostPriceDTO& totals)
{
    switch (part)
    {
    case Whole:
        return asPrice ? totals.Price : totals.Cost;
    case Taxable1:
        return asPrice ? totals.TaxablePrice1 : totals.TaxableCost1;
    case Taxable2:
        return asPrice ? totals.TaxablePrice2 : totals.TaxableCost2;
    default:
        return CMoney::Zero;
    }
}

CMoney ProposalSettings::GetRoughLumberAmount(bool asPrice, int part) const
{
    const auto bills = BillsOf(document);
    return bills ? BillAmount(bills->GetRoughLumberBOM(), asPrice, part) : CMoney::Zero;
}

CMoney ProposalSettings::GetDimLumberAmount(bool asPrice, int part) const
{
    const auto bills = BillsOf(document);
    return bills ? BillAmount(bills->GetDimLumberBOM(), asPrice, part) : CMoney::Zero;
}

CMoney ProposalSettings::GetSheetGoodsAmount(bool asPrice, int part) const
{
    const auto bills = BillsOf(document);
    return bills ? BillAmount(bills->GetSheetGoodsBOM(), asPrice, part) : CMoney::Zero;
}

CMoney ProposalSettings::GetBandingAmount(bool asPrice, int part) const
{
    const auto bills = BillsOf(document);
    return bills ? BillAmount(bills->GetBandingBOM(), asPrice, part) : CMoney::Zero;
}

CMoney ProposalSettings::GetOtherItemsAmount(bool asPrice, int part) const
{
    const auto bills = BillsOf(document);
    return bills ? BillAmount(bills->GetNonMilledBOM(), asPrice, part) : CMoney::Zero;
}

CMoney ProposalSettings::GetLaborAmount(bool asPrice, int part) const
{
    const auto bills = BillsOf(document);
    return bills ? BillAmount(bills->GetLaborBOM(), asPrice, part) : CMoney::Zero;
}

CMoney ProposalSettings::GetMilledMaterialsAmount(bool asPrice, int part) const
{
    // Leaves out the non-milled items, which GetMaterialsAmount adds on top.
    return GetRoughLumberAmount(asPrice, part) + GetDimLumberAmount(asPrice, part) +
           GetSheetGoodsAmount(asPrice, part) + GetBandingAmount(asPrice, part);
}

CMoney ProposalSettings::GetMaterialsAmount(bool asPrice, int part) const
{
    return GetMilledMaterialsAmount(asPrice, part) + GetOtherItemsAmount(asPrice, part);
}

double ProposalSettings::GetLaborHours() const
{
    const auto bills = BillsOf(document);
    const auto labor = bills ? bills->GetLaborBOM() : nullptr;
    return labor ? labor->GetTotalHours() : 0.0;
}

CMoney ProposalSettings::GetLaborLineAmount(std::size_t row, bool asPrice, int part) const
{
    const auto bills = BillsOf(document);
    const auto labor = bills ? bills->GetLaborBOM() : nullptr;
    // The row is checked before the line is fetched; a row past the end amounts to zero, as does a
    // line that has no cost price.
    if (!labor || row >= labor->GetCount())
        return CMoney::Zero;
    const auto line = labor->GetLineItemAt(row);
    return line && line->GetCostPrice() ? GetBOMAmount(asPrice, part, *line->GetCostPrice()) : CMoney::Zero;
}

void ProposalSettings::RecalculateIndirectCosts()
{
    // Order matters, as each cost is worked out on those before it. With overhead 100 and
    // contingency 50, contingency is given 100 and profit 150; with contingency switched off,
    // profit is given 100. A cost that is switched off is not recomputed and keeps its old amount,
    // which GetIndirectTotal skips by the same flag.
    const CMoney charged = includeOverhead ? overhead.Compute(*this, CMoney::Zero) : CMoney::Zero;
    const CMoney aboveProfit = includeContingency ? charged + contingency.Compute(*this, charged) : charged;
    if (includeProfit)
        profit.Compute(*this, aboveProfit);
    // Computed even when shipping is not included; GetShippingAmount applies that flag.
    shipping.Compute(*this, CMoney::Zero);
}

CMoney ProposalSettings::GetIndirectTotal(int part) const
{
    // For a taxable part the tax's flag decides between everything and nothing: with
    // tax1OnIndirect set, part 1 gives the same total as part 0.
    if ((part == Taxable1 && !tax1OnIndirect) || (part == Taxable2 && !tax2OnIndirect) ||
        (part != Whole && part != Taxable1 && part != Taxable2))
        return CMoney::Zero;
    CMoney total = CMoney::Zero;
    const std::pair<bool, const CostBasis*> costs[] = {
        {includeOverhead, &overhead}, {includeContingency, &contingency}, {includeProfit, &profit}};
    // A basis still to be determined adds nothing, whatever amount it holds.
    for (const auto& [charged, basis] : costs)
        if (charged && basis->GetType() != ToBeDetermined)
            total = total + basis->amount;
    return total;
}

CMoney ProposalSettings::GetSubTotal() const
{
    return GetMaterialsAmount(AsPrice, Whole) + GetLaborAmount(AsPrice, Whole) + GetIndirectTotal(Whole);
}

CMoney ProposalSettings::GetDiscountAmount() const
{
    // Taken on the subtotal, so shipping and taxes do not change the discount.
    return discount.GetAmount(GetSubTotal());
}

CMoney ProposalSettings::GetShippingAmount() const
{
    return includeShipping && shipping.GetType() != ToBeDetermined ? shipping.amount : CMoney::Zero;
}

CMoney ProposalSettings::GetAmountExTax() const
{
    return CMoney(GetSubTotal() - GetDiscountAmount()) + GetShippingAmount();
}

CMoney ProposalSettings::TaxBase(int part, bool shippingTaxable) const
{
    // The discount comes off in full, not in proportion to the taxable share. With a taxable share
    // of 600 and a discount of 100 the base is 500; with a share of 60 it is -40, which the tax
    // getters answer with zero tax.
    CMoney base = GetMaterialsAmount(AsPrice, part) + GetLaborAmount(AsPrice, part) + GetIndirectTotal(part);
    base = CMoney(base - GetDiscountAmount());
    if (shippingTaxable)
        base = base + GetShippingAmount();
    return base;
}

CMoney ProposalSettings::GetTax1Amount() const
{
    if (!includeTax1)
        return CMoney::Zero;
    const CMoney base = TaxBase(Taxable1, shippingTaxable1);
    return base.IsNonNegative() ? tax1Rate.Of(base) : CMoney::Zero;
}

CMoney ProposalSettings::GetTax2Amount() const
{
    if (!includeTax2)
        return CMoney::Zero;
    CMoney base = TaxBase(Taxable2, shippingTaxable2);
    // Tax 1 is worked out on its own base and is zero when switched off. If both bases are 100,
    // with tax 1 at 5% and tax 2 at 10%, tax 2 is taken on 105 and comes to 10.50.
    if (tax2OnTax1)
        base = base + GetTax1Amount();
    return base.IsNonNegative() ? tax2Rate.Of(base) : CMoney::Zero;
}

CMoney ProposalSettings::GetTotal() const
{
    return GetAmountExTax() + GetTax1Amount() + GetTax2Amount();
}

CString ProposalSettings::GetDateText() const
{
    return useCurrentDate ? FormatShortDate() : proposalDate;
}
