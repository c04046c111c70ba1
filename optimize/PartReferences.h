#pragma once

#include <memory>
#include <vector>

class ArchiveWrapper;
class CMilledPart;
class IdentityMapper;

// Files refer to the project's milled parts by the number of their part ID.
using PartRefList = std::vector<CMilledPart*>;

// The first of the mapper's parts whose number it is; null when no part has it.
CMilledPart* FindPartByNumber(int number, const IdentityMapper& mapper);

// The count, then each part's number. A number that two of the project's parts share (the mapper's
// parts, else the list itself) would read back as the first of them: the save is refused with the
// archive's generic error naming the file before anything of the list is written.
void WritePartList(const PartRefList& parts, ArchiveWrapper& ar, const IdentityMapper& mapper);
// Appends the numbers of a stored list; a negative count is a damaged file (bad-schema error).
void ReadPartNumbers(ArchiveWrapper& ar, std::vector<int>& numbers);
// Appends, in order, the first part of each number; the numbers no part has go to unknown.
// True when every number was found.
bool ResolvePartNumbers(const std::vector<int>& numbers, const IdentityMapper& mapper, PartRefList& parts,
                        std::vector<int>& unknown);
