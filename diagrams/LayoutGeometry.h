#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <memory>
#include <vector>

class CMilledPart;
class DisplayDiagram;
class DrawnPart;

// What the drawing of one part of a displayed copy shows, for the device export: the part's
// rectangle as displayed (y measured upwards), its label, and whether its own outline is drawn,
// turned by the code and moved in by the allowance. The export makes its geometry classes
// from it.
struct PartGeometryRecord
{
    CDimension Left;
    CDimension Top;
    CDimension Right;
    CDimension Bottom;
    CString Label;
    const CMilledPart* Part = nullptr;
    bool UsesOutline = false;
    int OutlineTurn = 0;
    CDimension Allowance;
};

// Everything a drawing of one displayed copy shows, holding nothing of the diagram model.
struct LayoutGeometryDTO
{
    CString KindCode;
    CString MaterialName;
    CDimension Thickness;
    CDimension Width;
    CDimension Height;
    std::vector<CString> CaptionLines;
    int Count = 0;
    std::vector<PartGeometryRecord> PartGeometries;
    CString QuantityCaption;
};

namespace LayoutGeometry
{
std::shared_ptr<LayoutGeometryDTO> MakeLayoutGeometry(const std::shared_ptr<DisplayDiagram>& copy);
PartGeometryRecord MakePartGeometry(const DrawnPart& part, const DisplayDiagram& copy);
// Half the difference of rough and final-cut width.
CDimension DxfAllowance(const CMilledPart& part);
bool HasWidthAllowance(const CMilledPart& part);
// 1 both turned, 0 one of them turned, 2 neither.
int OutlineTurnCode(bool partRotated, bool copyRotated);
}
