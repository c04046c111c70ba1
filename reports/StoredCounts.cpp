/*
 * Reads and writes the counted lists of the bills. A count is checked before it drives a loop, so
 * a damaged one ends the load at once.
 */
#include "reports/StoredCounts.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "reports/BOMLineItemBase.h"

int ReadBOMCount(ArchiveWrapper& ar)
{
    int count = 0;
    ar.ReadInt(count);
    if (count < 0 || count > MaxStoredBOMCount)
        ThrowBadSchema(ar);
    return count;
}

std::vector<std::shared_ptr<BOMLineItemBase>>
SerializeRowRefs(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                 const std::vector<std::shared_ptr<BOMLineItemBase>>& rows, int rowKind)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(static_cast<int>(rows.size()));
        // The row count goes first because loading needs it to know how many references follow.
        for (const auto& row : rows)
            IdentityMapper::SerializeRef(ar, mapper, row);
        return rows;
    }
    const int count = ReadBOMCount(ar);
    std::vector<std::shared_ptr<BOMLineItemBase>> loaded;
    for (int i = 0; i < count; ++i)
    {
        // Each reference gets a blank row of its own, so no two rows share one object; a kind that
        // yields none is refused.
        auto blank = CreateBOMLineItemByKind(rowKind);
        if (!blank)
            ThrowBadSchema(ar);
        loaded.push_back(
            IdentityMapper::CastRef<BOMLineItemBase>(ar, IdentityMapper::SerializeRef(ar, mapper, blank)));
    }
    return loaded;
}
