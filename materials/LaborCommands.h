/*
 * Fits labor materials into the generic new, edit and delete commands. One specialisation maps the
 * commands' append, remove and restore steps to the labor list; the other supplies the hint words,
 * the copying and the comparison behind an edit's refresh flags. The command templates pick both
 * up at compile time, so both must be visible before a labor command is instantiated.
 */
#pragma once

#include "commands/UpdateHint.h"
#include "materials/CLaborMaterial.h"
#include "materials/MaterialCommands.h"

template <>
struct MaterialListOps<CLaborMaterial>
{
    static void Append(const std::shared_ptr<CLaborMaterial>& labor) { GetLaborMaterials().push_back(labor); }
    static void Remove(const std::shared_ptr<CLaborMaterial>& labor) { RemoveLaborMaterial(labor); }
    // Runs on the redo of a new labor and on the undo of a delete; the first run of a new command
    // uses Append instead.
    static void Restore(const std::shared_ptr<CLaborMaterial>& labor) { AddLaborMaterial(labor); }
};

template <>
struct MaterialKindTraits<CLaborMaterial>
{
    using Info = MaterialUpdateInfo<CLaborMaterial>;

    static constexpr MaterialBill Bill = MaterialBill::Labor;
    static constexpr bool RemovalAffectsParts = false;
    static constexpr bool AnswersByObject = false;
    static constexpr uint64_t NewHintWord = CLaborMaterial::NewHintBits;
    static constexpr uint64_t RemovalWordA = CLaborMaterial::DeleteHintBits;
    // Both halves of 0 are 0, so the delete command passes no extra hint bits.
    static constexpr uint64_t RemovalWordB = 0;

    static bool IsTargetOf(const Info&, const std::shared_ptr<OptimizationTarget>&) { return false; }
    static bool PartsOfTargetUse(const Info&, const std::shared_ptr<OptimizationTarget>&) { return false; }
    static bool IsSameObject(const std::shared_ptr<CLaborMaterial>&, const std::shared_ptr<CMaterialEx>&)
    {
        return false;
    }
    // Called from the new command's Do, before the labor enters the list, and not from its Redo.
    static void PrepareForDatabase(CLaborMaterial& labor) { labor.ClearPinIds(); }
    static void ListInGrid(UpdateHint& hint, const std::shared_ptr<CLaborMaterial>& labor)
    {
        hint.GetGridHint<CLaborMaterial>()->SelectRows({labor});
    }
    // The clone is what undo assigns back, so it has to be taken before the edit runs.
    static std::shared_ptr<CLaborMaterial> Snapshot(const CLaborMaterial& labor) { return labor.Clone(); }
    static void Assign(CLaborMaterial& target, const CLaborMaterial& source) { target.AssignFrom(source); }
    static Info::Flags EditFlags(const CLaborMaterial& before, const CLaborMaterial& after)
    {
        Info::Flags flags;
        // The two tests are independent, so one edit can set both flags or neither.
        // refreshResultsByObject is filled in afterwards by CMaterialEdit::MakeInfo.
        flags.refreshBOM = LaborUnitCostDiffers(before, after);
        flags.refreshPrices = LaborStockInfoDiffers(before, after);
        return flags;
    }
};

using CLaborMaterialNew = CMaterialNew<CLaborMaterial, CLaborMaterial>;
using CLaborMaterialEdit = CMaterialEdit<CLaborMaterial, CLaborMaterial>;
using CLaborMaterialDelete = CMaterialDelete<CLaborMaterial, CLaborMaterial>;

// The edit that gives the database labor the values of the edited copy, with the hint words of
// the differences; not yet run.
std::shared_ptr<CLaborMaterialEdit> CreateLaborEditCmd(const std::shared_ptr<CLaborMaterial>& labor,
                                                       const std::shared_ptr<CLaborMaterial>& edited);
std::shared_ptr<CLaborMaterialDelete> CreateLaborDeleteCmd(const std::shared_ptr<CLaborMaterial>& labor);
// The edit of the special notes alone, not yet run.
std::shared_ptr<CLaborMaterialEdit> CreateLaborNotesEditCmd(const std::shared_ptr<CLaborMaterial>& labor,
                                                            const CString& notes);
