/*
 * Gives a sheet-good row its text, comparison and copying on top of a stored record that holds the
 * values. The constructors all end in a record: a new one, a given one or a copy. Comparison and
 * assignment take the other row through the ISGSC interface, so it may be of another class.
 */
#include "materials/SheetGoodSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/DefaultStockSizes.h"
#include "materials/MaterialPrefs.h"
#include "materials/StockInfoCopy.h"

namespace
{
constexpr int kDisplayWidthFirst = MaterialPrefs::DisplayWidthFirst;
}

SheetGoodSizeCost::SheetGoodSizeCost() : SheetGoodSizeCost(GetDefaultThickness()) {}

SheetGoodSizeCost::SheetGoodSizeCost(const CDimension& thickness)
    : SheetGoodSizeCost(std::make_shared<CSGSizeCost>(thickness, CMoney()))
{
}

SheetGoodSizeCost::SheetGoodSizeCost(std::shared_ptr<CSGSizeCost> record) : PieceRecordRow(std::move(record))
{
}

// The identity base is default-built, not copied, and the weak self-reference stays empty until a
// shared_ptr owns the new row.
SheetGoodSizeCost::SheetGoodSizeCost(const SheetGoodSizeCost& other)
    : IManagedIdentity(), PieceRecordRow(other), std::enable_shared_from_this<SheetGoodSizeCost>()
{
}

CString SheetGoodSizeCost::GetDescription() const
{
    // The thickness leads either way; a sheet 48 wide and 96 long reads 48 x 96 with the width
    // first, else 96 x 48.
    const bool widthFirst = MaterialPrefs::GetBool(kDisplayWidthFirst, true);
    const CDimension& first = widthFirst ? GetWidth() : GetLength();
    const CDimension& second = widthFirst ? GetLength() : GetWidth();
    return GetThickness().Format() + L" x " + first.Format() + L" x " + second.Format();
}

CString SheetGoodSizeCost::GetThicknessText() const
{
    return GetThickness().Format();
}

// Pricing schemes are compared by unit code and vendors by name, so rows that hold separate
// objects of equal meaning still match. Both rows must have a pricing scheme.
bool SheetGoodSizeCost::IsSameRow(const ISGSC& other) const
{
    return GetThickness() == other.GetThickness() && GetTrimmedSize() == other.GetTrimmedSize() &&
           GetPricingScheme()->GetUnitCode() == other.GetPricingScheme()->GetUnitCode() &&
           GetInventory() == other.GetInventory() && GetUnitCost() == other.GetUnitCost() &&
           IsUnlimited() == other.IsUnlimited() && IsOffcut() == other.IsOffcut() &&
           CanBuyMore() == other.CanBuyMore() && VendorNameOf(*this) == VendorNameOf(other) &&
           GetSpecialNotes() == other.GetSpecialNotes() && GetBin() == other.GetBin() &&
           IsTaxable1() == other.IsTaxable1() && IsTaxable2() == other.IsTaxable2() &&
           GetMarkup() == other.GetMarkup();
}

void SheetGoodSizeCost::AttachDirect()
{
    ClearPinnableID();
    m_record->ResolveReferencesDirect();
}

void ISGSC::AssignValues(const ISGSC& other)
{
    AssignInventoryFrom(*this, other);
    SetOffcut(other.IsOffcut());
    AssignStockInfoFrom(*this, other);
    // The scheme is copied so that the two rows do not share one object. A source without a scheme
    // leaves this row's scheme as it was.
    if (const CSheetGoodPS* scheme = other.GetPricingScheme())
        SetPricingScheme(static_cast<CSheetGoodPS*>(OwnedPricingScheme::CopyOf(scheme)));
    SetThickness(other.GetThickness());
    SetTrimmedSize(other.GetTrimmedSize());
    SetUnitCost(other.GetUnitCost());
}

bool HasSGSCPriceTermsChanged(const ISGSC& before, const ISGSC& after)
{
    return PriceTermsDiffer(before, after);
}
