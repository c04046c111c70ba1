#include "tests/common/RoughLumberFixtures.h"

#include "optimize/RLTargetCriteria.h"
#include "optimize_bom/RLOptJob.h"
#include "optimize_bom/RLOptMgr.h"
#include "optimize_bom/RLOptTarget.h"
#include "project/CSkippedPartInfo.h"
#include "reports/NamedRoughLumberBOM.h"
#include "reports/RLBOMLineItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct Estimate
{
    std::shared_ptr<RLOptTarget> target;
    std::shared_ptr<NamedRoughLumberBOM> bill;
    std::shared_ptr<RLOptMgr> job;
};

Estimate RunEstimate(const std::shared_ptr<CRoughLumber>& material, const std::vector<CMilledPart*>& parts,
                     bool inventoryFirst)
{
    Estimate e;
    e.target = std::make_shared<RLOptTarget>(
        std::make_shared<RLTargetCriteria>(material, CDimension::FromInches(RoughActual)));
    for (CMilledPart* part : parts)
        e.target->AddPart(part);
    e.bill = std::make_shared<NamedRoughLumberBOM>(material);
    e.job = std::make_shared<RLOptMgr>(std::make_shared<RLOptJob>(e.target, e.bill), inventoryFirst);
    e.job->Run();
    return e;
}

double QuantityOn(const RLOptMgr& job, const IRLSC* row)
{
    for (const auto& item : job.GetLineItems())
        if (item->GetStockRow().get() == row)
            return item->GetQuantity();
    return -1.0;
}
} // namespace

// Each case: the rows, the flag, four copies of a part needing 1 board foot before the yield; the
// expected copies booked per row and the skip reason left on the part.
TEST(RLOptMgr, AllocationTable)
{
    struct Case
    {
        const char* name;
        std::vector<RoughRowSpec> rows;
        bool inventoryFirst;
        std::vector<double> quantity; // per row, -1 for no bill row
        std::vector<double> used;
        int placed;
        int reason;
    };
    const Case cases[] = {
        // Effective costs 20 and 15: the second row takes every copy.
        {"cheapest effective cost", {{10, 50}, {12, 80}}, false, {-1, 5.0}, {0, 5.0}, 4, 0},
        // A cheaper row that may be bought wins unless inventory comes first.
        {"purchase before inventory", {{5, 50, 0, true}, {9, 50, 100, false}}, false, {8, -1}, {8, 0}, 4, 0},
        {"inventory first", {{5, 50, 0, true}, {9, 50, 100, false}}, true, {-1, 8}, {0, 8}, 4, 0},
        // 5 board feet of inventory, 2 per copy, nothing to buy: 2 copies and the rest skipped.
        {"inventory runs out", {{10, 50, 5, false}}, false, {4}, {4}, 2, CSkippedPartInfo::NoInventory},
        // The same row may be bought: inventory pass, then purchase pass, on one bill row.
        {"inventory then purchase", {{10, 50, 5, true}}, true, {8}, {8}, 4, 0},
        {"unlimited takes all at once", {{20, 50, 100, false}, {10, 50}}, false, {-1, 8}, {0, 8}, 4, 0},
        // Inventory of one copy, then the unlimited row takes the other three in one allocation.
        {"inventory then unlimited", {{10, 50, 3, false}, {20, 50}}, false, {2, 6}, {2, 6}, 4, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto material = MakeRoughLumber();
        std::vector<std::shared_ptr<RoughLumberSizeCost>> rows;
        for (const auto& spec : c.rows)
            material->AddSizeCost(rows.emplace_back(MakeRoughRow(spec)));
        RoughPartStore store;
        CMilledPart& part = store.Add(material, 4);
        std::vector<double> remainingBefore;
        for (const auto& row : rows)
            remainingBefore.push_back(row->GetRemaining());

        const auto e = RunEstimate(material, {&part}, c.inventoryFirst);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_DOUBLE_EQ(QuantityOn(*e.job, rows[i].get()), c.quantity[i]) << "row " << i;
            EXPECT_DOUBLE_EQ(e.job->GetUsedAmount(*rows[i]), c.used[i]) << "row " << i;
            // The row's own counter is not the job's: another estimate never sees this one's use.
            EXPECT_DOUBLE_EQ(rows[i]->GetRemaining(), remainingBefore[i]) << "row " << i;
        }
        EXPECT_EQ(part.GetPlacedCopies(), c.placed);
        EXPECT_EQ(part.GetSkippedPartInfo().GetReason(), c.reason);
        EXPECT_TRUE(e.target->IsOptimized());
        EXPECT_EQ(e.bill->GetLineItemCount(), e.job->GetLineItems().size());
    }
}

// Rows and parts that cannot give a copy end the estimate with a reason, never loop or divide by 0.
TEST(RLOptMgr, RowsThatCannotSupply)
{
    struct Case
    {
        const char* name;
        const wchar_t* material;
        bool deleted;
        bool zeroYieldOnly;
        int copies;
        double width;
        int reason;
    };
    const Case cases[] = {
        {"not specified", L"Not Specified", false, false, 4, 6, CSkippedPartInfo::NoMaterial},
        {"deleted material", L"Walnut", true, false, 4, 6, CSkippedPartInfo::NoMaterial},
        {"no copies", L"Walnut", false, false, 0, 6, CSkippedPartInfo::NotSkipped},
        {"zero yield", L"Walnut", false, true, 4, 6, CSkippedPartInfo::NoInventory},
        {"zero quantity", L"Walnut", false, false, 4, 0, CSkippedPartInfo::NoInventory},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto material = MakeRoughLumber(c.material);
        material->SetDeleted(c.deleted);
        if (c.zeroYieldOnly)
        {
            material->AddSizeCost(MakeRoughRow<ZeroYieldRow>({10, 50}));
        }
        else
            material->AddSizeCost(MakeRoughRow({10, 50}));
        RoughPartStore store;
        CMilledPart& part = store.Add(material, c.copies, c.width);
        part.SetPlacedCopies(3);

        const auto e = RunEstimate(material, {&part}, false);
        EXPECT_EQ(part.GetPlacedCopies(), 0);
        EXPECT_EQ(part.GetSkippedPartInfo().GetReason(), c.reason);
        EXPECT_TRUE(e.job->GetLineItems().empty());
        EXPECT_EQ(e.bill->GetLineItemCount(), 0u);
    }
}

TEST(RLOptMgr, ZeroYieldSortsLastAndNoRowGivesReasonFour)
{
    auto zero = MakeRoughRow<ZeroYieldRow>({1, 50});
    EXPECT_TRUE(std::isinf(RLOptMgr::GetEffectiveCost(*zero)));
    auto material = MakeRoughLumber();
    material->AddSizeCost(zero);
    auto costly = MakeRoughRow({30, 50});
    material->AddSizeCost(costly);
    RoughPartStore store;
    CMilledPart& part = store.Add(material, 2);
    const auto e = RunEstimate(material, {&part}, false);
    EXPECT_DOUBLE_EQ(QuantityOn(*e.job, costly.get()), 4.0);
    EXPECT_EQ(part.GetPlacedCopies(), 2);

    // A target of a thickness no row has collects no rows.
    auto other = MakeRoughLumber();
    other->AddSizeCost(MakeRoughRow({10, 50}));
    auto target =
        std::make_shared<RLOptTarget>(std::make_shared<RLTargetCriteria>(other, CDimension::FromInches(2.0)));
    EXPECT_TRUE(target->GetRows().empty());
    CMilledPart& lonely = store.Add(other, 2);
    target->AddPart(&lonely);
    RLOptMgr(std::make_shared<RLOptJob>(target, nullptr), false).Run();
    EXPECT_EQ(lonely.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::NoStockThickness);
}

// A part that carries dragged-off copies from a layout still ends its estimate.
TEST(RLOptMgr, DraggedOffCopiesEndTheLoop)
{
    auto material = MakeRoughLumber();
    auto row = MakeRoughRow({10, 50, 100, false});
    material->AddSizeCost(row);
    RoughPartStore store;
    CMilledPart& part = store.Add(material, 4);
    part.SetDraggedOffCopies(1);
    const auto e = RunEstimate(material, {&part}, true);
    EXPECT_EQ(part.GetPlacedCopies(), 4);
    EXPECT_DOUBLE_EQ(e.job->GetUsedAmount(*row), 8.0);
}
