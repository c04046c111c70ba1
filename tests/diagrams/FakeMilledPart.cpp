/*
 * Implements the part functions that the diagram code calls, working directly on the public fields
 * of the test part. Reading from a null part gives zero, empty or false, and changing one does
 * nothing. The copy counts are linked: what is neither placed nor pinned counts as unplaced, so
 * the functions that change those two fields also decide what the unplaced queries return.
 */
#include "FakeMilledPart.h"

#include "diagrams/MilledPartFacts.h"
#include "foundation/IdentityMapper.h"

// Only the number, the rough size and the total are set, and the other fields keep their defaults.
// The part is returned by value, so a test has to keep it in a variable before handing out its
// address.
CMilledPart MakePart(int number, double widthInches, double lengthInches, int copies)
{
    CMilledPart part;
    part.number = number;
    part.roughWidth = CDimension::FromInches(widthInches);
    part.roughLength = CDimension::FromInches(lengthInches);
    part.totalCopies = copies;
    return part;
}

namespace MilledPartFacts
{
CDimension GetRoughLength(const CMilledPart* part) { return part ? part->roughLength : CDimension(); }
CDimension GetRoughWidth(const CMilledPart* part) { return part ? part->roughWidth : CDimension(); }
int GetPartNumber(const CMilledPart* part) { return part ? part->number : 0; }

// Searches in list order and returns the first match, so with duplicate numbers the earlier part
// wins. A missing list, null entries and an unknown number are all tolerated.
CMilledPart* FindPartByNumber(int number, const IdentityMapper& mapper)
{
    const auto parts = mapper.GetParts();
    if (!parts)
        return nullptr;
    for (CMilledPart* part : *parts)
        if (part && part->number == number)
            return part;
    return nullptr;
}

// Moves copies from placed to pinned, which leaves the unplaced count as it was. Neither count is
// clamped, so callers must pass a number that fits.
void PinCopies(CMilledPart* part, int n)
{
    if (!part)
        return;
    part->placedCopies -= n;
    part->pinnedCopies += n;
}

// A negative count runs the same move backwards: unpinning 6 takes 6 off pinned and adds 6 to
// placed.
void UnpinCopies(CMilledPart* part, int n) { PinCopies(part, -n); }

// Unlike PinCopies, this leaves the placed count alone, so the unplaced count drops by n.
void AddPinnedCopies(CMilledPart* part, int n)
{
    if (part)
        part->pinnedCopies += n;
}

int GetEffectiveMaterialKind(const CMilledPart* part) { return part ? part->materialKind : 0; }
bool HasPlaceholderMaterial(const CMilledPart* part) { return part && part->placeholder; }
int GetTotalCopies(const CMilledPart* part) { return part ? part->totalCopies : 0; }

// A part with a total of zero does not qualify, because it has nothing left to place.
bool IsWhollyUnplaced(const CMilledPart* part)
{
    return part && part->totalCopies > 0 && part->placedCopies == 0 && part->pinnedCopies == 0;
}

// For example, a total of 6 with 4 pinned and 1 placed leaves 1.
int GetUnplacedCopies(const CMilledPart* part)
{
    return part ? part->totalCopies - part->pinnedCopies - part->placedCopies : 0;
}

int GetDraggedOffCopies(const CMilledPart* part) { return part ? part->draggedOffCopies : 0; }

void AddDraggedOffCopies(CMilledPart* part, int n)
{
    if (part)
        part->draggedOffCopies += n;
}

int GetSkipReason(const CMilledPart* part) { return part ? part->skipReason : 0; }

void SetSkipReason(CMilledPart* part, int reason)
{
    if (part)
        part->skipReason = reason;
}

CString GetIdText(const CMilledPart* part) { return part ? part->idText : CString(); }
CString GetComponentId(const CMilledPart* part) { return part ? part->componentId : CString(); }
CDimension GetFinalWidth(const CMilledPart* part) { return part ? part->finalWidth : CDimension(); }
CDimension GetFinalLength(const CMilledPart* part) { return part ? part->finalLength : CDimension(); }
CString GetRoughWidthText(const CMilledPart* part) { return part ? part->roughWidth.Format() : CString(); }
CString GetRoughLengthText(const CMilledPart* part) { return part ? part->roughLength.Format() : CString(); }
CString GetSubAssemblyName(const CMilledPart* part) { return part ? part->subAssembly : CString(); }
CString GetDescription(const CMilledPart* part) { return part ? part->description : CString(); }
CString GetInfoText(const CMilledPart* part) { return part ? part->info : CString(); }

// Decides by the edge modes alone; the set of banding materials is not consulted.
bool HasBanding(const CMilledPart* part)
{
    if (!part)
        return false;
    for (int mode : part->bandingModes)
        if (mode != 0)
            return true;
    return false;
}

CString GetBandingSummary(const CMilledPart* part, bool) { return part ? part->bandingSummary : CString(); }

// An edge outside 0 to 3 gives 0, the same answer as an edge without banding.
int GetBandingMode(const CMilledPart* part, int edge)
{
    return part && edge >= 0 && edge < 4 ? part->bandingModes[edge] : 0;
}

// Adds to the set without clearing it, so calls for several parts build up one collection in which
// a shared material appears once.
void CollectBandingMaterials(const CMilledPart* part, std::set<std::shared_ptr<IBandingMaterial>>& out)
{
    if (part)
        out.insert(part->bandings.begin(), part->bandings.end());
}
}
