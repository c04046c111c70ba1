/*
 * Writes one parsed import value into a stock row or priced item, with one setter for each
 * material kind. A setter handles the ids peculiar to its kind and passes the rest down: sheets
 * and boards to SetPieceRowField, and from there, like the other kinds except banding, to
 * SetStockInfoField. False means the value was refused; the setters here parse into locals first,
 * so a refused value leaves the row as it was. Vendors, nominal sizes and categories are looked up
 * in the database, and one that is not found is created without being added there.
 */
#include "import/MaterialImportColumns.h"

#include "foundation/CDimension.h"
#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "foundation/StringUtilities.h"
#include "import/MaterialImportFields.h"
#include "import/ParsedFieldRecord.h"
#include "materials/CDimLumberPS.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterialSizeCost.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumberPS.h"
#include "materials/CSheetGoodPS.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"

#include <cmath>
#include <cwchar>
#include <type_traits>

namespace
{
using namespace MaterialTargetField;

constexpr double MillimetresPerInch = 25.4;
constexpr int MaxYieldPercent = 100;

CString Trimmed(const CString& text)
{
    CString copy = text;
    return copy.Trim();
}

// Works on a copy of the present cost, so the row changes only if the caller stores the result
// after success.
bool SetCost(const CParseField& field, const CMoney& current, CMoney& cost)
{
    cost = current;
    return cost.SetField(field);
}

// The values every stock row and priced item shares, through its purchasing details.
bool SetStockInfoField(IBasicStockInfo& info, int id, const CParseField& field, MaterialsBase& database)
{
    // This is the last stop for ids the kind's own setter does not know, so an id missing here too
    // is refused.
    switch (id)
    {
    case Vendor:
        info.SetVendor(MaterialImportColumns::ImportedVendor(Trimmed(field.m_text), database));
        return true;
    case Bin:
        info.SetBin(field.m_text);
        return true;
    case Notes:
        info.SetSpecialNotes(field.m_text);
        return true;
    case Markup:
    {
        // A markup that is neither an amount nor a percentage refuses the line rather than clearing it.
        CMarkup markup = info.GetMarkup();
        // Without text the parse is skipped and the present markup is written back.
        if (field.HasText() && !CMarkup::ReadText(field.m_text, markup))
            return false;
        info.SetMarkup(markup);
        return true;
    }
    case Tax1:
        info.SetTaxable1(ParseFieldValue::AsBool(field));
        return true;
    case Tax2:
        info.SetTaxable2(ParseFieldValue::AsBool(field));
        return true;
    default:
        return false;
    }
}

template <class Row>
bool SetInventoryField(Row& row, const CParseField& field, bool wholeCount)
{
    double amount = 0;
    switch (MaterialImportColumns::ReadInventory(field.m_text, wholeCount, amount))
    {
    case MaterialImportColumns::InventoryText::Unlimited:
        row.SetUnlimited();
        return true;
    case MaterialImportColumns::InventoryText::Amount:
        // Rough lumber keeps fractions. The other rows hold an unsigned count, and the cast loses
        // nothing because their caller asks for a whole count.
        if constexpr (std::is_same_v<Row, IRLSC>)
            row.SetInventory(amount);
        else
            row.SetInventory(static_cast<unsigned>(amount));
        return true;
    default:
        return false;
    }
}

// Width, length and the trims of boards and sheets.
template <class Row>
bool SetTrimmedSizeField(Row& row, int id, const CParseField& field)
{
    // The size holds two lengths and two trims together, so it is read, changed in one part and
    // written back to keep the other three.
    TrimmedSize size = row.GetTrimmedSize();
    CDimension length;
    const bool isSize = id == Width || id == Length;
    // Trims may be zero, while width and length are read with zero disallowed.
    if (!MaterialImportColumns::ReadLength(field, !isSize, CDimension::MaxInches, length))
        return false;
    // Side A pairs the width with the top and bottom trim, side B the length with the left and
    // right trim. The last branch can only be LeftRightTrim, as SetPieceRowField passes just these
    // four ids.
    if (id == Width)
        size.SetSizeA(length);
    else if (id == Length)
        size.SetSizeB(length);
    else if (id == TopBottomTrim)
        size.SetTrimA(length);
    else
        size.SetTrimB(length);
    row.SetTrimmedSize(size);
    return true;
}

// The values sheets and boards have alike.
template <class Row>
bool SetPieceRowField(Row& row, int id, const CParseField& field, MaterialsBase& database)
{
    switch (id)
    {
    case Width:
    case Length:
    case LeftRightTrim:
    case TopBottomTrim:
        return SetTrimmedSizeField(row, id, field);
    case UnitCost:
    {
        CMoney cost;
        if (!SetCost(field, row.GetUnitCost(), cost))
            return false;
        row.SetUnitCost(cost);
        return true;
    }
    case Inventory:
        // Sheets and boards are counted in whole pieces, so "2.5" is refused.
        return SetInventoryField(row, field, true);
    case CanBuyMore:
        row.SetCanBuyMore(ParseFieldValue::AsBool(field));
        return true;
    case OffCut:
        row.SetOffcut(ParseFieldValue::AsBool(field));
        return true;
    default:
        return SetStockInfoField(row, id, field, database);
    }
}

bool ReadThickness(const CParseField& field, CDimension& thickness)
{
    return MaterialImportColumns::ReadLength(field, false, CDimension::MaxInches, thickness);
}
} // namespace

namespace MaterialImportColumns
{
// A new vendor belongs only to the returned pointer. Until the database holds that name, each call
// makes another object for it.
std::shared_ptr<CVendor> ImportedVendor(const CString& name, MaterialsBase& database)
{
    if (auto found = database.FindVendor(name))
        return found;
    return std::make_shared<CVendor>(name);
}

// A thickness not in the database gets a size whose actual and nominal thickness are the same.
std::shared_ptr<CNominalSize> ImportedNominalSize(const CDimension& thickness, MaterialsBase& database)
{
    if (auto found = database.FindNominalSize(thickness))
        return found;
    auto size = NewNominalSize();
    size->SetActualThickness(thickness);
    size->SetNominalThickness(thickness);
    size->SetPureFractionName(thickness.Format());
    size->SetMixedFractionName(thickness.Format());
    // The metric name is in whole millimetres: 0.75 inch is 19.05 mm and becomes "19".
    size->SetMetricName(IntToText(static_cast<int>(std::lround(thickness.GetInches() * MillimetresPerInch))));
    return size;
}

std::shared_ptr<NMCategory> ImportedCategory(const CString& name, MaterialsBase& database)
{
    const CString trimmed = Trimmed(name);
    const auto unspecified = NMCategoryUnspecified::GetInstance();
    // Blank text and the unspecified category's own name both lead to its single instance, so no
    // second category of that name is made.
    if (trimmed.IsEmpty() || trimmed.CompareNoCase(unspecified->GetName()) == 0)
        return unspecified;
    if (auto found = database.FindCategory(trimmed))
        return found;
    return std::make_shared<NMCategory>(trimmed);
}

// The amount is written only when the result is Amount; for "*" and for refused text the caller's
// variable stays as it was.
InventoryText ReadInventory(const CString& text, bool wholeCount, double& amount)
{
    const CString trimmed = Trimmed(text);
    if (trimmed == L"*")
        return InventoryText::Unlimited;
    // Needed before the parse, since wcstod would read empty text as 0 and stop at its end without
    // complaint.
    if (trimmed.IsEmpty())
        return InventoryText::Invalid;
    wchar_t* end = nullptr;
    const double value = std::wcstod(trimmed.GetString(), &end);
    // Text left over after the number refuses the value, so "12 pcs" fails. The finite test is
    // needed because wcstod also accepts "inf" and "nan".
    if (!end || *end != L'\0' || !std::isfinite(value) || value < 0 ||
        value > CMaterialSizeCost::MaxInventory)
        return InventoryText::Invalid;
    if (wholeCount && value != std::floor(value))
        return InventoryText::Invalid;
    amount = value;
    return InventoryText::Amount;
}

bool ReadLength(const CParseField& field, bool allowZero, double maxInches, CDimension& length)
{
    CDimension value;
    // The limit is checked in inches, and the limit itself still passes.
    if (!value.SetFromField(field, allowZero, false) || !value.IsValid() || value.GetInches() > maxInches)
        return false;
    // Blank text is refused even if SetFromField took it, so a blank cell cannot pass for a length
    // of zero.
    if (!field.HasNumber() && Trimmed(field.m_text).IsEmpty())
        return false;
    length = value;
    return true;
}

bool SetSheetGoodRowField(ISGSC& row, int id, const CParseField& field, MaterialsBase& database)
{
    switch (id)
    {
    case ActualThickness:
    {
        CDimension thickness;
        if (!ReadThickness(field, thickness))
            return false;
        row.SetThickness(thickness);
        return true;
    }
    case Units:
    {
        CSheetGoodPS* scheme = CreateSheetGoodPricingScheme(Trimmed(field.m_text));
        // Text that yields no pricing scheme refuses the value, and the row keeps its present
        // scheme.
        if (!scheme)
            return false;
        row.SetPricingScheme(scheme);
        return true;
    }
    default:
        return SetPieceRowField(row, id, field, database);
    }
}

bool SetDimLumberRowField(IDLSC& row, int id, const CParseField& field, MaterialsBase& database)
{
    switch (id)
    {
    case NominalSize:
    {
        CDimension thickness;
        if (!ReadThickness(field, thickness))
            return false;
        // Reuses the database's size for this thickness when there is one, so rows of equal
        // thickness can share it.
        row.SetNominalSize(ImportedNominalSize(thickness, database));
        return true;
    }
    case NominalWidth:
    {
        CDimension width;
        // Zero is allowed here, unlike for the width that SetTrimmedSizeField reads.
        if (!ReadLength(field, true, CDimension::MaxInches, width))
            return false;
        row.SetNominalWidth(width);
        return true;
    }
    case Units:
    {
        CDimLumberPS* scheme = CreateDimLumberPricingScheme(Trimmed(field.m_text));
        if (!scheme)
            return false;
        row.SetPricingScheme(scheme);
        return true;
    }
    default:
        return SetPieceRowField(row, id, field, database);
    }
}

bool SetRoughLumberRowField(IRLSC& row, int id, const CParseField& field, MaterialsBase& database)
{
    switch (id)
    {
    case NominalSize:
    {
        CDimension thickness;
        if (!ReadThickness(field, thickness))
            return false;
        row.SetNominalSize(ImportedNominalSize(thickness, database));
        return true;
    }
    case UnitCost:
    {
        CMoney cost;
        if (!SetCost(field, row.GetUnitCost(), cost))
            return false;
        row.SetUnitCost(cost);
        return true;
    }
    case Units:
    {
        CRoughLumberPS* scheme = CreateRoughLumberPricingScheme(Trimmed(field.m_text));
        if (!scheme)
            return false;
        row.SetPricingScheme(scheme);
        return true;
    }
    case Yield:
    {
        double percent = 0;
        // Borrows the inventory reader for its strict number check, then narrows the range to 1 to
        // 100. "85" passes; "85.5", "85%", "0" and "*" are refused.
        if (ReadInventory(field.m_text, true, percent) != InventoryText::Amount || percent < 1 ||
            percent > MaxYieldPercent)
            return false;
        row.SetYield(static_cast<int>(percent));
        return true;
    }
    case Inventory:
        // Rough lumber may be stocked in fractions, so "12.5" is accepted here.
        return SetInventoryField(row, field, false);
    case CanBuyMore:
        row.SetCanBuyMore(ParseFieldValue::AsBool(field));
        return true;
    default:
        return SetStockInfoField(row, id, field, database);
    }
}

bool SetOtherItemField(CNonMilledMaterial& item, int id, const CParseField& field, MaterialsBase& database)
{
    switch (id)
    {
    case UnitCost:
    {
        CMoney cost;
        if (!SetCost(field, item.GetUnitCost(), cost))
            return false;
        item.SetUnitCost(cost);
        return true;
    }
    case Units:
        // Unlike the pricing schemes of the stock rows, a unit name is never refused: whatever the
        // translation returns is stored.
        item.SetUnits(database.TranslateUnitName(Trimmed(field.m_text)));
        return true;
    default:
        return SetStockInfoField(item, id, field, database);
    }
}

// Only the cost is handled here. Units has no case, so it falls through to SetStockInfoField and
// is refused.
bool SetLaborField(CLaborMaterial& item, int id, const CParseField& field, MaterialsBase& database)
{
    if (id == UnitCost)
    {
        CMoney cost;
        if (!SetCost(field, item.GetUnitCost(), cost))
            return false;
        item.SetUnitCost(cost);
        return true;
    }
    return SetStockInfoField(item, id, field, database);
}

// The unused database parameter keeps the signature in line with the other setters.
bool SetBandingField(IBandingMaterial& banding, int id, const CParseField& field, MaterialsBase& /*database*/)
{
    // The banding's own field setter is its grid column; it finds vendors without adding any.
    return banding.SetFromField(id, field, IBandingMaterial::ImportCodeUnchanged);
}
} // namespace MaterialImportColumns
