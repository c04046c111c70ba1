#pragma once

#include "foundation/TrimmedSize.h"
#include "materials/CDimLumberPS.h"
#include "materials/CMaterialSizeCost.h"
#include "materials/I2DSizeCost.h"
#include "materials/MaterialType.h"
#include "materials/OwnedPricingScheme.h"

// The stored values of one board size of dimensioned lumber.
class CDimLumberSizeCost : public CMaterialSizeCost, public I2DSizeCost
{
    DECLARE_SERIAL(CDimLumberSizeCost)

public:
    CDimLumberSizeCost();
    CDimLumberSizeCost(const CDimension& size, const CMoney& price);
    CDimLumberSizeCost(const CDimLumberSizeCost& other);
    ~CDimLumberSizeCost() override = default;

    void Serialize(CArchive& ar) override;

    void Assign(const CMaterialSizeCost& other) override;
    CMaterialSizeCost* Clone() const override { return new CDimLumberSizeCost(*this); }
    const CDimension& GetSizeKey() const override;
    double GetInventoryAmount() const override;
    CMoney GetExtraCost() const override { return CMaterialSizeCost::GetExtraCost(); }
    CString GetNominalSizeText() const override { return CMaterialSizeCost::GetNominalSizeText(); }
    void SerializeInline(ArchiveWrapper& ar) override;
    void SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override;
    void AdjustInventory(double delta) override;

    // The two-dimensional view answers from the record.
    const TrimmedSize& GetTrimmedSize() const override { return m_trimmedSize; }
    const CMoney& GetPrice() const override { return CMaterialSizeCost::GetPrice(); }
    const std::shared_ptr<CVendor>& GetVendor() const override { return CMaterialSizeCost::GetVendor(); }
    const CString& GetBin() const override { return CMaterialSizeCost::GetBin(); }
    bool IsOffcut() const override { return CMaterialSizeCost::IsOffcut(); }
    bool CanBuyMore() const override { return CMaterialSizeCost::CanBuyMore(); }
    bool IsUnlimited() const override { return CMaterialSizeCost::IsUnlimited(); }

    int GetKindCode() const { return MaterialType::DimLumber; }
    void SetTrimmedSize(const TrimmedSize& size) { m_trimmedSize = size; }
    const CDimension& GetNominalWidth() const { return m_nominalWidth; }
    void SetNominalWidth(const CDimension& width) { m_nominalWidth = width; }
    int GetCount() const { return m_count; }
    // Stores the count and ends the unlimited state.
    void SetInventory(int count);
    CString GetInventoryText() const;
    CDimLumberPS* GetPricingScheme() const { return static_cast<CDimLumberPS*>(m_scheme.Get()); }
    // Takes the scheme over; the one held before is deleted.
    void SetPricingScheme(CDimLumberPS* scheme) { m_scheme.Replace(scheme); }

private:
    void SerializeKindBody(ArchiveWrapper& ar, int version);

    OwnedPricingScheme m_scheme;
    CDimension m_nominalWidth;
    TrimmedSize m_trimmedSize;
    int32_t m_count = 0;
};
