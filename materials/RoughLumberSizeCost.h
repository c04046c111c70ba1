#pragma once

#include "materials/CRoughLumberSizeCost.h"
#include "materials/IRLSC.h"

#include <memory>

// The one kind of rough-lumber row: a thin object over its stored record.
class RoughLumberSizeCost : public IRLSC, public std::enable_shared_from_this<RoughLumberSizeCost>
{
public:
    using Interface = IRLSC;

    RoughLumberSizeCost();
    explicit RoughLumberSizeCost(const CDimension& thickness);
    explicit RoughLumberSizeCost(std::shared_ptr<CRoughLumberSizeCost> record);
    // Over a copy of the record: new identity, no pending adjustment.
    RoughLumberSizeCost(const RoughLumberSizeCost& other);
    RoughLumberSizeCost& operator=(const RoughLumberSizeCost&) = delete;
    ~RoughLumberSizeCost() override = default;

    const std::shared_ptr<CRoughLumberSizeCost>& GetRecord() const { return m_record; }
    void SetRecord(std::shared_ptr<CRoughLumberSizeCost> record);

    // IInventoryable
    CString GetInventoryText() const override { return m_record->GetInventoryText(); }
    double GetInventory() const override { return m_record->GetInventoryAmount(); }
    bool IsUnlimited() const override { return m_record->IsUnlimited(); }
    bool CanBuyMore() const override { return m_record->CanBuyMore(); }
    bool IsOffcut() const override { return m_record->IsOffcut(); }
    void SetInventory(double value) override { m_record->SetInventory(value); }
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

    // IYieldable
    CString GetYieldText() const override { return m_record->GetYieldText(); }
    int GetYield() const override { return m_record->GetYield(); }
    void SetYield(int percent) override { m_record->SetYield(percent); }

    // IAdjustableInventory
    void SetAdjustment(double value) override { m_adjustment = value; }
    void AddToAdjustment(double value) override { m_adjustment += value; }
    double GetAdjustment() const override { return m_adjustment; }
    double GetInventoryAfterAdjustment() const override { return GetInventory() - m_adjustment; }
    bool HasEnoughInventory() const override;
    void ApplyAdjustment(bool increase) override;

    // IRLSC
    CRoughLumberPS* GetPricingScheme() const override { return m_record->GetPricingScheme(); }
    void SetPricingScheme(CRoughLumberPS* scheme) override { m_record->SetPricingScheme(scheme); }
    void SetNominalSize(const std::shared_ptr<CNominalSize>& size) override { m_record->SetNominalSize(size); }
    const std::shared_ptr<CNominalSize>& GetNominalSize() const override { return m_record->GetNominalSize(); }
    void AttachToDatabase() override { m_record->ResolveReferences(); }
    void AttachDirect() override;
    void RegisterNominalSize() override { m_record->ResolveNominalSize(); }
    const CDimension& GetThickness() const override { return m_record->GetSizeKey(); }
    const CMoney& GetUnitCost() const override { return m_record->GetPrice(); }
    void SetUnitCost(const CMoney& cost) override { m_record->SetPrice(cost); }
    CMoney GetUnitPrice() const override { return m_record->GetMarkedUpPrice(); }
    double GetRemaining() const override { return m_record->GetAmount() - m_record->GetUsed(); }
    void AddUsage(double amount) override { m_record->AddUsed(amount); }
    std::shared_ptr<CNominalSize> DetachNominalSize() override;
    void ResetUsage() override { m_record->ResetUsedAmount(); }
    bool IsAvailable() const override;
    bool HasInventoryLeft() const override { return !IsUnlimited() && GetRemaining() > 0.0; }
    CString GetNominalSizeName() const override;
    std::unique_ptr<IRLSC> Clone() const override;
    CString GetCommandName() const override { return m_record->GetCommandName(); }
    std::unique_ptr<IRLSC> CloneDetached() const override;
    bool IsDeleted() const override { return m_record->IsDeleted(); }
    CString GetNominalSizeNameWithActual() const override;
    void SetDeleted(bool deleted) override { m_record->SetDeleted(deleted); }
    bool IsSameThickness(const IRLSC& other) const override;
    void SerializeLegacyBody(ArchiveWrapper& ar) override { m_record->SerializeInline(ar); }

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    int GetTypeCode() const override { return 0; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

private:
    std::shared_ptr<CRoughLumberSizeCost> m_record;
    double m_adjustment = 0.0;
};
