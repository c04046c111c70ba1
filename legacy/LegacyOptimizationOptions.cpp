/*
 * Reads one stored record of old optimization settings and turns it into today's options. The
 * record's version decides which objects come before and after the stock comparer, so the reads
 * must keep their order or the archive loses its place. The comparer gives the objective and the
 * two use-first switches. The local-optimization setting, where there is one, gives a single
 * strategy that is used for all three packing options.
 */
#include "legacy/LegacyOptimizationOptions.h"

#include "Optimization/CLayoutsComparer.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "legacy/CCustomStockComparer.h"
#include "legacy/CLayoutCreator.h"
#include "legacy/CLocalOptimizer.h"
#include "legacy/LegacyArchive.h"
#include "platform/core/CArchive.h"

namespace legacy
{
namespace
{
constexpr unsigned CreatorVersion = 0;
constexpr unsigned TaggedOptimizerVersion = 1;
constexpr unsigned NewestVersion = 2;
// The local-optimization mode whose flag alone picks the packing strategy.
constexpr int FlagMode = 1;
constexpr int FlaggedStrategy = 1;
constexpr int UnflaggedStrategy = 0;
constexpr int StockFirstStrategy = 2;
constexpr int PartsFirstStrategy = 3;

// Sorting by size means least waste whatever the cost flag says; the flag only chooses between the
// two cost objectives.
int PrimaryObjective(const CCustomStockComparer& comparer)
{
    if (comparer.GetKind() == CCustomStockComparer::BySize)
        return OptimizationOptions::LeastWaste;
    return comparer.GetCostFlag() == 0 ? OptimizationOptions::LeastCost : OptimizationOptions::ProRatedCost;
}
} // namespace

OptimizationOptions ReadLegacyOptimizationOptions(ArchiveWrapper& ar)
{
    CArchive& archive = ar.GetArchive();
    int stored = 0;
    ar.ReadInt(stored);
    // The cast lets one comparison reject negative versions too: a stored -1 becomes a huge
    // unsigned number, far above 2.
    const auto version = static_cast<unsigned>(stored);
    if (version > NewestVersion)
        ThrowBadSchema(ar);
    std::shared_ptr<ILocalOptimizer> localOptimizer;
    // The layout creator is read only to move the archive past it; nothing in it reaches the
    // options.
    if (version == CreatorVersion)
        ReadOwnedObject<CLayoutCreator>(archive, RUNTIME_CLASS(CLayoutCreator));
    if (version == TaggedOptimizerVersion)
        localOptimizer = ReadOwnedObject<CLocalOptimizer>(archive, RUNTIME_CLASS(CLocalOptimizer));
    const auto comparer = ReadOwnedObject<CCustomStockComparer>(archive, RUNTIME_CLASS(CCustomStockComparer));
    // Every mapping starts from the comparer: a file without one is damaged.
    if (!comparer)
        ThrowBadSchema(ar);
    optimization::CLayoutsComparer layoutsComparer;
    if (version >= TaggedOptimizerVersion)
    {
        double waste = 0;
        unsigned objective = 0;
        ar.ReadDouble(waste).ReadUnsigned(objective);
        layoutsComparer.SetWasteConstraint(waste);
        // Any value but stock selection puts the part distribution first.
        layoutsComparer.SetPrimaryObjective(objective == optimization::StockSelection
                                                ? optimization::StockSelection
                                                : optimization::PartDistribution);
    }
    if (version == NewestVersion)
    {
        // This value lies between the objective and the optimizer's body, so it must be consumed
        // although it is not used.
        unsigned ignored = 0;
        ar.ReadUnsigned(ignored);
        auto read = std::make_shared<CLocalOptimizer>();
        read->LoadThrough(ar);
        localOptimizer = read;
    }

    OptimizationOptions options;
    options.primaryObjective = PrimaryObjective(*comparer);
    options.useOffCutsFirst = comparer->GetSecondInt() == 1;
    options.useInventoryFirst = comparer->GetFirstInt() == 1;
    // Without a stored setting the strategies keep their defaults.
    if (localOptimizer)
    {
        int strategy = 0;
        // For example, mode 1 with the flag set gives strategy 1 and with it clear 0. Any other
        // mode gives 2 when stock selection is primary and 3 when it is not. Version 0 has no
        // optimizer and never gets here.
        if (localOptimizer->GetMode() == FlagMode)
            strategy = localOptimizer->GetFlag() ? FlaggedStrategy : UnflaggedStrategy;
        else
            strategy = layoutsComparer.IsStockSelectionPrimary() ? StockFirstStrategy : PartsFirstStrategy;
        options.packingOther = strategy;
        options.packingPrimary = strategy;
        options.packingSecondary = strategy;
    }
    options.rotationMode = 0;
    return options;
}
}
