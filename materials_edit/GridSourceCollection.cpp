/*
 * Passes generic grid rows on to the database's banding list, each as the banding material it must
 * turn out to be.
 */
#include "materials_edit/GridSourceCollection.h"

#include "materials/BandingCommands.h"

namespace
{
// Gives null for a null row or one that is not a banding; the three methods then leave the list
// unchanged.
std::shared_ptr<IBandingMaterial> AsBanding(const std::shared_ptr<IGridSource>& row)
{
    return std::dynamic_pointer_cast<IBandingMaterial>(row);
}
} // namespace

void BandingMaterialsCollection::Add(const std::shared_ptr<IGridSource>& row)
{
    if (auto banding = AsBanding(row))
        MaterialListOps<BandingMaterialFactory>::Append(banding);
}

void BandingMaterialsCollection::Remove(const std::shared_ptr<IGridSource>& row)
{
    if (auto banding = AsBanding(row))
        MaterialListOps<BandingMaterialFactory>::Remove(banding);
}

void BandingMaterialsCollection::Restore(const std::shared_ptr<IGridSource>& row)
{
    if (auto banding = AsBanding(row))
        MaterialListOps<BandingMaterialFactory>::Restore(banding);
}
