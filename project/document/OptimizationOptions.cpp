/*
 * Fills the optimization options from the user preferences, and writes them to or reads them from
 * a project archive as one block that starts with a version number. The reading half of Serialize
 * must take the fields in the order the writing half puts them, so a change to one needs the same
 * change in the other.
 */
#include "project/document/OptimizationOptions.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/UserPrefsBase.h"

namespace
{
namespace Pref
{
constexpr int PrimaryObjective = 3066;
constexpr int PackingOther = 3067;
constexpr int PackingPrimary = 3068;
constexpr int PackingSecondary = 3069;
constexpr int RotationMode = 3070;
constexpr int OffCutsFirst = 2121;
constexpr int InventoryFirst = 2122;
} // namespace Pref

unsigned AsStored(int value)
{
    // A negative value survives the round trip: with 32-bit integers, -1 is written as 4294967295
    // and the cast back in Serialize gives -1 again.
    return static_cast<unsigned>(value);
}
} // namespace

int OptimizationOptions::GetPackingStrategy(int role) const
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

void OptimizationOptions::ReadFromPrefs()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Without a preferences object the fields keep what they held, which in a new object is the
    // defaults.
    if (!prefs)
        return;
    primaryObjective = prefs->GetInt(Pref::PrimaryObjective);
    packingOther = prefs->GetInt(Pref::PackingOther);
    packingPrimary = prefs->GetInt(Pref::PackingPrimary);
    packingSecondary = prefs->GetInt(Pref::PackingSecondary);
    offCutsFirst = prefs->GetBool(Pref::OffCutsFirst);
    inventoryFirst = prefs->GetBool(Pref::InventoryFirst);
    rotationMode = prefs->GetInt(Pref::RotationMode);
}

void OptimizationOptions::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BlockVersion)
            .WriteUnsigned(AsStored(primaryObjective))
            .WriteUnsigned(AsStored(packingOther))
            .WriteUnsigned(AsStored(packingPrimary))
            .WriteUnsigned(AsStored(packingSecondary))
            .WriteBool(offCutsFirst)
            .WriteBool(inventoryFirst)
            .WriteUnsigned(AsStored(rotationMode));
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    // Tested before a field is assigned, so a block of another version changes none of the
    // options.
    if (version != BlockVersion)
        ThrowBadSchema(ar);
    unsigned values[4] = {};
    unsigned rotation = 0;
    ar.ReadUnsigned(values[0]).ReadUnsigned(values[1]).ReadUnsigned(values[2]).ReadUnsigned(values[3]);
    ar.ReadBool(offCutsFirst).ReadBool(inventoryFirst).ReadUnsigned(rotation);
    // Slots 0 to 3 follow the write order: objective, other, primary, secondary.
    primaryObjective = static_cast<int>(values[0]);
    packingOther = static_cast<int>(values[1]);
    packingPrimary = static_cast<int>(values[2]);
    packingSecondary = static_cast<int>(values[3]);
    rotationMode = static_cast<int>(rotation);
}
