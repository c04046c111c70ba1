/*
 * Picks the stock row that an inventory adjustment books on. Rows are filtered by size, or by size
 * and a limit on the difference mask, then sorted with the smallest mask first; for a reduction,
 * the rows with enough inventory move ahead without disturbing that order. Each mask bit outweighs
 * all the lower bits together, so the bit values rank the differences. The templates are defined
 * here and instantiated at the end for the three row types that StockRowValues describes.
 */
#include "materials_edit/StockRowMatching.h"

#include "foundation/CMarkup.h"
#include "materials/CVendor.h"
#include "materials_edit/StockRowValues.h"

#include <algorithm>

namespace
{
// What earlier lines left of a row may fall short of a quantity by this much.
constexpr double InventoryTolerance = 0.00001;

// Vendors are compared by display name, not by pointer, so two vendor objects with equal names
// count as the same. A row without a vendor gives an empty name.
CString VendorName(const IBasicStockInfo& row)
{
    const auto vendor = row.GetVendor();
    return vendor ? vendor->GetDisplayName() : CString();
}

template <class Row>
CDimension NominalThickness(const Row& row)
{
    // The nominal size may be null; the row then yields a default dimension.
    const auto& size = StockRowValues<Row>::Nominal(row);
    return size ? size->GetNominalThickness() : CDimension();
}
} // namespace

// Example: a candidate that differs in unit cost and notes gets 0x1 + 0x2 = 0x3 and ranks before
// one that differs only in CanBuyMore, 0x4.
template <class Row>
unsigned StockRowDifferenceMask(const Row& bomRow, const Row& candidate)
{
    using Values = StockRowValues<Row>;
    namespace Bit = StockRowDifference;
    unsigned mask = 0;
    if (Values::UnitCost(bomRow) != Values::UnitCost(candidate))
        mask |= Bit::UnitCost;
    if (bomRow.GetSpecialNotes() != candidate.GetSpecialNotes())
        mask |= Bit::Notes;
    if (bomRow.CanBuyMore() != candidate.CanBuyMore())
        mask |= Bit::CanBuyMore;
    if (bomRow.IsUnlimited() != candidate.IsUnlimited())
        mask |= Bit::Unlimited;
    if (bomRow.IsOffcut() != candidate.IsOffcut())
        mask |= Bit::OffCut;
    if (bomRow.IsTaxable2() != candidate.IsTaxable2())
        mask |= Bit::Taxable2;
    if (bomRow.IsTaxable1() != candidate.IsTaxable1())
        mask |= Bit::Taxable1;
    if (bomRow.GetMarkup() != candidate.GetMarkup())
        mask |= Bit::Markup;
    if (VendorName(bomRow) != VendorName(candidate))
        mask |= Bit::Vendor;
    if (bomRow.GetBin() != candidate.GetBin())
        mask |= Bit::Bin;
    // Only dimension lumber supplies a width here; for the other two kinds both sides are the same
    // default value.
    if (!Values::NominalWidth(bomRow).IsEqual(Values::NominalWidth(candidate)))
        mask |= Bit::NominalWidth;
    if (!NominalThickness(bomRow).IsEqual(NominalThickness(candidate)))
        mask |= Bit::NominalThickness;
    return mask;
}

template <class Row>
bool SameStockSize(const Row& bomRow, const Row& candidate)
{
    using Values = StockRowValues<Row>;
    // Rows without a pricing scheme have unit code 0, so two of them agree on the unit.
    return Values::Thickness(bomRow).IsEqual(Values::Thickness(candidate)) &&
           Values::UnitCode(bomRow) == Values::UnitCode(candidate) &&
           !(Values::Size(bomRow) != Values::Size(candidate));
}

// Example: differences in cost, notes and all three flags add up to 0x1F, just under the limit of
// 0x20. A differing second tax flag alone reaches 0x20 and fails.
template <class Row>
bool ExactStockMatch(const Row& bomRow, const Row& candidate)
{
    return SameStockSize(bomRow, candidate) &&
           StockRowDifferenceMask(bomRow, candidate) < StockRowDifference::ExactLimit;
}

template <class Row>
bool HasInventoryFor(const Row& candidate, double quantity)
{
    // Example: for a quantity of 5, an inventory of 4.999995 is enough and one of 4.99 is not.
    return candidate.IsUnlimited() ||
           candidate.GetInventoryAfterAdjustment() >= quantity - InventoryTolerance;
}

template <class Row>
std::shared_ptr<Row> FindStockRowForAdjustment(const Row& bomRow,
                                               const std::vector<std::shared_ptr<Row>>& rows, bool increase,
                                               double quantity, bool exact)
{
    std::vector<std::shared_ptr<Row>> candidates;
    for (const auto& row : rows)
        if (row && (exact ? ExactStockMatch(bomRow, *row) : SameStockSize(bomRow, *row)))
            candidates.push_back(row);
    // Equal masks fall back to the rows' addresses, so that the order is strict.
    std::sort(candidates.begin(), candidates.end(), [&bomRow](const auto& a, const auto& b) {
        const unsigned maskA = StockRowDifferenceMask(bomRow, *a);
        const unsigned maskB = StockRowDifferenceMask(bomRow, *b);
        if (maskA != maskB)
            return maskA < maskB;
        // std::less orders unrelated pointers consistently, which the built-in comparison does not
        // promise.
        return std::less<const Row*>()(a.get(), b.get());
    });
    // The partition must be stable to keep the mask order within both groups. Example: a row with
    // mask 0x1 that is short loses to a row with mask 0x4 that has enough. When every candidate is
    // short, the closest one is still returned, so a result does not prove that the inventory
    // suffices.
    if (!increase)
        std::stable_partition(candidates.begin(), candidates.end(),
                              [quantity](const auto& row) { return HasInventoryFor(*row, quantity); });
    return candidates.empty() ? nullptr : candidates.front();
}

// These match the extern declarations in the header. A further row type needs lines in both places
// and its own StockRowValues specialisation.
template unsigned StockRowDifferenceMask<IDLSC>(const IDLSC&, const IDLSC&);
template unsigned StockRowDifferenceMask<IRLSC>(const IRLSC&, const IRLSC&);
template unsigned StockRowDifferenceMask<ISGSC>(const ISGSC&, const ISGSC&);
template bool SameStockSize<IDLSC>(const IDLSC&, const IDLSC&);
template bool SameStockSize<IRLSC>(const IRLSC&, const IRLSC&);
template bool SameStockSize<ISGSC>(const ISGSC&, const ISGSC&);
template bool ExactStockMatch<IDLSC>(const IDLSC&, const IDLSC&);
template bool ExactStockMatch<IRLSC>(const IRLSC&, const IRLSC&);
template bool ExactStockMatch<ISGSC>(const ISGSC&, const ISGSC&);
template bool HasInventoryFor<IDLSC>(const IDLSC&, double);
template bool HasInventoryFor<IRLSC>(const IRLSC&, double);
template bool HasInventoryFor<ISGSC>(const ISGSC&, double);
template std::shared_ptr<IDLSC> FindStockRowForAdjustment<IDLSC>(const IDLSC&,
                                                                 const std::vector<std::shared_ptr<IDLSC>>&,
                                                                 bool, double, bool);
template std::shared_ptr<IRLSC> FindStockRowForAdjustment<IRLSC>(const IRLSC&,
                                                                 const std::vector<std::shared_ptr<IRLSC>>&,
                                                                 bool, double, bool);
template std::shared_ptr<ISGSC> FindStockRowForAdjustment<ISGSC>(const ISGSC&,
                                                                 const std::vector<std::shared_ptr<ISGSC>>&,
                                                                 bool, double, bool);
