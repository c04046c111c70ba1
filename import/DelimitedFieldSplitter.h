#pragma once

#include "import/ParsedFieldRecord.h"
#include "platform/core/CString.h"

#include <vector>

// How an import line is cut: the delimiter and whether every field is cut at its first "@".
struct DelimiterSpec
{
    CString delimiter;
    bool stripAfterAt = false;
};

// One logical record of a source: its fields and the number (from 1) of the source line it
// starts on. A quoted field may hold line breaks, so one record can span several lines.
struct SourceRecord
{
    ParsedFieldRecord fields;
    int lineNumber = 0;
};

// The longest field kept; the rest of a longer field is dropped.
inline constexpr int MaxImportFieldLength = 255;

// Cuts one line. A field whose first non-blank character is a double quote is quoted: delimiters
// and line breaks inside it do not cut, a doubled quote inside stands for one quote, and a quote
// that is never closed is an ordinary character. Fields are trimmed, lose wrapping apostrophes and,
// with stripAfterAt, everything from the first "@"; an empty line is one empty field.
ParsedFieldRecord SplitDelimitedLine(const DelimiterSpec& spec, const CString& line);

// Every record of the lines in order, empty lines included; lines joined where a quoted field
// goes on past the end of its line and its closing quote ends a field on a later line (a quote
// closing anywhere else is an ordinary character, and its line a record of its own).
std::vector<SourceRecord> SplitSourceLines(const DelimiterSpec& spec, const std::vector<CString>& lines);

// The first record's texts as the header, and for each column the first non-empty text below it as
// its example; as wide as the widest record. Both empty for a source without lines.
void ReadHeaderAndExamples(const DelimiterSpec& spec, const std::vector<CString>& lines,
                           std::vector<CString>& header, std::vector<CString>& examples);
void ReadHeaderAndExamples(const std::vector<SourceRecord>& records, std::vector<CString>& header,
                           std::vector<CString>& examples);

// Removes wrapping double quotes (doubled inner quotes become single) and then wrapping apostrophes,
// for a field that was not quoted at its start.
void StripFieldQuotes(CString& field);
