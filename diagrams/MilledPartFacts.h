#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <memory>
#include <set>

class CMilledPart;
class IBandingMaterial;
class IdentityMapper;

// What the diagrams read and change of a milled part, in one place. Every function takes a part
// that may be null (a drawn part whose part is gone) and then answers zero or does nothing.
namespace MilledPartFacts
{
CDimension GetRoughLength(const CMilledPart* part);
CDimension GetRoughWidth(const CMilledPart* part);
// The number of the part's ID, as files refer to parts.
int GetPartNumber(const CMilledPart* part);
// The first of the mapper's parts with that number; null when none has it.
CMilledPart* FindPartByNumber(int number, const IdentityMapper& mapper);

// Copies held by pinned diagrams: placed copies become pinned copies, and back.
void PinCopies(CMilledPart* part, int n);
void UnpinCopies(CMilledPart* part, int n);
void AddPinnedCopies(CMilledPart* part, int n);

// 1 rough lumber, 2 dimensioned lumber, 3 sheet good, of the material the part is cut from.
int GetEffectiveMaterialKind(const CMilledPart* part);
// Cut from the program's "Not Specified" stand-in.
bool HasPlaceholderMaterial(const CMilledPart* part);
int GetTotalCopies(const CMilledPart* part);
// Copies it has, none of them placed or pinned.
bool IsWhollyUnplaced(const CMilledPart* part);

// Copies neither placed nor pinned.
int GetUnplacedCopies(const CMilledPart* part);
// Copies dragged off diagrams by hand, which the next optimization does not place again.
int GetDraggedOffCopies(const CMilledPart* part);
void AddDraggedOffCopies(CMilledPart* part, int n);
// Why copies were not placed: 0 to 8.
int GetSkipReason(const CMilledPart* part);
void SetSkipReason(CMilledPart* part, int reason);

// What part labels show: the ID text, its component's ID, the sizes, the names and notes.
CString GetIdText(const CMilledPart* part);
CString GetComponentId(const CMilledPart* part);
CDimension GetFinalWidth(const CMilledPart* part);
CDimension GetFinalLength(const CMilledPart* part);
CString GetRoughWidthText(const CMilledPart* part);
CString GetRoughLengthText(const CMilledPart* part);
CString GetSubAssemblyName(const CMilledPart* part);
CString GetDescription(const CMilledPart* part);
CString GetInfoText(const CMilledPart* part);
// Banding on any edge, its summary (as codes or names), and the mode of one edge: 0 front,
// 1 back, 2 left, 3 right; modes 0 none, 1 primary, 2 secondary, 3 other.
bool HasBanding(const CMilledPart* part);
CString GetBandingSummary(const CMilledPart* part, bool codes);
int GetBandingMode(const CMilledPart* part, int edge);

// The banding materials named on the part's edges.
void CollectBandingMaterials(const CMilledPart* part, std::set<std::shared_ptr<IBandingMaterial>>& out);
}
