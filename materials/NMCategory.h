#pragma once

#include "foundation/IdentityMapper.h"
#include "foundation/ManagedIdentity.h"
#include "materials/SoftDeleteInfo.h"
#include "platform/core/CString.h"

#include <memory>

class ArchiveWrapper;

// NM: non-milled, the materials of other items.
// The category under which other items are listed and billed. Shared by the database's list
// and by every item of the category, and stored once per file through its identity.
class NMCategory : public ManagedIdentityRemappedOnLockProject,
                   public std::enable_shared_from_this<NMCategory>
{
public:
    static constexpr int CategoryTypeCode = 1;
    static constexpr int UnspecifiedTypeCode = 2;

    NMCategory() = default;
    explicit NMCategory(const CString& name) : m_info(name) {}
    NMCategory(const NMCategory&) = delete;
    NMCategory& operator=(const NMCategory&) = delete;
    ~NMCategory() override = default;

    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    bool IsDefaultPrototype() const override { return false; }
    int GetTypeCode() const override { return CategoryTypeCode; }
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    // The name as shown: empty while deleted.
    virtual CString GetName() const { return m_info.GetDisplayName(); }
    virtual void Serialize(ArchiveWrapper& ar);

    bool IsDeleted() const { return m_info.IsDeleted(); }
    void SetSoftDeleted(bool deleted) { m_info.SetDeleted(deleted); }
    void SetName(const CString& name) { m_info.SetName(name); }
    // The name as stored, kept while the category is deleted.
    const CString& GetStoredName() const { return m_info.GetName(); }

    // Always a plain category with a new identity, even for the unspecified one.
    std::shared_ptr<NMCategory> Clone() const;

    // Names compared without regard to case.
    static bool LessByName(const std::shared_ptr<NMCategory>& a, const std::shared_ptr<NMCategory>& b);
    // 1 gives a new category; any other code the shared unspecified one.
    static std::shared_ptr<NMCategory> CreateByTypeCode(unsigned typeCode);
    // The maker of categories met in a file: only the two codes categories are stored with are
    // accepted, so a damaged code fails the load instead of passing for the unspecified category.
    static IdentityMapper::Object CreateStoredByTypeCode(unsigned typeCode);
    // Writes or reads a category reference; on loading the result replaces the pointer.
    static void SerializeRef(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                             std::shared_ptr<NMCategory>& category);

    // The database's own category standing for the given one, added to the database's list
    // when missing; a nameless or deleted category stands for the unspecified one.
    static std::shared_ptr<NMCategory> AttachToDatabase(const std::shared_ptr<NMCategory>& category);

protected:
    SoftDeleteInfo m_info;
};

// Stands for "no category": one instance for the whole run, always shown under the text of
// the current language.
class NMCategoryUnspecified : public NMCategory
{
public:
    static std::shared_ptr<NMCategory> GetInstance();

    bool IsDefaultPrototype() const override { return true; }
    int GetTypeCode() const override { return UnspecifiedTypeCode; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;
    CString GetName() const override;
    // Stored with an empty name and the flag clear; what a file holds for it is read and
    // dropped, so no file can rename or delete the shared instance.
    void Serialize(ArchiveWrapper& ar) override;

private:
    struct Token
    {
    };

public:
    explicit NMCategoryUnspecified(Token) {}
};
