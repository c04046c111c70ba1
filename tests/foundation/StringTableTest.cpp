/*
 * Checks the built-in string table on three levels: the raw rows, the lookup functions with
 * CString::LoadString on top of them, and the id lists that sort texts into translatable and named
 * ones. Raw entries still carry their key prefix.
 */
#include "foundation/StringTable.h"
#include "foundation/NamedTexts.h"
#include "foundation/StringTableRows.h"
#include "foundation/TranslatableTextIds.h"

#include <gtest/gtest.h>

#include <set>

TEST(StringTable, RowsHaveUniqueAscendingIds)
{
    ASSERT_GT(pk_strings::kStringTableRowCount, 1000u);
    // Strictly smaller neighbours prove both the order and that no id occurs twice.
    for (std::size_t i = 1; i < pk_strings::kStringTableRowCount; ++i)
        EXPECT_LT(pk_strings::kStringTableRows[i - 1].id, pk_strings::kStringTableRows[i].id) << "row " << i;
}

TEST(StringTable, EntriesComeBackWithRealLineBreaksAndTabs)
{
    struct Case
    {
        UINT id;
        const wchar_t* entry;
    };
    const Case cases[] = {
        {4, L"MaterialsTree_Banding_Edge Banding"},
        {57600, L"Create a new document\nNew"},
        {124, L"PartsMenu_AddPanel_Add Glued-Up &Panel\tCtrl+G"},
        {4668, L"Prefs_Print__Print Options"},
        {4357, L"Import_SG3_ "},
        {4234, L"ErrMsgs_IniErr_There was a problem reading the translation file.\n\n"
               L"Please contact your Authorized Dealer for help."},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(HasStringTableEntry(c.id)) << c.id;
        EXPECT_EQ(LoadStringTableEntry(c.id), CString(c.entry)) << c.id;
    }
    // Id 19 has no row: the lookup reports that and returns an empty text.
    EXPECT_FALSE(HasStringTableEntry(19));
    EXPECT_TRUE(LoadStringTableEntry(19).IsEmpty());
    EXPECT_TRUE(LoadStringTableEntry(999999).IsEmpty());
}

TEST(StringTable, CStringLoadStringReadsTheTable)
{
    // LoadString finds the entries through the installed table, so this call comes first.
    InstallStringTable();
    CString text;
    EXPECT_TRUE(text.LoadString(57600));
    EXPECT_EQ(text, CString(L"Create a new document\nNew"));
    EXPECT_FALSE(text.LoadString(19));
    // The failed load also clears the text left by the successful one.
    EXPECT_TRUE(text.IsEmpty());
}

TEST(StringTable, TranslatableAndNamedIdLists)
{
    const std::vector<int>& ids = GetTranslatableTextIds();
    EXPECT_EQ(ids.size(), 1601u);
    // The binary search at the end relies on this order.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(ids.front(), 4);
    EXPECT_EQ(ids.back(), 32068);

    EXPECT_EQ(GetWindowNamedTexts().size(), 8u);
    EXPECT_EQ(GetMenuNamedTexts().size(), 121u);
    std::set<int> named;
    for (const NamedText& t : GetWindowNamedTexts())
        named.insert(t.id);
    for (const NamedText& t : GetMenuNamedTexts())
        named.insert(t.id);
    // 8 + 121 = 129, so no id is repeated within or between the two lists.
    EXPECT_EQ(named.size(), 129u);
    // Named texts are plain entries, never translatable ones.
    for (int id : named)
        EXPECT_FALSE(std::binary_search(ids.begin(), ids.end(), id)) << id;
}
