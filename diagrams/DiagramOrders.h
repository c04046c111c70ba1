#pragma once

#include <memory>
#include <vector>

class DisplayDiagram;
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
