#pragma once

#include "import/MaterialHydratorBase.h"
#include "import/PendingMaterialImports.h"

#include <functional>
#include <memory>

// What sets the kinds without stock rows apart: how an item is made, found, copied and set.
template <class M>
struct HydratorSimpleConfig
{
    MaterialImportKind kind = MaterialImportKind::Unknown;
    // Labor has no vendor, so a vendor filter never skips it.
    bool hasVendor = true;
    std::function<std::shared_ptr<M>()> newMaterial;
    std::function<std::shared_ptr<M>(const CString&)> findMaterial;
    // The candidate takes every value of the database's item.
    std::function<void(M& candidate, const M& existing)> copyValues;
    std::function<void(M& item, const CString& name)> setName;
    std::function<CString(const M& item)> vendorName;
    std::function<bool(M& item, int id, const CParseField& field, MaterialsBase& database)> setField;
};

// Labor, other items and banding: one line is one item, found by its name or new.
template <class M>
class SimpleHydrator : public MaterialHydratorBase
{
public:
    SimpleHydrator(const MaterialsImportOptions& options, const ImportFieldMap& formatFields,
                   MaterialsBase& database, PendingImportsSimple<M>& pending, HydratorSimpleConfig<M> config);

protected:
    void RegisterFields() override;
    void RegisterMaterialFieldHandlers() override;
    void ResetRow() override;
    bool ValidateRow() override { return true; }
    const std::vector<int>& ColumnFields() const override { return m_columns; }
    bool ApplyColumnField(int id) override;
    bool ResolveMaterial() override;
    bool ResolveSize() override { return true; }
    int ComputeOutcome() override;
    void RecordOutcome(int outcome) override;

private:
    PendingImportsSimple<M>& m_pending;
    HydratorSimpleConfig<M> m_config;
    std::vector<int> m_columns;
    std::shared_ptr<M> m_candidateItem;
    std::shared_ptr<M> m_existingItem;
};

class CLaborMaterial;
class CNonMilledMaterial;
class IBandingMaterial;

using LaborHydrator = SimpleHydrator<CLaborMaterial>;
using OtherItemHydrator = SimpleHydrator<CNonMilledMaterial>;
using BandingHydrator = SimpleHydrator<IBandingMaterial>;

HydratorSimpleConfig<CLaborMaterial> MakeLaborConfig(MaterialsBase& database);
HydratorSimpleConfig<CNonMilledMaterial> MakeOtherItemConfig(MaterialsBase& database);
HydratorSimpleConfig<IBandingMaterial> MakeBandingConfig(MaterialsBase& database);
