#pragma once

#include "export/DelimitedText.h"
#include "export/MaterialIterators.h"

#include <functional>
#include <memory>
#include <vector>

class UserPrefsBase;

// What the raw-materials export writes: the kinds (bit 0 sheet goods, 1 dimensioned lumber,
// 2 rough lumber, 3 labor, 4 banding, 5 other items), a header row, lengths in decimal inches.
struct MaterialsExportSettings
{
    static constexpr int AllKinds = 63;

    int kinds = AllKinds;
    bool includeHeader = true;
    bool decimalInches = true;

    static MaterialsExportSettings Load(UserPrefsBase& prefs);
    void Save(UserPrefsBase& prefs) const;
};

namespace MaterialsCsvExport
{
struct Column
{
    int fieldId;
    int headerTextId;
};
// The 36 columns every line shares, in file order.
const std::vector<Column>& Columns();

// The kind's iterator over the database, or none when the kind cannot be listed.
using IteratorFactory = std::function<std::unique_ptr<IteratorStrategy>(int kindBit)>;

// The rows of the chosen kinds in the fixed kind order, under a header row when asked. With
// decimal inches asked and a display style that is not metric, lengths are written in decimal
// inches; the display settings are back as they were afterwards, whatever happens.
TextRows BuildRows(const MaterialsExportSettings& settings, const IteratorFactory& iterators);
// The rows written as comma-separated text. False, and no file written, when a chosen kind
// cannot be listed.
bool Export(const MaterialsExportSettings& settings, const CString& path, const IteratorFactory& iterators,
            UserPrefsBase& prefs);
} // namespace MaterialsCsvExport

namespace materialsExport
{
// Turns the items of one iterator into rows of the column list.
class ExportContentBuilder
{
public:
    ExportContentBuilder(const std::vector<MaterialsCsvExport::Column>& columns, IteratorStrategy& iterator)
        : m_columns(columns), m_iterator(iterator)
    {
    }
    virtual ~ExportContentBuilder() = default;

    void Build(TextRows& rows);

private:
    const std::vector<MaterialsCsvExport::Column>& m_columns;
    IteratorStrategy& m_iterator;
};
} // namespace materialsExport
