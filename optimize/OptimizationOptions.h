#pragma once

// The project's block of optimization settings: what the engine minimises, the inventory
// constraints, a packing strategy per material role and the rotation rule of sheet-good parts.
struct OptimizationOptions
{
    // Material roles of the project's materials.
    static constexpr int PrimaryRole = 1;
    static constexpr int SecondaryRole = 2;
    static constexpr int OtherRole = 3;

    int primaryObjective = 1; // 0 waste, 1 total cost, 2 pro-rated cost
    int packingOther = 1;     // packing strategies 0 to 3
    int packingPrimary = 1;
    int packingSecondary = 1;
    bool useOffCutsFirst = false;
    bool useInventoryFirst = false;
    int rotationMode = 0; // 0 Auto Rotate, 1 Manual/Strict, 2 Manual/Ignore Grain

    int GetPackingStrategy(int role) const
    {
        if (role == PrimaryRole)
            return packingPrimary;
        if (role == SecondaryRole)
            return packingSecondary;
        return packingOther;
    }

    bool operator==(const OptimizationOptions&) const = default;
};
