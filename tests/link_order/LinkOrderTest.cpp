#include "diagrams/DiagramStats.h"
#include "reports/CostPriceDTO.h"

#include <gtest/gtest.h>

// Calls into both libraries so the link takes them in; that it links at all is the main check.
TEST(LinkOrder, BothLibrariesAreLinkedOnceAndWork)
{
    DiagramStats stats;
    stats.Scale(3);
    EXPECT_EQ(stats.GetStockArea(), 0.0);

    CostPriceDTO totals;
    totals.Cost = CMoney(12.5);
    totals += totals;
    totals.Reset();
    EXPECT_EQ(totals, CostPriceDTO{});
}
