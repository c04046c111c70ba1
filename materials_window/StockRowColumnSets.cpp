/*
 * Makes the ordered column lists for five kinds of stock row: boards, rough lumber, sheets, other
 * items and labor. The factories in the unnamed namespace fill StockColumnHooks with lambdas, Make
 * wraps the hooks in a named column type, and the list functions append the results, ending with
 * the shared purchasing columns. Edits reach a row copy through setText or setCell; pasted and
 * imported fields reach a row through setField. The database and the preferences are looked up
 * when a lambda runs, while the unit choices are held as a pointer, so that string must outlive
 * the columns.
 */
#include "materials_window/StockRowColumnSets.h"

#include "foundation/FieldParsers.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "materials/CDimLumberPS.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumberPS.h"
#include "materials/CSheetGoodPS.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/QuarterThickness.h"
#include "materials_window/SharedStockColumns.h"

#include <cmath>
#include <limits>

namespace
{
using namespace SharedStockColumns;
namespace Field = StockFieldId;

namespace Heading
{
// Kinds that share a field id still have their own heading texts: unit cost is field 33 throughout
// but has the headings 4479, 4507, 4522, 4501 and 4481.
constexpr int DLNomSize = 4476;
constexpr int DLActThick = 4471;
constexpr int DLActWidth = 4472;
constexpr int DLNomWidth = 4477;
constexpr int DLLength = 4475;
constexpr int DLUnitCost = 4479;
constexpr int DLUnits = 4480;
constexpr int DLInventory = 4474;
constexpr int DLCanBuyMore = 4473;
constexpr int DLOffCut = 4478;
constexpr int RLNomSize = 4506;
constexpr int RLActThick = 4503;
constexpr int RLUnitCost = 4507;
constexpr int RLUnits = 4508;
constexpr int RLYield = 4509;
constexpr int RLInventory = 4505;
constexpr int RLCanBuyMore = 4504;
constexpr int SGActThick = 4517;
constexpr int SGWidth = 4524;
constexpr int SGLength = 4520;
constexpr int SGUnitCost = 4522;
constexpr int SGUnits = 4523;
constexpr int SGInventory = 4519;
constexpr int SGCanBuyMore = 4518;
constexpr int SGOffCut = 4521;
constexpr int NMItem = 4499;
constexpr int NMUnitCost = 4501;
constexpr int NMUnits = 4502;
constexpr int LaborType = 4482;
constexpr int LaborRate = 4481;
} // namespace Heading

constexpr int NotApplicableText = 4545;
constexpr int EachText = 4569;
// The flags word of a materials import that may create a missing nominal size.
constexpr unsigned ImportCreatesNominalSize = 0x20;
constexpr double QuarterTolerance = 0.00001;
constexpr int QuartersPerInch = 4;
constexpr int MillimetreStyle = 5;

// Only the column type has to be named, since T follows from the hooks. The result is held through
// the StockRowColumn base, which lets one list mix the different named types.
template <class Column, class T>
std::unique_ptr<StockRowColumn<T>> Make(StockColumnHooks<T> hooks)
{
    return std::make_unique<Column>(std::move(hooks));
}

// The trims of boards and sheets, per side of the length and of the width.
template <class T>
void AppendTrimColumns(StockColumns<T>& c)
{
    c.push_back(Make<CColInfoLRTrim<T>>(Trim<T>(true)));
    c.push_back(Make<CColInfoTBTrim<T>>(Trim<T>(false)));
}

// The columns every kind ends with: vendor and bin where the kind keeps them, the markup, the two
// taxes and the notes.
template <class T>
void AppendPurchasingColumns(StockColumns<T>& c, bool vendorAndBin)
{
    // Labor passes false and so gets neither column; the other four kinds pass true.
    if (vendorAndBin)
    {
        c.push_back(Make<CColInfoVendor<T>>(Vendor<T>()));
        c.push_back(Make<CColInfoBin<T>>(Bin<T>()));
    }
    c.push_back(Make<CColInfoMarkup<T>>(Markup<T>()));
    // Both tax columns have the same type; what tells them apart is their hooks, with field ids 52
    // and 53.
    c.push_back(Make<CColInfoTaxable<T>>(Taxable<T>(1)));
    c.push_back(Make<CColInfoTaxable<T>>(Taxable<T>(2)));
    c.push_back(Make<CColInfoSpecialNotes<T>>(Notes<T>()));
}

void ShowReadOnly(CUGCell& cell)
{
    // Called from decorate hooks, which FillCell runs last, so the read-only colour is not
    // overwritten by the normal fill.
    cell.SetReadOnly(TRUE);
    cell.SetBackColor(CellLooks::ReadOnlyColour);
}

void MarkIfZero(const CDimension& value, CUGCell& cell)
{
    if (value.IsEqual(CDimension::Zero))
        cell.SetBackColor(StockFieldValues::ImpossibleSizeColour);
}

MaterialsBase* Database()
{
    // May return null, and the callers here test for that before using it.
    return GetMaterialsDatabase();
}

// ---- lengths of boards and sheets
// get and put reach one length of the row; typing refuses zero and text that is no length.
template <class T, class Get, class Put>
StockColumnHooks<T> LengthColumn(int fieldId, int heading, bool pinnedEditable, Get get, Put put)
{
    // pinnedEditable decides whether the length may be edited while a pinned layout uses the row.
    // The accessors are copied into the lambdas, so they must not refer to locals of the caller.
    StockColumnHooks<T> s;
    s.fieldId = fieldId;
    s.headingId = heading;
    s.kind = FieldKind::Length;
    s.editableWhenPinned = pinnedEditable;
    s.text = [get](const T& r) { return get(r).Format(); };
    s.number = [get](const T& r) { return get(r).GetInches(); };
    s.compare = [get](const T& a, const T& b) { return StockFieldValues::CompareLengths(get(a), get(b)); };
    s.setText = [get, put](T& copy, const CString& text, const T&) {
        CDimension value;
        // With allowZero false an empty text is refused too, because ReadLength reads it as 0.
        if (!StockFieldValues::ReadLength(text, false, value))
            return CellResultCode::Invalid;
        if (value.IsEqual(get(copy)))
            return CellResultCode::Unchanged;
        put(copy, value);
        return CellResultCode::Changed;
    };
    s.setField = [put](T& row, const CParseField& field, unsigned) {
        CDimension value;
        if (!value.SetField(field))
            return false;
        put(row, value);
        return true;
    };
    s.getField = [get](const T& r, CParseField& field) {
        get(r).GetField(field, StockFieldValues::AllParts);
    };
    s.decorate = [get](const T& r, CUGCell& cell) { MarkIfZero(get(r), cell); };
    return s;
}

// Size A of the trimmed size is the width and size B the length, matching Trim, which pairs trim A
// with the width.
template <class T>
CDimension WidthOf(const T& r)
{
    return r.GetTrimmedSize().GetSizeA();
}
template <class T>
CDimension LengthOf(const T& r)
{
    return r.GetTrimmedSize().GetSizeB();
}
template <class T>
void PutWidth(T& r, const CDimension& value)
{
    // TrimmedSize holds both dimensions and both trims, so it is copied, changed in one part and
    // set back; building a fresh one would lose the rest.
    TrimmedSize size = r.GetTrimmedSize();
    size.SetSizeA(value);
    r.SetTrimmedSize(size);
}
template <class T>
void PutLength(T& r, const CDimension& value)
{
    TrimmedSize size = r.GetTrimmedSize();
    size.SetSizeB(value);
    r.SetTrimmedSize(size);
}

// ---- thickness of lumber: follows the nominal size, never typed
template <class T>
StockColumnHooks<T> LumberThickness(int heading)
{
    StockColumnHooks<T> s;
    s.fieldId = Field::ActualThickness;
    s.headingId = heading;
    s.kind = FieldKind::Length;
    // Not offered as an import target, since the thickness comes from the nominal size and cannot
    // be set on its own.
    s.importTarget = false;
    s.noteMark = true;
    s.text = [](const T& r) { return r.GetThickness().Format(); };
    s.number = [](const T& r) { return r.GetThickness().GetInches(); };
    // Sorts by the actual thickness of the nominal size; a row without one counts as zero and
    // comes before the rows that have a positive thickness.
    s.compare = [](const T& a, const T& b) {
        const auto& x = a.GetNominalSize();
        const auto& y = b.GetNominalSize();
        return StockFieldValues::CompareLengths(x ? x->GetActualThickness() : CDimension::Zero,
                                                y ? y->GetActualThickness() : CDimension::Zero);
    };
    // Accepts the field and ignores it: a copied row does carry a thickness, and refusing it would
    // report a failure for a value that the nominal size column brings.
    s.setField = [](T&, const CParseField&, unsigned) { return true; };
    s.getField = [](const T& r, CParseField& field) {
        r.GetThickness().GetField(field, StockFieldValues::AllParts);
    };
    s.decorate = [](const T&, CUGCell& cell) { ShowReadOnly(cell); };
    return s;
}

// Compares with GetNameWithActual, the same text the column shows, ignoring case. The first match
// in list order wins, and the result is null when there is no database or no match.
std::shared_ptr<CNominalSize> FindNominalSizeByChoiceText(const CString& text)
{
    if (MaterialsBase* db = Database())
        for (const auto& size : db->GetNominalSizeList())
            if (size && size->GetNameWithActual().CompareNoCase(text) == 0)
                return size;
    return nullptr;
}

// The imported number is taken as both nominal and actual thickness. The new size is returned to
// the caller and is not added to the database here.
std::shared_ptr<CNominalSize> MakeImportedSize(const CDimension& thickness)
{
    auto size = std::make_shared<CNominalSize>();
    size->SetNominalThickness(thickness);
    size->SetActualThickness(thickness);
    size->SetMetricName(thickness.FormatText(MillimetreStyle, 0, -1, true, false));
    // 1.25 inches gives 5 quarters, a whole number, so the size gets a quarter name for 5; 0.7
    // inches gives 2.8 and gets none.
    const double quarters = thickness.GetInches() * QuartersPerInch;
    if (std::fabs(quarters - std::trunc(quarters)) <= QuarterTolerance)
        size->SetPureFractionName(FormatQuarterThickness(static_cast<int>(std::trunc(quarters)), 1));
    return size;
}

template <class T>
StockColumnHooks<T> NominalSize(int heading, bool pinnedEditable, bool importMayCreate)
{
    // importMayCreate and the import flag must both be set before setField makes a size. Boards
    // pass true for it and rough lumber false.
    StockColumnHooks<T> s;
    s.fieldId = Field::NominalSize;
    s.headingId = heading;
    s.kind = FieldKind::DropList;
    s.editableWhenPinned = pinnedEditable;
    s.text = [](const T& r) {
        const auto& size = r.GetNominalSize();
        return size ? size->GetNameWithActual() : CString();
    };
    s.choices = [] {
        MaterialsBase* db = Database();
        return db ? db->GetNominalSizeChoices() : CString();
    };
    // Without this the column would sort by name; comparing the thickness puts sizes in physical
    // order. A missing size counts as zero.
    s.compare = [](const T& a, const T& b) {
        const auto& x = a.GetNominalSize();
        const auto& y = b.GetNominalSize();
        return StockFieldValues::CompareLengths(x ? x->GetActualThickness() : CDimension::Zero,
                                                y ? y->GetActualThickness() : CDimension::Zero);
    };
    s.setCell = [](T& copy, const CUGCell& cell, const T&) {
        // A choice no longer in the database (a stale list) changes nothing.
        const auto size = cell.GetText().IsEmpty() ? nullptr : FindNominalSizeByChoiceText(cell.GetText());
        if (!size || size == copy.GetNominalSize())
            return CellResultCode::Unchanged;
        copy.SetNominalSize(size);
        return CellResultCode::Changed;
    };
    s.setField = [importMayCreate](T& row, const CParseField& field, unsigned flags) {
        // The lookup goes by thickness in inches, so a field with text alone cannot be matched and
        // is refused.
        if (!field.HasNumber())
            return false;
        const CDimension thickness = CDimension::FromInches(field.m_number);
        MaterialsBase* db = Database();
        auto size = db ? db->FindNominalSize(thickness) : nullptr;
        if (!size && importMayCreate && (flags & ImportCreatesNominalSize))
            size = MakeImportedSize(thickness);
        if (!size)
            return false;
        row.SetNominalSize(size);
        return true;
    };
    s.getField = [](const T& r, CParseField& field) {
        const auto& size = r.GetNominalSize();
        field.m_text = size ? size->GetNameWithActual() : CString();
        field.m_flags = CParseField::TextFlag;
        if (size)
        {
            field.m_number = size->GetActualThickness().GetInches();
            field.m_flags |= CParseField::NumberFlag;
        }
    };
    return s;
}

// ---- money
template <class T, class Get, class Put>
StockColumnHooks<T> UnitCost(int heading, Get get, Put put)
{
    StockColumnHooks<T> s;
    s.fieldId = Field::UnitCost;
    s.headingId = heading;
    s.kind = FieldKind::Money;
    s.text = [get](const T& r) { return get(r).FormatText(); };
    s.number = [get](const T& r) { return get(r).GetAmount(); };
    s.setText = [get, put](T& copy, const CString& text, const T&) {
        // Text that is no amount, or a negative one, is refused, not taken as a change.
        CMoney cost;
        // An empty text reads as 0 and sets a cost of zero.
        if (!StockFieldValues::ReadMoney(text, cost))
            return CellResultCode::Invalid;
        if (cost == get(copy))
            return CellResultCode::Unchanged;
        put(copy, cost);
        return CellResultCode::Changed;
    };
    s.setField = [put](T& row, const CParseField& field, unsigned) {
        CMoney cost;
        if (!cost.SetField(field))
            return false;
        put(row, cost);
        return true;
    };
    s.getField = [get](const T& r, CParseField& field) {
        get(r).GetField(field, StockFieldValues::AllParts);
    };
    return s;
}

// ---- units: the row's pricing scheme, made by the kind's factory from a unit text
template <class T, class Scheme>
StockColumnHooks<T> SchemeUnits(int heading, const CString* choices, Scheme* (*create)(const CString&))
{
    // create turns a unit text into a pricing scheme and may return null for a text it does not
    // take; both setters then leave the row's scheme in place.
    StockColumnHooks<T> s;
    s.fieldId = Field::Units;
    s.headingId = heading;
    s.kind = FieldKind::DropList;
    s.text = [](const T& r) {
        return r.GetPricingScheme() ? r.GetPricingScheme()->GetUnitText() : CString();
    };
    // The string is read through the pointer each time a cell is filled, so a later change to it
    // shows up, and a null pointer gives an empty list.
    s.choices = [choices] { return choices ? *choices : CString(); };
    s.setCell = [create](T& copy, const CUGCell& cell, const T&) {
        const CString text = cell.GetText();
        // Tested before create, so no scheme is made when the unit stays the same.
        if (text.IsEmpty() || (copy.GetPricingScheme() && copy.GetPricingScheme()->GetUnitText() == text))
            return CellResultCode::Unchanged;
        Scheme* scheme = create(text);
        if (!scheme)
            return CellResultCode::Unchanged;
        copy.SetPricingScheme(scheme);
        return CellResultCode::Changed;
    };
    s.setField = [create](T& row, const CParseField& field, unsigned) {
        Scheme* scheme = create(field.m_text);
        if (!scheme)
            return false;
        row.SetPricingScheme(scheme);
        return true;
    };
    return s;
}

// ---- inventory of whole pieces
template <class T>
const IInventoryable<unsigned>& Pieces(const T& r)
{
    return static_cast<const IInventoryable<unsigned>&>(r);
}
template <class T>
IInventoryable<unsigned>& Pieces(T& r)
{
    return static_cast<IInventoryable<unsigned>&>(r);
}

template <class T>
StockColumnHooks<T> PieceInventory(int heading)
{
    StockColumnHooks<T> s;
    s.fieldId = Field::Inventory;
    s.headingId = heading;
    s.kind = FieldKind::Count;
    s.text = [](const T& r) { return Pieces(r).GetInventoryText(); };
    s.number = [](const T& r) { return static_cast<double>(Pieces(r).GetInventory()); };
    // Typing and pasting share this: a star means unlimited, and other text must be a count from 0
    // to 1000000. The row is written only after the text has been accepted.
    auto store = [](T& row, const CString& text) {
        if (text == L"*")
        {
            Pieces(row).SetUnlimited();
            return true;
        }
        int count = 0;
        if (!StockFieldValues::ReadCount(text, StockFieldValues::MaxInventory, count))
            return false;
        Pieces(row).SetInventory(static_cast<unsigned>(count));
        return true;
    };
    s.setText = [store](T& copy, const CString& text, const T&) {
        // store writes straight into the copy, so the old text is taken first. Comparing texts
        // instead of counts also notices a change between a count and unlimited.
        const CString before = Pieces(copy).GetInventoryText();
        if (!store(copy, text))
            return CellResultCode::Invalid;
        return Pieces(copy).GetInventoryText() == before ? CellResultCode::Unchanged
                                                         : CellResultCode::Changed;
    };
    s.setField = [store](T& row, const CParseField& field, unsigned) {
        // The star comes before the number because a copied cell of this column carries both;
        // taking the number first would turn unlimited stock into a count.
        if (field.HasText() && field.m_text == L"*")
            return store(row, field.m_text);
        if (field.HasNumber())
        {
            // A pasted number keeps the range typing keeps.
            const int count = StockFieldValues::AsInt(field);
            // AsInt has already dropped the fraction, so 12.9 is stored as 12 pieces.
            if (count < 0 || count > StockFieldValues::MaxInventory)
                return false;
            Pieces(row).SetInventory(static_cast<unsigned>(count));
            return true;
        }
        return store(row, field.m_text);
    };
    return s;
}

template <class T, class Inventory, class Applies>
StockColumnHooks<T> CanBuyMore(int heading, Inventory inventory, Applies applies)
{
    // inventory returns the object that holds the stock flags, which is the row itself for rough
    // lumber and its piece interface for boards and sheets. applies tells whether the question
    // makes sense for a row.
    StockColumnHooks<T> s;
    s.fieldId = Field::CanBuyMore;
    s.headingId = heading;
    s.kind = FieldKind::Check;
    s.text = [inventory](const T& r) { return inventory(r).CanBuyMore() ? CString(L"1") : CString(L"0"); };
    // Unlimited rows sort first with -1, then rows that cannot buy more with 0, then those that
    // can with 1.
    s.compare = [inventory](const T& a, const T& b) {
        auto key = [&](const T& r) {
            return inventory(r).IsUnlimited() ? -1 : (inventory(r).CanBuyMore() ? 1 : 0);
        };
        const int x = key(a);
        const int y = key(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    s.setCell = [inventory, applies](T& copy, const CUGCell& cell, const T&) {
        // The cell shows no check box for such a row, so an edit must not alter the flag behind
        // it.
        if (!applies(copy))
            return CellResultCode::Unchanged;
        const bool value = cell.GetNumberOrText() > 0.0;
        if (value == inventory(copy).CanBuyMore())
            return CellResultCode::Unchanged;
        inventory(copy).SetCanBuyMore(value);
        return CellResultCode::Changed;
    };
    s.setField = [inventory](T& row, const CParseField& field, unsigned) {
        inventory(row).SetCanBuyMore(StockFieldValues::AsBool(field));
        return true;
    };
    s.getField = [inventory, applies](const T& r, CParseField& field) {
        StockFieldValues::PutYesNo(field, inventory(r).CanBuyMore());
        // Only the text is replaced. The number still holds the stored flag, and AsBool reads the
        // number first, so pasting the field keeps the flag's value.
        if (!applies(r))
            field.m_text = GetResourceText(NotApplicableText);
    };
    s.decorate = [applies](const T& r, CUGCell& cell) {
        if (applies(r))
            return;
        // FillCell has already made this a check box, so the cell type is set back to plain text
        // before the replacement text and its alignment go in.
        cell.SetCellType(UGCT_NORMAL);
        cell.SetCellTypeEx(UGCT_NORMALSINGLELINE);
        cell.SetText(GetResourceText(NotApplicableText));
        cell.SetAlignment(CellLooks::MarkAlignment);
        ShowReadOnly(cell);
    };
    return s;
}

template <class T>
StockColumnHooks<T> OffCut(int heading)
{
    StockColumnHooks<T> s;
    s.fieldId = Field::OffCut;
    s.headingId = heading;
    s.kind = FieldKind::Check;
    s.text = [](const T& r) { return Pieces(r).IsOffcut() ? CString(L"1") : CString(L"0"); };
    s.number = [](const T& r) { return Pieces(r).IsOffcut() ? 1.0 : 0.0; };
    s.setCell = [](T& copy, const CUGCell& cell, const T&) {
        const bool value = cell.GetNumberOrText() > 0.0;
        if (value == Pieces(copy).IsOffcut())
            return CellResultCode::Unchanged;
        Pieces(copy).SetOffcut(value);
        // Ticking off-cut clears the can-buy-more flag too, and that column then shows its
        // not-applicable text for the row. Unticking does not bring the old flag back.
        if (value)
            Pieces(copy).SetCanBuyMore(false);
        return CellResultCode::Changed;
    };
    s.setField = [](T& row, const CParseField& field, unsigned) {
        Pieces(row).SetOffcut(StockFieldValues::AsBool(field));
        return true;
    };
    s.getField = [](const T& r, CParseField& field) {
        StockFieldValues::PutYesNo(field, Pieces(r).IsOffcut());
    };
    return s;
}

// ---- names of other items and labor rates
template <class T, class Unique>
StockColumnHooks<T> MaterialName(int heading, Unique unique)
{
    StockColumnHooks<T> s;
    s.fieldId = Field::Name;
    s.headingId = heading;
    s.noteMark = true;
    s.text = [](const T& r) { return r.GetName(); };
    s.setText = [](T& copy, const CString& text, const T&) {
        CString name = text;
        name.Trim();
        // The trimmed copy serves just to refuse blank names; what gets stored is the text as
        // typed.
        if (name.IsEmpty())
            return CellResultCode::Invalid;
        if (text == copy.GetName())
            return CellResultCode::Unchanged;
        copy.SetName(text);
        return CellResultCode::Changed;
    };
    s.setField = [unique](T& row, const CParseField& field, unsigned) {
        if (field.m_text.IsEmpty())
            return false;
        // The row is passed along so that its own entry in the list, if it has one, does not count
        // as a clash.
        row.SetName(unique(CellLooks::WithoutLineFeeds(field.m_text), &row));
        return true;
    };
    return s;
}

template <class List, class T>
CString MakeUniqueName(const List& list, const CString& text, const T* self)
{
    auto taken = [&](const CString& name) {
        // Null entries are skipped, case is ignored, and self is left out by address, so a row
        // never clashes with itself.
        for (const auto& material : list)
            if (material && material.get() != self && material->GetName().CompareNoCase(name) == 0)
                return true;
        return false;
    };
    if (!taken(text))
        return text;
    // The number is put after the original text each time: with Glue and Glue (1) taken, the
    // result is Glue (2). The list is finite, so some number is free and the loop ends.
    for (int n = 1;; ++n)
    {
        CString candidate;
        candidate.Format(L"%s (%d)", text.GetString(), n);
        if (!taken(candidate))
            return candidate;
    }
}
} // namespace

CString MakeUniqueNonMilledName(const CString& text, const CNonMilledMaterial* self)
{
    MaterialsBase* db = Database();
    // A null self leaves out no entry, so every name in the list then counts. Without a database
    // the text comes back unchanged.
    return db ? MakeUniqueName(db->GetNonMilledList(), text, self) : text;
}

CString MakeUniqueLaborName(const CString& text, const CLaborMaterial* self)
{
    MaterialsBase* db = Database();
    // Labor names are checked against the labor list alone, so an other item may have the same
    // name.
    return db ? MakeUniqueName(db->GetLaborList(), text, self) : text;
}

StockColumns<IDLSC> MakeDimLumberColumns(const CString* unitChoices)
{
    using T = IDLSC;
    StockColumns<T> c;
    c.push_back(Make<CColInfoDLNomSize>(NominalSize<T>(Heading::DLNomSize, false, true)));
    c.push_back(Make<CColInfoDLActThick>(LumberThickness<T>(Heading::DLActThick)));
    // LengthColumn supplies everything and setText alone is replaced below, so a pasted or
    // imported width sets the width and leaves the nominal width to its own field.
    auto width = LengthColumn<T>(Field::Width, Heading::DLActWidth, false, WidthOf<T>, PutWidth<T>);
    // A typed width also names the board: the width plus the user's nominal-width increment.
    width.setText = [](T& copy, const CString& text, const T&) {
        CDimension value;
        if (!StockFieldValues::ReadLength(text, false, value))
            return CellResultCode::Invalid;
        UserPrefsBase* prefs = UserPrefsBase::GetInstance();
        // With an increment of 0.5, typing 5.5 stores width 5.5 and nominal width 6. Without
        // preferences the increment is 0 and both are equal.
        const double increment = prefs ? prefs->GetDouble(PrefId::NumbersNominalWidthIncrement) : 0.0;
        CDimension nominal = value;
        nominal += CDimension::FromInches(increment);
        // Both have to match: typing the same width again still counts as a change if the nominal
        // width differs from the computed one.
        if (value.IsEqual(WidthOf(copy)) && nominal.IsEqual(copy.GetNominalWidth()))
            return CellResultCode::Unchanged;
        PutWidth(copy, value);
        copy.SetNominalWidth(nominal);
        return CellResultCode::Changed;
    };
    c.push_back(Make<CColInfoDLActWidth>(std::move(width)));
    // Passes true, so unlike width and length the nominal width can be edited while the row is
    // pinned.
    c.push_back(Make<CColInfoDLNomWidth>(LengthColumn<T>(
        Field::NominalWidth, Heading::DLNomWidth, true, [](const T& r) { return r.GetNominalWidth(); },
        [](T& r, const CDimension& v) { r.SetNominalWidth(v); })));
    c.push_back(Make<CColInfoDLLength>(
        LengthColumn<T>(Field::Length, Heading::DLLength, false, LengthOf<T>, PutLength<T>)));
    c.push_back(Make<CColInfoDLUnitCost>(UnitCost<T>(
        Heading::DLUnitCost, [](const T& r) { return r.GetUnitCost(); },
        [](T& r, const CMoney& m) { r.SetUnitCost(m); })));
    c.push_back(Make<CColInfoDLUnits>(
        SchemeUnits<T, CDimLumberPS>(Heading::DLUnits, unitChoices, &CreateDimLumberPricingScheme)));
    c.push_back(Make<CColInfoDLInventory>(PieceInventory<T>(Heading::DLInventory)));
    // The generic accessor returns a const or a writable interface to match the row it gets, so
    // one lambda serves both the showing and the setting hooks.
    c.push_back(Make<CColInfoDLCanBuyMore>(CanBuyMore<T>(
        Heading::DLCanBuyMore, [](auto& r) -> auto& { return Pieces(r); },
        [](const T& r) { return !Pieces(r).IsUnlimited() && !Pieces(r).IsOffcut(); })));
    c.push_back(Make<CColInfoDLOffCut>(OffCut<T>(Heading::DLOffCut)));
    AppendTrimColumns(c);
    AppendPurchasingColumns(c, true);
    return c;
}

StockColumns<IRLSC> MakeRoughLumberColumns(const CString* unitChoices)
{
    using T = IRLSC;
    StockColumns<T> c;
    // The reverse of boards: the size stays editable for pinned rows, and an import cannot create
    // a missing one, so an unknown thickness is refused.
    c.push_back(Make<CColInfoRLNomSize>(NominalSize<T>(Heading::RLNomSize, true, false)));
    c.push_back(Make<CColInfoRLActThick>(LumberThickness<T>(Heading::RLActThick)));
    c.push_back(Make<CColInfoRLUnitCost>(UnitCost<T>(
        Heading::RLUnitCost, [](const T& r) { return r.GetUnitCost(); },
        [](T& r, const CMoney& m) { r.SetUnitCost(m); })));
    c.push_back(Make<CColInfoRLUnits>(
        SchemeUnits<T, CRoughLumberPS>(Heading::RLUnits, unitChoices, &CreateRoughLumberPricingScheme)));

    StockColumnHooks<T> yield;
    yield.fieldId = Field::Yield;
    yield.headingId = Heading::RLYield;
    yield.kind = FieldKind::Count;
    yield.text = [](const T& r) { return r.GetYieldText(); };
    yield.number = [](const T& r) { return static_cast<double>(r.GetYield()); };
    yield.setText = [](T& copy, const CString& text, const T&) {
        int value = 0;
        // ReadCount accepts 0, so the lower limit of 1 needs its own test.
        if (!StockFieldValues::ReadCount(text, StockFieldValues::MaxYield, value) || value < 1)
            return CellResultCode::Invalid;
        // The early return also leaves the preference alone, so it is written just when a typed
        // yield differs from the row's.
        if (value == copy.GetYield())
            return CellResultCode::Unchanged;
        copy.SetYield(value);
        // New rough-lumber rows start with the yield typed last.
        if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
            prefs->SetInt(PrefId::RawMaterialsDefaultLumberYield, value);
        return CellResultCode::Changed;
    };
    yield.setField = [](T& row, const CParseField& field, unsigned) {
        // A pasted yield keeps the range typing keeps (1 to 100).
        int value = 0;
        if (field.HasNumber())
            value = StockFieldValues::AsInt(field);
        else if (!StockFieldValues::ReadCount(field.m_text, StockFieldValues::MaxYield, value))
            return false;
        // The number path has had no range test yet, and ReadCount lets 0 through, so both limits
        // are tested here: 0 and 101 are refused, 1 and 100 kept.
        if (value < 1 || value > StockFieldValues::MaxYield)
            return false;
        row.SetYield(value);
        return true;
    };
    c.push_back(Make<CColInfoRLYield>(std::move(yield)));

    StockColumnHooks<T> inventory;
    inventory.fieldId = Field::Inventory;
    inventory.headingId = Heading::RLInventory;
    inventory.kind = FieldKind::Count;
    inventory.text = [](const T& r) { return r.GetInventoryText(); };
    inventory.number = [](const T& r) { return r.GetInventory(); };
    auto store = [](T& row, const CString& text) {
        if (text == L"*")
        {
            row.SetUnlimited();
            return true;
        }
        double amount = 0.0;
        // Rough lumber is kept as an amount with a fraction, not as pieces, so this parses a
        // double; a result of 0 means success.
        if (ParseDoubleField(text, amount, StockFieldValues::MaxInventory, false) != 0)
            return false;
        row.SetInventory(amount);
        return true;
    };
    inventory.setText = [store](T& copy, const CString& text, const T&) {
        const CString before = copy.GetInventoryText();
        if (!store(copy, text))
            return CellResultCode::Invalid;
        return copy.GetInventoryText() == before ? CellResultCode::Unchanged : CellResultCode::Changed;
    };
    inventory.setField = [store](T& row, const CParseField& field, unsigned) {
        if (field.HasText() && field.m_text == L"*")
            return store(row, field.m_text);
        if (field.HasNumber())
        {
            if (field.m_number < 0.0 || field.m_number > StockFieldValues::MaxInventory)
                return false;
            // The number goes in as it is: 12.5 stays 12.5, where PieceInventory would store 12.
            row.SetInventory(field.m_number);
            return true;
        }
        return store(row, field.m_text);
    };
    c.push_back(Make<CColInfoRLInventory>(std::move(inventory)));
    // The row is its own inventory here, and off-cuts are not tested because this kind has no
    // off-cut column.
    c.push_back(Make<CColInfoRLCanBuyMore>(CanBuyMore<T>(
        Heading::RLCanBuyMore, [](auto& r) -> auto& { return r; },
        [](const T& r) { return !r.IsUnlimited(); })));
    AppendPurchasingColumns(c, true);
    return c;
}

StockColumns<ISGSC> MakeSheetGoodColumns(const CString* unitChoices)
{
    using T = ISGSC;
    StockColumns<T> c;
    // Sheets have a thickness of their own that is typed like a length, unlike lumber, whose
    // thickness follows the nominal size.
    auto thickness = LengthColumn<T>(
        Field::ActualThickness, Heading::SGActThick, false, [](const T& r) { return r.GetThickness(); },
        [](T& r, const CDimension& v) { r.SetThickness(v); });
    thickness.noteMark = true;
    c.push_back(Make<CColInfoSGActThick>(std::move(thickness)));
    c.push_back(Make<CColInfoSGWidth>(
        LengthColumn<T>(Field::Width, Heading::SGWidth, false, WidthOf<T>, PutWidth<T>)));
    c.push_back(Make<CColInfoSGLength>(
        LengthColumn<T>(Field::Length, Heading::SGLength, false, LengthOf<T>, PutLength<T>)));
    c.push_back(Make<CColInfoSGUnitCost>(UnitCost<T>(
        Heading::SGUnitCost, [](const T& r) { return static_cast<const ISheetPriceable&>(r).GetUnitCost(); },
        [](T& r, const CMoney& m) { r.SetUnitCost(m); })));
    c.push_back(Make<CColInfoSGUnits>(
        SchemeUnits<T, CSheetGoodPS>(Heading::SGUnits, unitChoices, &CreateSheetGoodPricingScheme)));
    c.push_back(Make<CColInfoSGInventory>(PieceInventory<T>(Heading::SGInventory)));
    c.push_back(Make<CColInfoSGCanBuyMore>(CanBuyMore<T>(
        Heading::SGCanBuyMore, [](auto& r) -> auto& { return Pieces(r); },
        [](const T& r) { return !Pieces(r).IsUnlimited() && !Pieces(r).IsOffcut(); })));
    c.push_back(Make<CColInfoSGOffCut>(OffCut<T>(Heading::SGOffCut)));
    AppendTrimColumns(c);
    AppendPurchasingColumns(c, true);
    return c;
}

StockColumns<CNonMilledMaterial> MakeOtherItemColumns(const CString* unitChoices)
{
    using T = CNonMilledMaterial;
    StockColumns<T> c;
    c.push_back(Make<CColInfoNMItem>(MaterialName<T>(Heading::NMItem, &MakeUniqueNonMilledName)));
    c.push_back(Make<CColInfoNMUnitCost>(UnitCost<T>(
        Heading::NMUnitCost, [](const T& r) { return r.GetUnitCost(); },
        [](T& r, const CMoney& m) { r.SetUnitCost(m); })));

    StockColumnHooks<T> units;
    units.fieldId = Field::Units;
    units.headingId = Heading::NMUnits;
    units.kind = FieldKind::DropList;
    units.text = [](const T& r) { return r.GetUnits(); };
    units.choices = [unitChoices] { return unitChoices ? *unitChoices : CString(); };
    // A unit must be in the database's list, so without a database no named unit is accepted.
    auto known = [](const CString& text) {
        MaterialsBase* db = Database();
        return db && !text.IsEmpty() && db->GetUnitList().Find(text) != nullptr;
    };
    units.setCell = [known](T& copy, const CUGCell& cell, const T&) {
        const CString text = cell.GetText();
        if (!known(text) || text == copy.GetUnits())
            return CellResultCode::Unchanged;
        copy.SetUnits(text);
        return CellResultCode::Changed;
    };
    units.setField = [known](T& row, const CParseField& field, unsigned) {
        // An empty unit is filled with the text resource EachText, so the row does not end up
        // without a unit.
        if (field.m_text.IsEmpty())
        {
            row.SetUnits(GetResourceText(EachText));
            return true;
        }
        // Unlike an unknown choice in the cell, which is ignored, an unknown unit in a field is a
        // failure.
        if (!known(field.m_text))
            return false;
        row.SetUnits(field.m_text);
        return true;
    };
    c.push_back(Make<CColInfoNMUnits>(std::move(units)));
    AppendPurchasingColumns(c, true);
    return c;
}

StockColumns<CLaborMaterial> MakeLaborCostColumns()
{
    using T = CLaborMaterial;
    StockColumns<T> c;
    c.push_back(Make<CColInfoLaborType>(MaterialName<T>(Heading::LaborType, &MakeUniqueLaborName)));
    c.push_back(Make<CColInfoLaborUnitCost>(UnitCost<T>(
        Heading::LaborRate, [](const T& r) { return r.GetUnitCost(); },
        [](T& r, const CMoney& m) { r.SetUnitCost(m); })));
    // Labor keeps neither vendor nor bin, and this list has no units column either.
    AppendPurchasingColumns(c, false);
    return c;
}
