#pragma once

#include "optimize/ITargetCriteria.h"

// The criteria of a sheet-good target: the material object and the stock thickness.
class ThicknessBasedOptTarget : public OptTargetCriteria
{
public:
    static constexpr unsigned TypeTag = 2;
    static constexpr int Version = 1;

    // Before loading: no material, zero thickness.
    ThicknessBasedOptTarget() = default;
    ThicknessBasedOptTarget(std::shared_ptr<IOptimizableMaterial> material, const CDimension& thickness);

    bool IsEqual(const std::shared_ptr<ITargetCriteria>& other) const override;
    int GetMaterialKind() const override;
    const CDimension& GetThickness() const override { return m_thickness; }
    void GetDisplayText(CString& text) const override;
    std::shared_ptr<IOptimizableMaterial> GetMaterial() const override { return m_material; }
    void GetThicknessText(CString& text) const override;
    bool AcceptsStock(const IOptimizableSize& row) const override;
    bool IsLess(const OptTargetCriteria& other) const override;
    // Equal criteria under a new identity.
    virtual std::shared_ptr<ThicknessBasedOptTarget> Clone() const;
    // For criteria just made: the database's own object of the material.
    void SetMaterial(std::shared_ptr<IOptimizableMaterial> material) { m_material = std::move(material); }

    int GetTypeCode() const override { return static_cast<int>(TypeTag); }
    // Version, the material as a typed reference, the thickness.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    // The locked project's own copy of the material takes its place.
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;

protected:
    void SetThickness(const CDimension& thickness) { m_thickness = thickness; }

private:
    std::shared_ptr<IOptimizableMaterial> m_material;
    CDimension m_thickness;
};
