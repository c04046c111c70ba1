#pragma once

#include "platform/core/Tchar.h"

#include <memory>

class ArchiveWrapper;
class IdentityMapper;

// A shared object with a 64-bit identity, through which files store it once and refer to it
// after, and through which a locked project replaces it by a copy of its own.
//
// Classes inherit this interface virtually, so a class that reaches it along two paths (its
// family's base and an interface that also needs the identity) is one object with one identity.
class IManagedIdentity
{
public:
    virtual ~IManagedIdentity();

    virtual void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) = 0;
    virtual ULONGLONG GetIdentity() const = 0;
    virtual bool IsRemappedOnLockProject() const = 0;
    // True for the program's built-in default object of its kind.
    virtual bool IsDefaultPrototype() const;
    // Written before the body of a typed reference; the reader's factory makes the class from it.
    virtual int GetTypeCode() const;
    // Lock of a project, objects that keep their identity: remap what they refer to.
    virtual void KeepRef(std::shared_ptr<IdentityMapper> mapper) = 0;
    // Lock of a project, objects that are replaced: the copy the project keeps instead.
    virtual std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) = 0;

protected:
    IManagedIdentity() = default;
    IManagedIdentity(const IManagedIdentity&) = default;
    IManagedIdentity& operator=(const IManagedIdentity&) = default;
};

// Gives each new object, and each copy, the next identity of the program-wide counter.
class EnableManagedIdentity : public virtual IManagedIdentity
{
public:
    ULONGLONG GetIdentity() const override { return m_identity; }

    // The next identity of the run: 1 first, never reused.
    static ULONGLONG NextIdentity();

protected:
    EnableManagedIdentity() : m_identity(NextIdentity()) {}
    EnableManagedIdentity(const EnableManagedIdentity& other)
        : IManagedIdentity(other), m_identity(NextIdentity())
    {
    }
    // An assigned object stays the object it was, with its own identity.
    EnableManagedIdentity& operator=(const EnableManagedIdentity&) { return *this; }

private:
    ULONGLONG m_identity;
};

// Database objects (materials, stock rows, vendors ...): a locked project keeps copies of them.
class ManagedIdentityRemappedOnLockProject : public EnableManagedIdentity
{
public:
    bool IsRemappedOnLockProject() const override { return true; }
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;

protected:
    ManagedIdentityRemappedOnLockProject() = default;
    ManagedIdentityRemappedOnLockProject(const ManagedIdentityRemappedOnLockProject&) = default;
    ManagedIdentityRemappedOnLockProject& operator=(const ManagedIdentityRemappedOnLockProject&) = default;
};

// Project objects (targets, diagrams, bill rows ...): they stay and remap their own references.
class ManagedIdentityNotRemappedOnLockProject : public EnableManagedIdentity
{
public:
    bool IsRemappedOnLockProject() const override { return false; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

protected:
    ManagedIdentityNotRemappedOnLockProject() = default;
    ManagedIdentityNotRemappedOnLockProject(const ManagedIdentityNotRemappedOnLockProject&) = default;
    ManagedIdentityNotRemappedOnLockProject&
    operator=(const ManagedIdentityNotRemappedOnLockProject&) = default;
};
