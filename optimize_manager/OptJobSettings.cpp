#include "optimize_manager/OptJobSettings.h"

#include "materials/IOptimizableMaterial.h"

int OptJobSettings::GetMaterialRole(const IOptimizableMaterial* material) const
{
    // Roles go by identity: a project's copy of a material stands for the database's.
    const auto same = [material](const std::shared_ptr<IOptimizableMaterial>& role) {
        return material && role && role->GetIdentity() == material->GetIdentity();
    };
    if (same(primaryMaterial))
        return OptimizationOptions::PrimaryRole;
    if (same(secondaryMaterial))
        return OptimizationOptions::SecondaryRole;
    return OptimizationOptions::OtherRole;
}
