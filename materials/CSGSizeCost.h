#pragma once

#include "foundation/TrimmedSize.h"
#include "materials/CMaterialSizeCost.h"
#include "materials/CSheetGoodPS.h"
#include "materials/I2DSizeCost.h"
#include "materials/MaterialType.h"
#include "materials/OwnedPricingScheme.h"

// SG: sheet good; a size-cost record is the stored form of one stock row.
// The stored values of one sheet size of a sheet good.
class CSGSizeCost : public CMaterialSizeCost, public I2DSizeCost
{
    DECLARE_SERIAL(CSGSizeCost)

public:
    // A sheet of the default thickness with no size yet.
    CSGSizeCost();
    // A sheet of the default width and length.
    CSGSizeCost(const CDimension& size, const CMoney& price);
    CSGSizeCost(const CSGSizeCost& other);
    ~CSGSizeCost() override = default;

    void Serialize(CArchive& ar) override;

    void Assign(const CMaterialSizeCost& other) override;
    CMaterialSizeCost* Clone() const override { return new CSGSizeCost(*this); }
    double GetInventoryAmount() const override;
    CMoney GetExtraCost() const override { return CMaterialSizeCost::GetExtraCost(); }
    CString GetNominalSizeText() const override;
    void SerializeInline(ArchiveWrapper& ar) override;
    void SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override;
    void AdjustInventory(double delta) override;

    const TrimmedSize& GetTrimmedSize() const override { return m_trimmedSize; }
    const CMoney& GetPrice() const override { return CMaterialSizeCost::GetPrice(); }
    const std::shared_ptr<CVendor>& GetVendor() const override { return CMaterialSizeCost::GetVendor(); }
    const CString& GetBin() const override { return CMaterialSizeCost::GetBin(); }
    bool IsOffcut() const override { return CMaterialSizeCost::IsOffcut(); }
    bool CanBuyMore() const override { return CMaterialSizeCost::CanBuyMore(); }
    bool IsUnlimited() const override { return CMaterialSizeCost::IsUnlimited(); }

    int GetKindCode() const { return MaterialType::SheetGood; }
    void SetTrimmedSize(const TrimmedSize& size) { m_trimmedSize = size; }
    int GetCount() const { return m_count; }
    void SetInventory(int count);
    CString GetInventoryText() const;
    CSheetGoodPS* GetPricingScheme() const { return static_cast<CSheetGoodPS*>(m_scheme.Get()); }
    void SetPricingScheme(CSheetGoodPS* scheme) { m_scheme.Replace(scheme); }

private:
    void SerializeKindBody(ArchiveWrapper& ar, int version);

    OwnedPricingScheme m_scheme;
    TrimmedSize m_trimmedSize;
    int32_t m_count = 0;
};
