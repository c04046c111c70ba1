#pragma once

#include "foundation/CDimension.h"
#include "optimize/OptimizationOptions.h"
#include "platform/core/CString.h"
#include "project/ProjectMaterialRoles.h"

#include <cstdint>
#include <functional>
#include <memory>

class ArchiveWrapper;
class CMilledMaterial;
class CMilledPart;
class IBandingMaterial;
class IdentityMapper;
class PinnedItemsRegistry;

// The settings of one project: its name and notes, the primary and secondary materials and bandings
// that parts in those modes use, the optimization options and the picture printed with the notes.
// Materials are compared by identity, never by name.
class ProjSettings : public IProjectMaterialRoles
{
public:
    static constexpr int BodyVersion = 9;
    static constexpr int NewestReadVersion = 10;
    // The body of project files older than document version 8.
    static constexpr uint32_t FirstLegacyObjectSchema = 0x80000007;
    static constexpr int NewestLegacyVersion = 7;

    // Reads the optimization settings that bodies before legacy version 7 hold and gives their
    // options block. The reader of older project files installs it; without one those bodies are
    // files this program cannot read.
    using LegacyOptionsReader = std::function<OptimizationOptions(ArchiveWrapper&)>;
    static void SetLegacyOptionsReader(LegacyOptionsReader reader);

    // A detached record belongs to a project read only to take values from it.
    explicit ProjSettings(bool detached = false);
    ProjSettings(const ProjSettings& other) = default;
    // Everything but the detached flag.
    ProjSettings& operator=(const ProjSettings& other);
    ~ProjSettings() override = default;

    // A new project's settings: default materials and bandings, options from the preferences, no name,
    // notes or picture.
    void ResetToDefaults();

    // The open document's record, which optimization, lists and printing read.
    static ProjSettings* GetCurrent();
    static void SetCurrent(ProjSettings* settings);

    CString& GetProjectName() { return m_projectName; }
    const CString& GetProjectName() const { return m_projectName; }
    void SetProjectName(const CString& name) { m_projectName = name; }
    CString& GetNotes() { return m_notes; }
    const CString& GetNotes() const { return m_notes; }
    std::shared_ptr<CMilledMaterial>& PrimaryMaterial() { return m_primaryMaterial; }
    std::shared_ptr<CMilledMaterial>& SecondaryMaterial() { return m_secondaryMaterial; }
    void SetPrimaryMaterial(std::shared_ptr<CMilledMaterial> material)
    {
        m_primaryMaterial = std::move(material);
    }
    void SetSecondaryMaterial(std::shared_ptr<CMilledMaterial> material)
    {
        m_secondaryMaterial = std::move(material);
    }
    void SetBandings(std::shared_ptr<IBandingMaterial> primary, std::shared_ptr<IBandingMaterial> secondary);
    OptimizationOptions& GetOptimizationOptions() { return m_options; }
    const OptimizationOptions& GetOptimizationOptions() const { return m_options; }
    void SetOptimizationOptions(const OptimizationOptions& options) { m_options = options; }
    bool IncludesImage() const { return m_includeImage; }
    const CString& GetImageFile() const { return m_imageFile; }
    const CDimension& GetImageHeight() const { return m_imageHeight; }
    // An empty path clears the picture and keeps the height.
    void SetImage(const CString& path, const CDimension& height);
    void ClearImage() { m_includeImage = false; }
    uint32_t GetReserved() const { return m_reserved; }
    bool IsDetached() const { return m_detached; }

    // IProjectMaterialRoles
    std::shared_ptr<CMilledMaterial> GetPrimaryMaterial() const override { return m_primaryMaterial; }
    std::shared_ptr<CMilledMaterial> GetSecondaryMaterial() const override { return m_secondaryMaterial; }
    std::shared_ptr<IBandingMaterial> GetPrimaryBanding() const override { return m_primaryBanding; }
    std::shared_ptr<IBandingMaterial> GetSecondaryBanding() const override { return m_secondaryBanding; }

    // 1 the primary material, 2 the secondary, 3 any other.
    int GetMaterialRole(const std::shared_ptr<CMilledMaterial>& material) const;
    int GetMaterialRoleByName(const CString& name, int typeCode) const;
    static bool MaterialsDiffer(const ProjSettings& a, const ProjSettings& b);
    // Whether a milled part's material or banding follows a choice that changed.
    static bool ChangeAffectsPart(const ProjSettings& before, const ProjSettings& after,
                                  const CMilledPart& part);
    static uint64_t GetChangeHint(const ProjSettings& before, const ProjSettings& after);
    static uint64_t GetChangeExtraHint(const ProjSettings& before, const ProjSettings& after);
    // New projects start with this project's rotation mode.
    void StoreRotationPreference() const;

    // The locked project takes private copies of its materials and bandings.
    void RemapForLock(const std::shared_ptr<IdentityMapper>& mapper);
    // On unlocking, the database's objects take the place of the private copies again.
    void RemapForUnlock(const PinnedItemsRegistry& registry);

    void Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    // Loads the body of an older project file; materials and bandings are stored by name and kind
    // and, unless the record is detached, taken from the database (missing ones are added to it).
    void SerializeLegacy(ArchiveWrapper& ar);

private:
    void ReadLegacyOptions(ArchiveWrapper& ar);
    static std::shared_ptr<CMilledMaterial> ResolveLegacyMaterial(ArchiveWrapper& ar, unsigned typeCode,
                                                                  const CString& name);
    static std::shared_ptr<IBandingMaterial> ResolveLegacyBanding(const CString& name);
    void SerializeMaterial(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                           std::shared_ptr<CMilledMaterial>& material);
    static void SerializeBanding(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                 std::shared_ptr<IBandingMaterial>& banding);

    uint32_t m_reserved = 0;
    std::shared_ptr<CMilledMaterial> m_primaryMaterial;
    std::shared_ptr<CMilledMaterial> m_secondaryMaterial;
    CString m_projectName;
    CString m_notes;
    std::shared_ptr<IBandingMaterial> m_primaryBanding;
    std::shared_ptr<IBandingMaterial> m_secondaryBanding;
    OptimizationOptions m_options;
    bool m_includeImage = false;
    CString m_imageFile;
    CDimension m_imageHeight;
    bool m_detached = false;
};
