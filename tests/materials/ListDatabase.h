/*
 * Gives tests a materials database whose lookups scan plain lists, and a fixture that installs a
 * new one before each test and uninstalls it afterwards. Category and banding lookups ignore case
 * and return the first match, while unit names are compared exactly and added when unknown.
 */
#pragma once

#include <gtest/gtest.h>

#include "tests/common/FakeDatabase.h"

#include "materials/IBandingMaterial.h"
#include "materials/NMCategory.h"

// The fake database with the lookups over its lists that categories, banding and other items
// rely on.
class ListDatabase : public FakeDatabase
{
public:
    std::shared_ptr<NMCategory> FindCategory(const CString& name) override
    {
        for (const auto& category : categories)
            if (category->GetName().CompareNoCase(name) == 0)
                return category;
        return nullptr;
    }
    CString TranslateUnitName(const CString& name) override
    {
        for (const auto& unit : units)
            if (unit == name)
                return unit;
        units.push_back(name);
        return name;
    }
    std::shared_ptr<IBandingMaterial> FindBandingByName(const CString& name) override
    {
        for (const auto& item : banding)
            if (item->GetName().CompareNoCase(name) == 0)
                return item;
        return nullptr;
    }
    bool FindBandingByCode(const CString& code, std::shared_ptr<IBandingMaterial>& found) override
    {
        for (const auto& item : banding)
            if (item->GetBandingInfo().GetCode().CompareNoCase(code) == 0)
            {
                // Written only on a match; after a false result the caller's pointer still holds
                // its earlier value.
                found = item;
                return true;
            }
        return false;
    }
    CString MakeUniqueBandingCode(const CString& code,
                                  const std::shared_ptr<IBandingMaterial>& edited) override
    {
        if (code.IsEmpty())
            return code;
        CString candidate = code;
        std::shared_ptr<IBandingMaterial> found;
        // A code held by the edited item itself counts as free. The number is always put on the
        // original code, not on the last candidate: if Oak and Oak (1) belong to other items, the
        // result is Oak (2).
        for (int n = 1; FindBandingByCode(candidate, found) && found != edited; ++n)
            candidate = FormatString(L"%s (%d)", static_cast<LPCTSTR>(code), n);
        return candidate;
    }

    std::vector<CString> units;
};

class ListDatabaseFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = new ListDatabase;
        SetMaterialsDatabase(database);
        CreateCmdHistory(nullptr);
    }
    void TearDown() override
    {
        SetMaterialsDatabase(nullptr);
        CreateCmdHistory(nullptr);
    }

    ListDatabase* database = nullptr;
};
