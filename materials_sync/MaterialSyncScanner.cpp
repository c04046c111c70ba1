/*
 * Compares the materials a project uses with the raw-materials database and sorts what does not
 * match into one shared conflicts object. Scan walks the settings, then the milled parts with
 * their edge banding, the other items and the labor. Placeholders are dropped first; a milled or
 * banding material then takes the pinned path if the registry holds it, and the missing path
 * otherwise. The pinned path looks up by pin before name, the missing path by name alone. Both
 * lead on to the vendors and nominal sizes behind the material, with RowMode choosing the list
 * that receives them.
 */
#include "materials_sync/MaterialSyncScanner.h"

#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "materials/PinnedItemsRegistry.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/DefaultMaterials.h"

namespace
{
// These values are matched against GetTypeCode() to pick the database list to search, so they must
// stay equal to the codes the materials return.
constexpr int RoughLumberKind = 1;
constexpr int DimLumberKind = 2;
constexpr int SheetGoodKind = 3;

// The name is taken by value because Trim edits the string in place. The comparison runs before
// trimming, so it needs the exact text, while a name of spaces alone counts as blank.
bool IsBlankOrNotSpecified(CString name)
{
    if (name == NotSpecifiedFileName)
        return true;
    return name.Trim().IsEmpty();
}

// Returns the first entry with an equal pin and skips null entries. The caller must have checked
// that the pin is set.
template <class List>
std::shared_ptr<CMilledMaterial> FindByPinIn(const List& list, const PinId& pin)
{
    for (const auto& candidate : list)
        if (candidate && candidate->GetPinnableID() == pin)
            return candidate;
    return nullptr;
}
}

// The conflicts object is made here, so GetConflicts answers an empty one before Scan, and a
// holder of the pointer can keep the results after the scanner is gone.
MaterialSyncScanner::MaterialSyncScanner(std::shared_ptr<ConflictScanSource> source, MaterialsBase& database)
    : m_source(std::move(source)), m_database(database),
      m_conflicts(std::make_shared<MaterialSyncConflicts>())
{
}

bool MaterialSyncScanner::IsPlaceholder(const CMaterialEx& material)
{
    return material.IsDefaultPrototype() || IsBlankOrNotSpecified(material.GetName());
}

bool MaterialSyncScanner::IsPlaceholder(const IBandingMaterial& banding)
{
    return banding.IsDefaultPrototype() || IsBlankOrNotSpecified(banding.GetName());
}

bool MaterialSyncScanner::IsPlaceholder(const NMCategory& category)
{
    // A copy is needed because Trim changes the string it is called on. Unlike the other
    // overloads, this one does not test for the "Not Specified" name.
    CString name = category.GetName();
    return category.IsDefaultPrototype() || name.Trim().IsEmpty();
}

// Without a source the conflicts stay empty, which reads as nothing to resolve. No record is kept
// of what was checked, so a banding used on three edges goes through CheckBanding three times.
void MaterialSyncScanner::Scan()
{
    if (!m_source)
        return;
    // The settings materials are checked even if no part uses them.
    CheckProjectSettings();
    for (CMilledPart* part : m_source->milledParts)
    {
        if (!part)
            continue;
        // Only a part with its own material adds a check here; the project's primary and secondary
        // materials were covered by the settings check above.
        if (part->GetMaterialMode() == MaterialMode::Own)
            CheckMilledMaterial(part->GetOwnMaterial());
        const CPartBanding& banding = part->GetBanding();
        if (!part->TakesBanding() || !banding.HasBandedEdge())
            continue;
        for (int side = 0; side < BandingSide::Count; ++side)
        {
            const EdgeBandingChoice& edge = banding.GetEdge(side);
            // The project's own roles, not those of whichever project is open: a component being
            // read has settings of its own.
            if (edge.IsPrimary())
                CheckBanding(m_source->primaryBanding);
            else if (edge.IsSecondary())
                CheckBanding(m_source->secondaryBanding);
            else if (edge.IsBanded())
                CheckBanding(edge.GetOwnMaterial());
        }
    }
    for (CNonMilledPart* part : m_source->otherItems)
        if (part)
            CheckNonMilledMaterial(part->GetMaterial());
    for (CLaborPart* part : m_source->laborParts)
        if (part)
            CheckLaborMaterial(part->GetMaterial());
}

void MaterialSyncScanner::CheckProjectSettings()
{
    CheckMilledMaterial(m_source->primaryMaterial);
    CheckMilledMaterial(m_source->secondaryMaterial);
    CheckBanding(m_source->primaryBanding);
    CheckBanding(m_source->secondaryBanding);
}

// The pinned path needs a registry, an optimizable material and a pin on it. With a null registry
// each material is compared as unpinned.
void MaterialSyncScanner::CheckMilledMaterial(const std::shared_ptr<CMilledMaterial>& material)
{
    if (!material || IsPlaceholder(*material))
        return;
    const auto* pinnable = dynamic_cast<const IOptimizableMaterial*>(material.get());
    if (m_source->pinnedItems && pinnable &&
        m_source->pinnedItems->IsMaterialPinned(std::dynamic_pointer_cast<IOptimizableMaterial>(material)))
        CheckPinnedMilled(material);
    else
        CheckMissingMilled(material);
}

// The stock rows are checked even when the name is found, because the project's rows may name a
// vendor or size that the database lacks.
void MaterialSyncScanner::CheckMissingMilled(const std::shared_ptr<CMilledMaterial>& material)
{
    if (!FindMilledByName(*material))
        m_conflicts->AddMissingMilledMaterial(material);
    CheckStockRows(*material, RowMode::Missing);
}

// An entry that cuts alike keeps the pinned diagrams valid, so then only a rename and the pinned
// rows matter. Otherwise the material is reported as differing if its name still exists, and as
// missing if not. For example, "Oak" renamed "Red Oak" under the same pin gives a material
// conflict if both cut alike, but a missing material if they do not.
void MaterialSyncScanner::CheckPinnedMilled(const std::shared_ptr<CMilledMaterial>& material)
{
    const auto byPin = FindMilledByPin(*material);
    const auto byName = FindMilledByName(*material);
    // The pin match wins, and the name match is tried for cutting only when no entry has the pin.
    const auto& found = byPin ? byPin : byName;
    if (found && MilledMaterialsCutAlike(material, found))
    {
        // The pointers differ when the pinned entry no longer answers to the project's name,
        // either because nothing has that name or because another entry does.
        if (byPin && byPin != byName)
            m_conflicts->AddMaterialConflict(material, byPin);
        CheckPinnedRows(*material, *found);
        return;
    }
    if (byName)
    {
        // The cast cannot give null here, since CheckMilledMaterial takes this path only after the
        // same cast succeeded.
        m_conflicts->AddDifferingMaterial(std::dynamic_pointer_cast<IOptimizableMaterial>(material));
        CheckStockRows(*material, RowMode::Pinned);
        return;
    }
    m_conflicts->AddMissingMilledMaterial(material);
    CheckStockRows(*material, RowMode::Missing);
}

// The concrete class decides where the rows come from; a material of another class has no rows
// checked. Sheet rows pass no size, so only their vendor is looked up.
void MaterialSyncScanner::CheckStockRows(const CMilledMaterial& material, RowMode mode)
{
    if (const auto* rough = dynamic_cast<const CRoughLumber*>(&material))
    {
        for (const auto& row : rough->GetStockRows())
            if (row)
                CheckRowReferences(row->GetVendor(), &row->GetNominalSize(), mode);
    }
    else if (const auto* lumber = dynamic_cast<const CDimLumber*>(&material))
    {
        for (const auto& row : lumber->GetStockRows())
            if (row)
                CheckRowReferences(row->GetVendor(), &row->GetNominalSize(), mode);
    }
    else if (const auto* sheet = dynamic_cast<const CSheetGoodEx*>(&material))
    {
        for (const auto& row : sheet->GetStockRows())
            if (row)
                CheckRowReferences(row->GetVendor(), nullptr, mode);
    }
}

// Reports the pinned rows that have no counterpart in the database entry, matched by pin id. If
// the database has id 4 and the pinned rows have 4, 9 and an unset id, the last two are reported.
void MaterialSyncScanner::CheckPinnedRows(const CMilledMaterial& material,
                                          const CMilledMaterial& databaseMaterial)
{
    const auto* own = dynamic_cast<const IOptimizableMaterial*>(&material);
    const auto* other = dynamic_cast<const IOptimizableMaterial*>(&databaseMaterial);
    if (!own || !other || !m_source->pinnedItems)
        return;
    const PinnedItemsRegistry& registry = *m_source->pinnedItems;
    IOptimizableMaterial::Rows pinnedRows;
    own->CollectStockRows(pinnedRows,
                          [&](const IOptimizableSize& row) { return registry.IsSizeRowPinned(&row); });
    // The nominal size counts only for dimensional lumber here; for other kinds just the vendor is
    // checked.
    const bool lumber = material.GetTypeCode() == DimLumberKind;
    for (const auto& row : pinnedRows)
    {
        // An unset id is not looked up, so such a row is treated as having no counterpart.
        if (!row || (row->GetPinnableID().IsSet() && other->FindStockRowByPinId(row->GetPinnableID())))
            continue;
        CheckRowReferences(row->GetVendor(), lumber ? &row->GetNominalSize() : nullptr, RowMode::Pinned);
        m_conflicts->AddPinnedStockRow(row);
    }
}

// The size has two empty forms: a null pointer means the kind of row has no size to check, and a
// pointer to an empty shared_ptr means this row has none. Both end after the vendor check.
void MaterialSyncScanner::CheckRowReferences(const std::shared_ptr<CVendor>& vendor,
                                             const std::shared_ptr<CNominalSize>* size, RowMode mode)
{
    CheckVendor(vendor, mode);
    if (!size || !*size || HasNominalSize(*size))
        return;
    if (mode == RowMode::Missing)
        m_conflicts->AddMissingNominalSize(*size);
    else
        m_conflicts->AddDifferingNominalSize(*size);
}

// Vendors are matched by name only, so a vendor renamed in the database counts as absent.
void MaterialSyncScanner::CheckVendor(const std::shared_ptr<CVendor>& vendor, RowMode mode)
{
    if (!vendor || m_database.FindVendor(vendor->GetName()))
        return;
    if (mode == RowMode::Missing)
        m_conflicts->AddMissingVendor(vendor);
    else
        m_conflicts->AddDifferingVendor(vendor);
}

void MaterialSyncScanner::CheckBanding(const std::shared_ptr<IBandingMaterial>& banding)
{
    if (!banding || IsPlaceholder(*banding))
        return;
    if (m_source->pinnedItems && m_source->pinnedItems->IsItemPinned(banding.get()))
        CheckPinnedBanding(banding);
    else
        CheckMissingBanding(banding);
}

// Follows the order of CheckPinnedMilled, but the thickness decrement alone decides whether the
// database entry still fits.
void MaterialSyncScanner::CheckPinnedBanding(const std::shared_ptr<IBandingMaterial>& banding)
{
    const auto byPin = FindBandingByPin(*banding);
    const auto byName = m_database.FindBandingByNameNoDefault(banding->GetName());
    const auto& found = byPin ? byPin : byName;
    if (found && !banding->GetBandingInfo().DiffersInThicknessDecrement(found->GetBandingInfo()))
    {
        if (byPin && byPin != byName)
            m_conflicts->AddBandingConflict(banding, byPin);
        return;
    }
    if (byName)
    {
        m_conflicts->AddDifferingBanding(banding);
        // The vendor is checked only if the database still has an entry with this pin; a match by
        // name alone skips it.
        if (byPin)
            CheckVendor(banding->GetVendor(), RowMode::Pinned);
        return;
    }
    // Reached with no entry of that name: either the pin was not found too, or its entry has a
    // different thickness decrement.
    m_conflicts->AddMissingBanding(banding);
    if (byPin)
        CheckVendor(banding->GetVendor(), RowMode::Missing);
}

// The vendor is checked whether or not the banding itself was found.
void MaterialSyncScanner::CheckMissingBanding(const std::shared_ptr<IBandingMaterial>& banding)
{
    if (!m_database.FindBandingByNameNoDefault(banding->GetName()))
        m_conflicts->AddMissingBanding(banding);
    CheckVendor(banding->GetVendor(), RowMode::Missing);
}

void MaterialSyncScanner::CheckNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material)
{
    if (!material || IsPlaceholder(*material))
        return;
    bool found = false;
    // The database's display name is compared with the project's plain name, ignoring case.
    for (const auto& item : m_database.GetNonMilledList())
        if (item && item->GetDisplayName().CompareNoCase(material->GetName()) == 0)
        {
            found = true;
            break;
        }
    if (!found)
        m_conflicts->AddMissingOtherItem(material);
    // The category and vendor are checked independently of the item, so one material can add three
    // conflicts.
    const auto& category = material->GetCategory();
    if (category && !IsPlaceholder(*category) && !m_database.FindCategory(category->GetName()))
        m_conflicts->AddMissingCategory(category);
    CheckVendor(material->GetVendor(), RowMode::Missing);
}

void MaterialSyncScanner::CheckLaborMaterial(const std::shared_ptr<CLaborMaterial>& material)
{
    if (!material || IsPlaceholder(*material))
        return;
    for (const auto& labor : m_database.GetLaborList())
        if (labor && labor->GetDisplayName().CompareNoCase(material->GetName()) == 0)
            return;
    m_conflicts->AddMissingLabor(material);
}

// The search stays within the material's own kind, so a sheet good does not match lumber of the
// same name. An unlisted type code gives null, which callers read as not found.
std::shared_ptr<CMilledMaterial> MaterialSyncScanner::FindMilledByName(const CMilledMaterial& material) const
{
    switch (material.GetTypeCode())
    {
    case RoughLumberKind:
        return m_database.FindRoughLumber(material.GetName());
    case DimLumberKind:
        return m_database.FindDimLumber(material.GetName());
    case SheetGoodKind:
        return m_database.FindSheetGood(material.GetName());
    default:
        return nullptr;
    }
}

// Rough lumber falls to the default case, so a pinned one can be matched only by name.
std::shared_ptr<CMilledMaterial> MaterialSyncScanner::FindMilledByPin(const CMilledMaterial& material) const
{
    const auto* pinnable = dynamic_cast<const PinnableID*>(&material);
    if (!pinnable || !pinnable->GetPinnableID().IsSet())
        return nullptr;
    switch (material.GetTypeCode())
    {
    case DimLumberKind:
        return FindByPinIn(m_database.GetDimLumberList(), pinnable->GetPinnableID());
    case SheetGoodKind:
        return FindByPinIn(m_database.GetSheetGoodList(), pinnable->GetPinnableID());
    default:
        return nullptr;
    }
}

std::shared_ptr<IBandingMaterial> MaterialSyncScanner::FindBandingByPin(const IBandingMaterial& banding) const
{
    // An unset pin identifies nothing, so the search ends before it could be compared with other
    // entries.
    if (!banding.GetPinnableID().IsSet())
        return nullptr;
    for (const auto& candidate : m_database.GetBandingList())
        if (candidate && candidate->GetPinnableID() == banding.GetPinnableID())
            return candidate;
    return nullptr;
}

// Sizes match as the same object or by equal nominal thickness; no other dimension is compared.
// The caller must pass a non-null size, as CheckRowReferences does.
bool MaterialSyncScanner::HasNominalSize(const std::shared_ptr<CNominalSize>& size) const
{
    for (const auto& candidate : m_database.GetNominalSizeList())
        if (candidate &&
            (candidate == size || candidate->GetNominalThickness() == size->GetNominalThickness()))
            return true;
    return false;
}
