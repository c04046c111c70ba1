#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"

#include <cstdint>

#include <memory>
#include <vector>

class CRoughLumber;
class CDimLumber;
class CSheetGoodEx;
class CMilledMaterial;
class CNonMilledMaterial;
class CLaborMaterial;
class CNominalSize;
class CVendor;
class NMCategory;
class IBandingMaterial;

// The raw-materials database as the rest of the program reaches it.
class MaterialsBase
{
public:
    using RoughLumberList = std::vector<std::shared_ptr<CRoughLumber>>;
    using DimLumberList = std::vector<std::shared_ptr<CDimLumber>>;
    using SheetGoodList = std::vector<std::shared_ptr<CSheetGoodEx>>;
    using NonMilledList = std::vector<std::shared_ptr<CNonMilledMaterial>>;
    using LaborList = std::vector<std::shared_ptr<CLaborMaterial>>;
    using NominalSizeList = std::vector<std::shared_ptr<CNominalSize>>;
    using VendorList = std::vector<std::shared_ptr<CVendor>>;
    using CategoryList = std::vector<std::shared_ptr<NMCategory>>;
    using BandingList = std::vector<std::shared_ptr<IBandingMaterial>>;

    virtual ~MaterialsBase() = default;

    // Reads the database file; a second load without force does nothing and answers false.
    virtual bool Load(bool force, bool fromAlternateFolder, bool withFallbacks) = 0;
    // The built-in nominal sizes in place of the list, every lumber row re-attached to them.
    virtual void ResetNominalSizes() = 0;
    // The database folder, ending with a separator.
    virtual const CString& GetFolder() = 0;
    virtual void SetFolder(const CString& folder) = 0;

    // Lookups by name ignore case; an empty reference means not found.
    virtual std::shared_ptr<CRoughLumber> FindRoughLumber(const CString& name) = 0;
    virtual std::shared_ptr<CDimLumber> FindDimLumber(const CString& name) = 0;
    virtual std::shared_ptr<CSheetGoodEx> FindSheetGood(const CString& name) = 0;
    // Kind 1 rough lumber, 2 dimensioned lumber, 3 sheet goods; another kind or no match gives
    // the default sheet good, never an empty reference.
    virtual std::shared_ptr<CMilledMaterial> FindMilledMaterial(const CString& name, int kind) = 0;
    virtual SheetGoodList& GetSheetGoodList() = 0;
    virtual const CString& GetSheetGoodChoices() = 0;
    // The sheet good of the name that sorts first (exact order); empty without sheet goods.
    virtual std::shared_ptr<CMilledMaterial> GetFirstSheetGood() = 0;
    virtual RoughLumberList& GetRoughLumberList() = 0;
    virtual const CString& GetRoughLumberChoices() = 0;
    virtual DimLumberList& GetDimLumberList() = 0;
    virtual const CString& GetDimLumberChoices() = 0;

    virtual NominalSizeList& GetNominalSizeList() = 0;
    virtual const CString& GetNominalSizeChoices() = 0;
    // The first size whose actual thickness equals the length (within the length tolerance).
    virtual std::shared_ptr<CNominalSize> FindNominalSize(const CDimension& thickness) = 0;
    // Stable-sorts the sizes by actual thickness and rebuilds their choice text.
    virtual void RefreshNominalSizeChoices() = 0;

    virtual NonMilledList& GetNonMilledList() = 0;
    // The unit names of other items in the current language.
    virtual CStringList& GetUnitList() = 0;
    // The first category of that name, ignoring case.
    virtual std::shared_ptr<NMCategory> FindCategory(const CString& name) = 0;
    virtual CategoryList& GetCategoryList() = 0;
    // The units text in the current language, pooled with the database's unit names.
    virtual CString TranslateUnitName(const CString& name) = 0;
    virtual BandingList& GetBandingList() = 0;
    // The default banding for its exact name, else the banding of that description (ignoring case).
    virtual std::shared_ptr<IBandingMaterial> FindBandingByDescription(const CString& text) = 0;
    // The default banding for its exact name, else the banding of that name (ignoring case).
    virtual std::shared_ptr<IBandingMaterial> FindBandingByName(const CString& name) = 0;
    virtual bool FindBandingByCode(const CString& code, std::shared_ptr<IBandingMaterial>& found) = 0;
    virtual const CString& GetUnitChoices() = 0;
    virtual const CString& GetLinealUnitChoices() = 0;
    virtual const CString& GetLaborChoices() = 0;
    // Rebuilds every choice text.
    virtual void RefreshChoices() = 0;
    // The code, or the code with " (n)" after it, that no other banding bears.
    virtual CString MakeUniqueBandingCode(const CString& code,
                                          const std::shared_ptr<IBandingMaterial>& edited) = 0;
    virtual LaborList& GetLaborList() = 0;

    // Appends the vendor and rebuilds the vendor choices.
    virtual void AddVendor(const std::shared_ptr<CVendor>& vendor) = 0;
    // Removes every occurrence of the vendor and marks it deleted; the choices stay as they were.
    virtual CVendor* RemoveVendor(const std::shared_ptr<CVendor>& vendor) = 0;
    virtual VendorList& GetVendorList() = 0;
    // The vendor of that display name, added through a new-vendor command that is no undo step
    // when there is none.
    virtual std::shared_ptr<CVendor> FindOrCreateVendor(const CString& name) = 0;
    virtual std::shared_ptr<CVendor> FindVendor(const CString& name) = 0;
    virtual void RefreshVendorChoices() = 0;
    virtual const CString& GetVendorChoices() = 0;

    // The project being opened or shown is locked.
    virtual bool IsProjectLocked() = 0;
    virtual void SetProjectLocked() = 0;
    virtual void MarkProjectLocked() = 0;
    virtual void ClearProjectLocked() = 0;

    // Writes the database file in its folder; false when nothing was written.
    virtual bool StoreIfDirty() = 0;
    virtual bool Store() = 0;
    // The modified flag: the contents differ from the file. Safe to read from any thread.
    virtual bool IsDirty() = 0;
    virtual void SetDirty(bool dirty) = 0;
    // A backup copy, and the reduced copy of sheet goods and vendors, in another folder.
    virtual bool StoreCopyTo(const CString& folder) = 0;
    virtual bool StoreReducedCopyTo(const CString& folder) = 0;
    virtual bool HasDatabaseIn(const CString& folder, bool includeReduced) = 0;
    virtual bool HasDatabaseFile() = 0;
    virtual bool HasReducedDatabaseIn(const CString& folder) = 0;
    // Reads the database of another folder; on failure the previous contents come back.
    virtual bool LoadFromFolder(const CString& folder, bool plainLoad) = 0;
    // Reads the database file again; on failure the previous contents come back.
    virtual bool ReloadWithFallbacks() = 0;
    virtual void DiscardSavedCopy() = 0;
    virtual bool Reload() = 0;
    virtual void AddBanding(const std::shared_ptr<IBandingMaterial>& banding) = 0;
    virtual void AddNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material) = 0;
    // Stable-sorts the material lists, the banding and the categories by name, ignoring case.
    virtual void SortLists() = 0;
    // The last-write time of the file last loaded, in seconds since 1970.
    virtual const int64_t* GetLoadTime() = 0;

    // The banding of that name (ignoring case), without the default banding's own rule.
    virtual std::shared_ptr<IBandingMaterial> FindBandingByNameNoDefault(const CString& name) = 0;
    // Appends the unspecified category when the list lacks it.
    virtual void EnsureUnspecifiedCategory() = 0;
};

// The program's one database, or null before one is installed.
MaterialsBase* GetMaterialsDatabase();
// Installs the database, destroying a different one installed before; null removes it.
void SetMaterialsDatabase(MaterialsBase* database);
