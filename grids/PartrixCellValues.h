#pragma once

// The parts matrix's ("Partrix", the Parts tab's list) cell values: how each column shows a
// milled part's field, and what a value typed, pasted or imported into it does to the part. A
// store answers a CellResultCode; a part on a pinned diagram refuses changes to what the diagram
// shows.

#include "foundation/CDimension.h"
#include "foundation/CParseField.h"
#include "platform/core/CString.h"
#include "project/CMilledPart.h"

#include <functional>

class PendingAdditions;

namespace PartrixCellValues
{
using Part = CMilledPart;

CString FormatCount(long long value);
double Inches(const CDimension& d);

// A length typed or pasted, in any unit the preferences allow; zero and negatives refused.
int StoreLength(const CString& text, const CDimension& current, const Part& stored,
                const std::function<void(const CDimension&)>& store);
// Copies: a count no lower than the pinned copies; copies dragged off diagrams follow a reduction.
int StoreCopies(Part& copy, const CString& text, const Part& stored);

// The material type's drop list.
CString MaterialTypeChoices();
int StoreMaterialType(Part& copy, const CString& text, const Part& stored);
// A pasted or imported type: an unknown one is refused, unless the import asks for the default
// material and is not strict. A blank cell leaves the type as it is.
bool MaterialTypeFromField(Part& row, const CParseField& field, unsigned flags);

// A name the database no longer has (a stale choice, a material deleted meanwhile) gives the kind's
// "Not Specified" material: the part keeps its kind and never goes without a material.
int StoreMaterialName(Part& copy, const CString& text, const Part& stored);
// A pasted or imported material name. A paste or an import that gave the type looks in the part's
// kind only; any other caller in every milled kind, refusing a name that only another kind of
// material has (the line is then no part). A name no material has makes one of the part's kind,
// kept in the additions until the paste is taken.
std::function<bool(Part&, const CParseField&, unsigned)> MaterialNameFromField(PendingAdditions* additions);

CString CanRotateText(const Part& part);
int StoreCanRotate(Part& copy, const CString& text, const Part& stored);

CString BandingText(const Part& part);
int StoreBanding(Part& copy, const CString& text, const Part& stored);

// The diagrams the part is placed on.
CString GetDiagramListText(const Part& part);
} // namespace PartrixCellValues
