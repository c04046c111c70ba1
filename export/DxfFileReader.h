#pragma once

#include "export/DxfEntityParser.h"

#include <vector>

class CMilledPart;

// Reads a part's outline from a DXF file: the HEADER section as text, the circles and polylines
// of the ENTITIES section as entities. Numbers are read in the unit the header's $INSUNITS names,
// in the display style's unit when the file names none.
class DxfFileReader
{
public:
    // An empty name changes nothing and succeeds. On failure the part keeps its outline.
    static bool ReadForPart(const CString& fileName, CMilledPart& part);
    // False, with the drawing untouched, when the lines are no DXF file, an entity the outline
    // keeps is broken, or the file holds entities of which none can be kept.
    static bool ParseText(const std::vector<CString>& lines, DxfDrawing& drawing);

    static bool SplitSections(const std::vector<CString>& lines, DxfSectionMap& sections);
    static void ReadHeaderSection(const DxfSectionMap& sections, DxfDrawing& drawing);
    static bool ReadEntitiesSection(const DxfSectionMap& sections, DxfUnit unit, DxfDrawing& drawing);
    // The unit of the header's $INSUNITS variable; the display style's when it has none.
    static DxfUnit UnitOf(const DxfSectionMap& sections);
};
