/*
 * Builds a candidate item from a row of labor, other-item or banding data and files it as a new
 * item or an update. The template holds the shared steps, while a config of functions supplies
 * what differs by kind. ResetRow makes an empty candidate, ResolveMaterial fills it from the
 * database's item of that name or gives it the name, ApplyColumnField writes row values into it,
 * and ComputeOutcome and RecordOutcome decide where it goes. The changes go into the candidate,
 * and an update pairs it with the database's item.
 */
#include "import/SimpleHydrator.h"

#include "import/MaterialImportColumns.h"
#include "materials/BandingInfo.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "materials/SimpleBanding.h"

#include <algorithm>
#include <type_traits>

namespace
{
using namespace MaterialTargetField;

// An item may lack a vendor; its vendor name then counts as empty.
CString VendorName(const std::shared_ptr<CVendor>& vendor)
{
    return vendor ? vendor->GetName() : CString();
}

// The returned finder keeps a reference to the list and walks it at call time, so the list must
// outlive it and items added later are found. Case is ignored and the first match wins, so
// "sanding" finds "Sanding". No match gives null.
template <class List>
auto FinderIn(List& list)
{
    using Item = typename List::value_type;
    return [&list](const CString& name) -> Item {
        for (const auto& item : list)
            if (item && item->GetName().CompareNoCase(name) == 0)
                return item;
        return nullptr;
    };
}
} // namespace

template <class M>
SimpleHydrator<M>::SimpleHydrator(const MaterialsImportOptions& options, const ImportFieldMap& formatFields,
                                  MaterialsBase& database, PendingImportsSimple<M>& pending,
                                  HydratorSimpleConfig<M> config)
    : MaterialHydratorBase(options, formatFields, database), m_pending(pending), m_config(std::move(config))
{
    // Reads m_config because config has already been moved from.
    m_columns = MaterialImportFields::ColumnsOf(m_config.kind);
    std::sort(m_columns.begin(), m_columns.end());
}

template <class M>
void SimpleHydrator<M>::RegisterFields()
{
    m_fields = MaterialImportFields::BuildKindFields(m_config.kind, m_options, true);
}

template <class M>
void SimpleHydrator<M>::RegisterMaterialFieldHandlers()
{
    // The constexpr test drops the body for the other kinds, so they need no SetCategory. The
    // handler reaches the candidate through this when it runs, and so works on the current row's
    // item, not on one present at registration.
    if constexpr (std::is_same_v<M, CNonMilledMaterial>)
        m_materialFieldHandlers.push_back(
            {Category, [this](const CParseField& field) {
                 m_candidateItem->SetCategory(
                     MaterialImportColumns::ImportedCategory(field.m_text, m_database));
                 return true;
             }});
}

template <class M>
void SimpleHydrator<M>::ResetRow()
{
    // Every row gets a new object, since RecordOutcome hands the previous one to the pending
    // imports; reusing it could change an item already filed.
    m_candidateItem = m_config.newMaterial();
    m_existingItem.reset();
}

template <class M>
bool SimpleHydrator<M>::ApplyColumnField(int id)
{
    // Must follow ResolveMaterial: for an existing item, its copy would overwrite a value set
    // earlier.
    return m_config.setField(*m_candidateItem, id, Value(id), m_database);
}

template <class M>
bool SimpleHydrator<M>::ResolveMaterial()
{
    const CString name = TrimmedText(MaterialName);
    // A name that is empty after trimming is recorded as a field error, and the row stays
    // unresolved.
    if (name.IsEmpty())
    {
        RecordFieldError(MaterialName);
        return false;
    }
    m_existingItem = m_config.findMaterial(name);
    // These kinds have no sizes, so both levels get the same status.
    m_materialStatus = m_sizeStatus = m_existingItem ? Existing : New;
    // An existing item gives the candidate all its values, so a column the row does not set keeps
    // the database's value. The row's spelling is not taken over here: "SANDING" matched to
    // "Sanding" stays "Sanding".
    if (m_existingItem)
        m_config.copyValues(*m_candidateItem, *m_existingItem);
    else
        m_config.setName(*m_candidateItem, name);
    return true;
}

template <class M>
int SimpleHydrator<M>::ComputeOutcome()
{
    // OutcomeFor answers in terms of materials and sizes; here a new material is a new item and an
    // updated size is an updated item. Other outcomes pass through unchanged, and RecordOutcome
    // files nothing for those that are neither.
    const int outcome = OutcomeFor(m_config.vendorName(*m_candidateItem), false, false, m_config.hasVendor);
    if (outcome == MaterialOutcome::NewMaterial)
        return MaterialOutcome::NewItem;
    if (outcome == MaterialOutcome::UpdatedSize)
        return MaterialOutcome::UpdatedItem;
    return outcome;
}

template <class M>
void SimpleHydrator<M>::RecordOutcome(int outcome)
{
    if (outcome == MaterialOutcome::NewItem)
        m_pending.RecordNew(m_candidateItem);
    else if (outcome == MaterialOutcome::UpdatedItem)
        m_pending.RecordUpdate(m_existingItem, m_candidateItem);
}

// The template bodies are in this source file, so a kind links only if it is instantiated here.
template class SimpleHydrator<CLaborMaterial>;
template class SimpleHydrator<CNonMilledMaterial>;
template class SimpleHydrator<IBandingMaterial>;

HydratorSimpleConfig<CLaborMaterial> MakeLaborConfig(MaterialsBase& database)
{
    HydratorSimpleConfig<CLaborMaterial> config;
    config.kind = MaterialImportKind::Labor;
    config.hasVendor = false;
    config.newMaterial = [] { return std::make_shared<CLaborMaterial>(); };
    config.findMaterial = FinderIn(database.GetLaborList());
    config.copyValues = [](CLaborMaterial& candidate, const CLaborMaterial& existing) {
        candidate.AssignFrom(existing);
    };
    config.setName = [](CLaborMaterial& item, const CString& name) { item.SetName(name); };
    config.vendorName = [](const CLaborMaterial&) { return CString(); };
    config.setField = MaterialImportColumns::SetLaborField;
    return config;
}

HydratorSimpleConfig<CNonMilledMaterial> MakeOtherItemConfig(MaterialsBase& database)
{
    HydratorSimpleConfig<CNonMilledMaterial> config;
    config.kind = MaterialImportKind::OtherItem;
    config.newMaterial = [] {
        auto item = std::make_shared<CNonMilledMaterial>();
        // A new item starts with a category, so a row that gives none still yields an item that
        // has one; the category handler replaces it.
        item->SetCategory(NMCategoryUnspecified::GetInstance());
        return item;
    };
    config.findMaterial = FinderIn(database.GetNonMilledList());
    config.copyValues = [](CNonMilledMaterial& candidate, const CNonMilledMaterial& existing) {
        candidate.AssignFrom(existing);
    };
    config.setName = [](CNonMilledMaterial& item, const CString& name) { item.SetName(name); };
    config.vendorName = [](const CNonMilledMaterial& item) { return VendorName(item.GetVendor()); };
    config.setField = MaterialImportColumns::SetOtherItemField;
    return config;
}

HydratorSimpleConfig<IBandingMaterial> MakeBandingConfig(MaterialsBase& database)
{
    HydratorSimpleConfig<IBandingMaterial> config;
    config.kind = MaterialImportKind::Banding;
    config.newMaterial = [] { return std::make_shared<SimpleBanding>(); };
    config.findMaterial = FinderIn(database.GetBandingList());
    config.copyValues = [](IBandingMaterial& candidate, const IBandingMaterial& existing) {
        candidate.CopyFrom(existing);
        // The copy made the name and code unique against the database, which holds the original.
        candidate.SetNameUnchecked(existing.GetName());
        candidate.SetCodeUnchecked(existing.GetBandingInfo().GetCode());
    };
    config.setName = [](IBandingMaterial& item, const CString& name) { item.SetNameUnchecked(name); };
    config.vendorName = [](const IBandingMaterial& item) { return VendorName(item.GetVendor()); };
    config.setField = MaterialImportColumns::SetBandingField;
    return config;
}
