#include "optimize/PartReferences.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/SessionLog.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"

#include <algorithm>

namespace
{
constexpr int LogError = 3;

int NumberOf(const CMilledPart* part)
{
    return part ? part->GetPartID().GetNumber() : 0;
}

bool IsSharedNumber(int number, const PartRefList& project)
{
    return std::count_if(project.begin(), project.end(),
                         [&](const CMilledPart* part) { return part && NumberOf(part) == number; }) > 1;
}
} // namespace

CMilledPart* FindPartByNumber(int number, const IdentityMapper& mapper)
{
    const auto parts = mapper.GetParts();
    if (!parts)
        return nullptr;
    for (CMilledPart* part : *parts)
        if (part && NumberOf(part) == number)
            return part;
    return nullptr;
}

void WritePartList(const PartRefList& parts, ArchiveWrapper& ar, const IdentityMapper& mapper)
{
    const auto projectParts = mapper.GetParts();
    const PartRefList& project = projectParts ? *projectParts : parts;
    for (const CMilledPart* part : parts)
    {
        if (!IsSharedNumber(NumberOf(part), project))
            continue;
        CString text;
        text.Format(L"Project not saved: part number %d is used by more than one part.", NumberOf(part));
        SessionLog::Instance().Log(LogError, text);
        throw CArchiveException(CArchiveException::genericException, ar.GetFilePath());
    }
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
    for (int number : numbers)
    {
        if (CMilledPart* part = FindPartByNumber(number, mapper))
            parts.push_back(part);
        else
            unknown.push_back(number);
    }
    return unknown.empty();
}
