/*
 * Tests how a user's name is cleaned, how a form fit for file names is derived from it, and how a
 * user is tied to a check-out descriptor. The name may be rewritten on the way in, while the UID
 * is kept character for character and alone decides whether a descriptor belongs to the user in
 * the cases below.
 */
#include "Vaultkeep/UserCredentials.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <cwctype>

using vaultkeep::CheckoutDescriptor;
using vaultkeep::UserCredentials;

namespace
{

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hexadecimal digits.
bool IsRegistryFormGuid(const CString& text)
{
    // An h stands for one hexadecimal digit and the other characters for themselves, 38 in all.
    // Lower-case digits are refused.
    const std::wstring pattern = L"{hhhhhhhh-hhhh-hhhh-hhhh-hhhhhhhhhhhh}";
    if (text.GetLength() != static_cast<int>(pattern.size()))
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t ch = text[i];
        const bool hex = (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'F');
        if (pattern[static_cast<std::size_t>(i)] == L'h' ? !hex : ch != pattern[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

TEST(UserCredentials, CleansTheNameAndMakesAFileNameSafeForm)
{
    const struct
    {
        const wchar_t* given;
        const wchar_t* name;
        const wchar_t* safe;
    } cases[] = {
        {L"  Shop\tUser  ", L"ShopUser", L"ShopUser"},
        {L"Shop User", L"Shop User", L"Shop_User"},
        {L"a\r\nb", L"ab", L"ab"},
        {L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN", L"abcdefghijklmnopqrstuvwxyzABCD",
         L"abcdefghijklmnopqrstuvwxyzABCD"},
        {L"abcdefghijklmnopqrstuvwxyzABC Z", L"abcdefghijklmnopqrstuvwxyzABC",
         L"abcdefghijklmnopqrstuvwxyzABC"},
        {L"", L"user", L"user"},
        {L" \t \r\n ", L"user", L"user"},
        {L"//??", L"//??", L"user"},
        {L"a:b*c|d<e>f\"g\\h", L"a:b*c|d<e>f\"g\\h", L"abcdefgh"},
        {L"M\u00FCller, J. ; \u00D8", L"M\u00FCller, J. ; \u00D8", L"M\u00FCller,_J._;_\u00D8"},
        {L"a\u0001b", L"a\u0001b", L"ab"},
    };
    for (const auto& c : cases)
    {
        const UserCredentials user(c.given, L"{uid}");
        EXPECT_EQ(user.GetUsername(), c.name) << ToUtf8(CString(c.given));
        EXPECT_EQ(user.GetSafeUsername(), c.safe) << ToUtf8(CString(c.given));
        EXPECT_EQ(user.GetUID(), L"{uid}");
    }
}

TEST(UserCredentials, NewUserGetsAFreshRegistryFormGuid)
{
    const UserCredentials a = UserCredentials::FromUsername(L" Shop User ");
    // Both names clean to the same text, so only the newly made GUID can tell the two users apart.
    const UserCredentials b = UserCredentials::FromUsername(L"Shop User");
    EXPECT_TRUE(IsRegistryFormGuid(a.GetUID())) << ToUtf8(a.GetUID());
    EXPECT_NE(a.GetUID(), b.GetUID());
    EXPECT_EQ(a.GetUsername(), L"Shop User");
    EXPECT_EQ(a.GetSafeUsername(), L"Shop_User");
}

TEST(UserCredentials, DescriptorCarriesTheCleanNameAndMatchesOnlyTheExactUid)
{
    const UserCredentials user(L" Shop User ", L"{ABC-def}");
    const CheckoutDescriptor record = user.GetCheckoutDescriptor(L"serial", L"pop");
    EXPECT_EQ(record.GetUsername(), L"Shop User");
    EXPECT_EQ(record.GetUID(), L"{ABC-def}");
    EXPECT_EQ(record.GetPCSerialNumber(), L"serial");
    EXPECT_EQ(record.GetPOP(), L"pop");
    // The descriptor starts with time 0, not with the current time.
    EXPECT_EQ(record.GetTimestamp().GetTime(), 0);
    EXPECT_TRUE(user.DoesDescriptorMatch(record));
    // The name is equal in both checks. A change of case or one trailing space in the UID is
    // enough to refuse the match.
    EXPECT_FALSE(UserCredentials(L"Shop User", L"{abc-def}").DoesDescriptorMatch(record));
    EXPECT_FALSE(UserCredentials(L"Shop User", L"{ABC-def} ").DoesDescriptorMatch(record));
}

} // namespace
