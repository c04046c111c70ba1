/*
 * Moves the optimization settings between three places: the fields, the user preferences and the
 * project file. Preferences are clamped when read and written as they stand. The file holds one
 * versioned record whose fields have a fixed order, the same for writing and reading.
 */
#include "optimize/OptimizationOptions.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"

#include <algorithm>

namespace
{
constexpr int MinimizeWasteText = 4171;
constexpr int MinimizeTotalCostText = 4170;
constexpr int MinimizeProRatedCostText = 4168;

// The cast wraps a negative value and the cast back on loading restores it: -1 is stored as
// 4294967295 with a 32-bit int and read as -1 again.
unsigned AsStored(int value)
{
    return static_cast<unsigned>(value);
}
} // namespace

CString OptimizationOptions::GetObjectiveText() const
{
    switch (primaryObjective)
    {
    case LeastWaste:
        return GetResourceText(MinimizeWasteText);
    case ProRatedCost:
        return GetResourceText(MinimizeProRatedCostText);
    // Covers LeastCost and also any value outside the enum, so there is a text in every case.
    default:
        return GetResourceText(MinimizeTotalCostText);
    }
}

void OptimizationOptions::ReadFromPrefs()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Without preferences the fields keep the values they had.
    if (!prefs)
        return;
    // The ranges all start at 0, so only the last valid value is passed. With a last value of 3, a
    // preference of 7 becomes 3 and -1 becomes 0.
    const auto read = [&](int id, int last) { return std::clamp(prefs->GetInt(id), 0, last); };
    primaryObjective = read(PrefId::OptimizationPrimaryObjective, ProRatedCost);
    packingOther = read(PrefId::OptimizationPackingOther, LastPackingStrategy);
    packingPrimary = read(PrefId::OptimizationPackingPrimary, LastPackingStrategy);
    packingSecondary = read(PrefId::OptimizationPackingSecondary, LastPackingStrategy);
    useOffCutsFirst = prefs->GetBool(PrefId::OptimizationOffCutsFirst);
    useInventoryFirst = prefs->GetBool(PrefId::OptimizationInventoryFirst);
    rotationMode = read(PrefId::OptimizationARMethod, ManualIgnoreGrain);
}

void OptimizationOptions::SaveAsDefaults() const
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    if (!prefs)
        return;
    // rotationMode is not among the values written, although ReadFromPrefs reads it; a rotation
    // rule changed in one project therefore does not reach the preferences from here.
    prefs->SetInt(PrefId::OptimizationPrimaryObjective, primaryObjective);
    prefs->SetInt(PrefId::OptimizationPackingOther, packingOther);
    prefs->SetInt(PrefId::OptimizationPackingPrimary, packingPrimary);
    prefs->SetInt(PrefId::OptimizationPackingSecondary, packingSecondary);
    prefs->SetBool(PrefId::OptimizationOffCutsFirst, useOffCutsFirst);
    prefs->SetBool(PrefId::OptimizationInventoryFirst, useInventoryFirst);
}

void OptimizationOptions::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        // The packing strategies go out as other, primary, secondary. Reading depends on this
        // order, so a change here needs the same change below and a new BlockVersion.
        ar.WriteInt(BlockVersion)
            .WriteUnsigned(AsStored(primaryObjective))
            .WriteUnsigned(AsStored(packingOther))
            .WriteUnsigned(AsStored(packingPrimary))
            .WriteUnsigned(AsStored(packingSecondary))
            .WriteBool(useOffCutsFirst)
            .WriteBool(useInventoryFirst)
            .WriteUnsigned(AsStored(rotationMode));
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    if (version != BlockVersion)
        ThrowBadSchema(ar);
    // Everything is read into locals first, so a read that throws halfway leaves the options as
    // they were.
    unsigned values[4] = {};
    bool offCuts = false;
    bool inventory = false;
    unsigned rotation = 0;
    ar.ReadUnsigned(values[0]).ReadUnsigned(values[1]).ReadUnsigned(values[2]).ReadUnsigned(values[3]);
    ar.ReadBool(offCuts).ReadBool(inventory).ReadUnsigned(rotation);
    primaryObjective = static_cast<int>(values[0]);
    packingOther = static_cast<int>(values[1]);
    packingPrimary = static_cast<int>(values[2]);
    packingSecondary = static_cast<int>(values[3]);
    useOffCutsFirst = offCuts;
    useInventoryFirst = inventory;
    rotationMode = static_cast<int>(rotation);
}
