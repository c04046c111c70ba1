/*
 * Checks which targets and bills are affected when one set of optimization options replaces
 * another. OptSettingsUpdateInfo compares the two sets, then judges a target by the role of its
 * material, which it gets through a replaceable source function. That function, the preferences
 * and the current project settings are global, so the fixture installs them before each test and
 * clears them afterwards.
 */
#include "ManagerFixtures.h"

#include "document/OptimizationOptionsEditCmd.h"
#include "document/ProjSettings.h"
#include "materials/CDimLumber.h"
#include "optimize/NominalThicknessBasedOptTarget.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class OptionsUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrefsBase::SetInstance(new FakePrefs);
        settings = std::make_unique<ProjSettings>();
        settings->SetPrimaryMaterial(primary);
        settings->SetSecondaryMaterial(secondary);
        ProjSettings::SetCurrent(settings.get());
        // Hands over the target's material as a CMilledMaterial; the cast gives null for a
        // material of another kind.
        OptSettingsUpdateInfo::SetTargetMaterialSource([](const std::shared_ptr<OptimizationTarget>& target) {
            return std::dynamic_pointer_cast<CMilledMaterial>(target->GetMaterial());
        });
    }
    void TearDown() override
    {
        OptSettingsUpdateInfo::SetTargetMaterialSource(nullptr);
        // SetCurrent was given a plain pointer to an object that settings owns, so the global
        // pointer is cleared before the object is destroyed.
        ProjSettings::SetCurrent(nullptr);
        settings.reset();
        UserPrefsBase::SetInstance(nullptr);
    }

    // The fixtures' MakeTarget accepts only CSheetGoodEx; this one takes the interface so that
    // lumber can have a target too.
    std::shared_ptr<OptimizationTarget> Target(const std::shared_ptr<IOptimizableMaterial>& material)
    {
        return std::make_shared<OptimizationTarget>(
            std::make_shared<ThicknessBasedOptTarget>(material, CDimension::FromInches(SheetThickness)),
            registry);
    }

    PinnedItemsRegistry registry;
    std::shared_ptr<CSheetGoodEx> primary = MakeSheetGood(L"Maple ply");
    std::shared_ptr<CSheetGoodEx> secondary = MakeSheetGood(L"Birch ply");
    std::shared_ptr<CSheetGoodEx> other = MakeSheetGood(L"MDF");
    std::shared_ptr<CDimLumber> lumber = std::make_shared<CDimLumber>(CString(L"Poplar"));
    std::unique_ptr<ProjSettings> settings;
};
} // namespace

TEST_F(OptionsUpdate, EachChangeAffectsTheTargetsItConcerns)
{
    using Change = std::function<void(OptimizationOptions&)>;
    // Each change must differ from the default options, because the defaults are the "before"
    // side. A packing change reaches only targets whose material has that role, rotation passes
    // over lumber, and the objective and the two "first" flags reach all four targets. The last
    // row changes nothing and must affect nothing.
    const struct
    {
        const char* name;
        Change change;
        // primary, secondary, other sheet good, dimensioned lumber (other role)
        bool affects[4];
        bool sizes;
        bool roughLumber;
    } cases[] = {
        {"secondary packing",
         [](OptimizationOptions& o) { o.packingSecondary = 3; },
         {false, true, false, false},
         false,
         false},
        {"other packing",
         [](OptimizationOptions& o) { o.packingOther = 0; },
         {false, false, true, true},
         false,
         false},
        {"rotation",
         [](OptimizationOptions& o) { o.rotationMode = 1; },
         {true, true, true, false},
         false,
         false},
        {"objective",
         [](OptimizationOptions& o) { o.primaryObjective = 0; },
         {true, true, true, true},
         false,
         false},
        {"off-cuts first",
         [](OptimizationOptions& o) { o.useOffCutsFirst = true; },
         {true, true, true, true},
         true,
         false},
        {"inventory first",
         [](OptimizationOptions& o) { o.useInventoryFirst = true; },
         {true, true, true, true},
         true,
         true},
        {"nothing", [](OptimizationOptions&) {}, {false, false, false, false}, false, false},
    };
    // The order must match the columns of affects, since both are read with the same index.
    const std::shared_ptr<OptimizationTarget> targets[] = {Target(primary), Target(secondary), Target(other),
                                                           Target(lumber)};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const OptimizationOptions before;
        OptimizationOptions after = before;
        c.change(after);
        const OptSettingsUpdateInfo info(before, after);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(info.AffectsTarget(targets[i]), c.affects[i]) << i;
        // The optimized bills need an update exactly when the options differ, so the expected
        // value comes from comparing them.
        EXPECT_EQ(info.UpdatesOptimizedBOMs(), before != after);
        EXPECT_EQ(info.AffectsSizes(), c.sizes);
        EXPECT_EQ(info.RebuildsRoughLumberBOM(), c.roughLumber);
        EXPECT_FALSE(info.UpdatesSheetGoodsBOM());
        EXPECT_FALSE(info.RecomputesOptimizedBOMs());
    }
}

TEST_F(OptionsUpdate, WithoutTheTargetsMaterialAnyChangeAffectsEveryTarget)
{
    // Removes the source that SetUp installed. With it, a change of secondary packing leaves this
    // target alone, as the table above shows; without it the role can't be found and the target
    // counts as affected.
    OptSettingsUpdateInfo::SetTargetMaterialSource(nullptr);
    OptimizationOptions after;
    after.packingSecondary = 0;
    const OptSettingsUpdateInfo info(OptimizationOptions(), after);
    EXPECT_TRUE(info.AffectsTarget(Target(other)));
    // The set of changed roles comes from the options alone, so it stays exact even without a
    // source.
    EXPECT_EQ(info.GetChangedRoles(), std::set<int>{OptimizationOptions::SecondaryRole});
}
