// The grids' private clipboard rows: any block is read or refused without claiming memory it does
// not hold, and rows that read are written back to the same block.
#include "FuzzInput.h"

#include "import/CClipboardParser.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> block(data, data + size);
    std::vector<ParsedFieldRecord> rows;
    if (!CClipboardParser::ReadRowBlock(block, rows))
        return 0;
    const std::vector<std::uint8_t> again = CClipboardParser::BuildRowBlock(rows, false);
    std::vector<ParsedFieldRecord> reread;
    if (!CClipboardParser::ReadRowBlock(again, reread) || reread.size() != rows.size())
        FuzzFail("rows written back do not read again");
    CClipboardParser::BuildText(rows);
    return 0;
}
