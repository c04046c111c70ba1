/*
 * Builds the settings of a job from plain project inputs, copying the options one by one and
 * passing the progress pointer on as given. An option added to the inputs must be copied here too,
 * or the jobs keep their default for it.
 */
#include "materials/CMilledMaterial.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize/bom/ProjectJobInputs.h"
#include "optimize/manager/OptJobSettings.h"

std::shared_ptr<OptJobSettings> MakeJobSettings(const ProjectJobInputs& inputs, OptProgressDlgBase* progress)
{
    auto result = std::make_shared<OptJobSettings>();
    OptJobSettings& settings = *result;
    settings.options.primaryObjective = inputs.primaryObjective;
    settings.options.packingOther = inputs.packingOther;
    settings.options.packingPrimary = inputs.packingPrimary;
    settings.options.packingSecondary = inputs.packingSecondary;
    settings.options.useOffCutsFirst = inputs.offCutsFirst;
    settings.options.useInventoryFirst = inputs.inventoryFirst;
    settings.options.rotationMode = inputs.rotationMode;
    // A role without a material stays null, since casting an empty pointer gives an empty one.
    settings.primaryMaterial = std::dynamic_pointer_cast<IOptimizableMaterial>(inputs.primaryMaterial);
    settings.secondaryMaterial = std::dynamic_pointer_cast<IOptimizableMaterial>(inputs.secondaryMaterial);
    settings.progressDialog = progress;
    return result;
}
