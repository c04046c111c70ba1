/*
 * Turns sizes in inches into the engine's descriptors, has the factory make an optimizer from them
 * and reads the result back. AddPart and AddStock keep shared proxies in args and return bare
 * pointers to them; those pointers are the keys by which Tracker, Placed and SheetsUsed find
 * results later. Rules, parts and stocks have to be in args before Create or Run, which hand its
 * address to the factory. Each reading of the result goes through Optimizer(), which throws
 * std::logic_error as long as no optimizer has been made.
 */
#include "tests/common/EngineJob.h"

#include "Optimization/CanvasDescriptor.h"
#include "Optimization/IParallelOptFactory.h"
#include "Optimization/ITopLevelLayout.h"
#include "Optimization/InitialInventory.h"
#include "Optimization/PlacedPart.h"
#include "tests/common/LayoutChecker.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace enginetest
{

using namespace optimization;

OptDim In(double inches)
{
    return OptDim::FromInches(inches);
}

OptDim Counts(int counts)
{
    return OptDim::FromInternalRep(counts);
}

CuttingRules MakeRules(const RulesInput& input)
{
    return CuttingRules(In(input.kerf), input.firstCut, input.hasGrain, In(input.padding),
                        input.preferredStyle);
}

PartDescriptor MakePartDescriptor(const PartInput& input, const CuttingRules& rules)
{
    PartDescriptor descriptor;
    descriptor.partNumber = input.number;
    descriptor.copies = input.copies;
    descriptor.width = In(input.width);
    descriptor.length = In(input.length);
    descriptor.bandingConflict = input.bandingConflict;
    // One factor is widened first because the product outgrows 32 bits: 48 x 96 inches is 786432 x
    // 1572864 counts, about 1.24e12.
    descriptor.areaCounts =
        static_cast<std::int64_t>(descriptor.width.ToEncodedInt()) * descriptor.length.ToEncodedInt();
    descriptor.rotation = input.rotation;
    // From the sizes as given, as the program works its areas out from its own lengths.
    const double kerf = rules.GetKerf().GetInches();
    // The kerf is added once to each dimension: a 10 x 20 part with a kerf of 0.125 gives 10.125 x
    // 20.125 = 203.765625, against a plain area of 200. It is worked out when the part is added,
    // so a kerf changed later through Args() does not reach this figure.
    descriptor.kerfedArea = (input.width + kerf) * (input.length + kerf);
    descriptor.area = input.width * input.length;
    descriptor.finishedWidth = descriptor.width;
    return descriptor;
}

CanvasDescriptorArgs MakeCanvasArgs(const StockInput& input)
{
    CanvasDescriptorArgs args;
    args.roughWidth = In(input.width);
    args.roughLength = In(input.length);
    args.tbTrim = In(input.tbTrim);
    args.lrTrim = In(input.lrTrim);
    // In counts, so that trimmed + 2 x trim is the rough size exactly.
    args.trimmedWidth = Counts(args.roughWidth.ToEncodedInt() - 2 * args.tbTrim.ToEncodedInt());
    // The tb trim comes off the width and the lr trim off the length, twice each. A width of 48
    // with a tb trim of 0.25 is 786432 - 2 x 4096 = 778240 counts, which is 47.5 inches.
    args.trimmedLength = Counts(args.roughLength.ToEncodedInt() - 2 * args.lrTrim.ToEncodedInt());
    // Only a negative cost asks for the default, so a price of 0 stays 0. The default for 48 x 96
    // is 4608.
    args.fullStockCost = input.cost < 0.0 ? input.width * input.length : input.cost;
    return args;
}

// The rules are set here, before anything can be added, because AddPart and AddStock both read
// args.rules.
EngineJob::EngineJob(const RulesInput& rules)
{
    args.rules = MakeRules(rules);
    args.objective = StockSelection;
    args.stockComparer = 0;
    args.localOptMode = 1;
    args.localOptFlag = true;
}

// Members are destroyed in reverse order of declaration, so the optimizer goes first and args,
// with the proxies, after it. Swapping the two declarations would break that.
EngineJob::~EngineJob() = default;

const PartProxy* EngineJob::AddPart(const PartInput& input)
{
    PartInput numbered = input;
    // Number 0 asks for the next free number; any other is taken as given, without a check for
    // duplicates.
    if (numbered.number == 0)
        numbered.number = nextPartNumber;
    // Stays above the highest number seen so far: after an explicit 10 the next is 11, and an
    // explicit 3 after that leaves it at 11.
    nextPartNumber = std::max(nextPartNumber, numbered.number + 1);
    args.parts.push_back(std::make_shared<PartProxy>(nullptr, MakePartDescriptor(numbered, args.rules)));
    // The pointer survives later additions: a growing vector moves the shared pointers, not the
    // proxies they own.
    return args.parts.back().get();
}

const PartProxy* EngineJob::AddPart(double width, double length, std::uint32_t copies, PartRotation rotation)
{
    PartInput input;
    input.width = width;
    input.length = length;
    input.copies = copies;
    input.rotation = rotation;
    return AddPart(input);
}

const StockProxy* EngineJob::AddStock(const StockInput& input)
{
    InitialInventory inventory;
    inventory.unlimited = input.unlimited ? 1 : 0;
    // The count matters for limited stock only; unlimited stock gets 0 whatever the input says.
    inventory.count = input.unlimited ? 0 : input.count;
    inventory.purchasable = input.purchasable;
    inventory.offCut = input.offCut;
    args.stocks.push_back(std::make_shared<StockProxy>(
        nullptr, nullptr, CanvasDescriptor(MakeCanvasArgs(input)), inventory, args.rules));
    return args.stocks.back().get();
}

const StockProxy* EngineJob::AddStock(double width, double length, double cost)
{
    StockInput input;
    input.width = width;
    input.length = length;
    input.cost = cost;
    return AddStock(input);
}

IParallelOptimizer& EngineJob::Create()
{
    // The old optimizer is destroyed before the factory runs, so two never share args. If the
    // factory then fails, none is left and Optimizer() throws.
    optimizer.reset();
    optimizer.reset(IParallelOptFactory::CreateOptimizer(&args));
    if (!optimizer)
        throw std::runtime_error("the factory made no optimizer");
    return *optimizer;
}

bool EngineJob::Run()
{
    return Create().Optimize();
}

IParallelOptimizer& EngineJob::Optimizer()
{
    if (!optimizer)
        throw std::logic_error("no optimizer yet");
    return *optimizer;
}

const IParallelOptimizer& EngineJob::Optimizer() const
{
    if (!optimizer)
        throw std::logic_error("no optimizer yet");
    return *optimizer;
}

std::vector<const ITopLevelLayout*> EngineJob::Layouts() const
{
    return Optimizer().GetLayouts();
}

unsigned EngineJob::SheetsUsed() const
{
    return SheetsUsed(nullptr);
}

unsigned EngineJob::SheetsUsed(const StockProxy* stock) const
{
    unsigned sheets = 0;
    // An identical copy is skipped because the layout it repeats already counts it: a layout with
    // 2 identical copies adds 3 sheets, and its copies add none. A null stock lets every stock
    // through.
    for (const ITopLevelLayout* layout : Layouts())
        if (layout && !layout->IsIdenticalCopy() && (!stock || layout->GetStock() == stock))
            sheets += layout->GetIdenticalCopiesCount() + 1;
    return sheets;
}

// The lookup is by address, so an equal part in another proxy is not found. A part without a
// tracker throws instead of reading as 0 placed.
const PartUsageTracker& EngineJob::Tracker(const PartProxy* part) const
{
    const auto& trackers = Optimizer().GetPartUsageTrackers();
    const auto it = trackers.find(part);
    if (it == trackers.end() || !it->second)
        throw std::logic_error("the part has no tracker");
    return *it->second;
}

std::uint32_t EngineJob::Placed(const PartProxy* part) const
{
    return Tracker(part).GetPlacedCopiesCount();
}

SkipReason EngineJob::Reason(const PartProxy* part) const
{
    return Tracker(part).GetSkipReason();
}

std::uint32_t EngineJob::UnplacedCopies() const
{
    std::uint32_t unplaced = 0;
    for (const auto& part : args.parts)
    {
        const std::uint32_t placed = Placed(part.get());
        // The comparison guards the unsigned subtraction: with 3 copies wanted and 5 placed, the
        // difference would wrap to 4294967294. A surplus counts as 0 and does not offset another
        // part's shortage.
        unplaced += part->descriptor.copies > placed ? part->descriptor.copies - placed : 0;
    }
    return unplaced;
}

std::vector<std::string> EngineJob::Check() const
{
    return LayoutChecker::Check(Optimizer(), &args);
}

std::string EngineJob::Fingerprint() const
{
    // Stocks by their index and parts by their number, so that the text does not depend on
    // where the proxies happen to lie in memory.
    std::map<const StockProxy*, std::size_t> stockIndex;
    for (std::size_t i = 0; i < args.stocks.size(); ++i)
        stockIndex.emplace(args.stocks[i].get(), i);
    std::string text;
    // Layouts and placed parts are written in the order the optimizer returns them, so the same
    // sheets in another order give another text. One layout reads like "stock 0 x2 style 0:
    // 1@0,0,100,50r", where the final r marks a rotated part.
    for (const ITopLevelLayout* layout : Layouts())
    {
        if (!layout)
        {
            // A null layout still gets a line, so it shows up when two results are compared.
            text += "null\n";
            continue;
        }
        const auto known = stockIndex.find(layout->GetStock());
        text += "stock " + (known == stockIndex.end() ? std::string("?") : std::to_string(known->second)) +
                (layout->IsIdenticalCopy() ? " copy" : "") + " x" +
                std::to_string(layout->GetIdenticalCopiesCount()) + " style " +
                std::to_string(static_cast<int>(layout->GetGeometryStyle())) + ":";
        for (const PlacedPart* placed : layout->GetPlacedParts())
        {
            if (!placed)
                continue;
            const CRect& r = placed->GetRect();
            const PartProxy* part = placed->GetPartProxy();
            text += " " + (part ? std::to_string(part->descriptor.partNumber) : std::string("?")) + "@" +
                    std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                    "," + std::to_string(r.bottom) + (placed->IsRotated() ? "r" : "");
        }
        text += "\n";
    }
    // The parts follow with their placed counts and skip reasons, so a part that is on no layout
    // appears in the text too.
    for (const auto& part : args.parts)
    {
        const PartUsageTracker& tracker = Tracker(part.get());
        text += "part " + std::to_string(part->descriptor.partNumber) + " placed " +
                std::to_string(tracker.GetPlacedCopiesCount()) + " reason " +
                std::to_string(static_cast<int>(tracker.GetSkipReason())) + "\n";
    }
    return text;
}

// Every line ends with a newline, the last one included; an empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace enginetest
