/*
 * Keeps the list of parts that are optimized together and the flag that tells whether their result
 * still holds. Adding, removing or clearing parts resets that flag. Material and thickness are not
 * stored here but asked of the criteria the derived class returns. In files the parts stand as
 * numbers, so loading has to find them again through the mapper.
 */
#include "optimize/OptTargetBase.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/SessionLog.h"
#include "optimize/ITargetCriteria.h"
#include "optimize/PartReferences.h"
#include "project/CMilledPart.h"

#include <algorithm>

namespace
{
constexpr int LogWarning = 2;
}

void OptTargetBase::AddPart(CMilledPart* part)
{
    m_parts.push_back(part);
    m_optimized = false;
}

bool OptTargetBase::HasPart(const CMilledPart* part) const
{
    return std::find(m_parts.begin(), m_parts.end(), part) != m_parts.end();
}

void OptTargetBase::RemovePart(const CMilledPart* part)
{
    // Drops every entry equal to the pointer. The flag below is reset even when the part was not
    // in the list.
    m_parts.erase(std::remove(m_parts.begin(), m_parts.end(), part), m_parts.end());
    m_optimized = false;
}

std::shared_ptr<IOptimizableMaterial> OptTargetBase::GetOptimizableMaterial() const
{
    // RLTargetCriteria does not derive from OptTargetCriteria, so the cast yields null for rough
    // lumber.
    const auto criteria = std::dynamic_pointer_cast<OptTargetCriteria>(GetCriteria());
    return criteria ? criteria->GetMaterial() : nullptr;
}

CDimension OptTargetBase::GetThickness() const
{
    const auto criteria = GetCriteria();
    return criteria ? criteria->GetThickness() : CDimension();
}

void OptTargetBase::ClearPinnedCopies(bool alsoInvalidate)
{
    for (CMilledPart* part : m_parts)
        part->ClearPinnedCopies();
    if (alsoInvalidate)
        m_optimized = false;
}

void OptTargetBase::ClearParts()
{
    // Must run before the list is emptied, since it walks m_parts. It need not invalidate, as the
    // flag is reset below.
    ClearPinnedCopies(false);
    m_parts.clear();
    m_optimized = false;
}

void OptTargetBase::SerializeBase(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BaseVersion).WriteBool(m_optimized);
        WritePartList(m_parts, ar, *mapper);
        return;
    }
    ReadSchemaVersion(ar, BaseVersion);
    bool optimized = false;
    ar.ReadBool(optimized);
    std::vector<int> numbers;
    ReadPartNumbers(ar, numbers);
    Parts parts;
    std::vector<int> unknown;
    // Without parts both lists stay empty, so no warning is logged and the stored flag is kept.
    if (mapper->GetParts())
        ResolvePartNumbers(numbers, *mapper, parts, unknown);
    for (int number : unknown)
    {
        CString text;
        text.Format(L"Project file: an optimization target names part number %d, which the project does not "
                    L"have; that reference was dropped.",
                    number);
        SessionLog::Instance().Log(LogWarning, text);
    }
    // Replaced only after all reading is done. With stored numbers 4, 9, 7 and no part 9, the
    // target keeps 4 and 7 and counts as not optimized.
    m_parts = std::move(parts);
    // Layouts made with a part the project no longer has are not up to date.
    m_optimized = optimized && unknown.empty();
}
