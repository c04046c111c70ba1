/*
 * Checks which changes to a stock row put an optimization, the costs or the prices out of date,
 * and which row class each stored tag creates. Every case clones a base row, changes one thing in
 * the clone and puts the pair through all the comparison functions, so a case also shows what its
 * change must leave alone.
 */
#include "ManagerFixtures.h"

#include "foundation/CMarkup.h"
#include "materials/CNominalSize.h"
#include "materials/CSGSizeCost.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/MaterialHintWords.h"
#include "optimize/StockRowComparisons.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The stock is limited to 3, so that SetUnlimited in the table is a real change.
std::shared_ptr<SheetGoodSizeCost> Row()
{
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
    row->SetTrimmedSize(
        TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96), CDimension(), CDimension()));
    row->SetNominalSize(std::make_shared<CNominalSize>());
    row->SetUnitCost(CMoney(40.0));
    row->SetInventory(3);
    return row;
}

CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}
} // namespace

TEST(StockRowComparisons, WhatEachChangeOfARowPutsOutOfDate)
{
    using Change = std::function<void(SheetGoodSizeCost&)>;
    // Changes of thickness, of availability or of the nominal size object affect the optimization
    // and hint at costs; tax and markup hint at prices only. A changed unit cost is reported by
    // none of the functions, and a changed trimmed size by IsSameSize alone.
    const struct
    {
        const char* name;
        Change change;
        bool thickness;
        bool optimization;
        uint64_t changeHint;
        bool sameSize;
    } cases[] = {
        {"nothing", [](SheetGoodSizeCost&) {}, false, false, 0, true},
        {"cost only", [](SheetGoodSizeCost& r) { r.SetUnitCost(CMoney(9.0)); }, false, false, 0, true},
        {"thickness", [](SheetGoodSizeCost& r) { r.GetRecord()->SetSize(Inches(1.0)); }, true, true,
         MaterialHints::Costs, false},
        {"unlimited", [](SheetGoodSizeCost& r) { r.SetUnlimited(); }, false, true, MaterialHints::Costs,
         true},
        {"off-cut", [](SheetGoodSizeCost& r) { r.SetOffcut(true); }, false, true, MaterialHints::Costs, true},
        {"an equal nominal size of its own",
         [](SheetGoodSizeCost& r) { r.SetNominalSize(std::make_shared<CNominalSize>()); }, false, true,
         MaterialHints::Costs, true},
        {"taxable", [](SheetGoodSizeCost& r) { r.SetTaxable2(!r.IsTaxable2()); }, false, false,
         MaterialHints::Prices, true},
        {"markup", [](SheetGoodSizeCost& r) { r.SetMarkup(CMarkup(L"15%")); }, false, false,
         MaterialHints::Prices, true},
        {"width",
         [](SheetGoodSizeCost& r) {
             r.SetTrimmedSize(TrimmedSize(Inches(49), Inches(96), CDimension(), CDimension()));
         },
         false, false, 0, false},
        {"length trim",
         [](SheetGoodSizeCost& r) {
             r.SetTrimmedSize(TrimmedSize(Inches(48), Inches(96), CDimension(), Inches(0.5)));
         },
         false, false, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto before = Row();
        auto after = std::dynamic_pointer_cast<SheetGoodSizeCost>(before->CloneRow());
        ASSERT_TRUE(after);
        // The nominal size is compared by identity, as the case with an equal one of its own
        // shows. Sharing the pointer keeps the clone from differing before its change is made.
        after->SetNominalSize(before->GetNominalSize());
        c.change(*after);
        EXPECT_EQ(HasDifferentThickness(before, after), c.thickness);
        EXPECT_EQ(AffectsOptimization(before, after), c.optimization);
        // No column of its own is needed: the hint is MilledParts exactly when the optimization is
        // affected, and 0 otherwise.
        EXPECT_EQ(GetOptimizationHint(before, after), c.optimization ? HintFlags::MilledParts : 0u);
        EXPECT_EQ(GetChangeHint(before, after), c.changeHint);
        EXPECT_EQ(IsSameSize(before, after), c.sameSize);
    }
}

TEST(StockRowComparisons, StoredTagsMakeTheirRowClass)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<SheetGoodSizeCost>(CreateOptimizableSize(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<DimLumberSizeCost>(CreateOptimizableSize(2)));
    // Tags without a row class give null and no exception, so a caller has to test the result.
    for (unsigned tag : {0u, 3u, 4u})
        EXPECT_FALSE(CreateOptimizableSize(tag)) << tag;
}
