#pragma once

#include "optimize/OptimizationOptions.h"

#include <memory>

class IOptimizableMaterial;
class OptProgressDlgBase;

// What a job reads from the project besides its target: the options, the materials that have
// the primary and secondary roles, and the progress dialog of the run (none without one).
// Read whole when the run starts, so workers never touch the project settings.
struct OptJobSettings
{
    OptimizationOptions options;
    std::shared_ptr<IOptimizableMaterial> primaryMaterial;
    std::shared_ptr<IOptimizableMaterial> secondaryMaterial;
    OptProgressDlgBase* progressDialog = nullptr;

    int GetMaterialRole(const IOptimizableMaterial* material) const;
};
