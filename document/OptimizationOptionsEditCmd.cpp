/*
 * Options are swapped by an undoable command, while a companion object works out which targets the
 * swap puts out of date. Its constructor compares the old and new options once and keeps the
 * result as flags and a set of roles. AffectsTarget later tests one target against them, looking
 * up its material through a source shared by the whole process. Since a difference reads the same
 * both ways, one such object serves both do and undo.
 */
#include "document/OptimizationOptionsEditCmd.h"

#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "document/ProjSettings.h"
#include "foundation/ResourceText.h"
#include "materials/CMilledMaterial.h"

#include <stdexcept>

namespace
{
OptSettingsUpdateInfo::TargetMaterialSource& TargetMaterial()
{
    // Being local to the function, the source is built on the first call, so installing it does
    // not depend on the order in which static objects are set up.
    static OptSettingsUpdateInfo::TargetMaterialSource source;
    return source;
}

// The bills and the costs: the layouts they are priced from are out of date.
constexpr uint64_t ChangedFlags =
    HintFlags::PartsAndMaterials | HintFlags::BillOfMaterials | HintFlags::Pricing;
} // namespace

void OptSettingsUpdateInfo::SetTargetMaterialSource(TargetMaterialSource source)
{
    TargetMaterial() = std::move(source);
}

// Each flag feeds the next wider one: a changed inventory-first choice also counts as changed
// constraints, and so as a changed objective or constraints. This relies on the members being
// declared in that order, because members are initialised in declaration order.
OptSettingsUpdateInfo::OptSettingsUpdateInfo(const OptimizationOptions& before,
                                             const OptimizationOptions& after)
    : m_anyChanged(before != after),
      m_inventoryFirstChanged(before.useInventoryFirst != after.useInventoryFirst),
      m_constraintsChanged(m_inventoryFirstChanged || before.useOffCutsFirst != after.useOffCutsFirst),
      m_objectiveOrConstraintsChanged(m_constraintsChanged ||
                                      before.primaryObjective != after.primaryObjective),
      m_rotationChanged(before.rotationMode != after.rotationMode)
{
    for (int role : {OptimizationOptions::OtherRole, OptimizationOptions::PrimaryRole,
                     OptimizationOptions::SecondaryRole})
        if (before.GetPackingStrategy(role) != after.GetPackingStrategy(role))
            m_rolesChanged.insert(role);
}

bool OptSettingsUpdateInfo::AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const
{
    if (!m_anyChanged)
        return false;
    if (m_objectiveOrConstraintsChanged)
        return true;
    const auto& source = TargetMaterial();
    if (!source)
        return true;
    // A null material skips the rotation test but still goes through the role lookup below.
    const auto material = source(target);
    if (m_rotationChanged && material && material->GetTypeCode() == MaterialType::SheetGood)
        return true;
    const ProjSettings* settings = ProjSettings::GetCurrent();
    // With no current project settings the target counts as OtherRole, so it is affected here when
    // that role's packing strategy changed.
    const int role = settings ? settings->GetMaterialRole(material) : OptimizationOptions::OtherRole;
    return m_rolesChanged.count(role) != 0;
}

OptimizationOptionsEditCmd::OptimizationOptionsEditCmd(const OptimizationOptions& before,
                                                       const OptimizationOptions& after)
    : CommandBase(before != after ? static_cast<uint32_t>(ChangedFlags) : 0, 0,
                  static_cast<uint32_t>(ExtraHintFlags::RebuildLayouts), 0),
      m_before(before), m_after(after), m_info(std::make_shared<OptSettingsUpdateInfo>(before, after))
{
    SetUpdateInfo(m_info);
}

CString OptimizationOptionsEditCmd::GetDescription() const
{
    return GetResourceText(DescriptionId);
}

void OptimizationOptionsEditCmd::Do()
{
    Apply(m_after);
}

void OptimizationOptionsEditCmd::Undo()
{
    Apply(m_before);
}

void OptimizationOptionsEditCmd::Apply(const OptimizationOptions& options)
{
    // The document is checked first, so a failure leaves both the project and the saved defaults
    // as they were.
    auto* doc = dynamic_cast<CPKRDoc*>(GetDoc());
    if (!doc)
        throw std::logic_error("optimization options edit run without a project document");
    doc->SetOptimizationOptions(options);
    options.SaveAsDefaults();
}
