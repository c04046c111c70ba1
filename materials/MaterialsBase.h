#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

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

    virtual std::shared_ptr<CRoughLumber> FindRoughLumber(const CString& name) = 0;
    virtual std::shared_ptr<CDimLumber> FindDimLumber(const CString& name) = 0;
    virtual std::shared_ptr<CSheetGoodEx> FindSheetGood(const CString& name) = 0;
    virtual SheetGoodList& GetSheetGoodList() = 0;
    virtual const CString& GetSheetGoodChoices() = 0;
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
    // The first category of that name, ignoring case.
    virtual std::shared_ptr<NMCategory> FindCategory(const CString& name) = 0;
    virtual CategoryList& GetCategoryList() = 0;
    // The units text in the current language, pooled with the database's unit names.
    virtual CString TranslateUnitName(const CString& name) = 0;
    virtual BandingList& GetBandingList() = 0;
    virtual std::shared_ptr<IBandingMaterial> FindBandingByName(const CString& name) = 0;
    virtual bool FindBandingByCode(const CString& code, std::shared_ptr<IBandingMaterial>& found) = 0;
    // The code, or the code with " (n)" after it, that no other banding bears.
    virtual CString MakeUniqueBandingCode(const CString& code, const std::shared_ptr<IBandingMaterial>& edited) = 0;
    virtual LaborList& GetLaborList() = 0;
    virtual void AddBanding(const std::shared_ptr<IBandingMaterial>& banding) = 0;
    virtual void AddNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material) = 0;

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

    // The modified flag: the contents differ from the file.
    virtual bool IsDirty() = 0;
    virtual void SetDirty(bool dirty) = 0;
};

// The program's one database, or null before one is installed.
MaterialsBase* GetMaterialsDatabase();
// Installs the database, destroying a different one installed before; null removes it.
void SetMaterialsDatabase(MaterialsBase* database);
