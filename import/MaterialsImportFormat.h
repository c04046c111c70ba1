#pragma once

#include "Vaultkeep/IFileServicesData.h"
#include "import/ImportFieldMetaData.h"

// How imported raw materials join the database, and what a Replace may remove.
struct MaterialsImportOptions
{
    static constexpr int Merge = 0;
    static constexpr int Replace = 1;

    // The wizard's kinds (milled, banding, labor, other items).
    int columnKinds = 15;
    int method = Merge;
    bool matchVendor = false;
    bool matchBin = false;
    int mergeBehavior = 0;
    int inventoryBehavior = 0;
    bool deleteZeroInventory = false;
    bool deleteZeroOffcuts = false;
    // The kinds a Replace imports and replaces (the kinds-mask bits).
    int materialTypes = 0;
    bool keepExistingData = true;
    bool onlyThisVendor = false;
    CString vendor;
    bool keepNonZeroInventory = true;

    bool operator==(const MaterialsImportOptions&) const = default;
};

// A stored raw-materials import format (".pkv"): options and one mapping per materials field.
class MaterialsImportFormat : public vaultkeep::IFileServicesData
{
public:
    static constexpr int CurrentVersion = 1;

    explicit MaterialsImportFormat(ImportFieldMap fields);

    const ImportOptions& GetOptions() const { return m_options; }
    void SetOptions(const ImportOptions& options) { m_options = options; }
    const MaterialsImportOptions& GetMaterialsOptions() const { return m_materials; }
    void SetMaterialsOptions(const MaterialsImportOptions& options) { m_materials = options; }
    const ImportFieldMap& GetFieldMap() const { return m_fields; }

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

private:
    ImportOptions m_options;
    MaterialsImportOptions m_materials;
    ImportFieldMap m_fields;
};
