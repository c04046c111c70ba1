#pragma once

#include "Vaultkeep/CheckoutDescriptor.h"
#include "Vaultkeep/VaultkeepApi.h"
#include "platform/core/CString.h"

namespace vaultkeep
{

// The user on whose behalf the protocol works: a display name, its file-name-safe form and
// the identifier that decides whether a check-out is the user's own.
class VAULTKEEP_API UserCredentials
{
public:
    // The longest user name a check-out record keeps; a longer one is cut there.
    static constexpr int MaxUsernameLength = 30;

    UserCredentials(const CString& username, const CString& uid);
    UserCredentials(const UserCredentials&) = default;
    UserCredentials& operator=(const UserCredentials&) = default;
    ~UserCredentials() = default;

    // Credentials with a newly made UID, for a user who has none yet.
    static UserCredentials FromUsername(const CString& username);

    const CString& GetUsername() const { return m_username; }
    const CString& GetSafeUsername() const { return m_safeUsername; }
    const CString& GetUID() const { return m_uid; }

    CheckoutDescriptor GetCheckoutDescriptor(const CString& pcSerialNumber, const CString& pop) const;
    // Exact, case-sensitive comparison of the UIDs.
    bool DoesDescriptorMatch(const CheckoutDescriptor& descriptor) const;

private:
    static CString GetValidUsername(const CString& username);
    static CString GetValidSafeUsername(const CString& username);

    CString m_username;
    CString m_safeUsername;
    CString m_uid;
};

} // namespace vaultkeep
