// The bench's instance reader: the input holds an items file, a bins file and a parameters file,
// split at zero bytes; each parser either reads its file whole or says why it cannot.
#include "FuzzInput.h"

#include "tests/common/InstanceReader.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

namespace
{
// Zero and MaxInches itself pass; a negative, infinite or NaN size does not.
bool Sound(double inches)
{
    return std::isfinite(inches) && inches >= 0.0 && inches <= enginetest::InstanceReader::MaxInches;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using enginetest::InstanceReader;
    FuzzInput input(data, size);
    // The order of these three calls decides which part is which. An input of "a", a zero byte and
    // "b" gives items "a", bins "b" and empty parameters; bytes after a third zero are not used.
    std::istringstream items(input.Until(0));
    std::istringstream bins(input.Until(0));
    std::istringstream parameters(input.Until(0));

    std::string error;
    std::vector<enginetest::InstanceItem> readItems;
    if (InstanceReader::ParseItems(items, readItems, error))
    {
        // Summed in 64 bits, so that many large counts do not wrap round to a total below the
        // limit.
        std::uint64_t copies = 0;
        for (const auto& item : readItems)
        {
            if (!Sound(item.width) || !Sound(item.height))
                FuzzFail("an item with a size out of range was read");
            copies += item.copies;
        }
        if (copies > InstanceReader::MaxTotalCopies)
            FuzzFail("more copies than the reader allows were read");
    }
    else if (error.empty())
    {
        FuzzFail("an items file was refused without a reason");
    }

    // Cleared so that a reason left by the items cannot pass for one given by the bins parser.
    error.clear();
    std::vector<enginetest::InstanceBin> readBins;
    if (InstanceReader::ParseBins(bins, readBins, error))
    {
        // The cost is optional: a bin without one passes, and one that has it needs only a finite
        // value, so a negative cost is accepted here.
        for (const auto& bin : readBins)
            if (!Sound(bin.width) || !Sound(bin.height) || (bin.cost && !std::isfinite(*bin.cost)))
                FuzzFail("a bin with a size or cost out of range was read");
    }
    else if (error.empty())
    {
        FuzzFail("a bins file was refused without a reason");
    }

    error.clear();
    enginetest::InstanceParameters read;
    // Values that were read are not checked; only a refusal that leaves the error empty fails.
    if (!InstanceReader::ParseParameters(parameters, read, error) && error.empty())
        FuzzFail("a parameters file was refused without a reason");
    return 0;
}
