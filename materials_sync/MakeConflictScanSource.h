#pragma once

#include "materials_sync/ConflictScanSource.h"

#include <memory>

class CPKRDoc;

// The document's parts and settings materials, and the registry of its pinned diagrams (none for a
// detached document, whatever is passed).
std::shared_ptr<ConflictScanSource> MakeConflictScanSource(CPKRDoc& doc,
                                                           const PinnedItemsRegistry* pinnedItems);
