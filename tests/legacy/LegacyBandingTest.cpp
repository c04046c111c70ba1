/*
 * Checks how old edge-banding records are read from archive bytes and converted to current
 * banding. The first test converts single legacy::CNMBanding objects, where name and deleted flag
 * decide between the shared default and a banding of its own. The other two read bytes, one set
 * written by LoadBody itself and one laid out by hand, and there the list reader must leave out
 * deleted entries and throw CArchiveException on damaged input.
 */
#include "tests/common/BandingBodyBytes.h"
#include "tests/common/LegacyFileWriter.h"
#include "tests/common/LegacyLayoutFiles.h"

#include "legacy/ConvertNMBanding.h"
#include "legacy/LegacyDocumentReader.h"
#include "materials/CNMBanding.h"
#include "materials/CVendor.h"
#include "materials/SimpleBanding.h"
#include "platform/core/CException.h"
#include "project/DefaultMaterials.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
std::shared_ptr<legacy::CNMBanding> Banding(const wchar_t* name, bool deleted)
{
    auto banding = std::make_shared<legacy::CNMBanding>();
    banding->SetName(name);
    banding->SetDeleted(deleted);
    return banding;
}

} // namespace

TEST(LegacyBanding, ConvertsByNameAndDeletedFlag)
{
    const auto vendor = std::make_shared<CVendor>(L"Woodline");
    auto cherry = Banding(L"Cherry", false);
    cherry->SetVendor(vendor);
    cherry->SetBin(L"B4");
    cherry->SetTaxable2(false);
    cherry->SetUnitCost(CMoney(0.25));
    BandingInfo value;
    value.SetCode(L"CH");
    cherry->SetBandingValues(value);
    const auto converted = legacy::ConvertNMBanding(cherry);
    ASSERT_TRUE(converted);
    EXPECT_NE(converted, GetDefaultBanding());
    EXPECT_EQ(converted->GetName(), CString(L"Cherry"));
    EXPECT_FALSE(converted->IsDeleted());
    EXPECT_EQ(converted->GetBandingInfo().GetCode(), CString(L"CH"));
    EXPECT_EQ(converted->GetStockData().GetVendor(), vendor);
    EXPECT_EQ(converted->GetStockData().GetBin(), CString(L"B4"));
    // Only the second tax flag was cleared, so the two flags must not be swapped or merged on the
    // way.
    EXPECT_TRUE(converted->GetStockData().GetTaxable1());
    EXPECT_FALSE(converted->GetStockData().GetTaxable2());
    EXPECT_EQ(converted->GetStockData().GetUnitCost(), CMoney(0.25));

    EXPECT_EQ(legacy::ConvertNMBanding(Banding(L"Not Specified", false)), GetDefaultBanding());
    // The default's name is matched by case: in small letters it is an ordinary name and gives a
    // banding of its own.
    const auto lower = legacy::ConvertNMBanding(Banding(L"not specified", false));
    EXPECT_NE(lower, GetDefaultBanding());
    EXPECT_EQ(lower->GetName(), CString(L"not specified"));
    // A deleted default is a deleted banding of its own, without a name.
    const auto deleted = legacy::ConvertNMBanding(Banding(L"Not Specified", true));
    EXPECT_NE(deleted, GetDefaultBanding());
    EXPECT_TRUE(deleted->IsDeleted());
    EXPECT_TRUE(deleted->GetName().IsEmpty());
}

TEST(LegacyBanding, OldRecordTakesItsUnitsFromTheBandingKind)
{
    auto stored = Banding(L"Oak", false);
    BandingInfo value;
    value.SetKind(BandingInfo::Yards);
    stored->SetBandingValues(value);
    // LoadBody works both ways and writes here, because the archive is a storing one; the same
    // routine then reads the bytes back at schema 15.
    const Bytes bytes = Store([&](ArchiveWrapper& ar) { stored->LoadBody(ar); });
    legacy::CNMBanding read;
    Load(bytes, 15, [&](ArchiveWrapper& ar) { read.LoadBody(ar); });
    EXPECT_EQ(read.GetName(), CString(L"Oak"));
    // The units were never set on the stored record; the text follows from its kind, Yards.
    EXPECT_EQ(read.GetUnits(), CString(L"Yards"));
    EXPECT_EQ(read.GetTypeCode(), 5);
}

TEST(LegacyBanding, CountedListDropsDeletedEntriesAndRefusesDamage)
{
    // The list starts with 50 and a count of 3, and a 5 leads each entry. The count takes in the
    // deleted entry, so three bodies are stored for the two bandings kept.
    const Bytes list = Builder()
                           .Int(50)
                           .Int(3)
                           .UInt(5)
                           .Append(SimpleBandingBody(L"Cherry", false))
                           .UInt(5)
                           .Append(SimpleBandingBody(L"Gone", true))
                           .UInt(5)
                           .Append(SimpleBandingBody(L"Oak", false));
    legacy::BandingList read;
    bool allUsed = false;
    Load(
        list, 0x8000000F, [&](ArchiveWrapper& ar) { legacy::SerializeBandingList(read, ar); }, &allUsed);
    EXPECT_TRUE(allUsed);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->GetName(), CString(L"Cherry"));
    EXPECT_EQ(read[1]->GetName(), CString(L"Oak"));
    EXPECT_EQ(read[1]->GetBandingInfo().GetKind(), BandingInfo::Yards);

    // A leading 49 in place of 50 and a negative count are both refused as a bad schema.
    for (const Bytes& bad : {Bytes(Builder().Int(49).Int(0)), Bytes(Builder().Int(50).Int(-1))})
    {
        try
        {
            Load(bad, 0x8000000F, [&](ArchiveWrapper& ar) { legacy::SerializeBandingList(read, ar); });
            ADD_FAILURE() << "no error";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
            EXPECT_EQ(e.m_strFileName, CString(FilePath));
        }
    }
    // Every proper prefix is tried, from no bytes to all but the last; the bound leaves out the
    // whole list, which loads.
    for (size_t n = 0; n < list.size(); ++n)
    {
        const Bytes cut(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(
            Load(cut, 0x8000000F, [&](ArchiveWrapper& ar) { legacy::SerializeBandingList(read, ar); }),
            CArchiveException)
            << n;
    }
}
