#include "BOMFixtures.h"

#include "materials/CRoughLumber.h"
#include "materials/IRLSC.h"
#include "materials/SizeCostFactories.h"
#include "optimize/ITargetCriteria.h"
#include "optimize/OptTargetBase.h"
#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"
#include "reports/RLBOMLineItem.h"
#include "reports/StockBOMs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
std::shared_ptr<IRLSC> StockRow(double unitCost, double inventory, int yield = 80)
{
    auto row = CreateDefaultRLSC();
    row->SetUnitCost(CMoney(unitCost));
    row->SetInventory(inventory);
    row->SetYield(yield);
    return row;
}

// Equality is object identity here, so two criteria of the same thickness still count as
// different.
class RoughCriteria : public ITargetCriteria
{
public:
    explicit RoughCriteria(CDimension thickness) : m_thickness(thickness) {}
    bool IsEqual(const std::shared_ptr<ITargetCriteria>& other) const override { return other.get() == this; }
    int GetMaterialKind() const override { return 1; }
    const CDimension& GetThickness() const override { return m_thickness; }
    void GetDisplayText(CString& text) const override { text = L"Oak"; }

private:
    CDimension m_thickness;
};

class RoughTarget : public OptTargetBase
{
public:
    explicit RoughTarget(CDimension thickness) : m_criteria(std::make_shared<RoughCriteria>(thickness)) {}
    void GetMaterialName(CString& name) const override { name = L"Oak"; }
    int GetMaterialKind() const override { return 1; }
    std::shared_ptr<ITargetCriteria> GetCriteria() const override { return m_criteria; }
    void SerializeBody(ArchiveWrapper&, std::shared_ptr<IdentityMapper>) override {}
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}
    // A null entry makes the part list non-empty without building a part. Code run on this target
    // may count the parts but must not read them.
    void AddFakePart() { MutableParts().push_back(nullptr); }

private:
    std::shared_ptr<ITargetCriteria> m_criteria;
};
}

TEST(RLBOMLineItem, InventoryAndToBuy)
{
    struct Case
    {
        double inventory;
        double fromInventory, toBuy;
    };
    // Both usages add up to 10 before stock is taken. With 4 in stock, 4 come from inventory and 6
    // are bought; with 12, the share from inventory stops at the 10 needed.
    const Case cases[] = {{4, 4, 6}, {12, 10, 0}, {0, 0, 10}};
    for (const auto& c : cases)
    {
        RLBOMLineItem row(StockRow(5.25, c.inventory));
        row.AddUsage(4, 300, 80);
        row.AddUsage(6, 500, 120);
        EXPECT_DOUBLE_EQ(row.GetQuantity(), 10);
        EXPECT_DOUBLE_EQ(row.GetFromInventory(), c.fromInventory);
        EXPECT_DOUBLE_EQ(row.GetToBuy(), c.toBuy);
        // The cost covers the whole quantity, 10 x 5.25, whether the wood comes from stock or is
        // bought, so it is the same in all cases.
        EXPECT_TRUE(row.GetCost() == CMoney(52.50));
        EXPECT_DOUBLE_EQ(row.MakeDTO()->ToBuy, c.toBuy);
    }
    // The inventory figure is 0, but the unlimited mark overrides it, so nothing is bought for the
    // 7 used.
    auto unlimited = StockRow(1, 0);
    unlimited->SetUnlimited();
    RLBOMLineItem row(unlimited);
    row.AddUsage(7, 0, 0);
    EXPECT_DOUBLE_EQ(row.GetToBuy(), 0);
}

TEST(RLBOMLineItem, YieldStatsNeverDivideByAYieldOutOfRange)
{
    RLBOMLineItem row(StockRow(1, 0, 80));
    row.AddUsage(1, 800, 120);
    const auto stats = row.GetYieldStats();
    EXPECT_DOUBLE_EQ(stats[0], 800);
    EXPECT_DOUBLE_EQ(stats[1], 120);
    // At 80 % yield, 800 of parts need 800 / 0.8 = 1000 gross, which leaves 200 as waste.
    EXPECT_NEAR(stats[2], 200, 1e-9);
    EXPECT_NEAR(stats[3], 1000, 1e-9);
    // A plain division would give infinity at 0, a negative gross at -5, and at 250 a gross of
    // 320, less than the 800 of parts and so a waste of -480. The stats must stay finite and the
    // waste must not go below zero.
    for (int yield : {0, -5, 250})
    {
        auto stock = StockRow(1, 0, 80);
        stock->SetYield(yield);
        RLBOMLineItem odd(stock);
        odd.AddUsage(1, 800, 120);
        for (double value : odd.GetYieldStats())
            EXPECT_TRUE(std::isfinite(value)) << yield;
        EXPECT_GE(odd.GetYieldStats()[2], 0) << yield;
    }
}

TEST(NamedRoughLumberBOM, UpdateForTargetDropsTheRowsOfItsThicknessAndKeepsTargetsWithParts)
{
    auto thick = StockRow(4, 0);
    auto entry = std::make_shared<NamedRoughLumberBOM>(std::make_shared<CRoughLumber>(CString(L"Oak")));
    auto a = std::make_shared<RLBOMLineItem>(thick);
    a->AddUsage(2, 0, 0);
    entry->AddLineItems({a});
    EXPECT_TRUE(*entry->GetCostPrice() == *a->GetCostPriceDTO());
    ASSERT_EQ(entry->GetLineItemCount(), 1u);

    // The target takes its thickness from the stock row of the existing line, which is what makes
    // that line belong to it. Updating for the target drops the line and leaves the target
    // waiting, so the entry is no longer complete.
    auto withParts = std::make_shared<RoughTarget>(thick->GetThickness());
    withParts->AddFakePart();
    entry->UpdateForTarget(withParts);
    EXPECT_EQ(entry->GetLineItemCount(), 0u);
    EXPECT_EQ(entry->GetTargets().size(), 1u);
    EXPECT_FALSE(entry->IsComplete());
    EXPECT_TRUE(entry->HasResults());

    // The new row costs 1 x 4, while the total still shows the 2 x 4 of the dropped row. It moves
    // only once the target is marked optimized and the costs are recalculated, in that order.
    auto b = std::make_shared<RLBOMLineItem>(thick);
    b->AddUsage(1, 0, 0);
    entry->AddLineItems({b});
    EXPECT_TRUE(*entry->GetCostPrice() == *a->GetCostPriceDTO())
        << "not re-totalled while a target is pending";
    withParts->SetOptimized(true);
    entry->RecalculateCosts();
    EXPECT_TRUE(*entry->GetCostPrice() == *b->GetCostPriceDTO());

    // A target without parts is not kept, so the one counted here is still the earlier target.
    auto empty = std::make_shared<RoughTarget>(thick->GetThickness());
    entry->UpdateForTarget(empty);
    EXPECT_EQ(entry->GetTargets().size(), 1u);
}

TEST(RoughLumberBOMFile, EntriesRowsAndStockRowsRoundTrip)
{
    RoughLumberBOM bill;
    auto oak = std::make_shared<CRoughLumber>(CString(L"Oak"));
    auto entry = std::dynamic_pointer_cast<NamedRoughLumberBOM>(bill.FindOrAddLineItem(oak));
    ASSERT_TRUE(entry);
    // Both rows share this stock row on purpose: the reader must restore one shared object, not
    // two equal ones.
    auto stock = StockRow(4.5, 3);
    auto row = std::make_shared<RLBOMLineItem>(stock);
    row->AddUsage(2.5, 400, 90);
    auto second = std::make_shared<RLBOMLineItem>(stock);
    second->AddUsage(1, 100, 40);
    entry->AddLineItems({row, second});
    // Totals are brought up to date before writing, since the loaded bill's cost is compared with
    // this one at the end.
    bill.RecalculateTotals();

    const auto bytes = bom_fixtures::StoreMapped(
        [&](ArchiveWrapper& ar, const auto& mapper) { bill.Serialize(ar, mapper); });
    RoughLumberBOM loaded;
    bool allUsed = false;
    bom_fixtures::LoadMapped(
        bytes, [&](ArchiveWrapper& ar, const auto& mapper) { loaded.Serialize(ar, mapper); }, &allUsed);
    // Bytes left over would mean that reading and writing disagree about the layout, even if the
    // values happened to match.
    EXPECT_TRUE(allUsed);
    ASSERT_EQ(loaded.GetCount(), 1u);
    auto loadedEntry = loaded.GetLineItemAt(0);
    EXPECT_EQ(loadedEntry->GetName(), CString(L"Oak"));
    ASSERT_EQ(loadedEntry->GetLineItemCount(), 2u);
    auto first = std::dynamic_pointer_cast<RLBOMLineItem>(loadedEntry->GetLineItemAt(0));
    auto next = std::dynamic_pointer_cast<RLBOMLineItem>(loadedEntry->GetLineItemAt(1));
    ASSERT_TRUE(first && next);
    EXPECT_EQ(first->GetStockRow(), next->GetStockRow()) << "one stock row, written once";
    EXPECT_DOUBLE_EQ(first->GetQuantity(), 2.5);
    EXPECT_DOUBLE_EQ(first->GetPartArea(), 400);
    EXPECT_DOUBLE_EQ(first->GetFromInventory(), 2.5);
    EXPECT_TRUE(*loaded.GetCostPriceDTO() == *bill.GetCostPriceDTO());

    // Each call reads into a fresh bill, so a load that failed halfway cannot affect the next. The
    // result is -1 when the load raised no error.
    auto load = [](const archive_bytes::Bytes& b) {
        RoughLumberBOM target;
        return bom_fixtures::LoadError(
            b, [&](ArchiveWrapper& ar, const auto& mapper) { target.Serialize(ar, mapper); });
    };
    // Storing nothing measures what the fixture itself writes ahead of the bill. Cutting starts
    // there, so each cut falls within the bill's own data, and every shorter length must be
    // reported as an error.
    const size_t header = bom_fixtures::StoreMapped([](ArchiveWrapper&, const auto&) {}).size();
    for (size_t n = header; n < bytes.size(); ++n)
        EXPECT_NE(load(archive_bytes::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))), -1) << n;
}

TEST(BOMLineItemKinds, OnlyKnownKindsMakeRows)
{
    EXPECT_TRUE(
        std::dynamic_pointer_cast<RLBOMLineItem>(CreateBOMLineItemByKind(BOMLineItemKind::RoughLumber)));
    // An unknown kind gives a null pointer, so callers have to test the result before using it.
    EXPECT_FALSE(CreateBOMLineItemByKind(0));
    EXPECT_FALSE(CreateBOMLineItemByKind(4));
}
