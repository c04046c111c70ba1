/*
 * Declares the rough-lumber row, which reads yield, price, nominal size and usage from its record
 * and derives the remaining amount from them. Usage and adjustment are separate: AddUsage goes to
 * the record and affects GetRemaining, while the adjustment waits in the row and affects
 * GetInventoryAfterAdjustment. Three methods resolve the record's references to differing extents:
 * AttachToDatabase, AttachDirect and RegisterNominalSize.
 */
#pragma once

#include "materials/CRoughLumberSizeCost.h"
#include "materials/IRLSC.h"
#include "materials/RecordRow.h"

#include <memory>

// The one kind of rough-lumber row: a thin object over its stored record.
// The answers every kind gives alike from its record come from RecordRow.
class RoughLumberSizeCost : public RecordRow<IRLSC, CRoughLumberSizeCost>,
                            public std::enable_shared_from_this<RoughLumberSizeCost>
{
public:
    using Interface = IRLSC;

    RoughLumberSizeCost();
    explicit RoughLumberSizeCost(const CDimension& thickness);
    // Holds the given record without copying it, so edits through this row show to its other
    // holders.
    explicit RoughLumberSizeCost(std::shared_ptr<CRoughLumberSizeCost> record);
    // Over a copy of the record: new identity, no pending adjustment.
    RoughLumberSizeCost(const RoughLumberSizeCost& other);
    ~RoughLumberSizeCost() override = default;

    // IInventoryable
    double GetInventory() const override { return m_record->GetInventoryAmount(); }
    void SetInventory(double value) override { m_record->SetInventory(value); }

    // IYieldable
    CString GetYieldText() const override { return m_record->GetYieldText(); }
    int GetYield() const override { return m_record->GetYield(); }
    void SetYield(int percent) override { m_record->SetYield(percent); }

    // IAdjustableInventory
    double GetInventoryAfterAdjustment() const override { return GetInventory() - m_adjustment; }
    // A positive adjustment counts as an amount to take out: 10 in stock with 4 pending is enough
    // and leaves 6. Unlimited stock always passes.
    bool HasEnoughInventory() const override;

    // IRLSC
    CRoughLumberPS* GetPricingScheme() const override { return m_record->GetPricingScheme(); }
    // AssignValues passes a copy made for this row, not the other row's own scheme.
    void SetPricingScheme(CRoughLumberPS* scheme) override { m_record->SetPricingScheme(scheme); }
    void SetNominalSize(const std::shared_ptr<CNominalSize>& size) override
    {
        m_record->SetNominalSize(size);
    }
    const std::shared_ptr<CNominalSize>& GetNominalSize() const override
    {
        return m_record->GetNominalSize();
    }
    void AttachToDatabase() override { m_record->ResolveReferences(); }
    // Falls back to the vendor alone when the nominal size is deleted or has no thickness set.
    void AttachDirect() override;
    void RegisterNominalSize() override { m_record->ResolveNominalSize(); }
    // The thickness is the record's size key, the value by which rows are matched and sorted.
    const CDimension& GetThickness() const override { return m_record->GetSizeKey(); }
    const CMoney& GetUnitCost() const override { return m_record->GetPrice(); }
    void SetUnitCost(const CMoney& cost) override { m_record->SetPrice(cost); }
    CMoney GetUnitPrice() const override { return m_record->GetMarkedUpPrice(); }
    // Not clamped here: an amount of 10 with 12 used gives -2, which HasInventoryLeft treats as
    // nothing left.
    double GetRemaining() const override { return m_record->GetAmount() - m_record->GetUsed(); }
    void AddUsage(double amount) override { m_record->AddUsed(amount); }
    void ResetUsage() override { m_record->ResetUsedAmount(); }
    bool IsAvailable() const override;
    // False for unlimited stock, which has no amount to run down; ask IsAvailable whether the row
    // can still supply pieces.
    bool HasInventoryLeft() const override { return !IsUnlimited() && GetRemaining() > 0.0; }
    CString GetNominalSizeName() const override;
    std::unique_ptr<IRLSC> Clone() const override;
    std::unique_ptr<IRLSC> CloneDetached() const override;
    CString GetNominalSizeNameWithActual() const override;
    bool IsSameThickness(const IRLSC& other) const override;

    // Managed identity; the tag is stored before each row of a material body.
    static constexpr int TypeTag = 0;
    // Stored data carries this value, so changing it would break the reading of existing rows.
    int GetTypeCode() const override { return TypeTag; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;
};
