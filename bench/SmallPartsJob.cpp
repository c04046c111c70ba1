/*
 * Builds the job by arithmetic alone, without a file or random numbers, so the same name and count
 * give the same instance on each run. The items come first, each derived from its index, and the
 * two bins follow. The bought sheet leaves its copies at the default, while the stored one sets
 * them.
 */
#include "SmallPartsJob.h"

namespace enginetest
{

namespace
{

constexpr double kerf = 0.125;
constexpr double boughtSheetLength = 96.0;
constexpr double boughtSheetWidth = 48.0;
constexpr double boughtSheetPrice = 52.50;
constexpr double storedSheetLength = 120.0;
constexpr double storedSheetWidth = 60.0;
constexpr double storedSheetPrice = 80.0;
constexpr std::uint32_t storedSheets = 3;
// Costs decide between the two sheet sizes, as in a shop that buys its plywood.
constexpr int costObjective = 1;

} // namespace

BenchInstance MakeSmallPartsJob(const std::string& name, std::uint32_t partCount)
{
    BenchInstance job;
    job.name = name;
    job.parameters.kerf = kerf;
    job.parameters.objective = costObjective;
    for (std::uint32_t k = 0; k < partCount; ++k)
    {
        // i is odd, and so are both remainders: widths run from 3.1 to 42.9 and heights from 2.1
        // to 21.9. For k = 0, i = 1 gives 4.3 by 2.7 with 2 copies.
        const std::uint32_t i = 2 * k + 1;
        InstanceItem item;
        item.id = std::to_string(k);
        item.width = 3.0 + (13 * i % 400) / 10.0; // along the sheet's length
        item.height = 2.0 + (7 * i % 200) / 10.0; // across it
        item.copies = 1 + i % 3;
        item.oriented = false;
        job.items.push_back(item);
    }
    InstanceBin bought;
    bought.id = "0";
    bought.width = boughtSheetLength;
    bought.height = boughtSheetWidth;
    bought.cost = boughtSheetPrice;
    job.bins.push_back(bought);
    InstanceBin stored;
    stored.id = "1";
    stored.width = storedSheetLength;
    stored.height = storedSheetWidth;
    stored.copies = storedSheets;
    stored.cost = storedSheetPrice;
    job.bins.push_back(stored);
    return job;
}

} // namespace enginetest
