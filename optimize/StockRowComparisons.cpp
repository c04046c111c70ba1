/*
 * Compares two versions of a stock row, turns the differences into hint flags, and makes empty
 * rows for loading. Both hint functions go through AffectsOptimization, so a further reason for
 * new layouts added there reaches both. The row pointers are dereferenced untested and must not be
 * null.
 */
#include "optimize/StockRowComparisons.h"

#include "foundation/CMarkup.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/IOptimizableSize.h"
#include "materials/MaterialHintWords.h"
#include "materials/SheetGoodSizeCost.h"

namespace
{
// The tags select the class of a stored row, so a number must keep its meaning once files hold it.
constexpr unsigned SheetGoodRowTag = 1;
constexpr unsigned DimLumberRowTag = 2;
} // namespace

bool HasDifferentThickness(const StockRowPtr& a, const StockRowPtr& b)
{
    return !a->GetThickness().IsEqual(b->GetThickness());
}

bool AffectsOptimization(const StockRowPtr& a, const StockRowPtr& b)
{
    return HasDifferentThickness(a, b) || a->IsUnlimited() != b->IsUnlimited() ||
           a->IsOffcut() != b->IsOffcut() || a->GetNominalSize() != b->GetNominalSize();
}

uint64_t GetOptimizationHint(const StockRowPtr& a, const StockRowPtr& b)
{
    return AffectsOptimization(a, b) ? HintFlags::MilledParts : 0;
}

uint64_t GetChangeHint(const StockRowPtr& a, const StockRowPtr& b)
{
    if (AffectsOptimization(a, b))
        return MaterialHints::Costs;
    // A row whose markup alone changed gives Prices; if its thickness changed too, Costs has
    // already been returned alone.
    const bool pricesDiffer = a->IsTaxable1() != b->IsTaxable1() || a->IsTaxable2() != b->IsTaxable2() ||
                              a->GetMarkup() != b->GetMarkup();
    return pricesDiffer ? MaterialHints::Prices : 0;
}

bool IsSameSize(const StockRowPtr& a, const StockRowPtr& b)
{
    return a->GetThickness().IsEqual(b->GetThickness()) && a->GetWidth().IsEqual(b->GetWidth()) &&
           a->GetLength().IsEqual(b->GetLength()) && a->GetLengthTrim().IsEqual(b->GetLengthTrim()) &&
           a->GetWidthTrim().IsEqual(b->GetWidthTrim());
}

IdentityMapper::Object CreateOptimizableSize(unsigned typeTag)
{
    switch (typeTag)
    {
    case SheetGoodRowTag:
        return std::make_shared<SheetGoodSizeCost>();
    case DimLumberRowTag:
        return std::make_shared<DimLumberSizeCost>();
    default:
        return nullptr;
    }
}
