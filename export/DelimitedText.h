#pragma once

#include "platform/core/CString.h"

#include <functional>
#include <vector>

class UserPrefsBase;

using TextRow = std::vector<CString>;
using TextRows = std::vector<TextRow>;

// Where a delimited export goes and how its fields are separated (",", a tab or ";").
struct DelimitedTarget
{
    CString path;
    CString delimiter;
};

// A field holding the delimiter, a double quote, a slash or a line break goes in double quotes
// with its quotes doubled; an empty field stays empty.
CString QuoteDelimitedField(const CString& field, const CString& delimiter);
// One line without its line end.
CString JoinDelimitedFields(const TextRow& row, const CString& delimiter);
// Appends, for each column id in order, the source's text for that column.
void AppendColumnTexts(TextRow& row, const std::vector<int>& columnIds,
                       const std::function<CString(int columnId)>& textOf);
// Each row one CR LF line; in the 8-bit code page when "Ansi Format" is on, else UTF-8 with a
// byte-order mark. No rows give one line holding a blank.
bool WriteDelimitedTextFile(const DelimitedTarget& target, const TextRows& rows, UserPrefsBase& prefs);

// Writes chosen lists and reports of a project into one delimited file, each section followed by
// three lines holding a blank.
class GridTextExporter
{
public:
    static bool Export(const DelimitedTarget& target, const std::vector<TextRows>& sections,
                       UserPrefsBase& prefs);
};

// True when the path names the open project's own file, however it is spelled (links, "..",
// relative parts); an export must never write over it.
bool IsOpenProjectFile(const CString& path, const CString& projectPath);
