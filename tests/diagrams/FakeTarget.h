/*
 * Provides an optimization target for tests, described by nothing more than a material and a
 * thickness. The target creates its criteria on construction and answers questions about material
 * and kind through them. Comparison, display text and serialization have fixed or empty
 * implementations, so tests should not rely on them.
 */
#pragma once

#include "optimize/ITargetCriteria.h"
#include "optimize/OptTargetBase.h"

#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"

#include <memory>

// Criteria of a material and a thickness, as the engine-optimized targets hold them.
class FakeCriteria : public OptTargetCriteria
{
public:
    FakeCriteria(std::shared_ptr<IOptimizableMaterial> material, double thicknessInches)
        : m_material(std::move(material)), m_thickness(CDimension::FromInches(thicknessInches))
    {
    }

    // Equality and ordering both answer false, even for an object compared with itself. An ordered
    // container using IsLess would therefore treat all of these criteria as equivalent.
    bool IsEqual(const std::shared_ptr<ITargetCriteria>&) const override { return false; }
    // Criteria may be built without a material, in which case the kind is 0.
    int GetMaterialKind() const override { return m_material ? m_material->GetTypeCode() : 0; }
    // The reference points into this object, so it is valid only as long as the criteria exist.
    const CDimension& GetThickness() const override { return m_thickness; }
    void GetDisplayText(CString& text) const override { text = CString(); }
    std::shared_ptr<IOptimizableMaterial> GetMaterial() const override { return m_material; }
    void GetThicknessText(CString& text) const override { text = CString(); }
    bool AcceptsStock(const IOptimizableSize&) const override { return true; }
    bool IsLess(const OptTargetCriteria&) const override { return false; }
    void SerializeBody(ArchiveWrapper&, std::shared_ptr<IdentityMapper>) override {}
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}

private:
    std::shared_ptr<IOptimizableMaterial> m_material;
    CDimension m_thickness;
};

class FakeTarget : public OptTargetBase
{
public:
    FakeTarget(std::shared_ptr<IOptimizableMaterial> material, double thicknessInches)
        : m_criteria(std::make_shared<FakeCriteria>(std::move(material), thicknessInches))
    {
    }

    void GetMaterialName(CString& name) const override
    {
        // The material is optional here too, and without one the name comes out empty.
        name = m_criteria->GetMaterial() ? m_criteria->GetMaterial()->GetMaterialData().GetDisplayName()
                                         : CString();
    }
    int GetMaterialKind() const override { return m_criteria->GetMaterialKind(); }
    std::shared_ptr<ITargetCriteria> GetCriteria() const override { return m_criteria; }
    void SerializeBody(ArchiveWrapper&, std::shared_ptr<IdentityMapper>) override {}
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}

private:
    // Shared ownership lets criteria handed out by GetCriteria outlive the target.
    std::shared_ptr<FakeCriteria> m_criteria;
};
