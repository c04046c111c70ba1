/*
 * Builds the hooks for columns that more than one kind of stock row has. Each column function
 * fills a StockColumnHooks value with lambdas that a column object calls later: text, number and
 * compare for showing and sorting, setText or setCell for an edit of the row copy, setField and
 * getField for paste, import and copy. An edit answers Invalid, Unchanged or Changed and writes to
 * the copy only when the value differs, while setField answers with a bool. The lambdas keep no
 * state beyond small captured flags, so one set of hooks can serve every row of a grid.
 */
#pragma once

// The columns several stock-row kinds share: bin, markup, the two tax flags, vendor and notes over
// the row's purchasing details, and the two trims over the trimmed size of boards and sheets.

#include "foundation/CDimension.h"
#include "foundation/CMarkup.h"
#include "foundation/TrimmedSize.h"
#include "materials/CVendor.h"
#include "materials/MaterialsBase.h"
#include "materials_window/StockFieldValues.h"
#include "materials_window/StockRowColumn.h"

namespace StockColumnHeading
{
inline constexpr int Vendor = 4456;
inline constexpr int Bin = 4453;
inline constexpr int Tax1 = 4454;
inline constexpr int Tax2 = 4455;
inline constexpr int Markup = 5129;
inline constexpr int Notes = 4189;
inline constexpr int LRTrim = 5124;
inline constexpr int TBTrim = 5125;
} // namespace StockColumnHeading

namespace StockFieldId
{
// A field id says what a column holds, whatever the kind of row: ActualThickness serves both
// lumber and sheets, while their headings differ.
inline constexpr int Name = 12;
inline constexpr int ActualThickness = 26;
inline constexpr int NominalSize = 28;
inline constexpr int Width = 30;
inline constexpr int NominalWidth = 31;
inline constexpr int Length = 32;
inline constexpr int UnitCost = 33;
inline constexpr int Inventory = 34;
inline constexpr int Vendor = 35;
inline constexpr int Units = 37;
inline constexpr int Bin = 38;
inline constexpr int Yield = 46;
inline constexpr int CanBuyMore = 47;
inline constexpr int OffCut = 48;
inline constexpr int LRTrim = 49;
inline constexpr int TBTrim = 50;
inline constexpr int Markup = 51;
inline constexpr int Tax1 = 52;
inline constexpr int Tax2 = 53;
inline constexpr int Notes = 61;
} // namespace StockFieldId

template <class T>
using CColInfoBin = NamedStockColumn<T, StockColumnName::Bin>;
template <class T>
using CColInfoLRTrim = NamedStockColumn<T, StockColumnName::LRTrim>;
template <class T>
using CColInfoTBTrim = NamedStockColumn<T, StockColumnName::TBTrim>;
template <class T>
using CColInfoMarkup = NamedStockColumn<T, StockColumnName::Markup>;
// Its tax number (1 or 2) is in its hooks.
template <class T>
using CColInfoTaxable = NamedStockColumn<T, StockColumnName::Taxable>;
template <class T>
using CColInfoVendor = NamedStockColumn<T, StockColumnName::Vendor>;
// The rows are held by shared pointer, as every stock-row grid holds them.
template <class T, class Storage = GDMStorageSP<T>>
using CColInfoSpecialNotes = NamedStockColumn<T, StockColumnName::SpecialNotes>;

// The flags word of a materials import that may create a missing vendor.
inline constexpr unsigned ImportCreatesVendor = 0x10;

namespace SharedStockColumns
{
// The cast makes name lookup start in IBasicStockInfo instead of T, so the hooks reach the
// purchasing details the same way for each row type that derives from it.
template <class T>
const IBasicStockInfo& Info(const T& row)
{
    return static_cast<const IBasicStockInfo&>(row);
}
template <class T>
IBasicStockInfo& Info(T& row)
{
    return static_cast<IBasicStockInfo&>(row);
}

template <class T>
StockColumnHooks<T> Bin()
{
    StockColumnHooks<T> s;
    s.fieldId = StockFieldId::Bin;
    s.headingId = StockColumnHeading::Bin;
    s.text = [](const T& r) { return Info(r).GetBin(); };
    s.setText = [](T& copy, const CString& text, const T&) {
        if (text == Info(copy).GetBin())
            return CellResultCode::Unchanged;
        Info(copy).SetBin(text);
        return CellResultCode::Changed;
    };
    s.setField = [](T& row, const CParseField& field, unsigned) {
        // SetFromText strips line feeds before calling setText, but SetFromField hands the field
        // over untouched, so the stripping has to happen here.
        Info(row).SetBin(CellLooks::WithoutLineFeeds(field.m_text));
        return true;
    };
    return s;
}

// A text that does not read as an amount or a percentage is refused rather than clearing the
// markup; an empty text clears it.
template <class T>
StockColumnHooks<T> Markup()
{
    StockColumnHooks<T> s;
    s.fieldId = StockFieldId::Markup;
    s.headingId = StockColumnHeading::Markup;
    s.kind = FieldKind::Money;
    s.text = [](const T& r) { return Info(r).GetMarkup().FormatText(); };
    // Needed because there is no number hook: without it markups would sort by their formatted
    // text, mixing amounts with percentages.
    s.compare = [](const T& a, const T& b) {
        return StockFieldValues::CompareMarkups(Info(a).GetMarkup(), Info(b).GetMarkup());
    };
    s.setText = [](T& copy, const CString& text, const T&) {
        CMarkup markup;
        if (!CMarkup::ReadText(text, markup))
            return CellResultCode::Invalid;
        if (markup == Info(copy).GetMarkup())
            return CellResultCode::Unchanged;
        Info(copy).SetMarkup(markup);
        return CellResultCode::Changed;
    };
    s.setField = [](T& row, const CParseField& field, unsigned) {
        CMarkup markup;
        // A field without text is read as an empty text, even if it carries a number.
        if (!CMarkup::ReadText(field.HasText() ? field.m_text : CString(), markup))
            return false;
        Info(row).SetMarkup(markup);
        return true;
    };
    s.getField = [](const T& r, CParseField& field) {
        field.m_text = Info(r).GetMarkup().FormatText();
        field.m_flags = CParseField::TextFlag;
    };
    return s;
}

// The number is 1 for the first tax flag; anything else selects the second. Field id, heading and
// accessors all follow from that one test.
template <class T>
StockColumnHooks<T> Taxable(int number)
{
    StockColumnHooks<T> s;
    const bool first = number == 1;
    s.fieldId = first ? StockFieldId::Tax1 : StockFieldId::Tax2;
    s.headingId = first ? StockColumnHeading::Tax1 : StockColumnHeading::Tax2;
    s.kind = FieldKind::Check;
    // The flag is captured by value because the hooks live on in the column after this function
    // has returned.
    auto get = [first](const T& r) { return first ? Info(r).IsTaxable1() : Info(r).IsTaxable2(); };
    auto put = [first](T& r, bool value) {
        if (first)
            Info(r).SetTaxable1(value);
        else
            Info(r).SetTaxable2(value);
    };
    s.text = [get](const T& r) { return get(r) ? CString(L"1") : CString(L"0"); };
    // Makes the column sort by 0 and 1, so rows without the tax come before taxed ones.
    s.number = [get](const T& r) { return get(r) ? 1.0 : 0.0; };
    s.setCell = [get, put](T& copy, const CUGCell& cell, const T&) {
        const bool value = cell.GetNumberOrText() > 0.0;
        if (value == get(copy))
            return CellResultCode::Unchanged;
        put(copy, value);
        return CellResultCode::Changed;
    };
    // No field is refused: whatever AsBool does not recognise as yes is stored as not taxable.
    s.setField = [put](T& row, const CParseField& field, unsigned) {
        put(row, StockFieldValues::AsBool(field));
        return true;
    };
    s.getField = [get](const T& r, CParseField& field) { StockFieldValues::PutYesNo(field, get(r)); };
    return s;
}

template <class T>
StockColumnHooks<T> Vendor()
{
    StockColumnHooks<T> s;
    s.fieldId = StockFieldId::Vendor;
    s.headingId = StockColumnHeading::Vendor;
    s.kind = FieldKind::DropList;
    s.text = [](const T& r) { return StockFieldValues::VendorName(Info(r).GetVendor()); };
    // FillCell asks for the choices each time it fills a cell, so the list follows the database as
    // it is at that moment and is empty when there is none.
    s.choices = [] {
        MaterialsBase* db = GetMaterialsDatabase();
        return db ? db->GetVendorChoices() : CString();
    };
    s.setCell = [](T& copy, const CUGCell& cell, const T&) {
        const CString chosen = cell.GetText();
        if (chosen == StockFieldValues::VendorName(Info(copy).GetVendor()))
            return CellResultCode::Unchanged;
        MaterialsBase* db = GetMaterialsDatabase();
        const auto vendor = db ? db->FindVendor(chosen) : nullptr;
        // A name that is not in the database leaves the vendor alone rather than clearing it; the
        // same happens when there is no database.
        if (!vendor)
            return CellResultCode::Unchanged;
        Info(copy).SetVendor(vendor);
        return CellResultCode::Changed;
    };
    s.setField = [](T& row, const CParseField& field, unsigned flags) {
        MaterialsBase* db = GetMaterialsDatabase();
        auto vendor = db ? db->FindVendor(field.m_text) : nullptr;
        // A missing vendor is made only when the import flag 0x10 is set and the name is not
        // empty. The new object is attached to the row; nothing here adds it to the database.
        if (!vendor && (flags & ImportCreatesVendor) && !field.m_text.IsEmpty())
            vendor = std::make_shared<CVendor>(field.m_text);
        if (vendor)
            Info(row).SetVendor(vendor);
        // An unknown vendor does not make the field fail: the row keeps the vendor it had.
        return true;
    };
    return s;
}

template <class T>
StockColumnHooks<T> Notes()
{
    StockColumnHooks<T> s;
    s.fieldId = StockFieldId::Notes;
    s.headingId = StockColumnHeading::Notes;
    // This flag drives three answers of StockRowColumn: always hidden, not listed in the column
    // menu, and a text column.
    s.notesColumn = true;
    s.text = [](const T& r) { return Info(r).GetSpecialNotes(); };
    s.setText = [](T& copy, const CString& text, const T&) {
        if (text == Info(copy).GetSpecialNotes())
            return CellResultCode::Unchanged;
        Info(copy).SetSpecialNotes(text);
        return CellResultCode::Changed;
    };
    s.setField = [](T& row, const CParseField& field, unsigned flags) {
        // A field read back from the grid's own clipboard form carries the notes as its text.
        const bool second = (flags & PasteFieldFlag) && (field.m_flags & StockFieldValues::SecondTextFlag);
        Info(row).SetSpecialNotes(second ? field.m_text2 : field.m_text);
        return true;
    };
    s.getField = [](const T& r, CParseField& field) {
        field.m_text = Info(r).GetSpecialNotes();
        field.m_text2 = Info(r).GetDisplayNotes();
        field.m_flags = CParseField::TextFlag | StockFieldValues::SecondTextFlag;
    };
    return s;
}

// The trim per side of the length (LR, trim B) or of the width (TB, trim A).
template <class T>
StockColumnHooks<T> Trim(bool lengthTrim)
{
    StockColumnHooks<T> s;
    s.fieldId = lengthTrim ? StockFieldId::LRTrim : StockFieldId::TBTrim;
    s.headingId = lengthTrim ? StockColumnHeading::LRTrim : StockColumnHeading::TBTrim;
    s.kind = FieldKind::Length;
    s.editableWhenPinned = false;
    auto get = [lengthTrim](const T& r) {
        return lengthTrim ? r.GetTrimmedSize().GetTrimB() : r.GetTrimmedSize().GetTrimA();
    };
    // The size is read, changed in one trim and written back whole, so the other trim and both
    // dimensions stay as they were.
    auto put = [lengthTrim](T& r, const CDimension& value) {
        TrimmedSize size = r.GetTrimmedSize();
        if (lengthTrim)
            size.SetTrimB(value);
        else
            size.SetTrimA(value);
        r.SetTrimmedSize(size);
    };
    s.text = [get](const T& r) { return get(r).Format(); };
    s.number = [get](const T& r) { return get(r).GetInches(); };
    s.compare = [get](const T& a, const T& b) { return StockFieldValues::CompareLengths(get(a), get(b)); };
    s.setText = [get, put](T& copy, const CString& text, const T&) {
        CDimension value;
        // Zero is allowed because a board or sheet may have no trim; an empty text reads as 0 and
        // so removes it.
        if (!StockFieldValues::ReadLength(text, true, value))
            return CellResultCode::Invalid;
        if (value.IsEqual(get(copy)))
            return CellResultCode::Unchanged;
        put(copy, value);
        return CellResultCode::Changed;
    };
    s.setField = [put](T& row, const CParseField& field, unsigned) {
        CDimension value;
        if (!value.SetFromField(field, true, false))
            return false;
        put(row, value);
        return true;
    };
    s.getField = [get](const T& r, CParseField& field) {
        get(r).GetField(field, StockFieldValues::AllParts);
    };
    s.decorate = [lengthTrim, get](const T& r, CUGCell& cell) {
        const CDimension size = lengthTrim ? r.GetTrimmedSize().GetSizeB() : r.GetTrimmedSize().GetSizeA();
        // The trim comes off both sides, so it counts twice: a trim of 50 on a length of 96 needs
        // 100 and the cell gets the warning colour, while 40 needs 80 and does not.
        if (size.IsLess(get(r) + get(r)))
            cell.SetBackColor(StockFieldValues::ImpossibleSizeColour);
    };
    return s;
}
} // namespace SharedStockColumns
