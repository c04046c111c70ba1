#include "app/ProjectBlocks.h"

#include "optimize/bom/BOMOptMgrBlock.h"
#include "optimize/bom/IOptimizationProgress.h"
#include "optimize/bom/OptimizationRun.h"
#include "project/document/CPKRDoc.h"

void InstallProjectBlocks(CPKRDoc& document, ProgressFactory makeProgress)
{
    // The proposal keeps the document's own block.
    document.SetBlockFactories([] { return std::make_unique<BOMOptMgrBlock>(); }, nullptr);
    document.SetOptimizationRun([&document, makeProgress = std::move(makeProgress)](int kindMask) {
        const auto progress = makeProgress ? makeProgress() : nullptr;
        // Without a progress to show, nothing runs and the caller gives up as after a cancel.
        return progress ? OptimizeTargets(document, kindMask, *progress) : false;
    });
}
