#pragma once

#include "platform/core/CString.h"

class ArchiveWrapper;

// The project's block of optimization settings: what the engine minimises, the inventory
// constraints, a packing strategy per material role and the rotation rule of sheet-good parts.
// One record for the project settings, which store it, and the jobs, which read it.
class OptimizationOptions
{
public:
    enum Objective
    {
        LeastWaste = 0,
        LeastCost = 1,
        ProRatedCost = 2
    };
    enum ProjectRotationMode
    {
        AutoRotate = 0,
        ManualStrict = 1,
        ManualIgnoreGrain = 2
    };
    // Material roles: 1 the primary material, 2 the secondary, 3 any other.
    enum Role
    {
        PrimaryRole = 1,
        SecondaryRole = 2,
        OtherRole = 3
    };
    static constexpr int LastPackingStrategy = 3;
    static constexpr int BlockVersion = 1;

    // The packing strategy of a role; 0 for a value that names no role.
    int GetPackingStrategy(int role) const
    {
        switch (role)
        {
        case PrimaryRole:
            return packingPrimary;
        case SecondaryRole:
            return packingSecondary;
        case OtherRole:
            return packingOther;
        default:
            return 0;
        }
    }
    // "Minimize Waste.", "Minimize total cost." or "Minimize pro-rated cost."
    CString GetObjectiveText() const;
    // From the user preferences that give new projects their options, each clamped to its range.
    void ReadFromPrefs();
    // Makes these the options of new projects; the rotation rule is kept apart.
    void SaveAsDefaults() const;
    // Version 1 and the seven fields; another version is a damaged file and changes nothing.
    void Serialize(ArchiveWrapper& ar);

    bool operator==(const OptimizationOptions&) const = default;

    int primaryObjective = LeastCost;
    int packingOther = 1;
    int packingPrimary = 1;
    int packingSecondary = 1;
    bool useOffCutsFirst = false;
    bool useInventoryFirst = false;
    int rotationMode = AutoRotate;
};
