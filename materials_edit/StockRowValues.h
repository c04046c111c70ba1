/*
 * Gives templates one set of static accessors over the three stock row classes, so that matching
 * code is written once. The primary template is only declared, so a row type without a
 * specialisation fails to compile. Where a kind lacks a value, its accessor returns a default one
 * instead. Some accessors return references, either to what the row holds or to a shared static,
 * so a result must not be kept longer than its row.
 */
#pragma once

#include "foundation/CDimension.h"
#include "foundation/TrimmedSize.h"
#include "materials/CDimLumberPS.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumberPS.h"
#include "materials/CSheetGoodPS.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"

#include <memory>

// Where each kind's stock row keeps the values inventory matching and its warning read.
template <class Row>
struct StockRowValues;

namespace StockRowValuesDetail
{
// Static because Size returns a reference, which must stay valid after the call.
inline const TrimmedSize& NoTrimmedSize()
{
    static const TrimmedSize none;
    return none;
}
inline const CDimension& NoLength()
{
    static const CDimension none;
    return none;
}
// A template, so that each row kind can pass its own scheme type. A null scheme gives 0, which
// makes two rows without a scheme equal in unit.
template <class Scheme>
int UnitCodeOf(const Scheme* scheme)
{
    return scheme ? scheme->GetUnitCode() : 0;
}
template <class Scheme>
CString UnitTextOf(const Scheme* scheme)
{
    return scheme ? scheme->GetUnitText() : CString();
}
} // namespace StockRowValuesDetail

template <>
struct StockRowValues<IDLSC>
{
    static const CDimension& Thickness(const IDLSC& row) { return row.GetThickness(); }
    static const TrimmedSize& Size(const IDLSC& row) { return row.GetTrimmedSize(); }
    static CDimension NominalWidth(const IDLSC& row) { return row.GetNominalWidth(); }
    static int UnitCode(const IDLSC& row) { return StockRowValuesDetail::UnitCodeOf(row.GetPricingScheme()); }
    static CString UnitText(const IDLSC& row)
    {
        return StockRowValuesDetail::UnitTextOf(row.GetPricingScheme());
    }
    static const CMoney& UnitCost(const IDLSC& row) { return row.GetUnitCost(); }
    // The pointer itself may be empty, so test it before reading the nominal size.
    static const std::shared_ptr<CNominalSize>& Nominal(const IDLSC& row) { return row.GetNominalSize(); }
};

template <>
struct StockRowValues<ISGSC>
{
    static const CDimension& Thickness(const ISGSC& row) { return row.GetThickness(); }
    static const TrimmedSize& Size(const ISGSC& row) { return row.GetTrimmedSize(); }
    // Sheet goods keep the accessor only so that shared templates compile; the value says nothing
    // about the row.
    static CDimension NominalWidth(const ISGSC&) { return StockRowValuesDetail::NoLength(); }
    static int UnitCode(const ISGSC& row) { return StockRowValuesDetail::UnitCodeOf(row.GetPricingScheme()); }
    static CString UnitText(const ISGSC& row)
    {
        return StockRowValuesDetail::UnitTextOf(row.GetPricingScheme());
    }
    static const CMoney& UnitCost(const ISGSC& row) { return row.GetUnitCost(); }
    static const std::shared_ptr<CNominalSize>& Nominal(const ISGSC& row) { return row.GetNominalSize(); }
};

// Rough lumber is bought by thickness: it has no trimmed size and no nominal width.
template <>
struct StockRowValues<IRLSC>
{
    static const CDimension& Thickness(const IRLSC& row) { return row.GetThickness(); }
    // Both rows of a comparison get this same object, which leaves SameStockSize to decide by
    // thickness and unit code.
    static const TrimmedSize& Size(const IRLSC&) { return StockRowValuesDetail::NoTrimmedSize(); }
    static CDimension NominalWidth(const IRLSC&) { return StockRowValuesDetail::NoLength(); }
    static int UnitCode(const IRLSC& row) { return StockRowValuesDetail::UnitCodeOf(row.GetPricingScheme()); }
    static CString UnitText(const IRLSC& row)
    {
        return StockRowValuesDetail::UnitTextOf(row.GetPricingScheme());
    }
    static const CMoney& UnitCost(const IRLSC& row) { return row.GetUnitCost(); }
    static const std::shared_ptr<CNominalSize>& Nominal(const IRLSC& row) { return row.GetNominalSize(); }
};
