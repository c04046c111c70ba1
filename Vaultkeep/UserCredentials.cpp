/*
 * Cleans a user's name into a display form and a file-name form, and compares check-out records
 * with the user's UID. Descriptors made here carry the UID as it stands, so the match accepts both
 * a plain UID and a digest of it.
 */
#include "Vaultkeep/UserCredentials.h"

#include "Vaultkeep/UidProtection.h"
#include "platform/core/Guid.h"

namespace vaultkeep
{

namespace
{
constexpr int kMaxUsernameLength = UserCredentials::MaxUsernameLength;
constexpr const wchar_t* kDefaultUsername = L"user";
} // namespace

// The safe name is computed from m_username, so m_username must stay declared before it in the
// class.
UserCredentials::UserCredentials(const CString& username, const CString& uid)
    : m_username(GetValidUsername(username)), m_safeUsername(GetValidSafeUsername(m_username)), m_uid(uid)
{
}

UserCredentials UserCredentials::FromUsername(const CString& username)
{
    CString uid;
    GUID guid{};
    // A GUID in braces has 38 characters; with the terminator that makes the 39 that
    // StringFromGUID2 returns on success.
    wchar_t text[39] = {};
    if (SUCCEEDED(CoCreateGuid(&guid)) && StringFromGUID2(guid, text, 39) == 39)
        uid = text;
    else
        uid = GetValidSafeUsername(GetValidUsername(username));
    return UserCredentials(username, uid);
}

CheckoutDescriptor UserCredentials::GetCheckoutDescriptor(const CString& pcSerialNumber,
                                                          const CString& pop) const
{
    return CheckoutDescriptor(m_username, m_uid, pcSerialNumber, pop);
}

bool UserCredentials::DoesDescriptorMatch(const CheckoutDescriptor& descriptor) const
{
    // A record read from a sidecar holds only the digest; one made in memory, or written by an
    // earlier release, holds the UID itself.
    if (descriptor.IsUidProtected())
        return ProtectUid(m_uid) == descriptor.GetUID();
    return m_uid == descriptor.GetUID();
}

CString UserCredentials::GetValidUsername(const CString& username)
{
    CString name(username);
    name.Trim();
    name.Remove(L'\t');
    name.Remove(L'\n');
    name.Remove(L'\r');
    name = name.Left(kMaxUsernameLength);
    // The cut can leave a space at the end: 29 letters, a space and more text come out as 29
    // letters.
    name.Trim();
    if (name.IsEmpty())
        name = kDefaultUsername;
    return name;
}

CString UserCredentials::GetValidSafeUsername(const CString& username)
{
    CString safe;
    for (wchar_t ch : username.str())
    {
        if (ch == L' ')
            ch = L'_';
        // Spaces are already underscores here, so "a/b c" becomes "ab_c".
        if (ch < 0x20 || CString(L"\\/:*?\"<>|").Find(ch) >= 0)
            continue;
        safe += ch;
    }
    if (safe.IsEmpty())
        safe = kDefaultUsername;
    return safe;
}

} // namespace vaultkeep
