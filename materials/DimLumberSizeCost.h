#pragma once

#include "materials/CDimLumberSizeCost.h"
#include "materials/IDLSC.h"

#include <memory>

// The one kind of dimensioned-lumber row: a thin object over its stored record.
class DimLumberSizeCost : public IDLSC, public std::enable_shared_from_this<DimLumberSizeCost>
{
public:
    using Interface = IDLSC;

    // Zero sizes and cost, per board foot.
    DimLumberSizeCost();
    explicit DimLumberSizeCost(const CDimension& size);
    explicit DimLumberSizeCost(std::shared_ptr<CDimLumberSizeCost> record);
    // Over a copy of the record: new identity, no pin identity, no pending adjustment.
    DimLumberSizeCost(const DimLumberSizeCost& other);
    DimLumberSizeCost& operator=(const DimLumberSizeCost&) = delete;
    ~DimLumberSizeCost() override = default;

    const std::shared_ptr<CDimLumberSizeCost>& GetRecord() const { return m_record; }
    void SetRecord(std::shared_ptr<CDimLumberSizeCost> record);

    // IInventoryable
    CString GetInventoryText() const override { return m_record->GetInventoryText(); }
    unsigned GetInventory() const override;
    bool IsUnlimited() const override { return m_record->IsUnlimited(); }
    bool CanBuyMore() const override { return m_record->CanBuyMore(); }
    bool IsOffcut() const override { return m_record->IsOffcut(); }
    void SetInventory(unsigned value) override { m_record->SetInventory(static_cast<int>(value)); }
    void SetUnlimited() override { m_record->SetUnlimited(); }
    void SetCanBuyMore(bool canBuy) override { m_record->SetCanBuyMore(canBuy); }
    void SetOffcut(bool offcut) override { m_record->SetOffcut(offcut); }

    // IBasicStockInfo
    std::shared_ptr<CVendor> GetVendor() const override { return m_record->GetVendor(); }
    const CString& GetSpecialNotes() const override { return m_record->GetSpecialNotes(); }
    const CString& GetBin() const override { return m_record->GetBin(); }
    bool IsTaxable1() const override { return m_record->IsTaxable1(); }
    bool IsTaxable2() const override { return m_record->IsTaxable2(); }
    const CMarkup& GetMarkup() const override { return m_record->GetMarkup(); }
    void SetVendor(const std::shared_ptr<CVendor>& vendor) override { m_record->SetVendor(vendor); }
    void SetSpecialNotes(const CString& notes) override { m_record->SetSpecialNotes(notes); }
    void SetBin(const CString& bin) override { m_record->SetBin(bin); }
    void SetTaxable1(bool taxable) override { m_record->SetTaxable1(taxable); }
    void SetTaxable2(bool taxable) override { m_record->SetTaxable2(taxable); }
    void SetMarkup(const CMarkup& markup) override { m_record->SetMarkup(markup); }

    // IOptimizableSize
    std::shared_ptr<IOptimizableSize> CloneRow() const override;
    CString GetDescription() const override;
    const CDimension& GetWidth() const override { return GetTrimmedSize().GetSizeA(); }
    const CDimension& GetLength() const override { return GetTrimmedSize().GetSizeB(); }
    const CDimension& GetWidthTrim() const override { return GetTrimmedSize().GetTrimA(); }
    const CDimension& GetLengthTrim() const override { return GetTrimmedSize().GetTrimB(); }
    const std::shared_ptr<CNominalSize>& GetNominalSize() const override { return m_record->GetNominalSize(); }
    void SetNominalSize(const std::shared_ptr<CNominalSize>& size) override { m_record->SetNominalSize(size); }
    const CDimension& GetThickness() const override { return m_record->GetSizeKey(); }
    CString GetThicknessText() const override;
    CDimension GetNetWidth() const override { return GetTrimmedSize().GetNetSizeA(); }
    CDimension GetNetLength() const override { return GetTrimmedSize().GetNetSizeB(); }
    CMoney GetStockCost() const override;
    unsigned GetInventoryCount() const override { return GetInventory(); }
    CString GetNominalSizeText() const override { return m_record->GetNominalSizeText(); }

    // IAdjustableInventory
    void SetAdjustment(double value) override { m_adjustment = value; }
    void AddToAdjustment(double value) override { m_adjustment += value; }
    double GetAdjustment() const override { return m_adjustment; }
    double GetInventoryAfterAdjustment() const override;
    bool HasEnoughInventory() const override;
    void ApplyAdjustment(bool increase) override;

    // IDLSC
    std::unique_ptr<IDLSC> Clone() const override;
    CString GetCommandName() const override { return m_record->GetCommandName(); }
    std::unique_ptr<IDLSC> CloneDetached() const override;
    bool IsDeleted() const override { return m_record->IsDeleted(); }
    void SetDeleted(bool deleted) override { m_record->SetDeleted(deleted); }
    bool IsSameRow(const IDLSC& other) const override;
    void SerializeLegacyBody(ArchiveWrapper& ar) override { m_record->SerializeInline(ar); }
    CDimLumberPS* GetPricingScheme() const override { return m_record->GetPricingScheme(); }
    void SetPricingScheme(CDimLumberPS* scheme) override { m_record->SetPricingScheme(scheme); }
    void RegisterNominalSize() override { m_record->ResolveNominalSize(); }
    void AttachToDatabase() override;
    void AttachDirect() override;
    const TrimmedSize& GetTrimmedSize() const override { return m_record->GetTrimmedSize(); }
    void SetTrimmedSize(const TrimmedSize& size) override { m_record->SetTrimmedSize(size); }
    CDimension GetNominalWidth() const override { return m_record->GetNominalWidth(); }
    void SetNominalWidth(const CDimension& width) override { m_record->SetNominalWidth(width); }
    const CMoney& GetUnitCost() const override { return m_record->GetPrice(); }
    void SetUnitCost(const CMoney& cost) override { m_record->SetPrice(cost); }
    CMoney GetUnitPrice() const override { return m_record->GetMarkedUpPrice(); }
    std::shared_ptr<CNominalSize> DetachNominalSize() override;

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    int GetTypeCode() const override { return 2; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

private:
    std::shared_ptr<CDimLumberSizeCost> m_record;
    double m_adjustment = 0.0;
};
