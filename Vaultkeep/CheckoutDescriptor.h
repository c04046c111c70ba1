#pragma once

#include "Vaultkeep/IFileServicesData.h"
#include "Vaultkeep/VaultkeepApi.h"
#include "platform/core/CString.h"
#include "platform/core/CTime.h"

namespace vaultkeep
{

// The record in the sidecar file: who holds the master and since when, with two texts that
// the caller supplies and gets back unchanged. Store and Load define the sidecar's format.
class VAULTKEEP_API CheckoutDescriptor : public IFileServicesData
{
public:
    CheckoutDescriptor() = default;
    CheckoutDescriptor(const CString& username, const CString& uid, const CString& pcSerialNumber,
                       const CString& pop);
    CheckoutDescriptor(const CheckoutDescriptor&) = default;
    CheckoutDescriptor& operator=(const CheckoutDescriptor&) = default;
    ~CheckoutDescriptor() override;

    const CString& GetUsername() const { return m_username; }
    // As given, or for a record read from a sidecar the protected form it was stored in.
    const CString& GetUID() const { return m_uid; }
    // 0 until the record is read from a sidecar; then the moment it was stored.
    const CTime& GetTimestamp() const { return m_timestamp; }
    const CString& GetPCSerialNumber() const { return m_pcSerialNumber; }
    const CString& GetPOP() const { return m_pop; }
    // True for a record read from a sidecar that holds the UID only in its protected form.
    bool IsUidProtected() const { return m_uidProtected; }

    // Writes the record with the current time.
    void Store(CArchive& ar) const override;
    // Throws CArchiveException::badSchema for a version it does not know.
    void Load(CArchive& ar) override;

private:
    CString m_username;
    CString m_uid;
    CTime m_timestamp;
    CString m_pcSerialNumber;
    CString m_pop;
    bool m_uidProtected = false;
};

} // namespace vaultkeep
