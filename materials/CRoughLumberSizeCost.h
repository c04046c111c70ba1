#pragma once

#include "materials/CMaterialSizeCost.h"
#include "materials/CRoughLumberPS.h"
#include "materials/MaterialType.h"
#include "materials/OwnedPricingScheme.h"

// The stored values of rough lumber of one thickness, sold by volume.
class CRoughLumberSizeCost : public CMaterialSizeCost
{
    DECLARE_SERIAL(CRoughLumberSizeCost)

public:
    CRoughLumberSizeCost();
    CRoughLumberSizeCost(const CDimension& size, const CMoney& price);
    CRoughLumberSizeCost(const CRoughLumberSizeCost& other);
    ~CRoughLumberSizeCost() override = default;

    void Serialize(CArchive& ar) override;

    void Assign(const CMaterialSizeCost& other) override;
    CMaterialSizeCost* Clone() const override { return new CRoughLumberSizeCost(*this); }
    const CDimension& GetSizeKey() const override;
    void ResetUsedAmount() override { m_used = 0.0; }
    double GetInventoryAmount() const override;
    void SerializeInline(ArchiveWrapper& ar) override;
    void SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override;
    void AdjustInventory(double delta) override;

    int GetKindCode() const { return MaterialType::RoughLumber; }
    bool IsSameSize2(const CMaterialSizeCost& other) const { return IsSameSize(other); }
    // Some of it is left, or more can be bought.
    bool HasSupply() const;
    // Yield in percent; kept within 1 to 100 so that quantities never divide by zero.
    int GetYield() const { return m_yield; }
    void SetYield(int yield);
    CString GetYieldText() const;
    double GetAmount() const { return m_amount; }
    void SetInventory(double amount);
    CString GetInventoryText() const;
    // The amount the estimate being computed has charged already.
    double GetUsed() const { return m_used; }
    void AddUsed(double amount) { m_used += amount; }
    CRoughLumberPS* GetPricingScheme() const { return static_cast<CRoughLumberPS*>(m_scheme.Get()); }
    void SetPricingScheme(CRoughLumberPS* scheme) { m_scheme.Replace(scheme); }

private:
    void SerializeKindBody(ArchiveWrapper& ar, int version);

    OwnedPricingScheme m_scheme;
    int32_t m_yield = 80;
    double m_amount = 0.0;
    double m_used = 0.0;
};
