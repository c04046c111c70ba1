/*
 * Keeps the counts and the log texts of a raw-materials import and asks the user to confirm it.
 * While lines are processed, CountImported and the Report methods raise the counters; afterwards
 * WriteSummary turns them into the text that ConfirmResults presents. Settings come from the
 * format, and each accessor has a neutral fallback while none is set. Replace and Merge have
 * different options, so both DescribeSettings and WriteSummary branch on the method.
 */
#include "import/MaterialsImportReportingTool.h"

#include "foundation/ResourceText.h"

namespace
{
namespace Text
{
constexpr int Overwrite = 495;
// Used for both merge and inventory behavior, so a change to this text shows in both settings.
constexpr int OverwriteIfNotBlank = 496;
constexpr int DoNotChange = 497;
constexpr int ChangeInventory = 498;
constexpr int AddInventory = 499;
} // namespace Text

// A plain %1 in a FormatMessage template stands for a string, so the count is formatted as text
// first; passing the int itself would make it be read as a pointer.
CString Counted(const wchar_t* templateText, int count)
{
    CString number;
    number.Format(L"%d", count);
    CString text;
    text.FormatMessage(templateText, number.GetString());
    return text;
}

CString Setting(const wchar_t* label, bool value)
{
    return CString(label) + ImportYesNo(value) + L"\n";
}

// Any value other than 1 or 2, including the default 0, reads as leaving the data unchanged.
CString MergeBehaviorText(int behavior)
{
    switch (behavior)
    {
    case 1:
        return GetResourceText(Text::Overwrite);
    case 2:
        return GetResourceText(Text::OverwriteIfNotBlank);
    default:
        return GetResourceText(Text::DoNotChange);
    }
}

// The codes differ from those of the merge behavior: 2 means adding to the inventory here, and
// overwriting if not blank is 3.
CString InventoryBehaviorText(int behavior)
{
    switch (behavior)
    {
    case 1:
        return GetResourceText(Text::ChangeInventory);
    case 2:
        return GetResourceText(Text::AddInventory);
    case 3:
        return GetResourceText(Text::OverwriteIfNotBlank);
    default:
        return GetResourceText(Text::DoNotChange);
    }
}

// GetMappings returns a reference, so its fallback must be an object that outlives the call; a
// temporary map would leave the reference dangling.
const ImportFieldMap& NoMappings()
{
    static const ImportFieldMap none;
    return none;
}

// Bits of materialTypes, the same field the engine tests with MaterialKindMaskBit. Both sets must
// agree, or the log would list other kinds than the import accepts.
constexpr int ReplaceSheetGoods = 0x4;
constexpr int ReplaceDimLumber = 0x2;
constexpr int ReplaceRoughLumber = 0x1;
constexpr int ReplaceBanding = 0x8;
constexpr int ReplaceLabor = 0x10;
constexpr int ReplaceOtherItems = 0x20;
} // namespace

// Returned by value because the fallback is a temporary. Its default method is Merge.
MaterialsImportOptions MaterialsImportReportingTool::Options() const
{
    return m_format ? m_format->GetMaterialsOptions() : MaterialsImportOptions();
}

CString MaterialsImportReportingTool::GetSourcePath() const
{
    return m_format ? m_format->GetOptions().path : CString();
}

ImportOptions MaterialsImportReportingTool::GetOptions() const
{
    return m_format ? m_format->GetOptions() : ImportOptions();
}

bool MaterialsImportReportingTool::HasHeaderRow() const
{
    return m_format && m_format->GetOptions().headerRow;
}

const ImportFieldMap& MaterialsImportReportingTool::GetMappings() const
{
    return m_format ? m_format->GetFieldMap() : NoMappings();
}

// Lists only the options of the chosen method, so a setting left over from the other one does not
// appear.
CString MaterialsImportReportingTool::DescribeSettings() const
{
    const MaterialsImportOptions options = Options();
    const bool replace = options.method == MaterialsImportOptions::Replace;
    CString text = L"Materials Import Settings and Options:\n";
    text += CString(L"Import Method: ") + (replace ? L"Replace" : L"Merge") + L"\n";
    if (replace)
    {
        const int kinds = options.materialTypes;
        // The masked int becomes a bool, so any set bit reads as yes: with materialTypes 0x5,
        // sheet goods (0x4) and rough lumber (0x1) say yes and the other four no.
        text += Setting(L"Replace Sheet Goods?: ", kinds & ReplaceSheetGoods);
        text += Setting(L"Replace Dim Lumber?: ", kinds & ReplaceDimLumber);
        text += Setting(L"Replace Rough Lumber?: ", kinds & ReplaceRoughLumber);
        text += Setting(L"Replace Banding?: ", kinds & ReplaceBanding);
        text += Setting(L"Replace Labor?: ", kinds & ReplaceLabor);
        text += Setting(L"Replace Other Items?: ", kinds & ReplaceOtherItems);
        text += Setting(L"Preserve items with specified non-zero inventory?: ", options.keepNonZeroInventory);
        text += Setting(L"Preserve data when imported value is blank and no user default?: ",
                        options.keepExistingData);
        text += Setting(L"Limit changes to one vendor?: ", options.onlyThisVendor);
        // The vendor name is written only when the limit is on; otherwise a stored name has no
        // bearing on the import.
        if (options.onlyThisVendor)
            text += L"Target vendor: " + options.vendor + L"\n";
    }
    else
    {
        text += Setting(L"Match vendor?: ", options.matchVendor);
        text += Setting(L"Match bin?: ", options.matchBin);
        text += L"Merge behavior: " + MergeBehaviorText(options.mergeBehavior) + L"\n";
        text += L"Inventory behavior: " + InventoryBehaviorText(options.inventoryBehavior) + L"\n";
        text += Setting(L"Delete items with zero inventory?: ", options.deleteZeroInventory);
        text += Setting(L"Delete off-cuts with zero inventory?: ", options.deleteZeroOffcuts);
    }
    return text;
}

// Raises the kind's own counter and the overall line count together, so the total in the summary
// matches the sum of the kinds. An unknown kind would raise only the total; the engine calls this
// only for kinds that have a hydrator.
void MaterialsImportReportingTool::CountImported(MaterialImportKind kind)
{
    switch (kind)
    {
    case MaterialImportKind::RoughLumber:
        ++m_roughLumber;
        break;
    case MaterialImportKind::DimLumber:
        ++m_dimLumber;
        break;
    case MaterialImportKind::SheetGood:
        ++m_sheetGoods;
        break;
    case MaterialImportKind::OtherItem:
        ++m_otherItems;
        break;
    case MaterialImportKind::Labor:
        ++m_labor;
        break;
    case MaterialImportKind::Banding:
        ++m_banding;
        break;
    default:
        break;
    }
    CountImportedLine();
}

int MaterialsImportReportingTool::GetCount(MaterialImportKind kind) const
{
    switch (kind)
    {
    case MaterialImportKind::RoughLumber:
        return m_roughLumber;
    case MaterialImportKind::DimLumber:
        return m_dimLumber;
    case MaterialImportKind::SheetGood:
        return m_sheetGoods;
    case MaterialImportKind::OtherItem:
        return m_otherItems;
    case MaterialImportKind::Labor:
        return m_labor;
    case MaterialImportKind::Banding:
        return m_banding;
    default:
        return 0;
    }
}

// Counted apart from the imported lines; the engine calls this only during a Replace, and
// WriteSummary mentions the number only then.
void MaterialsImportReportingTool::ReportTypeSkipped(int number, const ParsedFieldRecord& line)
{
    ++m_typeSkipped;
    BeginLineEntry(number, line);
    AppendNote(L"Skipped: The material type does not match the list of types to import.");
}

void MaterialsImportReportingTool::ReportVendorSkipped(int number, const ParsedFieldRecord& line)
{
    ++m_vendorSkipped;
    BeginLineEntry(number, line);
    AppendNote(L"Skipped: The vendor does not match the vendor to import.");
}

// The engine sends both zero-inventory outcomes here, so the counter covers items that were not
// added as well as deleted ones.
void MaterialsImportReportingTool::ReportZeroInventory(int number, const ParsedFieldRecord& line)
{
    ++m_zeroInventory;
    BeginLineEntry(number, line);
    AppendNote(L"Zero inventory: This item will be removed.");
}

void MaterialsImportReportingTool::WriteSummary()
{
    const MaterialsImportOptions options = Options();
    const bool replace = options.method == MaterialsImportOptions::Replace;
    CString counts[7];
    // The order must follow the placeholders %1 to %7 in the text below: total, sheet goods,
    // dimensioned lumber, rough lumber, banding, labor, other items. With 3 sheet goods and 2
    // labor lines, the first number is 5, the second 3 and the sixth 2.
    const int values[7] = {
        GetImportedLineCount(), m_sheetGoods, m_dimLumber, m_roughLumber, m_banding, m_labor, m_otherItems};
    // The placeholders take strings, and the array keeps them alive while FormatMessage reads
    // their pointers.
    for (int i = 0; i < 7; ++i)
        counts[i].Format(L"%d", values[i]);
    CString summary;
    summary.FormatMessage(L"Imported %1!s! items:\nSheet Goods (%2!s!), Dimensioned Lumber (%3!s!), Rough "
                          L"Lumber (%4!s!),\nBanding (%5!s!), Labor (%6!s!), Other Items (%7!s!).",
                          counts[0].GetString(), counts[1].GetString(), counts[2].GetString(),
                          counts[3].GetString(), counts[4].GetString(), counts[5].GetString(),
                          counts[6].GetString());
    // Skipped lines are reported for a Replace and zero inventory for a Merge, each only when its
    // count is above 0.
    if (replace)
    {
        if (m_typeSkipped > 0)
            summary +=
                L"\n\n" + Counted(L"Skipped: %1 lines with material types not matching your requirements.",
                                  m_typeSkipped);
        if (m_vendorSkipped > 0)
            summary += L"\n\n" + Counted(L"Skipped: %1 lines with vendors not matching your requirement.",
                                         m_vendorSkipped);
    }
    else if (m_zeroInventory > 0)
        summary += L"\n\n" + Counted(options.deleteZeroInventory
                                         ? L"Found %1 items to delete due to zero inventory."
                                         : L"Found %1 off-cuts to delete due to zero inventory.",
                                     m_zeroInventory);
    // Lines with errors are mentioned under either method.
    if (GetErrorCount() > 0)
        summary += L"\n\n" + Counted(L"Skipped: %1 lines that do not appear to be formatted correctly.",
                                     GetErrorCount());
    summary += replace ? L"\n\nResults will REPLACE your current materials database (for the specified "
                         L"material types and vendor)."
                       : L"\n\nResults will be MERGED into your current materials database.";
    SetSummary(summary);
}

bool MaterialsImportReportingTool::ConfirmResults()
{
    // Without a confirmation callback the answer is no, and the engine then merges nothing.
    // WriteSummary has to run first, since its text is what the callback receives.
    return m_confirm && m_confirm(GetSummary(), GetLogPath());
}

CString GetMaterialsImportLogName()
{
    return L"MATIMPLOG.TXT";
}
