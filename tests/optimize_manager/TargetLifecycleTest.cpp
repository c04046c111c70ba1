/*
 * Follows an optimization target and its criteria through cloning, comparing, resetting, restoring
 * and a change to another material object. The criteria tests work on free-standing objects. The
 * others share a fixture whose target has one part on a pinned stack, and they call the target
 * with the same registry the stack was pinned in. What they compare is mostly identity: which
 * objects survive a call and which are replaced.
 */
#include "ManagerFixtures.h"

#include "tests/common/DiagramFixtures.h"

#include "materials/CDimLumber.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "optimize/NominalThicknessBasedOptTarget.h"
#include "optimize/RLTargetCriteria.h"

#include <gtest/gtest.h>

namespace
{
// Adds whole steps of the fixed-point value in which a dimension is kept, which gives exact
// differences for testing how close two thicknesses must be.
CDimension Units(double inches, int more)
{
    return CDimension::FromFixedValue(CDimension::FromInches(inches).GetFixedValue() + more);
}

class TargetLifecycle : public ::testing::Test
{
protected:
    // A target of one part with a pinned stack of three copies of it.
    void SetUp() override
    {
        target = std::make_shared<OptimizationTarget>(
            std::make_shared<ThicknessBasedOptTarget>(sheet.material, CDimension::FromInches(0.75)),
            registry);
        target->AddPart(&part);
        // The part is wanted 5 times and 3 copies count as placed, matching the three layouts of
        // the stack below.
        part.SetPlacedCopies(3);
        stack = MakeStack(MakeDiagram(sheet.Spec(), {{Diagram::StdLayout, {{&part, 0, 0, 10, 10}}}}), 3);
        stack->Pin(registry);
        target->AddStack(stack);
        target->SetOptimized(true);
    }

    PinnedItemsRegistry registry;
    Sheet sheet = MakeSheet(96, 48);
    CMilledPart part = MakePart(1, 10, 10, 5);
    std::shared_ptr<OptimizationTarget> target;
    std::shared_ptr<IdenticalDiagramStack> stack;
};
} // namespace

TEST(TargetCriteriaClone, IsEqualUnderANewIdentity)
{
    auto nominal = std::make_shared<CNominalSize>();
    nominal->SetActualThickness(CDimension::FromInches(1.5));
    // The second element is of the derived class but held by a base pointer, so the loop also
    // shows that Clone keeps the derived type; the type code would differ otherwise.
    const std::shared_ptr<ThicknessBasedOptTarget> originals[] = {
        std::make_shared<ThicknessBasedOptTarget>(MakeSheetGood(), CDimension::FromInches(0.75)),
        std::make_shared<NominalThicknessBasedOptTarget>(std::make_shared<CDimLumber>(CString(L"Pine")),
                                                         nominal),
    };
    for (const auto& original : originals)
    {
        SCOPED_TRACE(original->GetTypeCode());
        const auto copy = original->Clone();
        ASSERT_TRUE(copy);
        // Equality is asked in both directions, since each side runs its own comparison.
        EXPECT_TRUE(copy->IsEqual(original));
        EXPECT_TRUE(original->IsEqual(copy));
        EXPECT_NE(copy->GetIdentity(), original->GetIdentity());
        EXPECT_EQ(copy->GetTypeCode(), original->GetTypeCode());
        CString before;
        CString after;
        original->GetThicknessText(before);
        copy->GetThicknessText(after);
        EXPECT_EQ(after, before);
    }
}

TEST(RoughLumberCriteria, SameMaterialObjectAndCloseThicknessAreEqual)
{
    auto oak = std::make_shared<CRoughLumber>(CString(L"Oak"));
    const auto base = std::make_shared<RLTargetCriteria>(oak, CDimension::FromInches(1.0));
    // The tolerance lies between 20 and 40 fixed-point units; the cases do not pin the exact
    // limit. The second oak has the same name and thickness and still differs, because the
    // material is compared as an object and not by its name.
    const struct
    {
        const char* name;
        std::shared_ptr<ITargetCriteria> other;
        bool equal;
    } cases[] = {
        {"20 units thicker", std::make_shared<RLTargetCriteria>(oak, Units(1.0, 20)), true},
        {"40 units thicker", std::make_shared<RLTargetCriteria>(oak, Units(1.0, 40)), false},
        {"another oak",
         std::make_shared<RLTargetCriteria>(std::make_shared<CRoughLumber>(CString(L"Oak")),
                                            CDimension::FromInches(1.0)),
         false},
        {"sheet-good criteria",
         std::make_shared<ThicknessBasedOptTarget>(nullptr, CDimension::FromInches(1.0)), false},
        {"none", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base->IsEqual(c.other), c.equal) << c.name;
    EXPECT_EQ(base->GetMaterialKind(), RLTargetCriteria::RoughLumberKind);
    CString text;
    base->GetDisplayText(text);
    EXPECT_EQ(text, CDimension::FromInches(1.0).Format() + L"  Oak");
}

TEST_F(TargetLifecycle, ResetWithoutPartsRenewsTheCriteriaAndKeepsThePinnedStack)
{
    // Holding the old criteria keeps them alive, so the new ones cannot end up at the same address
    // and pass for the old.
    const auto before = target->GetOptCriteria();
    target->ResetTarget(registry, false);
    EXPECT_TRUE(target->GetParts().empty());
    EXPECT_FALSE(target->IsOptimized());
    EXPECT_NE(target->GetOptCriteria(), before);
    // The new object must still describe the same material and thickness, or the pinned stack
    // would no longer fit its target.
    EXPECT_TRUE(target->GetOptCriteria()->IsEqual(before));
    EXPECT_EQ(target->GetStacks(), std::vector<std::shared_ptr<IdenticalDiagramStack>>{stack});
    EXPECT_EQ(stack->GetStockSpec().GetMaterial(), target->GetMaterial());
    EXPECT_EQ(target->GetStock().size(), 1u);
}

TEST_F(TargetLifecycle, PinnedCopiesAreCountedAgainFromThePinnedStacks)
{
    const struct
    {
        const char* name;
        std::function<void()> run;
        bool optimized;
    } cases[] = {
        {"reset keeping parts", [&] { target->ResetTarget(registry, true); }, false},
        {"restore keeping parts", [&] { target->RestorePinnedState(registry, true); }, true},
        {"reapply pins", [&] { target->ReapplyPins(registry); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set again for each case, as a reset or a reapply clears the flag and the restore case
        // has to find it true.
        target->SetOptimized(true);
        // Makes the count wrong on purpose. With the 3 left by the case before, it stands at 7,
        // and only a fresh count from the stack brings it back to 3.
        part.AddPinnedCopies(4);
        c.run();
        EXPECT_EQ(part.GetPinnedCopies(), 3) << "the stale count is replaced by the stack's";
        EXPECT_EQ(target->GetParts(), std::vector<CMilledPart*>{&part});
        EXPECT_EQ(target->IsOptimized(), c.optimized);
    }
}

TEST_F(TargetLifecycle, LockingRepointsTheCriteriaAtTheLockedMaterial)
{
    const auto mapper = std::make_shared<IdentityMapper>(IdentityMapper::PartListPtr());
    OptimizationResults results(target);
    // The target object stays and only what it refers to is exchanged. The fixture's material
    // keeps its identity, which serves as the key for finding its replacement in the mapper.
    results.RemapReferences(mapper);
    EXPECT_EQ(results.GetTarget(), target) << "targets keep their place";
    ASSERT_TRUE(target->GetMaterial());
    EXPECT_NE(target->GetMaterial(), sheet.material);
    // Lookup returns the common base type, so the material is cast to it before the pointers are
    // compared.
    EXPECT_EQ(std::dynamic_pointer_cast<IManagedIdentity>(target->GetMaterial()),
              mapper->Lookup(sheet.material->GetIdentity()));
}
