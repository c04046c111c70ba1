/*
 * Turns an open project into lines of text, so that two projects can be compared as strings and a
 * difference can be read. Milled parts come first, then other items, then labor, and the diagram
 * stacks follow if the document has an optimization manager. Nothing is sorted, so a change of
 * order alone makes two descriptions differ.
 */
#pragma once

#include "diagrams/DrawnPart.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "document/CPKRDoc.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMilledMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/TextEncoding.h"

#include <sstream>
#include <string>

// What a saved and reopened project must keep, as text that compares: every part with its sizes,
// copies and material, and, with the optimization manager, every diagram with its pin and parts.
inline std::string DescribeProject(CPKRDoc& doc)
{
    std::ostringstream out;
    // Generic because the part classes may return different pointer types. The cast gives null
    // both for an absent material and for one that is not a CMaterialEx, and either shows as "-".
    const auto materialName = [](const auto& material) {
        const auto* named = dynamic_cast<const CMaterialEx*>(material.get());
        return named ? ToUtf8(named->GetName()) : std::string("-");
    };
    // Sizes are written as stored fixed values, not as formatted lengths, so a difference that
    // display rounding would hide still shows.
    for (const CMilledPart* part : doc.GetMilledParts().GetParts())
        out << "milled " << part->GetPartID().GetNumber() << ' ' << ToUtf8(part->GetOwnDescription()) << ' '
            << part->GetThickness().GetFixedValue() << 'x' << part->GetWidth().GetFixedValue() << 'x'
            << part->GetLength().GetFixedValue() << " x" << part->GetCopies() << " pinned "
            << part->GetPinnedCopies() << ' ' << materialName(part->GetOwnMaterial()) << '\n';
    for (const CNonMilledPart* part : doc.GetOtherItems().GetParts())
        out << "other " << ToUtf8(part->GetOwnDescription()) << ' ' << part->GetAmount() << ' '
            << materialName(part->GetMaterial()) << '\n';
    for (const CLaborPart* part : doc.GetLaborParts().GetParts())
        out << "labor " << ToUtf8(part->GetOwnDescription()) << ' ' << part->GetAmount() << ' '
            << materialName(part->GetMaterial()) << '\n';
    // Without a manager the description ends after the parts.
    const auto manager = GetBOMOptMgr(doc.GetOptMgr());
    if (!manager)
        return out.str();
    for (bool dimLumber : {false, true})
        for (const auto& results : manager->GetResults(dimLumber))
            for (const auto& stack : results->GetDiagramStacks())
            {
                out << "stack x" << stack->GetCount() << (stack->IsPinned() ? " pinned" : "") << " style "
                    << stack->GetCurrentGeoStyle() << '\n';
                // Walks the geometries of every style, not just the current one named in the
                // stack's line.
                for (const auto& [style, parts] : *stack->GetDiagram()->GetGeometries())
                    for (const auto& drawn : parts)
                    {
                        // Part 3 turned in a 40 by 20 rectangle at the origin under style 1 reads
                        // "1: 3@0,0,40,20r"; a drawn piece without a part gets number 0.
                        const CRect& r = drawn->GetRect();
                        out << "  " << style << ": "
                            << (drawn->GetPart() ? drawn->GetPart()->GetPartID().GetNumber() : 0) << '@'
                            << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom
                            << (drawn->IsRotated() ? "r" : "") << '\n';
                    }
            }
    return out.str();
}
