#pragma once

#include "optimize/ITargetCriteria.h"

#include <memory>

class CRoughLumber;

// RL: rough lumber. The criteria of a rough-lumber target: the material object and the stock
// thickness its parts are estimated at.
class RLTargetCriteria : public ITargetCriteria, public ManagedIdentityNotRemappedOnLockProject
{
public:
    static constexpr int Version = 1;

    // A default rough lumber and zero thickness, for loading.
    RLTargetCriteria();
    RLTargetCriteria(std::shared_ptr<CRoughLumber> material, const CDimension& thickness);

    bool IsEqual(const std::shared_ptr<ITargetCriteria>& other) const override;
    int GetMaterialKind() const override;
    const CDimension& GetThickness() const override { return m_thickness; }
    void GetDisplayText(CString& text) const override;
    const std::shared_ptr<CRoughLumber>& GetMaterial() const { return m_material; }

    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;

private:
    std::shared_ptr<CRoughLumber> m_material;
    CDimension m_thickness;
};
