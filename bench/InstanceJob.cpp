/*
 * Turns a benchmark instance into an engine job that the caller owns. The cutting rules come first
 * because the job is constructed from them; bins then become stock and items become parts. For
 * both, the instance's width becomes the engine's length and its height the engine's width.
 */
#include "InstanceJob.h"

#include <algorithm>

namespace enginetest
{

std::unique_ptr<EngineJob> MakeJob(const BenchInstance& instance, bool mayRotate)
{
    const InstanceParameters& p = instance.parameters;
    RulesInput rules;
    rules.kerf = p.kerf;
    rules.padding = p.padding;
    rules.firstCut = p.firstCut == 1   ? optimization::FirstCutWithGrain
                     : p.firstCut == 2 ? optimization::FirstCutAgainstGrain
                                       : optimization::FirstCutAny;
    rules.hasGrain = std::any_of(instance.items.begin(), instance.items.end(),
                                 [](const InstanceItem& item) { return item.oriented.value_or(false); });
    auto owned = std::make_unique<EngineJob>(rules);
    EngineJob& job = *owned;
    for (const InstanceBin& bin : instance.bins)
    {
        StockInput stock;
        stock.length = bin.width;
        stock.width = bin.height;
        // A bin without a price costs its area, so 96 by 48 gives 4608.
        stock.cost = bin.cost.value_or(bin.width * bin.height);
        stock.tbTrim = p.trim;
        stock.lrTrim = p.trim;
        // A missing copy count means unlimited stock, while an explicit 0 stays a limit of none.
        stock.unlimited = !bin.copies.has_value();
        stock.count = bin.copies.value_or(0);
        job.AddStock(stock);
    }
    std::uint32_t number = 1;
    for (const InstanceItem& item : instance.items)
    {
        PartInput part;
        // Numbers follow item order from 1, so part n comes from items[n - 1].
        part.number = number++;
        part.copies = item.copies;
        // As the program sends a part: at its rough size, the padding on every edge, with the
        // padding also in the cutting rules.
        part.length = item.width + 2 * p.padding;
        part.width = item.height + 2 * p.padding;
        // The item's own flag wins; mayRotate decides only for items without one, and those never
        // set hasGrain above.
        const bool oriented = item.oriented.value_or(!mayRotate);
        part.rotation = oriented ? optimization::RotationNever : optimization::RotationFree;
        job.AddPart(part);
    }
    job.Args().stockComparer = p.objective;
    return owned;
}

} // namespace enginetest
