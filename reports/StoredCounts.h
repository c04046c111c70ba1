#pragma once

#include <memory>
#include <vector>

class ArchiveWrapper;
class BOMLineItemBase;
class IdentityMapper;

// Counts that bills store before their lists; a count outside 0 to this is a damaged file.
inline constexpr int MaxStoredBOMCount = 1'000'000;

// Reads a stored count, refusing one outside 0 to MaxStoredBOMCount with the bad-schema error.
int ReadBOMCount(ArchiveWrapper& ar);

// Rows as identity-mapped references: the count, then each row; on load a default row of the
// kind stands for each and the mapped row is answered in its place.
std::vector<std::shared_ptr<BOMLineItemBase>>
SerializeRowRefs(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                 const std::vector<std::shared_ptr<BOMLineItemBase>>& rows, int rowKind);
