#pragma once

#include "Optimization/CanvasDescriptorArgs.h"
#include "Optimization/CuttingRules.h"
#include "Optimization/IParallelOptimizer.h"
#include "Optimization/OptDim.h"
#include "Optimization/OptFactoryArgs.h"
#include "Optimization/PartDescriptor.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/SkipReason.h"
#include "Optimization/StockProxy.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Builders of the engine's input from inches, and a job that owns what the engine borrows.
namespace enginetest
{

// A length in inches as the engine's counts.
optimization::OptDim In(double inches);
// Counts of 1/16384 inch as a length.
optimization::OptDim Counts(int counts);

struct PartInput
{
    std::uint32_t number = 0;
    std::uint32_t copies = 1;
    double width = 0.0;  // across the sheet (y)
    double length = 0.0; // along the sheet (x)
    optimization::PartRotation rotation = optimization::RotationFree;
    bool bandingConflict = false;
};

struct StockInput
{
    double width = 0.0;  // rough width, across (y)
    double length = 0.0; // rough length, along (x)
    double cost = -1.0;  // price of a piece; below 0: one per square inch of rough area
    double tbTrim = 0.0; // taken from each long edge
    double lrTrim = 0.0; // taken from each end
    bool unlimited = true;
    std::uint32_t count = 0;
    bool purchasable = false;
    bool offCut = false;
};

struct RulesInput
{
    double kerf = 0.0;
    optimization::FirstCutSpecification firstCut = optimization::FirstCutAny;
    bool hasGrain = false;
    double padding = 0.0;
    optimization::GeometryStyle preferredStyle = optimization::StdLayout;
};

optimization::CuttingRules MakeRules(const RulesInput& input);
// The descriptor the program would fill: areas from the rough size, kerfed area with the rules' kerf.
optimization::PartDescriptor MakePartDescriptor(const PartInput& input,
                                                const optimization::CuttingRules& rules);
// Trimmed size = rough size less a trim at each edge, as the program's stock rows give it.
optimization::CanvasDescriptorArgs MakeCanvasArgs(const StockInput& input);

// One engine run with the proxies it borrows. The optimizer dies before the proxies.
class EngineJob
{
public:
    // The program's defaults: waste objective by size, packing strategy "balance" (local
    // optimization mode 1 with its flag).
    explicit EngineJob(const RulesInput& rules = RulesInput());
    ~EngineJob();
    EngineJob(const EngineJob&) = delete;
    EngineJob& operator=(const EngineJob&) = delete;

    const optimization::PartProxy* AddPart(const PartInput& input);
    // Convenience: a part numbered in adding order.
    const optimization::PartProxy* AddPart(double width, double length, std::uint32_t copies = 1,
                                           optimization::PartRotation rotation = optimization::RotationFree);
    const optimization::StockProxy* AddStock(const StockInput& input);
    const optimization::StockProxy* AddStock(double width, double length, double cost = -1.0);

    // Settings not covered by the builders (objective, comparer, progress dialog ...).
    optimization::OptFactoryArgs& Args() { return args; }
    const optimization::OptFactoryArgs& Args() const { return args; }
    const optimization::CuttingRules& Rules() const { return args.rules; }

    // Makes the optimizer (replacing an earlier one) without running it.
    optimization::IParallelOptimizer& Create();
    // Makes the optimizer and runs it; the result of Optimize.
    bool Run();
    optimization::IParallelOptimizer& Optimizer();
    const optimization::IParallelOptimizer& Optimizer() const;

    // Readings of the result.
    std::vector<const optimization::ITopLevelLayout*> Layouts() const;
    // Sheets to cut: every layout that is not an identical copy, counted copies + 1 times.
    unsigned SheetsUsed() const;
    unsigned SheetsUsed(const optimization::StockProxy* stock) const;
    const optimization::PartUsageTracker& Tracker(const optimization::PartProxy* part) const;
    std::uint32_t Placed(const optimization::PartProxy* part) const;
    optimization::SkipReason Reason(const optimization::PartProxy* part) const;
    std::uint32_t UnplacedCopies() const;
    // The layout checker's verdict on the result: empty when every rule holds.
    std::vector<std::string> Check() const;
    // A text that differs whenever two results differ: stocks, parts, places, rotations, groups.
    std::string Fingerprint() const;

private:
    optimization::OptFactoryArgs args;
    std::unique_ptr<optimization::IParallelOptimizer> optimizer;
    std::uint32_t nextPartNumber = 1;
};

// The checker's violations as one text, one per line, for test messages.
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace enginetest
