/*
 * Turns a UID into "sha256:" followed by 64 hexadecimal digits, 71 characters in all, and
 * recognises a protected value by that prefix alone.
 */
#include "Vaultkeep/UidProtection.h"

#include "Vaultkeep/Sha256.h"
#include "platform/core/TextEncoding.h"

namespace vaultkeep
{

namespace
{
constexpr const wchar_t* kTag = L"sha256:";
}

CString ProtectUid(const CString& uid)
{
    return CString(kTag) + FromUtf8(Sha256Hex(ToUtf8(uid)));
}

bool IsProtectedUid(const CString& storedUid)
{
    return storedUid.Left(static_cast<int>(std::char_traits<wchar_t>::length(kTag))) == kTag;
}

} // namespace vaultkeep
