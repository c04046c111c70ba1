// Import text: any bytes decode to lines, and the lines split into records whose fields keep the
// length limit, under each delimiter, with and without the "@" cut; the header is as wide as the
// widest record.
#include "FuzzInput.h"

#include "import/DelimitedFieldSplitter.h"
#include "import/ImportTextDecoding.h"

#include <cstdint>
#include <string>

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
