#pragma once

#include "foundation/ManagedIdentity.h"
#include "materials/IEditableMaterial.h"
#include "materials/IMaterialData.h"
#include "materials/MaterialType.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <cstdint>
#include <memory>

class ArchiveWrapper;
class CArchive;

// The root of every raw material: a name, a deleted mark and an identity.
class CMaterialEx : public CObject,
                    public IMaterialData,
                    public IEditableMaterial,
                    public ManagedIdentityRemappedOnLockProject
{
    DECLARE_SERIAL(CMaterialEx)

public:
    CMaterialEx() = default;
    explicit CMaterialEx(const CString& name) : m_name(name) {}
    // A copy is another material: same name and mark, new identity.
    CMaterialEx(const CMaterialEx& other);
    CMaterialEx& operator=(const CMaterialEx&) = delete;
    ~CMaterialEx() override = default;

    void Serialize(CArchive& ar) override;

    // Copies name and deleted mark; the identity stays.
    virtual void CopyFrom(const CMaterialEx& other);
    // Names compared without regard to case.
    virtual bool LessByName(const CMaterialEx& other) const;
    virtual bool IsOptimizable() const { return false; }
    // The base part of the body older files store.
    virtual void SerializeLegacyBody(ArchiveWrapper& ar);

    // IMaterialData
    CString GetDisplayName() const override;
    const GrainInfo& GetGrainInfo() const override;
    const CSawSetupEx& GetSawSetup() const override;
    bool UsesFancyPartAnnotation() const override { return false; }

    // IEditableMaterial
    std::shared_ptr<CommandBase> CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                        const GrainInfo& grain) override;
    std::shared_ptr<CommandBase> CreateNewCommand(const std::shared_ptr<CMaterialEx>& self) override;
    std::shared_ptr<CommandBase> CreateSawSetupEditCommand(const CSawSetupEx& sawSetup) override;
    void ClearPinIds() override {}

    // Managed identity: the base part of every identity-mapped material body.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    bool IsDeleted() const { return m_deleted != 0; }
    void SetDeleted(bool deleted) { m_deleted = deleted ? 1 : 0; }

private:
    CString m_name;
    uint32_t m_deleted = 0;
};

// True for the "Not Specified" stand-in of a kind.
bool IsNotSpecified(const CMaterialEx& material);
