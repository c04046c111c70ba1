#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <memory>
#include <set>

class IBandingMaterial;

// A milled part with just the facts the diagrams read and change.
class CMilledPart
{
public:
    int number = 0;
    CDimension roughLength;
    CDimension roughWidth;
    int totalCopies = 1;
    int placedCopies = 0;
    int pinnedCopies = 0;
    int draggedOffCopies = 0;
    int skipReason = 0;
    int materialKind = 3;
    bool placeholder = false;
    std::set<std::shared_ptr<IBandingMaterial>> bandings;
    CString idText;
    CString componentId;
    CDimension finalWidth;
    CDimension finalLength;
    CString subAssembly;
    CString description;
    CString info;
    CString bandingSummary;
    int bandingModes[4] = {0, 0, 0, 0};
};

// A part of width by length inches.
CMilledPart MakePart(int number, double widthInches, double lengthInches, int copies = 1);
