/*
 * Turns lists of part pointers into stored numbers and back. Look-ups go through an index kept in
 * the mapper, which is built on first use and rebuilt when it no longer fits the part list. The
 * same index counts how often a number occurs, which lets saving refuse ambiguous numbers. Reading
 * takes two steps: ReadPartNumbers fetches the plain numbers, then ResolvePartNumbers looks up
 * their parts.
 */
#include "optimize/PartReferences.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/SessionLog.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"

namespace
{
constexpr int LogError = 3;
using PartNumberIndex = IdentityMapper::PartNumberIndex;

int NumberOf(const CMilledPart* part)
{
    // A null entry is written as number 0.
    return part ? part->GetPartID().GetNumber() : 0;
}

void BuildIndex(const PartRefList& parts, PartNumberIndex& index)
{
    index.list = &parts;
    index.size = parts.size();
    index.first.clear();
    index.uses.clear();
    for (CMilledPart* part : parts)
        if (part)
        {
            // emplace does not overwrite, so the first part with a number wins while uses counts
            // them all. Parts numbered 5, 7, 5 give the first 5 under that number and a use count
            // of 2.
            index.first.emplace(NumberOf(part), part);
            ++index.uses[NumberOf(part)];
        }
}

// The mapper's index, made again when the list has grown since: an open reads the parts before
// the references to them, but a look-up may come first.
const PartNumberIndex& IndexFor(const PartRefList& parts, const IdentityMapper& mapper)
{
    // The index can be changed through a const mapper because it is only a cache. The list address
    // and size decide whether it still fits; a renumbering changes neither, which is why
    // FindPartByNumber checks the number of the part it finds.
    PartNumberIndex& index = mapper.GetPartNumberIndex();
    if (index.list != &parts || index.size != parts.size())
        BuildIndex(parts, index);
    return index;
}

CMilledPart* FindIn(const PartNumberIndex& index, int number)
{
    const auto found = index.first.find(number);
    return found != index.first.end() ? found->second : nullptr;
}
} // namespace

CMilledPart* FindPartByNumber(int number, const IdentityMapper& mapper)
{
    const auto parts = mapper.GetParts();
    if (!parts)
        return nullptr;
    CMilledPart* part = FindIn(IndexFor(*parts, mapper), number);
    if (!part || NumberOf(part) == number)
        return part;
    // A part renumbered since the index was made.
    BuildIndex(*parts, mapper.GetPartNumberIndex());
    return FindIn(mapper.GetPartNumberIndex(), number);
}

void WritePartList(const PartRefList& parts, ArchiveWrapper& ar, const IdentityMapper& mapper)
{
    const auto projectParts = mapper.GetParts();
    // Used only when the mapper has no parts; the list is then checked against itself, and the
    // mapper's index is left alone.
    PartNumberIndex own;
    if (!projectParts)
        BuildIndex(parts, own);
    const PartNumberIndex& index = projectParts ? IndexFor(*projectParts, mapper) : own;
    for (const CMilledPart* part : parts)
    {
        const auto uses = index.uses.find(NumberOf(part));
        // Counts come from the project's parts when there are any, so one part listed twice passes
        // then. A number missing from the index passes too.
        if (uses == index.uses.end() || uses->second < 2)
            continue;
        CString text;
        text.Format(L"Project not saved: part number %d is used by more than one part.", NumberOf(part));
        SessionLog::Instance().Log(LogError, text);
        throw CArchiveException(CArchiveException::genericException, ar.GetFilePath());
    }
    // Reached only after the whole list has passed the check above, so a refused save leaves no
    // half-written list.
    ar.WriteInt(static_cast<int>(parts.size()));
    for (const CMilledPart* part : parts)
        ar.WriteInt(NumberOf(part));
}

void ReadPartNumbers(ArchiveWrapper& ar, std::vector<int>& numbers)
{
    int count = 0;
    ar.ReadInt(count);
    if (count < 0)
        ThrowBadSchema(ar);
    // Grown number by number: a damaged count runs into the end of the file, not out of memory.
    for (int i = 0; i < count; ++i)
    {
        int number = 0;
        ar.ReadInt(number);
        numbers.push_back(number);
    }
}

bool ResolvePartNumbers(const std::vector<int>& numbers, const IdentityMapper& mapper, PartRefList& parts,
                        std::vector<int>& unknown)
{
    // Repeated numbers are kept: 3, 9, 3 with no part 9 appends part 3 twice and puts 9 in
    // unknown.
    for (int number : numbers)
    {
        if (CMilledPart* part = FindPartByNumber(number, mapper))
            parts.push_back(part);
        else
            unknown.push_back(number);
    }
    // Tests the whole list, so the caller must pass unknown in empty for the result to speak of
    // this call alone.
    return unknown.empty();
}
