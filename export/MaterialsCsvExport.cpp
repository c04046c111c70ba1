/*
 * Builds the rows of the raw-materials CSV export and writes them to a file. For each chosen kind
 * bit, the caller's factory supplies an iterator, and ExportContentBuilder walks it to its end,
 * asking for one text per column. Columns() sets the order for both the header and the rows, so
 * the two stay aligned. The display format is shared state that is switched for the time the rows
 * are built and then put back. The NestedIterator methods keep the cursor on a material that has a
 * row, or at the end.
 */
#include "export/MaterialsCsvExport.h"

#include "foundation/DimensionDisplayFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"

namespace
{
constexpr int KindCount = 6;
constexpr int DecimalInchesPrecision = 4;
constexpr int DecimalInchesDecimals = 4;
constexpr const wchar_t* CsvDelimiter = L",";

// Puts the display settings back however the export ends.
class DisplayFormatRestorer
{
public:
    // Saves the format on construction and restores it in the destructor, so an exception while
    // building rows restores it too. Copying is barred because a copy would restore a second time.
    DisplayFormatRestorer() : m_saved(DimensionDisplayFormat::Current()) {}
    ~DisplayFormatRestorer() { DimensionDisplayFormat::SetCurrent(m_saved); }
    DisplayFormatRestorer(const DisplayFormatRestorer&) = delete;
    DisplayFormatRestorer& operator=(const DisplayFormatRestorer&) = delete;

private:
    DimensionDisplayFormat m_saved;
};

bool IsMetricStyle(int style)
{
    return style == DimensionDisplayFormat::Centimetres || style == DimensionDisplayFormat::Millimetres;
}
} // namespace

// The loop tests the outer cursor first, so the row cursor is not asked about once the materials
// have run out. ResetInner is called after every move, even one that reaches the end.
void NestedIterator::SkipEmptyMaterials()
{
    while (!OuterAtEnd() && InnerAtEnd())
    {
        NextOuter();
        ResetInner();
    }
}

// The materials must be reset before the rows, because the row cursor belongs to the current
// material.
void NestedIterator::First()
{
    ResetOuter();
    ResetInner();
    SkipEmptyMaterials();
}

// IsDone looks at the material cursor alone; that is enough because this skips on as soon as a
// material's rows are used up.
void NestedIterator::Next()
{
    NextInner();
    SkipEmptyMaterials();
}

MaterialsExportSettings MaterialsExportSettings::Load(UserPrefsBase& prefs)
{
    MaterialsExportSettings settings;
    settings.includeHeader = prefs.GetBool(PrefId::ExportRMHeader);
    // The mask drops stored bits that stand for no known kind.
    settings.kinds = prefs.GetInt(PrefId::ExportRMTypes) & AllKinds;
    settings.decimalInches = prefs.GetBool(PrefId::ExportDecimalInches);
    return settings;
}

void MaterialsExportSettings::Save(UserPrefsBase& prefs) const
{
    prefs.SetBool(PrefId::ExportRMHeader, includeHeader);
    prefs.SetInt(PrefId::ExportRMTypes, kinds);
    prefs.SetBool(PrefId::ExportDecimalInches, decimalInches);
}

namespace MaterialsCsvExport
{
const std::vector<Column>& Columns()
{
    // Each entry is a field id and the resource id of its header text; the order here is the
    // column order in the file.
    static const std::vector<Column> columns = {
        {11, 4188}, {12, 4187}, {39, 467},  {40, 468},  {41, 469},  {42, 470},  {43, 471},  {44, 472},
        {45, 473},  {28, 474},  {29, 475},  {26, 4517}, {30, 4472}, {31, 4477}, {32, 4520}, {33, 4522},
        {37, 4523}, {46, 4509}, {34, 476},  {47, 4518}, {48, 4521}, {49, 5124}, {50, 5125}, {35, 4456},
        {38, 4453}, {51, 5129}, {52, 4454}, {53, 4455}, {54, 479},  {55, 4498}, {56, 4497}, {57, 477},
        {58, 478},  {59, 135},  {36, 4554}, {61, 4189}};
    return columns;
}

namespace
{
// The rows, and whether every chosen kind could be listed.
TextRows BuildRowsOfListedKinds(const MaterialsExportSettings& settings, const IteratorFactory& iterators,
                                bool& allListed)
{
    allListed = true;
    TextRows rows;
    if (settings.includeHeader)
    {
        TextRow header;
        for (const Column& column : Columns())
            header.push_back(GetResourceText(column.headerTextId));
        rows.push_back(header);
    }
    // Being a named local, it lives until the function returns and so covers all rows below.
    const DisplayFormatRestorer restorer;
    // Metric styles keep their own format; the switch replaces only inch styles.
    if (settings.decimalInches && !IsMetricStyle(DimensionDisplayFormat::GetStyle()))
    {
        DimensionDisplayFormat format = DimensionDisplayFormat::Current();
        format.style = DimensionDisplayFormat::DecimalInches;
        format.precisionIndex = DecimalInchesPrecision;
        format.decimals = DecimalInchesDecimals;
        DimensionDisplayFormat::SetCurrent(format);
    }
    for (int kind = 0; kind < KindCount; ++kind)
    {
        if ((settings.kinds & (1 << kind)) == 0)
            continue;
        // The factory gets the bit, not the index: index 3 asks for 1 << 3 = 8.
        const auto iterator = iterators(1 << kind);
        if (!iterator)
        {
            // The remaining kinds are still listed; the flag lets the caller decide whether
            // partial rows will do.
            allListed = false;
            continue;
        }
        materialsExport::ExportContentBuilder(Columns(), *iterator).Build(rows);
    }
    return rows;
}
} // namespace

// Returns whatever could be listed and drops the flag, unlike Export, which writes no file when a
// kind is missing.
TextRows BuildRows(const MaterialsExportSettings& settings, const IteratorFactory& iterators)
{
    bool allListed = true;
    return BuildRowsOfListedKinds(settings, iterators, allListed);
}

bool Export(const MaterialsExportSettings& settings, const CString& path, const IteratorFactory& iterators,
            UserPrefsBase& prefs)
{
    bool allListed = true;
    const TextRows rows = BuildRowsOfListedKinds(settings, iterators, allListed);
    // A file without the lines of a chosen kind would pass for the whole database.
    if (!allListed)
        return false;
    return WriteDelimitedTextFile({path, CsvDelimiter}, rows, prefs);
}
} // namespace MaterialsCsvExport

namespace materialsExport
{
// Appends to the rows already there, so the kinds follow one another below a single header. The
// iterator is left at its end and serves one build; a kind without items adds nothing.
void ExportContentBuilder::Build(TextRows& rows)
{
    std::vector<int> fieldIds;
    fieldIds.reserve(m_columns.size());
    for (const auto& column : m_columns)
        fieldIds.push_back(column.fieldId);
    const auto textOf = [this](int fieldId) { return m_iterator.FieldText(fieldId); };
    for (; !m_iterator.IsDone(); m_iterator.Next())
    {
        TextRow row;
        AppendColumnTexts(row, fieldIds, textOf);
        rows.push_back(std::move(row));
    }
}
} // namespace materialsExport
