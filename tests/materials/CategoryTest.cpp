/*
 * Checks how categories report their names, compare, copy, go through an archive and attach to the
 * database. Two kinds matter throughout: ordinary categories with type code 1, which are separate
 * objects, and one shared unspecified category with type code 2, which stands in wherever no
 * category is given. The archive tests build the expected bytes by hand and compare them with what
 * is written, or feed them to the reader to see what it accepts. The attach test needs the
 * database fixture because it looks names up in the category list.
 */
#include "tests/common/MappedArchive.h"

#include "materials/NMCategory.h"

#include <algorithm>
#include <vector>

namespace
{
// The stored body of a category: its version, then the soft-delete body.
Bytes CategoryBody(const std::wstring& name, bool deleted = false, int version = 1)
{
    // The second Int is the version of the nested soft-delete body, fixed at 1 here. A test that
    // needs another inner version has to build its bytes itself.
    return Bytes().Int(version).Int(1).Bool(deleted).Str(name);
}
}

TEST(NMCategory, NamesOfDeletedAndUnspecifiedCategories)
{
    EXPECT_EQ(NMCategoryUnspecified::GetInstance()->GetName(), CString(L"[Not Categorized]"));
    NMCategory hinges(L"Hinges");
    // Deleting hides the name from GetName but does not erase it, so clearing the flag brings it
    // back.
    hinges.SetSoftDeleted(true);
    EXPECT_TRUE(hinges.IsDeleted());
    EXPECT_TRUE(hinges.GetName().IsEmpty());
    hinges.SetSoftDeleted(false);
    EXPECT_EQ(hinges.GetName(), CString(L"Hinges"));
    EXPECT_EQ(hinges.GetTypeCode(), 1);
    EXPECT_FALSE(hinges.IsDefaultPrototype());
    EXPECT_TRUE(hinges.IsRemappedOnLockProject());
}

TEST(NMCategory, CreateByTypeCode)
{
    const auto made = NMCategory::CreateByTypeCode(1);
    EXPECT_EQ(made->GetTypeCode(), 1);
    EXPECT_TRUE(made->GetName().IsEmpty());
    // Code 1 gives a new object on every call, so two results must not be the same pointer.
    EXPECT_NE(made, NMCategory::CreateByTypeCode(1));
    const auto unspecified = NMCategoryUnspecified::GetInstance();
    EXPECT_EQ(NMCategory::CreateByTypeCode(2), unspecified);
    // An unknown code such as 7 falls back to the unspecified category here, whereas a stored
    // reference with code 7 makes the load fail.
    EXPECT_EQ(NMCategory::CreateByTypeCode(7), unspecified);
    EXPECT_EQ(unspecified->GetTypeCode(), 2);
    EXPECT_TRUE(unspecified->IsDefaultPrototype());
}

TEST(NMCategory, CopiesForLockAndClones)
{
    const auto unspecified = NMCategoryUnspecified::GetInstance();
    // The unspecified category is its own lock copy, so comparing pointers with the shared
    // instance still works in a locked project.
    EXPECT_EQ(unspecified->CloneForLock(nullptr), unspecified);

    auto hinges = std::make_shared<NMCategory>(L"Hinges");
    hinges->SetSoftDeleted(true);
    const auto locked = std::dynamic_pointer_cast<NMCategory>(hinges->CloneForLock(nullptr));
    ASSERT_TRUE(locked);
    EXPECT_NE(locked, hinges);
    EXPECT_NE(locked->GetIdentity(), hinges->GetIdentity());
    // The lock copy is deleted like its source, so GetName would be empty. The stored name shows
    // that the text was copied too.
    EXPECT_EQ(locked->GetStoredName(), CString(L"Hinges"));
    EXPECT_TRUE(locked->IsDeleted());

    // A clone of the unspecified category is an ordinary, nameless one: the type code goes from 2
    // to 1 and the placeholder text is not carried over.
    const auto copy = unspecified->Clone();
    EXPECT_EQ(copy->GetTypeCode(), 1);
    EXPECT_TRUE(copy->GetName().IsEmpty());
    EXPECT_FALSE(copy->IsDefaultPrototype());
}

TEST(NMCategory, SortsByNameIgnoringCaseAndKeepsOrderOfEqualNames)
{
    std::vector<std::shared_ptr<NMCategory>> list = {std::make_shared<NMCategory>(L"banana"),
                                                     std::make_shared<NMCategory>(L"Apple"),
                                                     std::make_shared<NMCategory>(L"apple")};
    // "Apple" and "apple" compare as equal, so a stable sort is needed to keep them in input
    // order. With std::sort their order would be unspecified.
    std::stable_sort(list.begin(), list.end(), &NMCategory::LessByName);
    EXPECT_EQ(list[0]->GetName(), CString(L"Apple"));
    EXPECT_EQ(list[1]->GetName(), CString(L"apple"));
    EXPECT_EQ(list[2]->GetName(), CString(L"banana"));
}

TEST(NMCategory, StoredBodyAndRefusedVersions)
{
    NMCategory hinges(L"Hinges");
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { hinges.Serialize(ar); });
    EXPECT_EQ(bytes, CategoryBody(L"Hinges").data);

    NMCategory back;
    LoadBytes(CategoryBody(L"Slides", true).data, [&](ArchiveWrapper& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetStoredName(), CString(L"Slides"));
    EXPECT_TRUE(back.IsDeleted());

    // These are the versions just below and just above the accepted 1.
    for (int version : {0, 2})
        EXPECT_BAD_SCHEMA(LoadBytes(CategoryBody(L"Hinges", false, version).data,
                                    [&](ArchiveWrapper& ar) { back.Serialize(ar); }));
    // The soft-delete body's own version.
    EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(1).Int(2).Bool(false).Str(L"x").data,
                                [&](ArchiveWrapper& ar) { back.Serialize(ar); }));
    auto truncated = bytes;
    // The name is the last field, so dropping 3 bytes cuts into its text while both versions stay
    // valid. The failure must then come from running out of data.
    truncated.resize(truncated.size() - 3);
    EXPECT_THROW(LoadBytes(truncated, [&](ArchiveWrapper& ar) { back.Serialize(ar); }), CArchiveException);
}

TEST(NMCategory, ReferencesStoreEachCategoryOnce)
{
    auto hinges = std::make_shared<NMCategory>(L"Hinges");
    std::shared_ptr<NMCategory> none; // stored as the unspecified category
    const auto unspecified = NMCategoryUnspecified::GetInstance();
    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        NMCategory::SerializeRef(ar, mapper, hinges);
        NMCategory::SerializeRef(ar, mapper, hinges);
        NMCategory::SerializeRef(ar, mapper, none);
    });
    // The flag false opens a new object: number, type code, body. The flag true opens a repeat,
    // which is just the number of an object stored earlier, so the second reference to hinges has
    // no body. The null pointer is written as type code 2 with an empty name, not with the "[Not
    // Categorized]" text.
    const Bytes expected = MapperPreamble()
                               .Bool(false)
                               .UInt64(FileNumber(0))
                               .UInt(1)
                               .Append(CategoryBody(L"Hinges"))
                               .Bool(true)
                               .UInt64(FileNumber(0))
                               .Bool(false)
                               .UInt64(FileNumber(1))
                               .UInt(2)
                               .Append(CategoryBody(L""));
    EXPECT_EQ(bytes, expected.data);

    std::shared_ptr<NMCategory> first, second, third;
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        NMCategory::SerializeRef(ar, mapper, first);
        NMCategory::SerializeRef(ar, mapper, second);
        NMCategory::SerializeRef(ar, mapper, third);
    });
    ASSERT_TRUE(first);
    // Loading makes a new object, but both references to it must end up at the same one.
    EXPECT_NE(first, hinges);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetName(), CString(L"Hinges"));
    // Type code 2 resolves to the shared instance instead of a new object, so a null that was
    // stored comes back non-null.
    EXPECT_EQ(third, unspecified);
}

TEST(NMCategory, FileNeverChangesTheUnspecifiedCategory)
{
    const auto unspecified = NMCategoryUnspecified::GetInstance();
    // The body claims a name and a set deleted flag for type code 2. The instance is shared, so
    // taking over either value would change it for every other holder.
    const auto bytes =
        MapperPreamble().Bool(false).UInt64(99).UInt(2).Append(CategoryBody(L"Hacked", true)).data;
    std::shared_ptr<NMCategory> loaded;
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        NMCategory::SerializeRef(ar, mapper, loaded);
    });
    EXPECT_EQ(loaded, unspecified);
    EXPECT_FALSE(unspecified->IsDeleted());
    EXPECT_TRUE(unspecified->GetStoredName().IsEmpty());
    EXPECT_EQ(unspecified->GetName(), CString(L"[Not Categorized]"));
}

TEST(NMCategory, DamagedReferencesFailTheLoad)
{
    // The last entry is well formed up to its body version, 3, so it shows that a refusal inside
    // the body also fails the reference as a whole.
    const std::vector<Bytes> damaged = {
        MapperPreamble().Bool(false).UInt64(5).UInt(7).Append(CategoryBody(L"Hinges")), // unknown type code
        MapperPreamble().Bool(true).UInt64(12345), // identity never stored
        MapperPreamble().Bool(false).UInt64(5).UInt(1).Append(CategoryBody(L"Hinges", false, 3)),
    };
    for (const auto& bytes : damaged)
    {
        std::shared_ptr<NMCategory> loaded;
        EXPECT_BAD_SCHEMA(
            LoadMapped(bytes.data, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                NMCategory::SerializeRef(ar, mapper, loaded);
            }));
        // A failed load must leave the caller's pointer as it was, here null, and not pointing at
        // a half-read object.
        EXPECT_FALSE(loaded);
    }
}

#include "ListDatabase.h"

class CategoryAttach : public ListDatabaseFixture
{
};

TEST_F(CategoryAttach, AttachingToTheDatabase)
{
    const auto unspecified = NMCategoryUnspecified::GetInstance();
    const auto hinges = std::make_shared<NMCategory>(L"HINGES");
    database->categories = {unspecified, hinges};

    EXPECT_EQ(NMCategory::AttachToDatabase(unspecified), unspecified);
    EXPECT_EQ(NMCategory::AttachToDatabase(std::make_shared<NMCategory>(L"   ")), unspecified);
    // The stored name would match the listed "HINGES" if case is ignored, but a deleted category
    // has an empty name and is treated as nameless.
    auto deleted = std::make_shared<NMCategory>(L"Hinges");
    deleted->SetSoftDeleted(true);
    EXPECT_EQ(NMCategory::AttachToDatabase(deleted), unspecified);
    // The match ignores case and returns the object already in the list, which keeps its own
    // spelling.
    EXPECT_EQ(NMCategory::AttachToDatabase(std::make_shared<NMCategory>(L"Hinges")), hinges);
    // The copy of the unspecified category is nameless, so it attaches to the unspecified one.
    EXPECT_EQ(NMCategory::AttachToDatabase(unspecified->Clone()), unspecified);
    // None of the five calls above may add an entry.
    EXPECT_EQ(database->categories.size(), 2u);

    const auto slides = std::make_shared<NMCategory>(L"Slides");
    const auto attached = NMCategory::AttachToDatabase(slides);
    // With no match in the list, a copy is appended and returned. Callers must go on with the
    // returned pointer, since the object they passed in is not the one in the database.
    EXPECT_NE(attached, slides);
    EXPECT_EQ(attached->GetName(), CString(L"Slides"));
    ASSERT_EQ(database->categories.size(), 3u);
    EXPECT_EQ(database->categories.back(), attached);
}
