#include "app/ProjectBlocks.h"

#include "document/CPKRDoc.h"
#include "document/ui/CProjectDoc.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_bom/ui/CTaskProgressDialog.h"
#include "platform/ui/CWinApp.h"

void InstallProjectBlocks(CProjectDoc& document, ProgressFactory makeProgress)
{
    if (!makeProgress)
        makeProgress = [] { return std::make_unique<CTaskProgressDialog>(AfxGetMainWnd()); };
    // The proposal keeps the document's own block.
    document.GetProject().SetBlockFactories([] { return std::make_unique<BOMOptMgrBlock>(); }, nullptr);
    document.SetOptimizationRun([&document, makeProgress = std::move(makeProgress)](int kindMask) {
        const auto progress = makeProgress();
        // Without a progress to show, nothing runs and the caller gives up as after a cancel.
        if (!progress)
            return false;
        const bool completed = OptimizeTargets(document.GetProject(), kindMask, *progress);
        if (!completed)
            progress->TellWhyTheRunStopped();
        return completed;
    });
}
