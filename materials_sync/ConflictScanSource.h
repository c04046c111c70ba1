#pragma once

#include <memory>
#include <vector>

class CLaborPart;
class CMilledMaterial;
class CMilledPart;
class CNonMilledPart;
class IBandingMaterial;
class PinnedItemsRegistry;

// What the comparison of a project with the raw-materials database reads: the project's parts, the
// materials of its settings and the registry of its pinned diagrams. The parts belong to the
// document; a source lives only for one comparison.
struct ConflictScanSource
{
    std::vector<CMilledPart*> milledParts;
    std::vector<CNonMilledPart*> otherItems;
    std::vector<CLaborPart*> laborParts;
    std::shared_ptr<CMilledMaterial> primaryMaterial;
    std::shared_ptr<CMilledMaterial> secondaryMaterial;
    std::shared_ptr<IBandingMaterial> primaryBanding;
    std::shared_ptr<IBandingMaterial> secondaryBanding;
    // Null for a document read without views: it has no pinned diagrams.
    const PinnedItemsRegistry* pinnedItems = nullptr;
};
