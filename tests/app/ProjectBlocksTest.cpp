#include "app/ProjectBlocks.h"

#include "optimize/bom/BOMOptMgr.h"
#include "optimize/bom/BOMOptMgrBlock.h"
#include "optimize/bom/IOptimizationProgress.h"
#include "project/document/CPKRDoc.h"

#include <gtest/gtest.h>

TEST(ProjectBlocks, DocumentGetsTheManagerAndRunsOptimizationBehindAProgress)
{
    CPKRDoc document;
    int made = 0;
    InstallProjectBlocks(document, [&made]() -> std::unique_ptr<IOptimizationProgress> {
        ++made;
        return nullptr;
    });
    EXPECT_NE(GetBOMOptMgr(document.GetOptMgr()), nullptr);
    // A new project keeps its manager.
    document.ClearProject();
    EXPECT_NE(GetBOMOptMgr(document.GetOptMgr()), nullptr);
    // Locking optimizes first; without a progress the lock gives up.
    EXPECT_FALSE(document.Lock());
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(document.IsLocked());
}
