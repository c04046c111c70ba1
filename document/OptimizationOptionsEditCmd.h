#pragma once

#include "commands/CommandBase.h"
#include "commands/DomainUpdateInfo.h"
#include "optimize/OptimizationOptions.h"

#include <functional>
#include <memory>
#include <set>

class CMilledMaterial;

// Which optimization targets a change of the optimization options puts out of date: all of them
// for a new objective or inventory constraint, sheet-good targets for a new rotation rule, and
// the targets of a material role whose packing strategy changed.
class OptSettingsUpdateInfo : public DomainUpdateInfo
{
public:
    // The milled material of a target; optimization management installs it. Without it every
    // target is taken as changed by any change, which redoes more than needed but never too little.
    using TargetMaterialSource =
        std::function<std::shared_ptr<CMilledMaterial>(const std::shared_ptr<OptimizationTarget>&)>;
    static void SetTargetMaterialSource(TargetMaterialSource source);

    OptSettingsUpdateInfo(const OptimizationOptions& before, const OptimizationOptions& after);

    bool IsAnyChanged() const { return m_anyChanged; }
    const std::set<int>& GetChangedRoles() const { return m_rolesChanged; }

    bool UpdatesOptimizedBOMs() const override { return m_anyChanged; }
    bool UpdatesSheetGoodsBOM() const override { return false; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const override;
    bool AffectsSheetTarget(const std::shared_ptr<OptimizationTarget>&) const override { return false; }
    bool AffectsSizes() const override { return m_constraintsChanged; }
    bool RebuildsNonMilledBOM() const override { return false; }
    bool RebuildsBandingBOM() const override { return false; }
    bool RebuildsLaborBOM() const override { return false; }
    // Rough-lumber estimation reads whether inventory goes first.
    bool RebuildsRoughLumberBOM() const override { return m_inventoryFirstChanged; }
    bool RecomputesOptimizedBOMs() const override { return false; }
    bool RebuildsTargets() const override { return false; }

private:
    bool m_anyChanged;
    bool m_inventoryFirstChanged;
    bool m_constraintsChanged;
    bool m_objectiveOrConstraintsChanged;
    bool m_rotationChanged;
    std::set<int> m_rolesChanged;
};

// Gives the project other optimization options, undoably; each way the applied options become
// the user's defaults for new projects.
class OptimizationOptionsEditCmd : public CommandBase
{
public:
    static constexpr int DescriptionId = 5174;

    OptimizationOptionsEditCmd(const OptimizationOptions& before, const OptimizationOptions& after);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

    const std::shared_ptr<OptSettingsUpdateInfo>& GetOptUpdateInfo() const { return m_info; }

private:
    void Apply(const OptimizationOptions& options);

    OptimizationOptions m_before;
    OptimizationOptions m_after;
    std::shared_ptr<OptSettingsUpdateInfo> m_info;
};
