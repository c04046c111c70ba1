/*
 * Turns rows of text fields into delimited lines and writes them as one text file, in the encoding
 * the preferences choose. Export flattens its sections into one row list and passes it to
 * WriteDelimitedTextFile, which quotes and joins field by field. IsOpenProjectFile stands apart:
 * it tells a caller whether a target path is the project's own file.
 */
#include "export/DelimitedText.h"

#include "Vaultkeep/FileServices.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"

#include <filesystem>
#include <system_error>

namespace
{
constexpr int BlankRowsAfterSection = 3;
}

CString QuoteDelimitedField(const CString& field, const CString& delimiter)
{
    if (field.IsEmpty())
        return field;
    // A line break unquoted would split the row in two for every reader.
    const bool quote =
        (!delimiter.IsEmpty() && field.Find(delimiter) >= 0) || field.FindOneOf(L"\"/\r\n") >= 0;
    if (!quote)
        return field;
    CString quoted = field;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
    // doubled too: 3" pipe becomes "3"" pipe".
    quoted.Replace(L"\"", L"\"\"");
    return L"\"" + quoted + L"\"";
}

CString JoinDelimitedFields(const TextRow& row, const CString& delimiter)
{
    CString line;
    for (size_t i = 0; i < row.size(); ++i)
    {
        if (i > 0)
            line += delimiter;
        line += QuoteDelimitedField(row[i], delimiter);
    }
    return line;
}

void AppendColumnTexts(TextRow& row, const std::vector<int>& columnIds,
                       const std::function<CString(int columnId)>& textOf)
{
    row.reserve(row.size() + columnIds.size());
    for (const int id : columnIds)
        row.push_back(textOf(id));
}

bool WriteDelimitedTextFile(const DelimitedTarget& target, const TextRows& rows, UserPrefsBase& prefs)
{
    std::vector<CString> lines;
    lines.reserve(rows.size());
    for (const TextRow& row : rows)
    {
        CString line = JoinDelimitedFields(row, target.delimiter);
        // The file is written in text mode, which makes every line feed a CR LF: a field's own
        // CR LF would come back with a second carriage return.
        line.Replace(L"\r\n", L"\n");
        lines.push_back(line);
    }
    const vaultkeep::FileServices files;
    return prefs.GetBool(PrefId::ExportAnsiFormat) ? files.CreateAnsiTextFile(target.path, lines)
                                                   : files.CreateUnicodeTextFile(target.path, lines);
}

bool GridTextExporter::Export(const DelimitedTarget& target, const std::vector<TextRows>& sections,
                              UserPrefsBase& prefs)
{
    TextRows all;
    for (const TextRows& section : sections)
    {
        all.insert(all.end(), section.begin(), section.end());
        // The separator rows follow the last section as well, so sections of 4 and 2 rows give 4 +
        // 3 + 2 + 3 = 12 rows.
        for (int i = 0; i < BlankRowsAfterSection; ++i)
            all.push_back(TextRow{CString(L" ")});
    }
    return WriteDelimitedTextFile(target, all, prefs);
}

bool IsOpenProjectFile(const CString& path, const CString& projectPath)
{
    if (path.IsEmpty() || projectPath.IsEmpty())
        return false;
    namespace fs = std::filesystem;
    // The error-code overloads are used so that a missing file does not throw. An export target
    // often does not exist yet, and equivalent cannot match it then, so the resolved spellings are
    // compared next.
    std::error_code error;
    const fs::path a(path.str());
    const fs::path b(projectPath.str());
    if (fs::equivalent(a, b, error))
        return true;
    const fs::path canonicalA = fs::weakly_canonical(a, error);
    if (error)
        return false;
    const fs::path canonicalB = fs::weakly_canonical(b, error);
    return !error && canonicalA == canonicalB;
}
