/*
 * Compares two states of one stock row and turns the differences into the hint words a row edit
 * sends. Word A speaks of costs and price terms, word B of stock costs and layouts. Both build on
 * the same value comparisons, but rough lumber has a comparison of its own. Vendor, notes and bin
 * are compared nowhere here, so changing just those adds no bits to the base words.
 */
#include "materials/StockRowChangeHints.h"

#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "materials/CDimLumberPS.h"
#include "materials/CRoughLumberPS.h"
#include "materials/CSheetGoodPS.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialHintWords.h"

namespace
{
constexpr uint64_t kRawMaterials = HintFlags::RawMaterials;
constexpr uint64_t kCostRelevant = MaterialHints::Costs;
constexpr uint64_t kPriceTerms = MaterialHints::Prices;

bool SameCost(const CMoney& a, const CMoney& b)
{
    return a == b;
}

template <class Row>
bool PriceTermsDiffer(const Row& before, const Row& after)
{
    return before.IsTaxable1() != after.IsTaxable1() || before.IsTaxable2() != after.IsTaxable2() ||
           before.GetMarkup() != after.GetMarkup();
}

// The values every lumber and sheet row compares, except the unit cost.
template <class Row>
bool OtherValuesDiffer(const Row& before, const Row& after)
{
    // Both rows need a pricing scheme, as it is dereferenced. Unit codes are compared instead of
    // pointers, so two scheme objects with the same unit count as equal.
    return before.GetThickness() != after.GetThickness() || before.IsUnlimited() != after.IsUnlimited() ||
           before.IsOffcut() != after.IsOffcut() || before.GetNominalSize() != after.GetNominalSize() ||
           before.CanBuyMore() != after.CanBuyMore() ||
           before.GetPricingScheme()->GetUnitCode() != after.GetPricingScheme()->GetUnitCode() ||
           before.GetTrimmedSize() != after.GetTrimmedSize() || before.GetInventory() != after.GetInventory();
}

bool DLOtherValuesDiffer(const IDLSC& before, const IDLSC& after)
{
    return OtherValuesDiffer(before, after) || before.GetNominalWidth() != after.GetNominalWidth();
}

// Leaves out the trimmed size, the offcut mark and the unlimited flag, which the shared comparison
// includes, and adds the yield.
bool RLOtherValuesDiffer(const IRLSC& before, const IRLSC& after)
{
    return before.GetThickness() != after.GetThickness() ||
           before.GetNominalSize() != after.GetNominalSize() || before.CanBuyMore() != after.CanBuyMore() ||
           before.GetPricingScheme()->GetUnitCode() != after.GetPricingScheme()->GetUnitCode() ||
           before.GetInventory() != after.GetInventory() || before.GetYield() != after.GetYield();
}

// Raw materials are always marked. If just the markup changes, the word is RawMaterials with
// Prices; if just the unit cost changes, it is RawMaterials with Costs.
template <class Row>
uint64_t WordA(const Row& before, const Row& after, bool costRelevantDiffers)
{
    uint64_t word = kRawMaterials;
    if (costRelevantDiffers)
        word |= kCostRelevant;
    if (PriceTermsDiffer(before, after))
        word |= kPriceTerms;
    return word;
}

// Stock costs are always marked, and layouts are rebuilt when the unit cost or another compared
// value differs. A cost going from 40 to 45 sets both flags; a new markup alone leaves StockCosts.
template <class Row>
uint64_t WordB(const Row& before, const Row& after, bool otherValuesDiffer)
{
    uint64_t word = SameCost(before.GetUnitCost(), after.GetUnitCost())
                        ? ExtraHintFlags::StockCosts
                        : (ExtraHintFlags::StockCosts | ExtraHintFlags::RebuildLayouts);
    if (otherValuesDiffer)
        word |= ExtraHintFlags::RebuildLayouts;
    return word;
}
}

// A narrower test than HasDLSCChanged: a new nominal width alone does not count as a size change.
bool HasDLSCSizeChanged(const IDLSC& before, const IDLSC& after)
{
    return before.GetThickness() != after.GetThickness() || before.GetTrimmedSize() != after.GetTrimmedSize();
}

bool HasDLSCChanged(const IDLSC& before, const IDLSC& after)
{
    return DLOtherValuesDiffer(before, after) || !SameCost(before.GetUnitCost(), after.GetUnitCost());
}

bool HasSGSCChanged(const ISGSC& before, const ISGSC& after)
{
    return OtherValuesDiffer(before, after) || !SameCost(before.GetUnitCost(), after.GetUnitCost());
}

// Counts the unlimited flag, unlike GetRLSCEditWordA. A row that differs in that flag alone is
// therefore changed, yet its word A carries no cost bits.
bool HasRLSCChanged(const IRLSC& before, const IRLSC& after)
{
    return RLOtherValuesDiffer(before, after) || before.IsUnlimited() != after.IsUnlimited() ||
           !SameCost(before.GetUnitCost(), after.GetUnitCost());
}

uint64_t GetDLSCEditWordA(const IDLSC& before, const IDLSC& after)
{
    return WordA(before, after, HasDLSCChanged(before, after));
}

uint64_t GetDLSCEditWordB(const IDLSC& before, const IDLSC& after)
{
    return WordB(before, after, DLOtherValuesDiffer(before, after));
}

uint64_t GetSGSCEditWordA(const ISGSC& before, const ISGSC& after)
{
    return WordA(before, after, HasSGSCChanged(before, after));
}

uint64_t GetSGSCEditWordB(const ISGSC& before, const ISGSC& after)
{
    return WordB(before, after, OtherValuesDiffer(before, after));
}

uint64_t GetRLSCEditWordA(const IRLSC& before, const IRLSC& after)
{
    // The unlimited flag does not count for the rough-lumber words.
    const bool costRelevant =
        RLOtherValuesDiffer(before, after) || !SameCost(before.GetUnitCost(), after.GetUnitCost());
    return WordA(before, after, costRelevant);
}
