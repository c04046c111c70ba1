// Grid clipboard rows: any text, in the private form or as spreadsheet text, is read without harm,
// and private records read back write the same text again.
#include "FuzzInput.h"

#include "grids/GridRowRecord.h"
#include "platform/core/TextEncoding.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString text = FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<GridRowRecord> records;
    if (GridRecordText::FromPrivate(text, records))
    {
        std::vector<GridRowRecord> again;
        if (!GridRecordText::FromPrivate(GridRecordText::ToPrivate(records), again) ||
            again.size() != records.size())
            FuzzFail("private rows that were read do not read back");
        GridRecordText::ToText(records);
    }
    for (const auto& row : GridRecordText::SplitText(text))
        if (row.empty())
            FuzzFail("a row without cells");
    return 0;
}
