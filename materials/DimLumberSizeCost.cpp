/*
 * Implements a dimensioned-lumber row over its stored record, together with the copying and
 * comparing that work on any IDLSC. The constructors all end in a record handed to PieceRecordRow,
 * and the row's answers are read from that record. IDLSC::AssignValues uses only the interface's
 * getters and setters, so source and target may be different kinds of row.
 */
#include "materials/DimLumberSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialTexts.h"
#include "materials/StockInfoCopy.h"

namespace
{
constexpr int kDisplayWidthFirst = MaterialPrefs::DisplayWidthFirst;
}

DimLumberSizeCost::DimLumberSizeCost() : DimLumberSizeCost(std::make_shared<CDimLumberSizeCost>()) {}

DimLumberSizeCost::DimLumberSizeCost(const CDimension& size)
    : DimLumberSizeCost(std::make_shared<CDimLumberSizeCost>(size, CMoney()))
{
}

DimLumberSizeCost::DimLumberSizeCost(std::shared_ptr<CDimLumberSizeCost> record)
    : PieceRecordRow(std::move(record))
{
}

DimLumberSizeCost::DimLumberSizeCost(const DimLumberSizeCost& other)
    : IManagedIdentity(), PieceRecordRow(other), std::enable_shared_from_this<DimLumberSizeCost>()
{
}

CString DimLumberSizeCost::GetDescription() const
{
    const CString nominalWidth = GetNominalWidth().Format() + L" " + MaterialText(TextId::NominalMark);
    // A row without a nominal size gets an empty name, and its text then starts with the
    // separator.
    const CString name = GetNominalSize() ? GetNominalSize()->GetName(0) : CString();
    // Width comes before length unless the preference says otherwise; the nominal mark stays with
    // the width in both orders.
    if (MaterialPrefs::GetBool(kDisplayWidthFirst, true))
        return name + L" x " + nominalWidth + L" x " + GetLength().Format();
    return name + L" x " + GetLength().Format() + L" x " + nominalWidth;
}

CString DimLumberSizeCost::GetThicknessText() const
{
    return GetNominalSize() ? GetNominalSize()->GetNameWithActual() : GetThickness().Format();
}

bool DimLumberSizeCost::IsSameRow(const IDLSC& other) const
{
    // Vendors are compared by name, so two vendor objects with the same name count as the same.
    // Both rows must have a pricing scheme, because its unit code is read without a null check.
    return GetThickness() == other.GetThickness() && GetTrimmedSize() == other.GetTrimmedSize() &&
           GetNominalWidth() == other.GetNominalWidth() &&
           GetPricingScheme()->GetUnitCode() == other.GetPricingScheme()->GetUnitCode() &&
           GetInventory() == other.GetInventory() && GetUnitCost() == other.GetUnitCost() &&
           IsUnlimited() == other.IsUnlimited() && IsOffcut() == other.IsOffcut() &&
           CanBuyMore() == other.CanBuyMore() && VendorNameOf(*this) == VendorNameOf(other) &&
           GetSpecialNotes() == other.GetSpecialNotes() && GetBin() == other.GetBin() &&
           IsTaxable1() == other.IsTaxable1() && IsTaxable2() == other.IsTaxable2() &&
           GetMarkup() == other.GetMarkup();
}

void DimLumberSizeCost::AttachDirect()
{
    // The pin identity is dropped whichever references are attached below.
    ClearPinnableID();
    // A deleted or thickness-less nominal size stays as it is; only the vendor is attached.
    const auto& nominal = m_record->GetNominalSize();
    if (nominal->IsDeleted() || nominal->GetActualThickness() == CDimension())
        m_record->ResolveVendorOnly();
    else
        m_record->ResolveReferencesDirect();
}

void IDLSC::AssignValues(const IDLSC& other)
{
    AssignInventoryFrom(*this, other);
    SetOffcut(other.IsOffcut());
    AssignStockInfoFrom(*this, other);
    // The target gets its own copy of the scheme, so later changes to one row's scheme do not
    // reach the other. When the source has none, the target keeps the scheme it had.
    if (const CDimLumberPS* scheme = other.GetPricingScheme())
        SetPricingScheme(static_cast<CDimLumberPS*>(OwnedPricingScheme::CopyOf(scheme)));
    // Unlike the scheme, the nominal size is passed on as the same shared object.
    SetNominalSize(other.GetNominalSize());
    SetTrimmedSize(other.GetTrimmedSize());
    SetNominalWidth(other.GetNominalWidth());
    SetUnitCost(other.GetUnitCost());
}

bool HasDLSCPriceTermsChanged(const IDLSC& before, const IDLSC& after)
{
    return PriceTermsDiffer(before, after);
}

bool CompareDLSCByThickness(const std::shared_ptr<IDLSC>& a, const std::shared_ptr<IDLSC>& b)
{
    // Rows of equal thickness compare false both ways, so only a stable sort keeps their order.
    // Neither pointer may be null.
    return CDimension::ExactLess()(a->GetThickness(), b->GetThickness());
}
