/*
 * Turns the text and numbers of cells and fields into lengths, money, counts and yes/no values,
 * and orders lengths and markups for sorting. The Read functions write to their output parameter
 * only on success, so a caller's value survives refused text. The localized yes and no texts are
 * fetched from the resources at each call.
 */
#include "materials_window/StockFieldValues.h"

#include "foundation/FieldParsers.h"
#include "foundation/NumberFormat.h"
#include "foundation/ResourceText.h"
#include "materials/CVendor.h"

#include <cmath>
#include <cwchar>

namespace
{
constexpr int YesTextId = 4550;
constexpr int NoTextId = 4547;
} // namespace

namespace StockFieldValues
{
bool AsBool(const CParseField& field)
{
    // A number outweighs the text: a field with the number 0 and the text yes reads as false.
    if (field.HasNumber())
        return field.m_number != 0.0;
    CString text = field.m_text;
    text.Trim();
    for (const CString& yes :
         {CString(L"yes"), YesText(), CString(L"true"), CString(L"ok"), CString(L"1"), CString(L"-1")})
        if (text.CompareNoCase(yes) == 0)
            return true;
    return false;
}

int AsInt(const CParseField& field)
{
    if (field.HasNumber())
        return static_cast<int>(field.m_number);
    // wcstol stops at the first character that does not fit, so "12 ft" gives 12; text without a
    // leading integer gives 0.
    return static_cast<int>(std::wcstol(field.m_text.GetString(), nullptr, 10));
}

CString YesText()
{
    return GetResourceText(YesTextId);
}

CString NoText()
{
    return GetResourceText(NoTextId);
}

void PutYesNo(CParseField& field, bool value)
{
    field.m_text = value ? YesText() : NoText();
    field.m_number = value ? 1.0 : 0.0;
    field.m_flags = CParseField::TextFlag | CParseField::NumberFlag;
}

CString VendorName(const std::shared_ptr<CVendor>& vendor)
{
    return vendor ? vendor->GetDisplayName() : CString();
}

bool ReadLength(const CString& text, bool allowZero, CDimension& value)
{
    const CDimension parsed = CDimension::Parse(text.IsEmpty() ? CString(L"0") : text, allowZero, false);
    if (!parsed.IsValid())
        return false;
    value = parsed;
    return true;
}

int CompareLengths(const CDimension& a, const CDimension& b)
{
    // Built on IsLess alone, so two lengths count as equal when neither is less.
    if (a.IsLess(b))
        return -1;
    return b.IsLess(a) ? 1 : 0;
}

bool ReadMoney(const CString& text, CMoney& value)
{
    CMoney parsed;
    if (!parsed.Parse(text.IsEmpty() ? CString(L"0") : text, CMoney::AllowZero) || !parsed.IsNonNegative())
        return false;
    value = parsed;
    return true;
}

int CompareMarkups(const CMarkup& a, const CMarkup& b)
{
    // Kinds sort by the numeric order of CMarkup's enumerators, so reordering those would reorder
    // the column.
    if (a.GetKind() != b.GetKind())
        return a.GetKind() < b.GetKind() ? -1 : 1;
    double x = 0.0;
    double y = 0.0;
    if (a.GetKind() == CMarkup::Amount)
    {
        x = a.GetAmount().GetAmount();
        y = b.GetAmount().GetAmount();
    }
    else if (a.GetKind() == CMarkup::Percent)
    {
        x = a.GetPercent();
        y = b.GetPercent();
    }
    // Two rows without a markup leave both values at 0 and compare as equal.
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool ReadCount(const CString& text, int maximum, int& value)
{
    // A count shown with digit grouping comes back as typed: the separators are not the end of it.
    CString work = text;
    work.Trim();
    const CString separator = GetThousandSeparator();
    if (!separator.IsEmpty())
        work.Replace(separator, CString());
    if (work.IsEmpty())
        return false;
    // A sign is allowed in first place only; "12a" fails here.
    for (int i = 0; i < work.GetLength(); ++i)
        if (!std::iswdigit(work[i]) && !(i == 0 && (work[i] == L'-' || work[i] == L'+')))
            return false;
    int parsed = 0;
    if (ParseIntField(work, parsed, maximum, false) != 0)
        return false;
    value = parsed;
    return true;
}
} // namespace StockFieldValues
