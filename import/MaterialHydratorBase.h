#pragma once

#include "foundation/CParseField.h"
#include "import/ImportReportingToolBase.h"
#include "import/MaterialImportFields.h"
#include "import/MaterialsImportFormat.h"

#include <functional>
#include <map>
#include <vector>

class MaterialsBase;
class ParsedFieldRecord;

// What one line of a materials import came to.
namespace MaterialOutcome
{
inline constexpr int NewMaterial = 0;
inline constexpr int NewSize = 1;
inline constexpr int UpdatedSize = 2;
inline constexpr int Failed = 3;
inline constexpr int VendorSkipped = 4;
inline constexpr int ZeroInventoryNotAdded = 5;
inline constexpr int ZeroInventoryDeleted = 6;
inline constexpr int NewItem = 7;
inline constexpr int UpdatedItem = 8;
} // namespace MaterialOutcome

struct MaterialHydrationResult
{
    int outcome = MaterialOutcome::Failed;
    ImportFailure failure;
};

// Turns one line of a materials import into a candidate material of one kind and decides what it
// means for the database: new, added to, updated, deleted, skipped or failed. Values are set
// through the kind's columns; what a line decides is recorded in the kind's pending imports, so
// the database changes only when they are applied.
class MaterialHydratorBase
{
public:
    MaterialHydratorBase(const MaterialsImportOptions& options, const ImportFieldMap& formatFields,
                         MaterialsBase& database);
    virtual ~MaterialHydratorBase() = default;
    MaterialHydratorBase(const MaterialHydratorBase&) = delete;
    MaterialHydratorBase& operator=(const MaterialHydratorBase&) = delete;

    MaterialHydrationResult Hydrate(const ParsedFieldRecord& line);

    // The kind a line names in its material type; Unknown with the failure filled in otherwise.
    static MaterialImportKind ReadMaterialKind(const ParsedFieldRecord& line,
                                               const ImportFieldMap& formatFields, ImportFailure& failure);

    void RecordFieldError(int id);
    // hasVendor false: the kind has no vendor, so a vendor filter does not concern it.
    int OutcomeFor(const CString& vendor, bool inventoryIsZero, bool isOffcut, bool hasVendor) const;
    bool AddsToInventory() const;
    bool MatchesVendorOption() const;
    bool MatchesBinOption() const;
    std::map<int, CParseField>& Values() { return m_values; }
    const ImportFieldMap& Fields() const { return m_fields; }
    MaterialsBase& Database() { return m_database; }

protected:
    struct MaterialFieldHandler
    {
        int id = 0;
        std::function<bool(const CParseField&)> apply;
    };

    virtual void RegisterFields() = 0;
    virtual void RegisterMaterialFieldHandlers() = 0;
    virtual void ResetRow() = 0;
    virtual bool ValidateRow() = 0;
    // The kind's importable columns, in ascending field id.
    virtual const std::vector<int>& ColumnFields() const = 0;
    virtual bool ApplyColumnField(int id) = 0;
    virtual bool ResolveMaterial() = 0;
    virtual bool ResolveSize() = 0;
    virtual int ComputeOutcome() = 0;
    virtual void RecordOutcome(int outcome) = 0;

    bool ApplyKeyFields();
    const CParseField& Value(int id) const;
    CString TrimmedText(int id) const;
    int RoleOf(int id) const;

    MaterialsImportOptions m_options;
    const ImportFieldMap& m_formatFields;
    MaterialsBase& m_database;
    ImportFieldMap m_fields;
    std::vector<MaterialFieldHandler> m_materialFieldHandlers;
    std::map<int, CParseField> m_values;
    bool m_succeeded = false;
    int m_materialStatus = 0;
    int m_sizeStatus = 0;

    static constexpr int Undecided = 0;
    static constexpr int Existing = 1;
    static constexpr int New = 2;

private:
    void Bind();
    bool ApplyMaterialFields();
    bool ApplyValueFields();
    bool SkipsValue(int id) const;

    ImportFailure m_failure;
};
