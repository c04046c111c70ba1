#pragma once

#include "import/MaterialHydratorBase.h"
#include "import/PendingMaterialImports.h"

#include <functional>
#include <memory>

// What sets the three kinds with stock rows apart: how a row is made and matched, how its fields
// are set, which material-level fields the kind has, and its check of the whole line.
template <class M, class SC>
struct HydratorConfig
{
    MaterialImportKind kind = MaterialImportKind::Unknown;
    std::function<std::shared_ptr<SC>()> newSize;
    std::function<std::shared_ptr<M>()> newMaterial;
    std::function<std::shared_ptr<M>(const CString&)> findMaterial;
    // The same size: the kind's identity attributes, and vendor and bin when asked.
    std::function<bool(const SC& candidate, const SC& row, bool matchVendor, bool matchBin)> identityMatch;
    // How much else a row shares with the candidate; the highest is the one updated.
    std::function<int(const SC& candidate, const SC& row)> similarity;
    std::function<bool(SC& row, int id, const CParseField& field, MaterialsBase& database)> setField;
    std::function<bool(MaterialHydratorBase& hydrator, std::map<int, CParseField>& values)> validateRow;
};

// Sheet goods, dimensioned and rough lumber: lines grouped into materials by name, each line one
// stock row that is new, updates an existing row, or deletes one with zero inventory.
template <class M, class SC>
class ParentChildHydrator : public MaterialHydratorBase
{
public:
    ParentChildHydrator(const MaterialsImportOptions& options, const ImportFieldMap& formatFields,
                        MaterialsBase& database, PendingImports<M, SC>& pending,
                        HydratorConfig<M, SC> config);

protected:
    void RegisterFields() override;
    void RegisterMaterialFieldHandlers() override;
    void ResetRow() override;
    bool ValidateRow() override;
    const std::vector<int>& ColumnFields() const override { return m_columns; }
    bool ApplyColumnField(int id) override;
    bool ResolveMaterial() override;
    bool ResolveSize() override;
    int ComputeOutcome() override;
    void RecordOutcome(int outcome) override;

private:
    bool AddToInventory();

    PendingImports<M, SC>& m_pending;
    HydratorConfig<M, SC> m_config;
    std::vector<int> m_columns;
    std::shared_ptr<M> m_candidateMaterial;
    std::shared_ptr<M> m_existingMaterial;
    std::shared_ptr<SC> m_candidateRow;
    std::shared_ptr<SC> m_matchedRow;
};

class CDimLumber;
class CRoughLumber;
class CSheetGoodEx;
class IDLSC;
class IRLSC;
class ISGSC;

using SheetGoodHydrator = ParentChildHydrator<CSheetGoodEx, ISGSC>;
using DimLumberHydrator = ParentChildHydrator<CDimLumber, IDLSC>;
using RoughLumberHydrator = ParentChildHydrator<CRoughLumber, IRLSC>;

HydratorConfig<CSheetGoodEx, ISGSC> MakeSheetGoodConfig(MaterialsBase& database);
HydratorConfig<CDimLumber, IDLSC> MakeDimLumberConfig(MaterialsBase& database);
HydratorConfig<CRoughLumber, IRLSC> MakeRoughLumberConfig(MaterialsBase& database);
