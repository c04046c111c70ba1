#pragma once

#include "optimize/OptimizationOptions.h"

#include <memory>

class CMilledMaterial;
class CPKRDoc;
class OptProgressDlgBase;
struct OptJobSettings;

// What a run reads of the project before its workers start: the optimization options and the
// materials of the primary and secondary roles.
struct ProjectJobInputs
{
    OptimizationOptions options;
    std::shared_ptr<CMilledMaterial> primaryMaterial;
    std::shared_ptr<CMilledMaterial> secondaryMaterial;
};

ProjectJobInputs ReadProjectJobInputs(const CPKRDoc& document);
// The jobs' settings of the inputs, with the progress the engine reports to (may be null).
std::shared_ptr<OptJobSettings> MakeJobSettings(const ProjectJobInputs& inputs, OptProgressDlgBase* progress);
