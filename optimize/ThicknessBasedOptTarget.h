#pragma once

#include "optimize/ITargetCriteria.h"

// The criteria of a sheet-good target: the material object and the stock thickness.
class ThicknessBasedOptTarget : public OptTargetCriteria
{
public:
    static constexpr unsigned TypeTag = 2;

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

    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}

private:
    std::shared_ptr<IOptimizableMaterial> m_material;
    CDimension m_thickness;
};
