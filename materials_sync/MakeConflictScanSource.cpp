/*
 * Gathers into one source the parts and settings materials that a comparison with the database
 * reads. The part lists hold plain pointers to parts the document owns, so the document must
 * outlive the source.
 */
#include "materials_sync/MakeConflictScanSource.h"

#include "document/CPKRDoc.h"

std::shared_ptr<ConflictScanSource> MakeConflictScanSource(CPKRDoc& doc,
                                                           const PinnedItemsRegistry* pinnedItems)
{
    auto source = std::make_shared<ConflictScanSource>();
    source->milledParts = doc.GetMilledParts().GetParts();
    source->otherItems = doc.GetOtherItems().GetParts();
    source->laborParts = doc.GetLaborParts().GetParts();
    const ProjSettings& settings = doc.GetProjSettings();
    source->primaryMaterial = settings.GetPrimaryMaterial();
    source->secondaryMaterial = settings.GetSecondaryMaterial();
    source->primaryBanding = settings.GetPrimaryBanding();
    source->secondaryBanding = settings.GetSecondaryBanding();
    // A detached document gets a null registry, so the scanner treats its materials as unpinned.
    source->pinnedItems = doc.IsDetached() ? nullptr : pinnedItems;
    return source;
}
