/*
 * Replaces the materials database in tests with public lists that a test fills and inspects
 * directly. Vendors have working add, remove and find operations, while the lookups of materials,
 * sizes and categories find nothing and the load and store calls touch no file. Creating a vendor
 * runs a command through the command history, so a history has to exist as well as the database.
 * DatabaseFixture sets up both before each test and takes the database out again afterwards.
 */
#pragma once

#include "commands/CmdHistory.h"
#include "materials/CVendor.h"
#include "materials/CVendorCommands.h"
#include "materials/MaterialsBase.h"

#include <gtest/gtest.h>

#include <algorithm>

// The database operations the model calls, over plain lists.
class FakeDatabase : public MaterialsBase
{
public:
    // Returns null even if the test has put a matching item in the list, so the calling code takes
    // its path for an unknown name. The other material lookups here do the same.
    std::shared_ptr<CRoughLumber> FindRoughLumber(const CString&) override { return nullptr; }
    std::shared_ptr<CDimLumber> FindDimLumber(const CString&) override { return nullptr; }
    std::shared_ptr<CSheetGoodEx> FindSheetGood(const CString&) override { return nullptr; }
    SheetGoodList& GetSheetGoodList() override { return sheetGoods; }
    // All the choice getters, and GetFolder too, return this one string, so a test that sets it
    // changes the answer of each of them.
    const CString& GetSheetGoodChoices() override { return choices; }
    RoughLumberList& GetRoughLumberList() override { return roughLumber; }
    const CString& GetRoughLumberChoices() override { return choices; }
    DimLumberList& GetDimLumberList() override { return dimLumber; }
    const CString& GetDimLumberChoices() override { return choices; }
    NominalSizeList& GetNominalSizeList() override { return nominalSizes; }
    const CString& GetNominalSizeChoices() override { return choices; }
    std::shared_ptr<CNominalSize> FindNominalSize(const CDimension&) override { return nullptr; }
    void RefreshNominalSizeChoices() override {}
    NonMilledList& GetNonMilledList() override { return otherItems; }
    LaborList& GetLaborList() override { return labor; }
    std::shared_ptr<NMCategory> FindCategory(const CString&) override { return nullptr; }
    CategoryList& GetCategoryList() override { return categories; }
    CString TranslateUnitName(const CString& name) override { return name; }
    BandingList& GetBandingList() override { return banding; }
    std::shared_ptr<IBandingMaterial> FindBandingByName(const CString&) override { return nullptr; }
    // The output pointer is left untouched, so the caller has to go by the false result.
    bool FindBandingByCode(const CString&, std::shared_ptr<IBandingMaterial>&) override { return false; }
    // The code comes back unchanged even if a banding in the list already uses it; a test that
    // needs distinct codes has to supply them.
    CString MakeUniqueBandingCode(const CString& code, const std::shared_ptr<IBandingMaterial>&) override
    {
        return code;
    }
    void AddBanding(const std::shared_ptr<IBandingMaterial>& item) override { banding.push_back(item); }
    void AddNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& item) override
    {
        otherItems.push_back(item);
    }

    void AddVendor(const std::shared_ptr<CVendor>& vendor) override { vendors.push_back(vendor); }
    // Every entry for this vendor is dropped, and the vendor is marked deleted even if it was not
    // in the list. The returned pointer owns nothing: once the list has let go, the caller's
    // shared pointer has to keep the vendor alive.
    CVendor* RemoveVendor(const std::shared_ptr<CVendor>& vendor) override
    {
        vendors.erase(std::remove(vendors.begin(), vendors.end(), vendor), vendors.end());
        vendor->SetDeleted(true);
        return vendor.get();
    }
    VendorList& GetVendorList() override { return vendors; }
    // An existing vendor is returned without a command being run. Otherwise a new one is made and
    // handed to the command; nothing here puts it in the list, which is left to the command's
    // execution.
    std::shared_ptr<CVendor> FindOrCreateVendor(const CString& name) override
    {
        if (auto found = FindVendor(name))
            return found;
        auto vendor = std::make_shared<CVendor>(name);
        auto command = std::make_shared<CVendorNew>(vendor);
        // The mark is set before Execute, so the history already sees it when it receives the
        // command.
        command->MarkRecorded();
        GetCmdHistory().Execute(command);
        return vendor;
    }
    // Case is ignored and the first match wins: "mill" finds "Mill". Null means there is none,
    // which is what makes FindOrCreateVendor create one.
    std::shared_ptr<CVendor> FindVendor(const CString& name) override
    {
        for (const auto& vendor : vendors)
            if (vendor->GetDisplayName().CompareNoCase(name) == 0)
                return vendor;
        return nullptr;
    }
    void RefreshVendorChoices() override {}
    const CString& GetVendorChoices() override { return choices; }
    bool IsDirty() override { return dirty; }
    void SetDirty(bool value) override { dirty = value; }

    // The operations the model never calls.
    bool Load(bool, bool, bool) override { return false; }
    void ResetNominalSizes() override {}
    const CString& GetFolder() override { return choices; }
    void SetFolder(const CString&) override {}
    std::shared_ptr<CMilledMaterial> FindMilledMaterial(const CString&, int) override { return nullptr; }
    std::shared_ptr<CMilledMaterial> GetFirstSheetGood() override { return nullptr; }
    CStringList& GetUnitList() override { return unitList; }
    std::shared_ptr<IBandingMaterial> FindBandingByDescription(const CString&) override { return nullptr; }
    const CString& GetUnitChoices() override { return choices; }
    const CString& GetLinealUnitChoices() override { return choices; }
    const CString& GetLaborChoices() override { return choices; }
    void RefreshChoices() override {}
    bool IsProjectLocked() override { return false; }
    void SetProjectLocked() override {}
    void MarkProjectLocked() override {}
    void ClearProjectLocked() override {}
    // Reports success but leaves the dirty flag as it is, so a test can still read the flag after
    // a store.
    bool StoreIfDirty() override { return true; }
    bool Store() override { return true; }
    bool StoreCopyTo(const CString&) override { return false; }
    bool StoreReducedCopyTo(const CString&) override { return false; }
    bool HasDatabaseIn(const CString&, bool) override { return false; }
    bool HasDatabaseFile() override { return false; }
    bool HasReducedDatabaseIn(const CString&) override { return false; }
    bool LoadFromFolder(const CString&, bool) override { return false; }
    bool ReloadWithFallbacks() override { return false; }
    void DiscardSavedCopy() override {}
    bool Reload() override { return false; }
    void SortLists() override {}
    // Points into this object, so the pointer is good only as long as the fake lives. The value
    // stays 0 unless a test changes loadTime.
    const int64_t* GetLoadTime() override { return &loadTime; }
    std::shared_ptr<IBandingMaterial> FindBandingByNameNoDefault(const CString& name) override
    {
        return FindBandingByName(name);
    }
    void EnsureUnspecifiedCategory() override {}

    SheetGoodList sheetGoods;
    RoughLumberList roughLumber;
    DimLumberList dimLumber;
    NominalSizeList nominalSizes;
    NonMilledList otherItems;
    LaborList labor;
    VendorList vendors;
    CategoryList categories;
    BandingList banding;
    CString choices;
    CStringList unitList;
    int64_t loadTime = 0;
    bool dirty = false;
};

// Installs a fresh fake database and command history for one test.
class DatabaseFixture : public ::testing::Test
{
protected:
    // GoogleTest calls this before each test. A derived fixture with its own SetUp has to call
    // this one before it uses the database or the history.
    void SetUp() override
    {
        // The pointer is kept so that tests can reach the lists; the fixture itself does not
        // delete the object.
        database = new FakeDatabase;
        SetMaterialsDatabase(database);
        CreateCmdHistory(nullptr);
    }
    void TearDown() override
    {
        SetMaterialsDatabase(nullptr);
        // The history is made anew here as well, so that the commands this test ran are not
        // carried into the next one.
        CreateCmdHistory(nullptr);
    }

    FakeDatabase* database = nullptr;
};
