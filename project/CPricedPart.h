#pragma once

#include "project/CPartEx.h"

#include <memory>

// A part that is a counted amount of one priced material (an other item, a labor entry): the material,
// the amount, their texts and change hints, and the identity-mapped body. Defined once in
// CPricedPart.cpp for each kind; the kinds add their list, edit and old-body handling.
template <class Material, std::shared_ptr<Material> (*DefaultMaterial)(), int BodyVersion>
class CPricedPart : public CPartEx
{
public:
    ~CPricedPart() override;

    // CPartEx
    uint64_t GetChangeFlags(const CPartEx& edited) const override;
    bool IsSame(const CPartEx& other) const override;
    int SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override;
    void RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper) override;

    std::shared_ptr<Material> GetMaterial() const { return m_material; }
    // Null stands for the default material of the kind.
    void SetMaterial(const std::shared_ptr<Material>& material);
    double GetAmount() const { return m_amount; }
    void SetAmount(double amount) { m_amount = amount; }
    CString FormatAmount() const;
    double GetExtendedAmount() const;
    CString FormatExtendedAmount() const;
    CString GetMaterialName() const;
    bool DiffersInMaterialOrAmount(const CPricedPart& other) const;

protected:
    CPricedPart();
    explicit CPricedPart(const CPartID& id);

    void CopyPricedFrom(const CPricedPart& other);

    std::shared_ptr<Material> m_material;
    double m_amount = 1.0;
};
