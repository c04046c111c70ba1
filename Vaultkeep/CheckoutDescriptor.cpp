/*
 * Writes a check-out record to an archive and reads it back. Both directions run through the same
 * fields in the same order, led by a version number, so a change to one needs the same change in
 * the other.
 */
#include "Vaultkeep/CheckoutDescriptor.h"

#include "Vaultkeep/UidProtection.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

namespace vaultkeep
{

namespace
{
constexpr int kVersion = 1;
}

CheckoutDescriptor::CheckoutDescriptor(const CString& username, const CString& uid,
                                       const CString& pcSerialNumber, const CString& pop)
    : m_username(username), m_uid(uid), m_pcSerialNumber(pcSerialNumber), m_pop(pop)
{
}

CheckoutDescriptor::~CheckoutDescriptor() = default;

void CheckoutDescriptor::Store(CArchive& ar) const
{
    ar << kVersion;
    ar << m_username;
    // A UID that Load found protected goes out as it is, so storing a loaded record again does not
    // protect it twice.
    ar << (m_uidProtected ? m_uid : ProtectUid(m_uid));
    ar << static_cast<LONGLONG>(CTime::GetCurrentTime().GetTime());
    ar << m_pcSerialNumber;
    ar << m_pop;
}

void CheckoutDescriptor::Load(CArchive& ar)
{
    int version = 0;
    ar >> version;
    // Checked before the other fields are read, so a refused record leaves this object unchanged.
    if (version != kVersion)
        AfxThrowArchiveException(CArchiveException::badSchema,
                                 ar.GetFile() ? static_cast<LPCTSTR>(ar.GetFile()->GetFilePath()) : nullptr);
    LONGLONG storedTime = 0;
    ar >> m_username;
    ar >> m_uid;
    ar >> storedTime;
    ar >> m_pcSerialNumber;
    ar >> m_pop;
    m_timestamp = CTime(storedTime);
    // The archive holds no flag for this; it is worked out from the UID text itself.
    m_uidProtected = IsProtectedUid(m_uid);
}

} // namespace vaultkeep
