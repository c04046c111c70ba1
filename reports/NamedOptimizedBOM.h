#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/MaterialFactories.h"
#include "reports/IAdjustableInventoryMatBOM.h"
#include "reports/IOptimizedMaterialBOM.h"

#include <memory>

// The entry of one engine-optimized material of the kind: its material and the rows of its
// targets' results.
template <class Material, int MaterialKind, int RowKind>
class NamedOptimizedBOM : public IOptimizedMaterialBOM, public IAdjustableInventoryMatBOM
{
public:
    static constexpr int OwnVersion = 1;

    // For loading: a placeholder material that the stored reference replaces.
    NamedOptimizedBOM() : m_material(std::make_shared<Material>()) {}
    explicit NamedOptimizedBOM(std::shared_ptr<Material> material) : m_material(std::move(material)) {}

    CString GetName() const override { return m_material->GetName(); }
    ULONGLONG GetMaterialIdentity() const override { return m_material->GetIdentity(); }
    int GetMaterialKind() const override { return MaterialKind; }
    // Both bases ask for the material.
    std::shared_ptr<CMaterialEx> GetMaterial() const override { return m_material; }
    const std::shared_ptr<Material>& GetTypedMaterial() const { return m_material; }

    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        MaterialBOMBase::Serialize(ar, mapper);
        SerializeVersion(ar, OptimizedVersion);
        SerializeVersion(ar, OwnVersion);
        auto material = IdentityMapper::SerializeNewRef(
            ar, mapper,
            [](unsigned code) -> IdentityMapper::Object { return CreateMaterialByTypeCode(code); },
            m_material);
        if (!ar.IsStoring())
            m_material = IdentityMapper::CastRef<Material>(ar, material);
        SerializeRows(ar, mapper, RowKind);
        // The results sets of the targets follow; their owner writes and reads them.
        if (ar.IsStoring())
            ar.WriteInt(0);
        else if (ReadBOMCount(ar) != 0)
            ThrowBadSchema(ar);
    }

    void Remap(std::shared_ptr<IdentityMapper> mapper) override
    {
        if (auto mapped = std::dynamic_pointer_cast<Material>(IdentityMapper::RemapRef(mapper, m_material)))
            m_material = mapped;
        RemapRows(mapper);
    }

private:
    static void SerializeVersion(ArchiveWrapper& ar, int version)
    {
        if (ar.IsStoring())
            ar.WriteInt(version);
        else
            ReadSchemaVersion(ar, static_cast<unsigned>(version));
    }

    std::shared_ptr<Material> m_material;
};
