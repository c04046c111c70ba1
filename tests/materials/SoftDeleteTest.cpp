/*
 * Checks that deleting only marks an item: the name stays stored and returns when the mark is
 * removed, while the display shows an empty text or, for a vendor, a placeholder.
 */
#include "tests/common/MaterialsArchiveBytes.h"

#include "materials/CVendor.h"
#include "materials/SoftDeleteInfo.h"

TEST(SoftDeleteInfo, DeletedNameIsHiddenButStored)
{
    SoftDeleteInfo info(L"Walnut");
    info.SetDeleted(true);
    EXPECT_TRUE(info.GetDisplayName().IsEmpty());
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { info.Serialize(ar); });
    EXPECT_EQ(bytes, Bytes().Int(1).Bool(true).Str(L"Walnut").data);

    SoftDeleteInfo back;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsDeleted());
    EXPECT_EQ(back.GetName(), CString(L"Walnut"));
    // The version is read whatever the schema.
    LoadBytes(
        Bytes().Int(1).Byte(3).Str(L"Oak").data, [&](ArchiveWrapper& ar) { back.Serialize(ar); }, 3);
    EXPECT_TRUE(back.IsDeleted());
    EXPECT_EQ(back.GetName(), CString(L"Oak"));
}

TEST(SoftDeleteInfo, RefusedVersions)
{
    SoftDeleteInfo info;
    // Both bodies are complete and differ from a valid one only in the version, so just version 1
    // is accepted out of 0 to 2.
    for (int version : {0, 2})
        EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(version).Bool(false).Str(L"x").data,
                                    [&](ArchiveWrapper& ar) { info.Serialize(ar); }));
    EXPECT_THROW(LoadBytes(Bytes().Int(1).data, [&](ArchiveWrapper& ar) { info.Serialize(ar); }),
                 CArchiveException);
}

TEST(ISoftDeleteable, DeletedVendorShowsDeleted)
{
    CVendor vendor(L"Acme");
    vendor.SetDeleted(true);
    EXPECT_EQ(vendor.GetDisplayName(), CString(L"<Deleted>"));
    vendor.SetDeleted(false);
    EXPECT_EQ(vendor.GetDisplayName(), CString(L"Acme"));
}
