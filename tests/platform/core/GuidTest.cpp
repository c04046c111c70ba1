/*
 * Checks the text form and the random creation of GUIDs, and the random number source rand_s.
 */
#include "platform/core/Guid.h"
#include "platform/core/SecureRandom.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

namespace
{

TEST(Guid, RegistryText)
{
    const GUID known{0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
    wchar_t text[39];
    // The text has 38 characters, and both the size and the result count the terminator as well.
    EXPECT_EQ(StringFromGUID2(known, text, 39), 39);
    EXPECT_STREQ(text, L"{0123ABCD-4567-89EF-FEDC-BA9876543210}");
    wchar_t small[38] = L"unchanged";
    // One element short gives 0 and leaves the buffer untouched, with no partial text.
    EXPECT_EQ(StringFromGUID2(known, small, 38), 0);
    EXPECT_STREQ(small, L"unchanged");
}

TEST(Guid, NewOnesAreRandomVersion4)
{
    std::set<std::wstring> seen;
    for (int i = 0; i < 200; ++i)
    {
        GUID g{};
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        // The top four bits of Data3 hold the version, 4, and the top two bits of Data4[0] are the
        // variant, binary 10.
        EXPECT_EQ(g.Data3 >> 12, 4);
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
        wchar_t text[40];
        ASSERT_EQ(StringFromGUID2(g, text, 40), 39);
        const std::wstring s(text);
        ASSERT_EQ(s.size(), 38u);
        for (wchar_t ch : s)
            EXPECT_FALSE(std::iswlower(static_cast<wint_t>(ch))) << s;
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(CoCreateGuid(nullptr), E_POINTER);
}

TEST(SecureRandom, DrawsNonConstantValues)
{
    std::set<unsigned int> values;
    for (int i = 0; i < 64; ++i)
    {
        unsigned int v = 0;
        ASSERT_EQ(rand_s(&v), 0);
        values.insert(v);
    }
    // A few repeats among the 64 draws are tolerated, while a constant or barely changing source
    // fails.
    EXPECT_GT(values.size(), 60u);
    EXPECT_NE(rand_s(nullptr), 0);
}

} // namespace
