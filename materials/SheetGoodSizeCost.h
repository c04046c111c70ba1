#pragma once

#include "materials/CSGSizeCost.h"
#include "materials/ISGSC.h"

#include <memory>

// The one kind of sheet-good row: a thin object over its stored record.
class SheetGoodSizeCost : public ISGSC, public std::enable_shared_from_this<SheetGoodSizeCost>
{
public:
    using Interface = ISGSC;

    // Default thickness and sheet size, zero cost, per sheet.
    SheetGoodSizeCost();
    explicit SheetGoodSizeCost(const CDimension& thickness);
    explicit SheetGoodSizeCost(std::shared_ptr<CSGSizeCost> record);
    // Over a copy of the record: new identity, no pin identity, no pending adjustment.
    SheetGoodSizeCost(const SheetGoodSizeCost& other);
    SheetGoodSizeCost& operator=(const SheetGoodSizeCost&) = delete;
    ~SheetGoodSizeCost() override = default;

    const std::shared_ptr<CSGSizeCost>& GetRecord() const { return m_record; }
    void SetRecord(std::shared_ptr<CSGSizeCost> record);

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
    const CDimension& GetThickness() const override { return m_record->GetSize(); }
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

    // ISheetPriceable
    const CMoney& GetUnitCost() const override { return m_record->GetPrice(); }
    const TrimmedSize& GetTrimmedSize() const override { return m_record->GetTrimmedSize(); }

    // ISGSC
    std::unique_ptr<ISGSC> Clone() const override;
    CString GetCommandName() const override { return m_record->GetCommandName(); }
    std::unique_ptr<ISGSC> CloneDetached() const override;
    bool IsDeleted() const override { return m_record->IsDeleted(); }
    void SetDeleted(bool deleted) override { m_record->SetDeleted(deleted); }
    bool IsSameRow(const ISGSC& other) const override;
    void SerializeLegacyBody(ArchiveWrapper& ar) override { m_record->SerializeInline(ar); }
    CSheetGoodPS* GetPricingScheme() const override { return m_record->GetPricingScheme(); }
    void SetPricingScheme(CSheetGoodPS* scheme) override { m_record->SetPricingScheme(scheme); }
    void SetTrimmedSize(const TrimmedSize& size) override { m_record->SetTrimmedSize(size); }
    void AttachToDatabase() override;
    void AttachDirect() override;
    void SetThickness(const CDimension& thickness) override { m_record->SetSize(thickness); }
    void SetUnitCost(const CMoney& cost) override { m_record->SetPrice(cost); }
    CMoney GetUnitPrice() const override { return m_record->GetMarkedUpPrice(); }
    std::shared_ptr<CNominalSize> DetachNominalSize() override;
    CDimension GetNominalWidth() const override { return CDimension(); }

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    int GetTypeCode() const override { return 1; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

private:
    std::shared_ptr<CSGSizeCost> m_record;
    double m_adjustment = 0.0;
};
