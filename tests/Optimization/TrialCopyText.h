/*
 * Writes a sheet out as one string, so that two sheets can be compared by comparing text and a
 * mismatch can be read. The tree is walked from the root, each node named by its path, and
 * candidates get names on the way, so no candidate's address enters the text. The sheet's own
 * lists follow at the end.
 */
#pragma once

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fillbench
{

using namespace optimization;

// Everything of a trial's copy a later placement or the kept layout may read: the tree with every
// node's geometry, cut state and part, the candidates as their node built them (not what the last
// search rated them), each node's list of the subtree's candidates, and the sheet's lists and links.
class TrialCopyText
{
public:
    static std::string Of(const OptTopLevelLayout& sheet)
    {
        TrialCopyText text;
        text.Node(sheet, "r");
        std::ostringstream& out = text.m_out;
        out << "placed:";
        for (const PlacedPart* placed : sheet.GetPlacedParts())
        {
            const CRect& r = placed->GetRect();
            out << ' ' << placed->GetPart()->descriptor.partNumber << (placed->IsRotated() ? "r" : "") << '@'
                << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
        }
        out << "\nparts:";
        for (const PartProxy* part : sheet.GetPartList())
            out << ' ' << part->descriptor.partNumber;
        const PartProxy* mark = sheet.GetFailedPart();
        // A sheet without a failed part is written as 0.
        out << "\nmark " << (mark ? static_cast<int>(mark->descriptor.partNumber) : 0) << " copies "
            << sheet.GetIdenticalCopiesCount() << " master " << sheet.GetIdenticalTo() << '\n';
        return out.str();
    }

private:
    void Node(const OptLayout& node, const std::string& path)
    {
        const CutState& s = node.GetCutState();
        m_out << path << ' ' << node.GetX() << ',' << node.GetY() << ' ' << node.GetWidth().ToEncodedInt()
              << 'x' << node.GetLength().ToEncodedInt() << " d" << node.GetDepth() << " strip"
              << node.GetStripWidth().ToEncodedInt() << " cut" << s.direction << s.topLevel << s.stage
              << s.stripDirection << s.forcedDirection << s.inheritedDirection << s.styleMarker << s.flipped;
        // The cast gives null for a node that is not a part, and the part fields are then left
        // out.
        if (const auto* part = dynamic_cast<const OptPartLayout*>(&node))
            m_out << " part" << part->GetPart()->descriptor.partNumber << " rot" << part->GetRotation()
                  << " exact" << part->GetExactFit() << " grid" << part->GetGridChosen();
        m_out << '\n';
        for (const CFreeRectangle* rect : node.GetOwnFreeRects())
        {
            m_out << "  own " << rect->GetWidth().ToEncodedInt() << 'x' << rect->GetLength().ToEncodedInt()
                  << " m" << rect->GetMode() << " s" << rect->GetSide() << " b" << rect->GetBesidePart()
                  << " e" << rect->GetExistingRotation() << " a" << rect->GetRotationBreaksAlignment() << " g"
                  << rect->GetRotationBreaksGridChoice() << " l" << rect->GetLevel() << " c"
                  << rect->ChangesDirection() << " f" << rect->GetFollowsGroup() << " i"
                  << rect->IsGroupCandidate() << '\n';
            // The number runs on through the whole walk, which keeps names unique: with two
            // candidates at the root, r.0 and r.1, the first one of its content is rc.2.
            m_names.emplace_back(rect, path + "." + std::to_string(m_names.size()));
        }
        const struct
        {
            const OptLayout* child;
            const char* name;
        } children[] = {{node.GetContent(), "c"}, {node.GetSideRegion(), "s"}, {node.GetLowerRegion(), "l"}};
        // Each child adds its letter to the path, so the lower region of the root's content is
        // rcl. Missing children are skipped.
        for (const auto& [child, name] : children)
        {
            if (child)
                Node(*child, path + name);
        }
        // Written after the children, because the list may hold their candidates, which have names
        // only once those nodes were visited.
        m_out << path << " list";
        for (const CFreeRectangle* rect : node.GetSubtreeFreeRects())
            m_out << ' ' << NameOf(rect);
        m_out << '\n';
    }

    std::string NameOf(const CFreeRectangle* rect) const
    {
        // Looks up by identity, not by value, so two candidates with equal fields stay distinct.
        for (const auto& [known, name] : m_names)
        {
            if (known == rect)
                return name;
        }
        // A listed candidate that no visited node owns shows up as a question mark instead of
        // being dropped.
        return "?";
    }

    std::ostringstream m_out;
    // The pointers are borrowed from the sheet and used only during the walk.
    std::vector<std::pair<const CFreeRectangle*, std::string>> m_names;
};

} // namespace fillbench
