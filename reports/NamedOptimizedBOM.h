/*
 * Ties the shared results and row handling to one material class and one row class through its
 * template parameters. The material gives the entry its name and identity, CreateLineItem wraps
 * stock in rows of the kind, and Serialize and Remap carry material, rows and results through the
 * identity mapper.
 */
#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/MaterialFactories.h"
#include "reports/IAdjustableInventoryMatBOM.h"
#include "reports/IOptimizedMaterialBOM.h"

#include <memory>

// The entry of one engine-optimized material of the kind: its material, its targets' results and
// the rows those carry, of the Row class over stock rows of the StockRow interface.
template <class Material, int MaterialKind, int RowKind, class Row, class StockRow>
class NamedOptimizedBOM : public IOptimizedMaterialBOM, public IAdjustableInventoryMatBOM
{
public:
    static constexpr int OwnVersion = 1;

    // For loading: a placeholder material that the stored reference replaces.
    NamedOptimizedBOM() : m_material(std::make_shared<Material>()) {}
    // The material must not be null, as the name and identity are read through it unchecked.
    explicit NamedOptimizedBOM(std::shared_ptr<Material> material) : m_material(std::move(material)) {}

    CString GetName() const override { return m_material->GetName(); }
    ULONGLONG GetMaterialIdentity() const override { return m_material->GetIdentity(); }
    int GetMaterialKind() const override { return MaterialKind; }
    // Both bases ask for the material.
    std::shared_ptr<CMaterialEx> GetMaterial() const override { return m_material; }
    const std::shared_ptr<Material>& GetTypedMaterial() const { return m_material; }

    std::shared_ptr<IOptimizedBOMLineItem> CreateLineItem(std::shared_ptr<IOptimizableSize> row) override
    {
        // Stock of another kind fails the cast and yields null instead of a row.
        auto typed = std::dynamic_pointer_cast<StockRow>(row);
        return typed ? std::make_shared<Row>(typed) : nullptr;
    }

    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        // Loading reads in the order of storing: base version and totals, the two further
        // versions, material, rows, results. A step moved here breaks existing archives.
        MaterialBOMBase::Serialize(ar, mapper);
        SerializeVersion(ar, OptimizedVersion);
        SerializeVersion(ar, OwnVersion);
        auto material = IdentityMapper::SerializeNewRef(
            ar, mapper,
            [](unsigned code) -> IdentityMapper::Object { return CreateMaterialByTypeCode(code); },
            m_material);
        // Only loading replaces the material; when storing, the member stays as it is.
        if (!ar.IsStoring())
            m_material = IdentityMapper::CastRef<Material>(ar, material);
        SerializeRows(ar, mapper, RowKind);
        SerializeResults(ar, mapper);
    }

    void Remap(std::shared_ptr<IdentityMapper> mapper) override
    {
        // If the mapping gives null or another material class, the present material stays.
        if (auto mapped = std::dynamic_pointer_cast<Material>(IdentityMapper::RemapRef(mapper, m_material)))
            m_material = mapped;
        RemapResultsAndRows(mapper);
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
