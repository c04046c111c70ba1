#pragma once

#include "import/IImportWizardView.h"

#include <memory>
#include <vector>

// The rules of the wizard's column-mapping grid: which mappings are rows, what the cells show,
// how a chosen column and a default land in the mapping, auto-mapping and the check on Finish.
namespace ImportColumnMapping
{
using Rows = std::vector<std::shared_ptr<ImportFieldMetaData>>;

// Enabled, listed, not custom and accepted by the filter; in ascending field id.
Rows BuildRows(const ImportFieldMap& mappings, const ImportFieldFilter& filter);

// "<Skip this item>".
CString SkipText();
// "<Skip this item>" and every caption, each followed by a line break.
CString BuildChoices(const std::vector<CString>& captions);
// The header text of the column with a header row, else "Column n" (counted from 1).
CString ColumnCaption(const std::vector<CString>& firstLine, size_t column, bool headerRow);

CString ColumnText(const ImportFieldMetaData& mapping, const std::vector<CString>& captions);
CString ExampleText(const ImportFieldMetaData& mapping, const std::vector<CString>& examples);
// The skip text skips the field; any other text maps the first caption equal to it.
void SetColumnFromText(ImportFieldMetaData& mapping, const CString& text,
                       const std::vector<CString>& captions);
// The choices of a Default cell (an empty one first); none for a text cell.
std::vector<CString> DefaultChoices(int fieldId);

// Maps the field to the first first-line text holding its trimmed caption, or skips it.
void AutoMap(ImportFieldMetaData& mapping, const std::vector<CString>& firstLine);
// Something is imported: a row reads a column, or gives a default.
bool HasSomethingToImport(const Rows& rows);
} // namespace ImportColumnMapping
