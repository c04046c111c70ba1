#pragma once

#include "reports/BOMLineItemBase.h"
#include "reports/MaterialBOMBase.h"

#include <memory>

class IBandingMaterial;

// One row of the banding bill: the total length of one banding material, in its unit. The row is
// also its own one-row entry.
class BandingBOMLineItem : public BOMLineItemBase,
                           public MaterialBOMBase,
                           public std::enable_shared_from_this<BandingBOMLineItem>
{
public:
    static constexpr int OwnVersion = 1;
    static constexpr int SectionVersion = 1;
    // Lengths within this of each other are equal; a length at or below it is none.
    static constexpr double LengthTolerance = 0.00001;

    // For loading: a placeholder banding that the stored reference replaces.
    BandingBOMLineItem();
    explicit BandingBOMLineItem(std::shared_ptr<IBandingMaterial> banding);

    const std::shared_ptr<IBandingMaterial>& GetBanding() const { return m_banding; }
    double GetLength() const { return m_length; }
    void SetLength(double length);
    void AddLength(double delta);
    CMoney GetUnitPrice() const;

    // BOMLineItemBase
    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void Remap(std::shared_ptr<IdentityMapper> mapper) override;
    CMoney GetCost() const override;
    CMoney GetPrice() const override;
    bool IsTaxable1() const override;
    bool IsTaxable2() const override;
    // "Ft.", "Yards", "Inches" for kinds 1 to 3, "Metre" for any other.
    CString GetUnitsText() const override;
    double GetQuantity() const override { return m_length; }
    double GetFromInventory() const override { return m_length; }
    double GetToBuy() const override { return 0.0; }
    CString GetVendorText() const override;
    CString GetBinText() const override;
    CString GetSizeText() const override { return CString(); }
    double GetThickness() const override { return 0.0; }
    CMoney GetUnitCost() const override;
    void Recalculate() override {}
    // The row in an older project file: its section with the length and the banding's older body;
    // the banding named "Not Specified" becomes the program's default banding. Reading only.
    virtual void SerializeSection(ArchiveWrapper& ar);

    // MaterialBOMBase
    bool HasResults() const override { return m_length > LengthTolerance; }
    bool HasContent() const override { return HasResults(); }
    CString GetName() const override;
    ULONGLONG GetMaterialIdentity() const override;
    size_t GetLineItemCount() const override { return 1; }
    std::shared_ptr<BOMLineItemBase> GetLineItemAt(size_t index) const override;

protected:
    std::shared_ptr<CostPriceDTO> GetRowCostPrice(size_t) const override { return GetCostPriceDTO(); }

private:
    std::shared_ptr<IBandingMaterial> m_banding;
    double m_length = 0.0;
};
