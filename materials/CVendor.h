#pragma once

#include "foundation/ManagedIdentity.h"
#include "materials/ISoftDeleteable.h"
#include "platform/core/CString.h"

#include <memory>

class ArchiveWrapper;

// A supplier that stock rows, other items and banding are bought from.
class CVendor : public ISoftDeleteable, public ManagedIdentityRemappedOnLockProject
{
public:
    CVendor() = default;
    explicit CVendor(const CString& name) : m_name(name) {}
    // A copy is another vendor: it takes a new identity.
    CVendor(const CVendor& other);
    CVendor& operator=(const CVendor&) = delete;
    ~CVendor() override = default;

    // Copies the name and the deleted flag; keeps this vendor's identity.
    void Assign(const CVendor& other);
    CVendor* Clone() const { return new CVendor(*this); }
    std::shared_ptr<CVendor> CloneShared() const { return std::make_shared<CVendor>(*this); }

    const CString& GetName() const override { return m_name; }
    void SetName(const CString& name) { m_name = name; }

    // The plain body, as stored inside older records.
    void Serialize(ArchiveWrapper& ar);
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

private:
    // A deleted vendor is stored without its name.
    CString StoredName() const { return IsDeleted() ? CString() : m_name; }

    CString m_name;
};
