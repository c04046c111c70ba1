/*
 * Connects bandings to the shared material commands: it adds them to, removes them from and
 * restores them to the database's banding list, and builds the edit and delete commands. The list
 * is looked up again on each call, so a change made while there is no database leaves only the
 * deleted mark altered.
 */
#include "materials/BandingCommands.h"

#include "materials/MaterialsBase.h"

#include <algorithm>

namespace
{
MaterialsBase::BandingList* BandingList()
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? &database->GetBandingList() : nullptr;
}
}

void MaterialListOps<BandingMaterialFactory>::Append(const std::shared_ptr<IBandingMaterial>& banding)
{
    if (auto* list = BandingList())
        list->push_back(banding);
}

void MaterialListOps<BandingMaterialFactory>::Remove(const std::shared_ptr<IBandingMaterial>& banding)
{
    // The mark is set before the list is looked up, so it changes even when there is no database.
    banding->SetDeleted(true);
    if (auto* list = BandingList())
        list->erase(std::remove(list->begin(), list->end(), banding), list->end());
}

void MaterialListOps<BandingMaterialFactory>::Restore(const std::shared_ptr<IBandingMaterial>& banding)
{
    // The banding goes back at the end of the list, not at its former position.
    banding->SetDeleted(false);
    Append(banding);
}

std::shared_ptr<IBandingMaterial>
MaterialKindTraits<IBandingMaterial>::Snapshot(const IBandingMaterial& banding)
{
    // The clone arrives as a grid source; ownership moves into a shared pointer before the cast,
    // so a clone of another type would be freed and null returned.
    std::unique_ptr<IGridSource> copy = banding.Clone();
    return std::dynamic_pointer_cast<IBandingMaterial>(std::shared_ptr<IGridSource>(std::move(copy)));
}

std::shared_ptr<CommandBase>
IBandingMaterial::CreateEditCommand(const std::shared_ptr<IBandingMaterial>& newState)
{
    // The hint bits and edit code are worked out here, while this object still holds the old state
    // to compare with the new one.
    return std::make_shared<BandingMaterialEdit>(shared_from_this(), newState,
                                                 GetBandingEditHintBits(*this, *newState),
                                                 GetBandingEditCode(*this, *newState), false);
}

std::shared_ptr<CommandBase> IBandingMaterial::CreateDeleteCommand()
{
    return std::make_shared<BandingMaterialDelete>(shared_from_this());
}

std::shared_ptr<DomainUpdateInfo> IBandingMaterial::CreateEmptyUpdateInfo()
{
    return std::make_shared<MaterialUpdateInfo<IBandingMaterial>>(
        nullptr, MaterialUpdateInfo<IBandingMaterial>::Flags{});
}
