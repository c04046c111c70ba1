/*
 * Builds a fresh settings object for an optimization job from the project's inputs and the
 * progress it reports to.
 */
#include "materials/CMilledMaterial.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize_bom/ProjectJobInputs.h"
#include "optimize_manager/OptJobSettings.h"

std::shared_ptr<OptJobSettings> MakeJobSettings(const ProjectJobInputs& inputs, OptProgressDlgBase* progress)
{
    auto result = std::make_shared<OptJobSettings>();
    OptJobSettings& settings = *result;
    settings.options = inputs.options;
    // A material that is absent or not an IOptimizableMaterial becomes null here, without an
    // error.
    settings.primaryMaterial = std::dynamic_pointer_cast<IOptimizableMaterial>(inputs.primaryMaterial);
    settings.secondaryMaterial = std::dynamic_pointer_cast<IOptimizableMaterial>(inputs.secondaryMaterial);
    settings.progressDialog = progress;
    return result;
}
