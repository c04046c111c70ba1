/*
 * Forwards the diagrams' questions and changes to a milled part, and settles here what happens
 * when the part, or something it refers to, is absent. It keeps no state, so each answer is the
 * part's current one and may differ after a command has changed the part. Copy totals and unplaced
 * counts are narrowed to int on the way out.
 */
#include "diagrams/MilledPartFacts.h"

#include "materials/CMilledMaterial.h"
#include "optimize/PartReferences.h"
#include "project/CComponent.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/CSubAssembly.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int EdgeCount = 4;

// Limits the count instead of cutting off its high bits: 3,000,000,000 becomes 2,147,483,647,
// where a plain cast could turn negative and read as nothing left to place. The explicit template
// argument turns the int limits into PartCount for the comparison.
int ToInt(PartCount count)
{
    return static_cast<int>(
        std::clamp<PartCount>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}

namespace MilledPartFacts
{
CDimension GetRoughLength(const CMilledPart* part)
{
    return part ? part->GetRoughCutLength() : CDimension();
}

CDimension GetRoughWidth(const CMilledPart* part)
{
    return part ? part->GetRoughCutWidth() : CDimension();
}

int GetPartNumber(const CMilledPart* part)
{
    return part ? part->GetPartID().GetNumber() : 0;
}

CMilledPart* FindPartByNumber(int number, const IdentityMapper& mapper)
{
    // The leading :: selects the global function; without it the lookup would also find this very
    // function.
    return ::FindPartByNumber(number, mapper);
}

void PinCopies(CMilledPart* part, int n)
{
    if (part)
        part->PinCopies(n);
}

void UnpinCopies(CMilledPart* part, int n)
{
    // Unpinning is pinning by a negative number, so callers pass a positive n both ways: 2 here
    // becomes -2.
    if (part)
        part->PinCopies(-n);
}

void AddPinnedCopies(CMilledPart* part, int n)
{
    if (part)
        part->AddPinnedCopies(n);
}

int GetEffectiveMaterialKind(const CMilledPart* part)
{
    const auto material = part ? part->GetEffectiveMaterial() : nullptr;
    // A missing material answers 0 just as a missing part does, which is none of the kinds 1 to 3.
    return material ? material->GetTypeCode() : 0;
}

bool HasPlaceholderMaterial(const CMilledPart* part)
{
    const auto material = part ? part->GetEffectiveMaterial() : nullptr;
    // A missing part or material counts as the placeholder, so true does not prove that there is a
    // material to use.
    return !material || material->IsDefaultPrototype();
}

int GetTotalCopies(const CMilledPart* part)
{
    return part ? ToInt(part->GetTotalCopies()) : 0;
}

bool IsWhollyUnplaced(const CMilledPart* part)
{
    return part && part->IsEntirelyUnplaced();
}

int GetUnplacedCopies(const CMilledPart* part)
{
    // The 0 for a null part makes the drop command treat it as having nothing to place.
    return part ? ToInt(part->GetUnplacedCopies()) : 0;
}

int GetDraggedOffCopies(const CMilledPart* part)
{
    return part ? part->GetDraggedOffCopies() : 0;
}

void AddDraggedOffCopies(CMilledPart* part, int n)
{
    // n may be negative: dropping a part on a diagram, or undoing a drag-off, takes copies away
    // again.
    if (part)
        part->AddDraggedOffCopies(n);
}

int GetSkipReason(const CMilledPart* part)
{
    return part ? part->GetSkippedPartInfo().GetReason() : 0;
}

void SetSkipReason(CMilledPart* part, int reason)
{
    // The drop command passes 0 to clear the reason once no copy is left unplaced.
    if (part)
        part->SetSkipReason(reason);
}

CString GetIdText(const CMilledPart* part)
{
    return part ? part->GetPartID().Format(PartIDMode::Current) : CString();
}

CString GetComponentId(const CMilledPart* part)
{
    // The part may have no component; the text is then empty and the label leaves out the prefix.
    const auto component = part ? part->GetComponent() : nullptr;
    return component ? component->GetComponentId() : CString();
}

CDimension GetFinalWidth(const CMilledPart* part)
{
    return part ? part->GetFinalCutWidth() : CDimension();
}

CDimension GetFinalLength(const CMilledPart* part)
{
    return part ? part->GetFinalCutLength() : CDimension();
}

CString GetRoughWidthText(const CMilledPart* part)
{
    return part ? part->FormatRoughWidth() : CString();
}

CString GetRoughLengthText(const CMilledPart* part)
{
    return part ? part->FormatRoughLength() : CString();
}

CString GetSubAssemblyName(const CMilledPart* part)
{
    // With nullptr as one branch the conditional makes a temporary, which the const reference
    // keeps alive to the end of the function.
    const auto& subAssembly = part ? part->GetSubAssemblyRef() : nullptr;
    return subAssembly ? subAssembly->GetName() : CString();
}

CString GetDescription(const CMilledPart* part)
{
    return part ? part->GetDescription() : CString();
}

CString GetInfoText(const CMilledPart* part)
{
    return part ? part->GetInfo() : CString();
}

bool HasBanding(const CMilledPart* part)
{
    return part && part->GetBanding().HasBandedEdge();
}

CString GetBandingSummary(const CMilledPart* part, bool codes)
{
    return part ? part->GetBanding().FormatSummary(*part, codes) : CString();
}

int GetBandingMode(const CMilledPart* part, int edge)
{
    // Checked before GetEdge is reached: edge 4 or -1 answers 0, the same as an edge without
    // banding.
    if (!part || edge < 0 || edge >= EdgeCount)
        return 0;
    return part->GetBanding().GetEdge(edge).GetMode();
}

void CollectBandingMaterials(const CMilledPart* part, std::set<std::shared_ptr<IBandingMaterial>>& out)
{
    if (!part)
        return;
    // Adds to what out already holds, so several parts can be gathered into one set. The set
    // compares pointers, so a material used on two edges goes in once.
    for (const auto& banding : part->GetBanding().GetUsedMaterials())
        if (banding)
            out.insert(banding);
}
}
