// The layout engine on small jobs made from the input (saw rules, one to three stocks, one to
// five parts), on one thread; the layout checker's verdict on every result must be empty.
#include "FuzzInput.h"

#include "tests/common/EngineJob.h"

#include <oneapi/tbb/global_control.h>

#include <cstdint>
#include <string>

namespace
{
constexpr int MaxStocks = 3;
constexpr int MaxParts = 5;
// With five parts this allows at most 60 pieces in a job, which keeps each run small.
constexpr int MaxCopies = 12;
// Sizes are whole sixteenths, as a shop types them.
constexpr double Sixteenth = 1.0 / 16;

// Counts in sixteenths, both ends included: 0 to 4 gives 0 to 1/4. Such sizes are exact in binary,
// so the input adds no rounding of its own.
double Sixteenths(FuzzInput& input, int low, int high)
{
    return input.Range(low, high) * Sixteenth;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace enginetest;
    // Static, so the limit of one thread holds for every later input as well; it must stand before
    // the first job runs.
    static tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    FuzzInput input(data, size);

    // Values are drawn in statement order, so a draw added or moved here changes the job that a
    // saved input makes.
    RulesInput rules;
    rules.kerf = Sixteenths(input, 0, 4);
    rules.firstCut = static_cast<optimization::FirstCutSpecification>(input.Range(0, 2));
    rules.hasGrain = input.Bool();
    // One draw in four possible values gives padding.
    rules.padding = input.Range(0, 3) == 0 ? Sixteenth : 0.0;
    rules.preferredStyle = static_cast<optimization::GeometryStyle>(input.Range(0, 2));
    EngineJob job(rules);
    job.Args().localOptMode = input.Range(0, 3);
    job.Args().localOptFlag = input.Bool();
    job.Args().stockComparer = input.Range(0, 2);
    job.Args().useInventoryFirst = input.Bool();

    const int stocks = input.Range(1, MaxStocks);
    for (int i = 0; i < stocks; ++i)
    {
        StockInput stock;
        // Widths run from 1 to 49 and lengths from 1 to 97, with trims of up to 1.
        stock.width = Sixteenths(input, 16, 16 * 49);
        stock.length = Sixteenths(input, 16, 16 * 97);
        stock.tbTrim = Sixteenths(input, 0, 16);
        stock.lrTrim = Sixteenths(input, 0, 16);
        stock.unlimited = input.Bool();
        // Zero is a possible count, also for a stock that is not unlimited.
        stock.count = static_cast<std::uint32_t>(input.Range(0, 4));
        stock.purchasable = input.Bool();
        stock.cost = input.Bool() ? -1.0 : input.Range(1, 200);
        job.AddStock(stock);
    }
    const int parts = input.Range(1, MaxParts);
    for (int i = 0; i < parts; ++i)
    {
        PartInput part;
        // Part numbers start at 1 and differ within a job.
        part.number = static_cast<std::uint32_t>(i + 1);
        // Parts run from 1/2 to 40 wide and 1/2 to 80 long, drawn without regard to the stocks, so
        // a job may hold parts larger than its sheets.
        part.width = Sixteenths(input, 8, 16 * 40);
        part.length = Sixteenths(input, 8, 16 * 80);
        part.copies = static_cast<std::uint32_t>(input.Range(1, MaxCopies));
        part.rotation = static_cast<optimization::PartRotation>(input.Range(0, 2));
        job.AddPart(part);
    }

    job.Run();
    // The check reads the job's finished result, so it follows Run.
    const std::vector<std::string> violations = job.Check();
    if (!violations.empty())
        FuzzFail(JoinLines(violations));
    return 0;
}
