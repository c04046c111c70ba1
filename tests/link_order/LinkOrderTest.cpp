#include "diagrams/DiagramStats.h"
#include "document/ProjSettings.h"
#include "materials/CNominalSize.h"
#include "reports/CostPriceDTO.h"

#include <gtest/gtest.h>

// Calls into each library so the link takes them in; that it links at all is the main check.
TEST(LinkOrder, EveryLibraryIsLinkedOnceAndWorks)
{
    DiagramStats stats;
    stats.Scale(3);
    EXPECT_EQ(stats.GetStockArea(), 0.0);

    CostPriceDTO totals;
    totals.Cost = CMoney(12.5);
    totals += totals;
    totals.Reset();
    EXPECT_EQ(totals, CostPriceDTO{});

    const ProjSettings settings;
    EXPECT_NE(settings.GetPrimaryBanding(), nullptr) << "the default banding until the project names one";

    const CNominalSize a;
    const CNominalSize b;
    EXPECT_TRUE(CNominalSize::HasSameActualThickness(a, b));
}
