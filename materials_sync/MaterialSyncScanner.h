#pragma once

#include "materials/MaterialSyncConflicts.h"
#include "materials_sync/ConflictScanSource.h"

#include <memory>

class CLaborMaterial;
class CMaterialEx;
class CMilledMaterial;
class CNominalSize;
class CNonMilledMaterial;
class CVendor;
class IBandingMaterial;
class MaterialsBase;
class NMCategory;

// Compares a project's materials with the raw-materials database: what the database lacks, and
// what pinned diagrams rely on that the database has since edited or renamed.
class MaterialSyncScanner
{
public:
    MaterialSyncScanner(std::shared_ptr<ConflictScanSource> source, MaterialsBase& database);

    void Scan();
    const std::shared_ptr<MaterialSyncConflicts>& GetConflicts() const { return m_conflicts; }

    // Built-in, unnamed and "Not Specified" materials stand for no material at all.
    static bool IsPlaceholder(const CMaterialEx& material);
    static bool IsPlaceholder(const IBandingMaterial& banding);
    static bool IsPlaceholder(const NMCategory& category);

private:
    // Missing items go to the lists of missing things, pinned ones to the lists of edited things.
    enum class RowMode
    {
        Missing,
        Pinned
    };

    void CheckProjectSettings();
    void CheckMilledMaterial(const std::shared_ptr<CMilledMaterial>& material);
    void CheckMissingMilled(const std::shared_ptr<CMilledMaterial>& material);
    void CheckPinnedMilled(const std::shared_ptr<CMilledMaterial>& material);
    void CheckStockRows(const CMilledMaterial& material, RowMode mode);
    void CheckPinnedRows(const CMilledMaterial& material, const CMilledMaterial& databaseMaterial);
    void CheckRowReferences(const std::shared_ptr<CVendor>& vendor, const std::shared_ptr<CNominalSize>* size,
                            RowMode mode);
    void CheckBanding(const std::shared_ptr<IBandingMaterial>& banding);
    void CheckPinnedBanding(const std::shared_ptr<IBandingMaterial>& banding);
    void CheckMissingBanding(const std::shared_ptr<IBandingMaterial>& banding);
    void CheckVendor(const std::shared_ptr<CVendor>& vendor, RowMode mode);
    void CheckNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material);
    void CheckLaborMaterial(const std::shared_ptr<CLaborMaterial>& material);

    std::shared_ptr<CMilledMaterial> FindMilledByName(const CMilledMaterial& material) const;
    std::shared_ptr<CMilledMaterial> FindMilledByPin(const CMilledMaterial& material) const;
    std::shared_ptr<IBandingMaterial> FindBandingByPin(const IBandingMaterial& banding) const;
    bool HasNominalSize(const std::shared_ptr<CNominalSize>& size) const;

    std::shared_ptr<ConflictScanSource> m_source;
    MaterialsBase& m_database;
    std::shared_ptr<MaterialSyncConflicts> m_conflicts;
};
