/*
 * Maps materials, bandings and stock rows that a project holds to their counterparts in the
 * raw-materials database, adding those it lacks. The relink functions share one order: defaults
 * first, then a search, then an addition, so a material already there is not added twice. Pinned
 * items are searched by pin identity before name, because a name can change while the identity
 * stays. Callers must go on with the returned object, which may differ from the one passed in.
 * Additions mostly run through the command history, while banding can also be added directly.
 */
#include "project/MaterialRelink.h"

#include "commands/CmdHistory.h"
#include "foundation/ResourceText.h"
#include "materials/BandingCommands.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMilledMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IOptimizableSize.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "materials/PinnedItemsRegistry.h"
#include "project/DefaultMaterials.h"

#include <vector>

namespace
{
constexpr int TextOIBanding = 9;
constexpr const wchar_t* EdgeBandingCategoryName = L"[Edge-Banding]";

// An empty name or the name of the defaults stands for the default material.
bool NamesDefault(const CString& name)
{
    // Trimming works on a copy, so a name of blanks counts as empty while the material keeps its
    // name as written.
    CString trimmed = name;
    trimmed.Trim();
    return trimmed.IsEmpty() || trimmed == NotSpecifiedFileName;
}

// Whether the database lists that very material object.
template <class List>
bool Lists(const List& materials, const CMilledMaterial* material)
{
    for (const auto& listed : materials)
        if (listed.get() == material)
            return true;
    return false;
}

// Looks through the sheet goods and dimensioned lumber, so a milled material of another kind
// counts as outside, as does anything when there is no database.
bool InDatabase(const CMilledMaterial* material)
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database && material &&
           (Lists(database->GetSheetGoodList(), material) || Lists(database->GetDimLumberList(), material));
}

// The material supplies the command for its own kind; when it supplies none, nothing is added.
template <class M>
void AddThroughCommand(const std::shared_ptr<M>& material)
{
    if (auto command = material->CreateNewCommand(material))
        GetCmdHistory().Execute(command);
}

// The new-material command clears pin identities, as a material made in the database needs; a
// project's own material keeps those its pinned layouts refer to, or the next open of the same
// file no longer finds it and splits its parts from their diagrams.
void AddKeepingPinIds(const std::shared_ptr<CMilledMaterial>& material)
{
    auto* optimizable = dynamic_cast<IOptimizableMaterial*>(material.get());
    // A database material that already holds the identity (renamed since) keeps it alone.
    if (!optimizable || material->FindInDatabaseByPinId())
    {
        AddThroughCommand(material);
        return;
    }
    // The identities are copied out before the command runs, since it clears them on these same
    // objects.
    const PinId materialId = optimizable->GetPinnableID();
    IOptimizableMaterial::Rows rows;
    optimizable->CollectStockRows(rows, nullptr);
    std::vector<PinId> rowIds;
    for (const auto& row : rows)
        rowIds.push_back(row->GetPinnableID());
    AddThroughCommand(material);
    optimizable->SetValue(materialId);
    // Rows and identities were collected in one pass, so equal indexes belong together even if the
    // command changes the material's own list.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->SetValue(rowIds[i]);
}
} // namespace

std::shared_ptr<CMilledMaterial> RelinkMilledMaterial(const std::shared_ptr<CMilledMaterial>& material)
{
    if (!material || material->IsDefaultPrototype())
        return material ? material : GetDefaultMilledMaterial();
    // The type code picks the default, so an unnamed material is replaced by the default of its
    // own kind, not by the general one used for null.
    if (NamesDefault(material->GetName()))
        return GetDefaultMilledMaterialOfKind(material->GetTypeCode());
    if (auto found = material->FindInDatabaseByName())
        return found;
    if (GetMaterialsDatabase())
        AddKeepingPinIds(material);
    return material;
}

std::shared_ptr<CMilledMaterial> RelinkPinnedMilledMaterial(const std::shared_ptr<CMilledMaterial>& material,
                                                            bool pinned)
{
    // A material renamed in the database since the project was saved is still found here, where a
    // search by name would miss it and add a second one.
    if (pinned && material && !material->IsDefaultPrototype())
        if (auto found = material->FindInDatabaseByPinId())
            return found;
    return RelinkMilledMaterial(material);
}

std::shared_ptr<CNonMilledMaterial>
RelinkNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material)
{
    if (!material || material->IsDefaultPrototype())
        return material ? material : GetDefaultNonMilledMaterial();
    if (NamesDefault(material->GetName()))
        return GetDefaultNonMilledMaterial();
    if (auto found = material->FindInDatabase())
        return found;
    // Without a database there is nowhere to file the material, so the project's own object is
    // used before any copy is made.
    if (!GetMaterialsDatabase())
        return material;
    // Older versions filed other items that stand for banding under "[Edge-Banding]"; the database
    // gets a copy of such an item under "OI Banding" and the project's own object stays as it is.
    if (material->GetCategory() && material->GetCategory()->GetName() == EdgeBandingCategoryName)
    {
        auto copy = std::make_shared<CNonMilledMaterial>(*material);
        copy->SetCategory(
            NMCategory::AttachToDatabase(std::make_shared<NMCategory>(GetResourceText(TextOIBanding))));
        AddThroughCommand(copy);
        // The copy is returned, not the argument, so the caller's part must take this result to
        // refer to the material in the database.
        return copy;
    }
    AddThroughCommand(material);
    return material;
}

std::shared_ptr<CLaborMaterial> RelinkLaborMaterial(const std::shared_ptr<CLaborMaterial>& material)
{
    if (!material || material->IsDefaultPrototype())
        return material ? material : GetDefaultLaborMaterial();
    if (NamesDefault(material->GetName()))
        return GetDefaultLaborMaterial();
    if (auto found = material->FindInDatabase())
        return found;
    if (GetMaterialsDatabase())
        AddThroughCommand(material);
    return material;
}

std::shared_ptr<IBandingMaterial>
FindOrCreateBandingMaterial(const std::shared_ptr<IBandingMaterial>& banding, bool throughCommand)
{
    MaterialsBase* database = GetMaterialsDatabase();
    // This test comes before the name test, so without a database even a banding with an empty
    // name comes back as it is.
    if (!banding || !database || banding->IsDefaultPrototype())
        return banding;
    if (NamesDefault(banding->GetName()))
        return GetDefaultBanding();
    if (auto found = database->FindBandingByName(banding->GetName()))
        return found;
    // The command leaves an undoable step in the history; the direct call adds the banding without
    // one.
    if (throughCommand)
        GetCmdHistory().Execute(
            std::make_shared<CMaterialNew<IBandingMaterial, BandingMaterialFactory>>(banding));
    else
        database->AddBanding(banding);
    return banding;
}

std::shared_ptr<IOptimizableMaterial>
FindOrAddDatabaseMaterial(const std::shared_ptr<IOptimizableMaterial>& material)
{
    auto milled = std::dynamic_pointer_cast<CMilledMaterial>(material);
    if (!milled)
        return material;
    // Stock of a diagram counts as pinned, so the identity is tried before the name.
    auto found = std::dynamic_pointer_cast<IOptimizableMaterial>(RelinkPinnedMilledMaterial(milled, true));
    if (!found)
        return material;
    found->EnsurePinnableID();
    return found;
}

std::shared_ptr<IOptimizableSize> FindOrAddSizeCostRow(const std::shared_ptr<IOptimizableMaterial>& material,
                                                       const std::shared_ptr<IOptimizableSize>& row)
{
    if (!material || !row)
        return row;
    // The searches go from strictest to loosest: the same object, then the same identity, then
    // equal values. An earlier hit prevents a look-alike row from being chosen.
    auto found = material->FindStockRow(row.get());
    if (!found)
        found = material->FindStockRowByPinId(row->GetPinnableID());
    if (!found)
        found = material->FindOwnStockRow(row);
    const auto* milled = dynamic_cast<const CMilledMaterial*>(material.get());
    // A null material fails the database test, which guards the member call after it. Rows are
    // added to a listed material that is not a default; otherwise the given row is used further
    // down.
    if (!found && InDatabase(milled) && !milled->IsDefaultPrototype())
    {
        if (auto* sheetGood = dynamic_cast<CSheetGoodEx*>(material.get()))
            sheetGood->AddStockRow(row);
        else if (auto* dimLumber = dynamic_cast<CDimLumber*>(material.get()))
            dimLumber->AddStockRow(row);
        // The material is asked again after the addition, so the answer is the row it really
        // holds; if it reports none, the given row is used.
        found = material->FindStockRow(row.get());
    }
    if (!found)
        found = row;
    found->EnsurePinnableID();
    return found;
}

std::shared_ptr<CMilledMaterial> ResolveMaterialForUnlock(const std::shared_ptr<CMilledMaterial>& material,
                                                          const PinnedItemsRegistry& registry)
{
    const auto optimizable = std::dynamic_pointer_cast<IOptimizableMaterial>(material);
    // A material that cannot be pinned gives a null cast, counts as unpinned and is looked up by
    // name.
    return RelinkPinnedMilledMaterial(material, optimizable && registry.IsMaterialPinned(optimizable));
}

std::shared_ptr<IBandingMaterial> ResolveBandingForUnlock(const std::shared_ptr<IBandingMaterial>& banding,
                                                          const PinnedItemsRegistry& registry)
{
    MaterialsBase* database = GetMaterialsDatabase();
    // The identity must be set before it is compared, because an unset one does not single out a
    // banding.
    if (banding && database && !banding->IsDefaultPrototype() && registry.IsItemPinned(banding.get()) &&
        banding->GetPinnableID().IsSet())
        for (const auto& own : database->GetBandingList())
            if (own && own->GetPinnableID() == banding->GetPinnableID())
                return own;
    // Adds a missing banding directly, so resolving the settings leaves no undo step for it.
    return FindOrCreateBandingMaterial(banding, false);
}
