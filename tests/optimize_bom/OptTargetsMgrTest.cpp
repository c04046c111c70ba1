/*
 * Checks how OptTargetsMgr groups parts into targets, lists the targets still to do, resets them
 * and removes them, without a document around it. The Project struct supplies materials, parts and
 * a pinned-items registry. Its Add first asks the manager for a part's target and then puts the
 * part into it, because looking up a target does not make the part a member. Letters are read from
 * the DiagramNamingRegistry singleton, which the manager keeps in step as targets come and go.
 */
#include "tests/common/RoughLumberFixtures.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "materials/CSheetGoodEx.h"
#include "materials/PinnedItemsRegistry.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/RLOptTarget.h"
#include "optimize_manager/OptimizationTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct Project
{
    std::shared_ptr<CSheetGoodEx> birch = std::make_shared<CSheetGoodEx>(CString(L"Birch ply"));
    std::shared_ptr<CSheetGoodEx> maple = std::make_shared<CSheetGoodEx>(CString(L"Maple ply"));
    std::shared_ptr<CRoughLumber> oak = MakeRoughLumber();
    // A deque, because targets hold pointers to these parts: adding at the end leaves earlier
    // elements where they are, while a vector could move them.
    std::deque<CMilledPart> parts;
    PinnedItemsRegistry registry;
    // Declared last and so destroyed first, while the parts and the registry still exist.
    OptTargetsMgr targets;

    Project() { oak->AddSizeCost(MakeRoughRow({10, 50})); }

    CMilledPart& Part(const std::shared_ptr<CMilledMaterial>& material, double thickness)
    {
        // Numbers start at 1: the size is read before the part is added, so the first part gets 0
        // + 1.
        CMilledPart& part = parts.emplace_back(CPartID(static_cast<int>(parts.size()) + 1));
        part.SetOwnMaterial(material);
        part.SetThickness(CDimension::FromInches(thickness));
        part.SetWidth(CDimension::FromInches(10));
        part.SetLength(CDimension::FromInches(20));
        part.SetCopies(1);
        return part;
    }

    // Returns null and adds nothing when the manager has no target for the part's material.
    OptTargetsMgr::TargetPtr Add(CMilledPart& part)
    {
        auto target = targets.GetTargetForPart(part, registry);
        if (target)
            target->AddPart(&part);
        return target;
    }
};
} // namespace

TEST(OptTargetsMgr, PartsShareATargetByMaterialObjectAndThickness)
{
    Project p;
    auto a = p.Add(p.Part(p.birch, 0.75));
    auto b = p.Add(p.Part(p.birch, 0.75 + 1.0 / 1024)); // within 1/512 in
    auto c = p.Add(p.Part(p.birch, 0.5));
    auto d = p.Add(p.Part(p.maple, 0.75));
    auto rough1 = p.Add(p.Part(p.oak, RoughActual));
    auto rough2 = p.Add(p.Part(p.oak, 0.5)); // the 7/8 row is thick enough: same target
    ASSERT_TRUE(a && c && d && rough1);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    EXPECT_EQ(rough1, rough2);
    // Birch at 0.75, birch at 0.5 and maple at 0.75 make three; both oak parts share the one
    // rough-lumber target.
    EXPECT_EQ(p.targets.GetSheetGoodTargets().size(), 3u);
    EXPECT_EQ(p.targets.GetRoughLumberTargets().size(), 1u);
    EXPECT_EQ(rough1->GetMaterialKind(), 1);
    EXPECT_EQ(rough1->GetParts().size(), 2u);

    // Indexes follow the order of the Add calls above: 4 is the first oak part, 2 the thinner
    // birch part.
    EXPECT_EQ(p.targets.FindTargetHoldingPart(&p.parts[4]), rough1);
    EXPECT_EQ(p.targets.FindTargetHoldingPart(&p.parts[2]), c);
    CMilledPart stranger;
    EXPECT_EQ(p.targets.FindTargetHoldingPart(&stranger), nullptr);

    // A part without a material of the three kinds has no target.
    CMilledPart& none = p.parts.emplace_back(CPartID(99));
    none.SetMaterialMode(MaterialMode::Primary);
    EXPECT_EQ(p.targets.GetTargetForPart(none, p.registry), nullptr);
}

TEST(OptTargetsMgr, CollectTargetsToDoByMaskInKindOrder)
{
    Project p;
    auto sheet = p.Add(p.Part(p.birch, 0.75));
    auto done = p.Add(p.Part(p.maple, 0.75));
    auto rough = p.Add(p.Part(p.oak, RoughActual));
    done->SetOptimized(true);
    struct Case
    {
        int mask;
        std::vector<OptTargetsMgr::TargetPtr> expected;
    };
    // Rough lumber is expected before sheet goods although the sheet part was added first. The
    // optimized maple target is in none of the lists.
    const Case cases[] = {
        {TargetKindMask::All, {rough, sheet}},
        {TargetKindMask::SheetGoods | TargetKindMask::DimLumber, {sheet}},
        {TargetKindMask::RoughLumber, {rough}},
        {0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mask);
        // Starts with one entry to show that the call appends. With the All mask, two targets join
        // it, so the size is 3 and expected entry i is found at i + 1.
        std::vector<OptTargetsMgr::TargetPtr> out{done};
        p.targets.CollectTargetsToDo(c.mask, out);
        ASSERT_EQ(out.size(), c.expected.size() + 1);
        EXPECT_EQ(out.front(), done); // appended, not cleared
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(out[i + 1], c.expected[i]);
    }
}

TEST(OptTargetsMgr, ResetKeepsTargetsWithPinnedStacksOnlyInMode2)
{
    for (int mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        Project p;
        auto pinned = std::dynamic_pointer_cast<OptimizationTarget>(p.Add(p.Part(p.birch, 0.75)));
        auto plain = p.Add(p.Part(p.maple, 0.75));
        p.Add(p.Part(p.oak, RoughActual));
        // One stack held by the target is enough for the reset to count it as pinned. The maple
        // and oak targets get none, so they go in each mode.
        pinned->AddStack(std::make_shared<IdenticalDiagramStack>());
        pinned->SetOptimized(true);

        p.targets.Reset(mode, p.registry);
        EXPECT_TRUE(p.targets.GetRoughLumberTargets().empty());
        if (mode == OptTargetsMgr::KeepPinnedMode)
        {
            ASSERT_EQ(p.targets.GetSheetGoodTargets().size(), 1u);
            EXPECT_EQ(p.targets.GetSheetGoodTargets()[0], pinned);
            // The kept target is emptied: its parts and its optimized mark go, and parts have to
            // be added again.
            EXPECT_FALSE(pinned->HasParts());
            EXPECT_FALSE(pinned->IsOptimized());
            // The part comes back to the kept target.
            EXPECT_EQ(p.Add(p.parts[0]), pinned);
        }
        else
            EXPECT_TRUE(p.targets.GetSheetGoodTargets().empty());
    }
}

// Letters follow the position among the sheet-good targets, so removing the first one moves the
// second from B to A.
TEST(OptTargetsMgr, RemoveTargetAndLetters)
{
    Project p;
    auto sheet = p.Add(p.Part(p.birch, 0.75));
    auto other = p.Add(p.Part(p.maple, 0.75));
    auto rough = p.Add(p.Part(p.oak, RoughActual));
    auto& names = DiagramNamingRegistry::GetInstance();
    EXPECT_EQ(names.GetLetters(sheet), CString(L"A"));
    EXPECT_EQ(names.GetLetters(other), CString(L"B"));
    // The answer for a null target serves as the value for having no letters.
    EXPECT_EQ(names.GetLetters(rough), names.GetLetters(nullptr)); // rough lumber takes no letters
    p.targets.RemoveTarget(sheet);
    EXPECT_EQ(p.targets.GetSheetGoodTargets().size(), 1u);
    EXPECT_EQ(names.GetLetters(other), CString(L"A"));
    p.targets.RemoveTarget(rough);
    EXPECT_TRUE(p.targets.GetRoughLumberTargets().empty());
}
