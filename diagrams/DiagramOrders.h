#pragma once

#include <memory>
#include <vector>

class DisplayDiagram;
class IDiagramStackMgr;
class IdenticalDiagramStack;

// The orders in which stacks and displayed copies are listed everywhere.
using DiagramStacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;
using DisplayDiagrams = std::vector<std::shared_ptr<DisplayDiagram>>;

// A target's results and numbering: by stock size (longer, then wider first), then most waste
// first, then pinned before unpinned.
void OrderDiagramStacks(DiagramStacks& stacks);
// The list of all diagrams: by material name, thickness, then as OrderDiagramStacks.
void OrderDiagramStacksForListing(DiagramStacks& stacks);
// Thumbnails: as OrderDiagramStacks, by each copy's stack.
void OrderDisplayDiagrams(DisplayDiagrams& copies);
// Every copy of each stack, or only the first of each.
DisplayDiagrams ExpandStacks(const DiagramStacks& stacks, bool allCopies);
// The project's diagrams for printing and export: the sheet goods', then the dimensioned lumber's,
// each listed in order; every copy, or only the first of each stack while duplicates are hidden.
void CollectLayoutDiagrams(IDiagramStackMgr& manager, DisplayDiagrams& out);
