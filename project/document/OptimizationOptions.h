#pragma once

class ArchiveWrapper;

// How the project is optimized: the objective, the packing strategy of each material role, whether
// off-cuts and inventory go first, and when parts may be turned. Stored as one block.
class OptimizationOptions
{
public:
    enum Objective
    {
        LeastWaste = 0,
        LeastCost = 1,
        ProRatedCost = 2
    };
    enum Rotation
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

    static constexpr int BlockVersion = 1;

    // The packing strategy of a role; 0 for a value that names no role.
    int GetPackingStrategy(int role) const;
    // From the user preferences that give new projects their options.
    void ReadFromPrefs();
    // Unknown values are kept as read.
    void Serialize(ArchiveWrapper& ar);

    bool operator==(const OptimizationOptions&) const = default;

    int primaryObjective = LeastCost;
    int packingOther = 1;
    int packingPrimary = 1;
    int packingSecondary = 1;
    bool offCutsFirst = false;
    bool inventoryFirst = false;
    int rotationMode = AutoRotate;
};
