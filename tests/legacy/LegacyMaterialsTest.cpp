#include "tests/common/LegacyDatabaseWriter.h"

#include "legacy/CSubAssembly.h"
#include "legacy/LegacyReaders.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNMBanding.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"
#include "materials/SimpleBanding.h"
#include "platform/core/CException.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

using namespace legacy_files;

namespace
{
std::vector<CString> Names(const std::vector<std::shared_ptr<CNonMilledMaterial>>& list)
{
    std::vector<CString> names;
    for (const auto& m : list)
        names.push_back(m->GetName());
    return names;
}

void Read(CMaterials& database, const Bytes& bytes)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    file.SetFilePath(FilePath);
    CArchive ar(&file, CArchive::load);
    database.Serialize(ar);
}

class LegacyMaterials : public ::testing::Test
{
protected:
    legacy::LegacyReaders readers;
};
} // namespace

TEST_F(LegacyMaterials, SchemaFormMovesBandingOutAndKeepsOneVendor)
{
    CMaterials database(true);
    Read(database, SchemaFormFile());
    EXPECT_EQ(Names(database.GetNonMilledList()), (std::vector<CString>{L"Pull", L"Hinge"}));
    ASSERT_EQ(database.GetBandingList().size(), 1u);
    EXPECT_EQ(database.GetBandingList()[0]->GetName(), CString(L"Oak Edge"));
    EXPECT_EQ(database.GetVendorList().size(), 1u);
    EXPECT_TRUE(database.GetLaborList().empty());
    const auto& categories = database.GetCategoryList();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0]->GetName(), CString(L"Hardware"));
    EXPECT_EQ(categories[1]->GetName(), NMCategoryUnspecified::GetInstance()->GetName());
}

TEST_F(LegacyMaterials, VersionFormsReadCountedListsAndTheirBanding)
{
    CMaterials one(true);
    Read(one, VersionFormFile(1));
    EXPECT_EQ(Names(one.GetNonMilledList()), (std::vector<CString>{L"Pull"}));
    ASSERT_EQ(one.GetBandingList().size(), 2u);
    EXPECT_EQ(one.GetBandingList()[0]->GetName(), CString(L"Oak Edge"));
    EXPECT_EQ(one.GetBandingList()[1]->GetName(), CString(L"Cherry Edge"));
    ASSERT_GE(one.GetVendorList().size(), 2u);
    EXPECT_EQ(one.GetVendorList()[0]->GetName(), CString(L"Woodline"));
    EXPECT_EQ(one.GetVendorList()[1]->GetName(), CString(L"Acme"));
    ASSERT_FALSE(one.GetCategoryList().empty());
    EXPECT_EQ(one.GetCategoryList()[0]->GetName(), CString(L"Hardware"));

    // Version 2 keeps its own banding list; the old bandings among the other items stay there.
    CMaterials two(true);
    Read(two, VersionFormFile(2));
    EXPECT_TRUE(two.GetBandingList().empty());
    EXPECT_EQ(Names(two.GetNonMilledList()), (std::vector<CString>{L"Pull", L"Oak Edge", L"Cherry Edge"}));
}

TEST_F(LegacyMaterials, DamagedFilesFailWithTheArchiveError)
{
    CMaterials database(true);
    try
    {
        Read(database, VersionFormFile(1, 1));
        ADD_FAILURE() << "vendor list version 1 read";
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_EQ(e.m_strFileName, CString(FilePath));
    }
    for (const Bytes& whole : {SchemaFormFile(), VersionFormFile(1), VersionFormFile(2)})
        for (size_t n = 4; n < whole.size(); ++n)
        {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            CMaterials partial(true);
            EXPECT_THROW(Read(partial, cut), CArchiveException) << n;
        }
}
