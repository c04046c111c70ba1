#include "optimize/bom/ProjectJobInputs.h"

#include "project/document/CPKRDoc.h"

ProjectJobInputs ReadProjectJobInputs(const CPKRDoc& document)
{
    const ProjSettings& settings = document.GetProjSettings();
    const OptimizationOptions& options = settings.GetOptimizationOptions();
    ProjectJobInputs inputs;
    inputs.primaryObjective = options.primaryObjective;
    inputs.packingOther = options.packingOther;
    inputs.packingPrimary = options.packingPrimary;
    inputs.packingSecondary = options.packingSecondary;
    inputs.offCutsFirst = options.offCutsFirst;
    inputs.inventoryFirst = options.inventoryFirst;
    inputs.rotationMode = options.rotationMode;
    inputs.primaryMaterial = settings.GetPrimaryMaterial();
    inputs.secondaryMaterial = settings.GetSecondaryMaterial();
    return inputs;
}
