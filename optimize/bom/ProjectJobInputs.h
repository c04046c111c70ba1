#pragma once

#include <memory>

class CMilledMaterial;
class CPKRDoc;
class OptProgressDlgBase;
struct OptJobSettings;

// What a run reads of the project before its workers start: the optimization options as plain
// values and the materials of the primary and secondary roles. The document's options record and
// the jobs' options record are two classes of one name, so no file sees both: this one carries
// the values from the one to the other.
struct ProjectJobInputs
{
    int primaryObjective = 1;
    int packingOther = 1;
    int packingPrimary = 1;
    int packingSecondary = 1;
    bool offCutsFirst = false;
    bool inventoryFirst = false;
    int rotationMode = 0;
    std::shared_ptr<CMilledMaterial> primaryMaterial;
    std::shared_ptr<CMilledMaterial> secondaryMaterial;
};

ProjectJobInputs ReadProjectJobInputs(const CPKRDoc& document);
// The jobs' settings of the inputs, with the progress the engine reports to (may be null).
std::shared_ptr<OptJobSettings> MakeJobSettings(const ProjectJobInputs& inputs, OptProgressDlgBase* progress);
