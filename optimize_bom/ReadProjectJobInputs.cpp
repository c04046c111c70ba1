/*
 * Gathers the optimization options and the primary and secondary materials from the document's
 * project settings into one value for a run.
 */
#include "optimize_bom/ProjectJobInputs.h"

#include "document/CPKRDoc.h"

ProjectJobInputs ReadProjectJobInputs(const CPKRDoc& document)
{
    const ProjSettings& settings = document.GetProjSettings();
    ProjectJobInputs inputs;
    inputs.options = settings.GetOptimizationOptions();
    inputs.primaryMaterial = settings.GetPrimaryMaterial();
    inputs.secondaryMaterial = settings.GetSecondaryMaterial();
    return inputs;
}
