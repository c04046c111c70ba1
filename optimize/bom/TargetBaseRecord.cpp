/*
 * Writes and reads a target's optimized flag and part numbers as one versioned record, with the
 * same field order in both branches.
 */
#include "optimize/bom/TargetBaseRecord.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/RecordCollections.h"
#include "optimize/OptTargetBase.h"
#include "optimize/PartReferences.h"
#include "project/CMilledPart.h"

namespace
{
constexpr int BaseVersion = 1;
}

void SerializeTargetBase(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                         OptTargetBase& target)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BaseVersion);
        ar.WriteBool(target.IsOptimized());
        const auto& parts = target.GetParts();
        ar.WriteInt(static_cast<int>(parts.size()));
        for (const CMilledPart* part : parts)
            ar.WriteInt(part->GetPartID().GetNumber());
        return;
    }
    ReadSchemaVersion(ar, BaseVersion);
    bool optimized = false;
    ar.ReadBool(optimized);
    const int count = RecordCollections::ReadCount(ar);
    for (int i = 0; i < count; ++i)
    {
        int number = 0;
        ar.ReadInt(number);
        // Without a mapper no part is found, but each number is still read, so the archive stands
        // at the right place for what follows.
        CMilledPart* part = mapper ? FindPartByNumber(number, *mapper) : nullptr;
        // A repeated number adds its part once: 7, 7, 9 gives two parts.
        if (part && !target.HasPart(part))
            target.AddPart(part);
    }
    // Set last, so nothing AddPart does to the flag can override the stored value.
    target.SetOptimized(optimized);
}
