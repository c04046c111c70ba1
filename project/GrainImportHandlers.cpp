/*
 * Turns imported row fields into the grain settings of a sheet good, and adds a typed amount to a
 * rough lumber row's inventory. The three public registration functions go through one builder,
 * which files a setter in the handler map under the field id. Nothing is read at registration: the
 * setter looks up the row and the current sheet good when it runs, so both objects must outlive
 * the handlers. The inventory path is separate: the text's shape is checked first, then it is
 * parsed, and the stock changes last.
 */
#include "project/GrainImportHandlers.h"

#include "foundation/FieldParsers.h"
#include "foundation/ResourceText.h"
#include "materials/CSheetGoodEx.h"
#include "materials/GrainInfo.h"
#include "materials/IRLSC.h"

#include <cwctype>

namespace
{
constexpr int YesText = 4550;
constexpr double MaxInventoryIncrement = 1000000.0;
constexpr int ThousandsGroupDigits = 3;

void RegisterGrainHandler(int fieldId, pkrImport::RowFields& row, std::shared_ptr<CSheetGoodEx>& sheetGood,
                          pkrImport::HandlerMap& handlers)
{
    auto handler = std::make_shared<pkrImport::HelperMetaData>();
    handler->fieldId = fieldId;
    // The id is captured by value because the parameter ends with this call; the row and the sheet
    // good are the caller's own objects, so a later change to either is seen.
    handler->setter = [fieldId, &row, &sheetGood]() {
        if (!sheetGood)
            return true;
        // A row without the field leaves the flag as the sheet good has it.
        const auto found = row.find(fieldId);
        if (found == row.end())
            return true;
        // The whole grain record is read, one flag changed and the record written back, so the
        // flags of the other fields survive.
        GrainInfo grain = sheetGood->GetGrainInfo();
        const bool yes = FieldReadsYes(found->second);
        switch (fieldId)
        {
        case ImportFieldId::HasGrain:
            grain.SetHasGrain(yes);
            break;
        case ImportFieldId::ForceRotation:
            grain.SetForceRotation(yes);
            break;
        // Takes the longer-dimension field, and would take any other id passed in, so a new grain
        // field needs its own case.
        default:
            grain.SetLongerDimensionHorizontal(yes);
            break;
        }
        // Rotation is forced across a grain only; whatever order the fields run in, a sheet
        // without grain never forces it.
        if (!grain.HasGrain())
            grain.SetForceRotation(false);
        sheetGood->SetGrainInfo(grain);
        return true;
    };
    handlers[fieldId] = handler;
}

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// A plain number: optional blanks, then digits with at most one decimal point or comma. A comma
// followed by exactly three digits could group thousands as well as mark decimals, so it is
// refused rather than guessed.
bool IsPlainNumberText(const CString& text)
{
    int i = 0;
    const int n = text.GetLength();
    while (i < n && std::iswspace(static_cast<wint_t>(text.GetAt(i))))
        ++i;
    if (i < n && text.GetAt(i) == L'+')
        ++i;
    int digitsBefore = 0;
    while (i < n && IsDigit(text.GetAt(i)))
    {
        ++i;
        ++digitsBefore;
    }
    if (i < n && (text.GetAt(i) == L'.' || text.GetAt(i) == L','))
    {
        const wchar_t separator = text.GetAt(i++);
        int digitsAfter = 0;
        while (i < n && IsDigit(text.GetAt(i)))
        {
            ++i;
            ++digitsAfter;
        }
        // A lone separator such as "." has no digit on either side.
        if (digitsBefore + digitsAfter == 0)
            return false;
        // "1,234" is refused; "1,5" and ",125" pass, since a group of thousands needs digits
        // before it.
        if (separator == L',' && digitsBefore > 0 && digitsAfter == ThousandsGroupDigits)
            return false;
        // A second separator, as in "1.234,5", shows mixed grouping and is refused.
        if (i < n && (text.GetAt(i) == L'.' || text.GetAt(i) == L','))
            return false;
        return true;
    }
    return digitsBefore > 0;
}
} // namespace

// A number in the field decides alone; the words are compared, ignoring case, when there is none.
bool FieldReadsYes(const CParseField& field)
{
    if (field.HasNumber())
        return field.m_number != 0.0;
    const CString& text = field.m_text;
    for (const wchar_t* word : {L"yes", L"true", L"ok", L"1", L"-1"})
        if (text.CompareNoCase(word) == 0)
            return true;
    // The empty test keeps a blank field from matching should the resource text be blank too.
    return !text.IsEmpty() && text.CompareNoCase(GetResourceText(YesText)) == 0;
}

void RegisterHasGrainHandler(pkrImport::RowFields& row, std::shared_ptr<CSheetGoodEx>& sheetGood,
                             pkrImport::HandlerMap& handlers)
{
    RegisterGrainHandler(ImportFieldId::HasGrain, row, sheetGood, handlers);
}

void RegisterForceRotationHandler(pkrImport::RowFields& row, std::shared_ptr<CSheetGoodEx>& sheetGood,
                                  pkrImport::HandlerMap& handlers)
{
    RegisterGrainHandler(ImportFieldId::ForceRotation, row, sheetGood, handlers);
}

void RegisterLongerDimensionHorizontalHandler(pkrImport::RowFields& row,
                                              std::shared_ptr<CSheetGoodEx>& sheetGood,
                                              pkrImport::HandlerMap& handlers)
{
    RegisterGrainHandler(ImportFieldId::LongerDimensionHorizontal, row, sheetGood, handlers);
}

bool IncrementRoughLumberInventory(const CString& text, const std::shared_ptr<IRLSC>& row)
{
    if (!row || !IsPlainNumberText(text))
        return false;
    double value = 0.0;
    if (ParseDoubleField(text, value, MaxInventoryIncrement, false) != 0)
        return false;
    // The amount is added, not set: 20 in stock and "5" give 25. The limit bounds the amount, not
    // the sum.
    row->SetInventory(row->GetInventory() + value);
    return true;
}
