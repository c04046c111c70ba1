#pragma once

#include "optimize/ITargetCriteria.h"

class CRoughLumber;

// RL: rough lumber. The criteria of a rough-lumber target: the material object and the stock
// thickness it is estimated at.
class RLTargetCriteria : public ITargetCriteria, public ManagedIdentityNotRemappedOnLockProject
{
public:
    static constexpr int Version = 1;
    static constexpr int RoughLumberKind = 1;

    // Before loading: a default rough lumber at zero thickness.
    RLTargetCriteria();
    RLTargetCriteria(std::shared_ptr<CRoughLumber> material, const CDimension& thickness);

    const std::shared_ptr<CRoughLumber>& GetMaterial() const { return m_material; }
    bool IsEqual(const std::shared_ptr<ITargetCriteria>& other) const override;
    int GetMaterialKind() const override { return RoughLumberKind; }
    const CDimension& GetThickness() const override { return m_thickness; }
    void GetDisplayText(CString& text) const override;

    // Version, the material as a reference, the thickness.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;

private:
    std::shared_ptr<CRoughLumber> m_material;
    CDimension m_thickness;
};
