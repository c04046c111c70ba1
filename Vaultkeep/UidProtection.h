#pragma once

#include "platform/core/CString.h"

namespace vaultkeep
{

// The UID proves who holds a check-out, and the sidecar lies in a folder that every user of
// the share can read; so the sidecar carries only a one-way digest of it. The tag keeps the
// digest apart from the plain UIDs that sidecars of earlier releases hold.
CString ProtectUid(const CString& uid);
bool IsProtectedUid(const CString& storedUid);

} // namespace vaultkeep
