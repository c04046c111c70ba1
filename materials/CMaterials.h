#pragma once

#include "materials/MaterialsBase.h"
#include "platform/core/CObject.h"

#include <atomic>
#include <memory>
#include <vector>

class ArchiveWrapper;
class CArchive;

// The program's one raw-materials database: every material, vendor, category, nominal size and
// unit name a part can choose, loaded from and stored to its file in the database folder.
class CMaterials : public CObject, public MaterialsBase
{
    DECLARE_SERIAL(CMaterials)

public:
    // The schema word that opens every file written today.
    static constexpr DWORD kSchemaWord = 0x8000000F;
    static constexpr int kFullVersion = 3;
    static constexpr int kReducedVersion = 4;

    // The form the runtime-class factory uses: all lists empty, not even the default vendor.
    CMaterials();
    // The form the program uses: empty lists, one unnamed vendor, the load time now.
    explicit CMaterials(bool isCopy);
    ~CMaterials() override;
    CMaterials(const CMaterials&) = delete;
    CMaterials& operator=(const CMaterials&) = delete;

    bool Load(bool force, bool fromAlternateFolder, bool withFallbacks) override;
    void ResetNominalSizes() override;
    const CString& GetFolder() override { return m_folder; }
    void SetFolder(const CString& folder) override;

    std::shared_ptr<CRoughLumber> FindRoughLumber(const CString& name) override;
    std::shared_ptr<CDimLumber> FindDimLumber(const CString& name) override;
    std::shared_ptr<CSheetGoodEx> FindSheetGood(const CString& name) override;
    std::shared_ptr<CMilledMaterial> FindMilledMaterial(const CString& name, int kind) override;
    SheetGoodList& GetSheetGoodList() override { return m_sheetGoods; }
    const CString& GetSheetGoodChoices() override { return m_sheetGoodChoices; }
    std::shared_ptr<CMilledMaterial> GetFirstSheetGood() override;
    RoughLumberList& GetRoughLumberList() override { return m_roughLumber; }
    const CString& GetRoughLumberChoices() override { return m_roughLumberChoices; }
    DimLumberList& GetDimLumberList() override { return m_dimLumber; }
    const CString& GetDimLumberChoices() override { return m_dimLumberChoices; }

    NominalSizeList& GetNominalSizeList() override { return m_nominalSizes; }
    const CString& GetNominalSizeChoices() override { return m_nominalSizeChoices; }
    std::shared_ptr<CNominalSize> FindNominalSize(const CDimension& thickness) override;
    void RefreshNominalSizeChoices() override;

    NonMilledList& GetNonMilledList() override { return m_otherItems; }
    CStringList& GetUnitList() override { return m_unitNames; }
    std::shared_ptr<NMCategory> FindCategory(const CString& name) override;
    CategoryList& GetCategoryList() override { return m_categories; }
    CString TranslateUnitName(const CString& name) override;
    BandingList& GetBandingList() override { return m_banding; }
    std::shared_ptr<IBandingMaterial> FindBandingByDescription(const CString& text) override;
    std::shared_ptr<IBandingMaterial> FindBandingByName(const CString& name) override;
    bool FindBandingByCode(const CString& code, std::shared_ptr<IBandingMaterial>& found) override;
    const CString& GetUnitChoices() override { return m_unitChoices; }
    const CString& GetLinealUnitChoices() override { return m_linealUnitChoices; }
    const CString& GetLaborChoices() override { return m_laborChoices; }
    void RefreshChoices() override;
    CString MakeUniqueBandingCode(const CString& code,
                                  const std::shared_ptr<IBandingMaterial>& edited) override;
    LaborList& GetLaborList() override { return m_labor; }

    void AddVendor(const std::shared_ptr<CVendor>& vendor) override;
    CVendor* RemoveVendor(const std::shared_ptr<CVendor>& vendor) override;
    VendorList& GetVendorList() override { return m_vendors; }
    std::shared_ptr<CVendor> FindOrCreateVendor(const CString& name) override;
    std::shared_ptr<CVendor> FindVendor(const CString& name) override;
    void RefreshVendorChoices() override;
    const CString& GetVendorChoices() override { return m_vendorChoices; }

    bool IsProjectLocked() override { return m_projectLocked; }
    void SetProjectLocked() override { m_projectLocked = true; }
    void MarkProjectLocked() override { m_projectLocked = true; }
    void ClearProjectLocked() override { m_projectLocked = false; }

    bool StoreIfDirty() override;
    bool Store() override;
    bool IsDirty() override { return m_dirty.load(); }
    void SetDirty(bool dirty) override { m_dirty.store(dirty); }
    bool StoreCopyTo(const CString& folder) override;
    bool StoreReducedCopyTo(const CString& folder) override;
    bool HasDatabaseIn(const CString& folder, bool includeReduced) override;
    bool HasDatabaseFile() override;
    bool HasReducedDatabaseIn(const CString& folder) override;
    bool LoadFromFolder(const CString& folder, bool plainLoad) override;
    bool ReloadWithFallbacks() override;
    void DiscardSavedCopy() override { m_savedCopy.reset(); }
    bool Reload() override;
    void AddBanding(const std::shared_ptr<IBandingMaterial>& banding) override;
    void AddNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material) override;
    void SortLists() override;
    const int64_t* GetLoadTime() override { return &m_loadTime; }

    std::shared_ptr<IBandingMaterial> FindBandingByNameNoDefault(const CString& name) override;
    void EnsureUnspecifiedCategory() override;

    // The database file's reader and writer (storing writes the full file).
    void Serialize(CArchive& ar) override;
    // Writes the reduced file: sheet goods and vendors.
    void WriteReducedDatabase(CArchive& ar);
    // Reads the unit names a file stored, then puts the current ones in place.
    void ReadStoredUnitNames(ArchiveWrapper& ar);
    const std::vector<CString>& GetStoredUnitNames() const { return m_storedUnitNames; }

    void ResetUnitNames();
    void CreateDefaultNominalSizes();

    // The last load read nothing usable: the file on disk may be a damaged database that a
    // store would replace, so storing first asks.
    bool HasFailedLoad() const { return m_loadFailed; }

    // The first-run copy of the program folder's database into the folder; never overwrites.
    static bool CopyDefaultDatabase(const CString& folder);
    static CString GetProgramDatabaseFolder();
    // Tests and the build's generator read from another program folder.
    static void SetProgramDatabaseFolder(const CString& folder);

private:
    enum class ReadResult
    {
        Read,
        Missing,
        NotOpened,
        Damaged, // the material lists are emptied
    };

    bool LoadPlain(bool fromAlternateFolder);
    bool LoadWithFallbacks(bool fromAlternateFolder);
    // Reads one file into the database.
    ReadResult ReadFile(const CString& path);
    // Tells the user, and leaves the built-in sizes and unit names and the failed-load mark.
    void FinishFailedLoad(int textId);
    void EmptyMaterialLists();
    void ReadFull(ArchiveWrapper& ar);
    void ReadReduced(ArchiveWrapper& ar);
    void WriteFull(ArchiveWrapper& ar);
    void EnsureUnnamedVendor();
    // The bytes of the full (or reduced) file of the current contents.
    std::vector<BYTE> MakeFileBytes(bool reduced, const CString& path);
    // Writes the file into the folder: the new file is complete before the old one becomes
    // the backup, and a failure leaves both as they were. The backup keeps the last good file:
    // a database file that could not be read is never copied over it.
    bool WriteDatabaseFile(const CString& folder, bool reduced, bool keepBackup);

    void TakeSavedCopy();
    void RollBack();
    void AssignDatabaseContents(CMaterials& target, const CMaterials& source);
    bool RunReload(bool fromAlternateFolder, bool withFallbacks, bool keepCopyOnSuccess);

    void RefreshMaterialChoices();
    void RefreshUnitChoices();

    bool m_loaded = false;
    std::atomic<bool> m_dirty{false};
    bool m_isCopy = false;
    bool m_loadFailed = false;
    // The database folder's own file was read (or written) last, so it may become the backup.
    bool m_mainFileGood = true;
    std::unique_ptr<CMaterials> m_savedCopy;
    CString m_folder;
    CString m_alternateFolder;
    RoughLumberList m_roughLumber;
    DimLumberList m_dimLumber;
    SheetGoodList m_sheetGoods;
    NonMilledList m_otherItems;
    LaborList m_labor;
    VendorList m_vendors;
    CStringList m_unitNames;
    std::vector<CString> m_storedUnitNames;
    CategoryList m_categories;
    NominalSizeList m_nominalSizes;
    CString m_roughLumberChoices;
    CString m_dimLumberChoices;
    CString m_sheetGoodChoices;
    CString m_unitChoices;
    CString m_linealUnitChoices;
    CString m_laborChoices;
    CString m_vendorChoices;
    CString m_nominalSizeChoices;
    std::vector<CString> m_linealUnitNames;
    BandingList m_banding;
    bool m_projectLocked = false;
    int64_t m_loadTime = 0;
};

// Builds the program's database and installs it as the global one.
void CreateMaterialsDatabase();
// The vendor choices of the global database.
CString GetDatabaseVendorChoices();
