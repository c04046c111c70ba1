// Import text: any bytes decode to lines, and the lines split into records whose fields keep the
// length limit, under each delimiter, with and without the "@" cut; the header is as wide as the
// widest record. Every line is in exactly one record, and a record takes in the lines after its
// first only where a quoted field closes at a field's end on its last line.
#include "FuzzInput.h"

#include "import/DelimitedFieldSplitter.h"
#include "import/ImportTextDecoding.h"

#include <cstdint>
#include <string>

namespace
{
// Whether the line holds a quote followed by blanks up to a delimiter or the line's end.
bool ClosesQuoteAtFieldEnd(const std::wstring& line, const std::wstring& delimiter)
{
    for (size_t quote = line.find(L'"'); quote != std::wstring::npos; quote = line.find(L'"', quote + 1))
    {
        size_t p = quote + 1;
        while (p < line.size() && line.compare(p, delimiter.size(), delimiter) != 0 &&
               (line[p] == L' ' || line[p] == L'\t' || line[p] == L'\f' || line[p] == L'\v'))
            ++p;
        if (p >= line.size() || line.compare(p, delimiter.size(), delimiter) == 0)
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const wchar_t* delimiters[] = {L",", L"\t", L";", L"|"};
    const std::uint8_t choice = input.Byte();
    const DelimiterSpec spec{delimiters[choice % 4], (choice & 4) != 0};
    const std::vector<std::uint8_t> rest = input.Rest();
    const std::vector<CString> lines =
        SplitTextLines(DecodeImportText(std::string(rest.begin(), rest.end())));
    const std::vector<SourceRecord> records = SplitSourceLines(spec, lines);
    if (records.size() > lines.size())
        FuzzFail("more records than lines");
    for (size_t i = 0; i < records.size(); ++i)
    {
        const size_t first = static_cast<size_t>(records[i].lineNumber);
        const size_t next =
            i + 1 < records.size() ? static_cast<size_t>(records[i + 1].lineNumber) : lines.size() + 1;
        if ((i == 0 && first != 1) || next <= first)
            FuzzFail("a line in no record, or in two");
        if (next > first + 1 && !ClosesQuoteAtFieldEnd(lines[next - 2].str(), spec.delimiter.str()))
            FuzzFail("a record took in lines without a quote closing at a field's end");
    }
    std::vector<CString> header;
    std::vector<CString> examples;
    ReadHeaderAndExamples(records, header, examples);
    for (const SourceRecord& record : records)
    {
        if (record.fields.GetCellCount() == 0 || record.fields.GetCellCount() > header.size())
            FuzzFail("a record wider than the header or without fields");
        for (const CParseField& cell : record.fields.GetCells())
            if (cell.m_text.GetLength() > MaxImportFieldLength)
                FuzzFail("a field over the length limit");
    }
    for (const CString& line : lines)
        SplitDelimitedLine(spec, line);
    return 0;
}
