#pragma once

#include "reports/BOMLineItemBase.h"
#include "reports/IAdjustableInventoryBOMLineItem.h"

#include <array>
#include <memory>

class IRLSC;

// RL: rough lumber. The row of one rough-lumber stock row: what the estimate allocated to it, in
// the row's pricing unit, with the allocated parts' area and perimeter.
class RLBOMLineItem : public BOMLineItemBase,
                      public IAdjustableInventoryBOMLineItem,
                      public std::enable_shared_from_this<RLBOMLineItem>
{
public:
    static constexpr int Version = 1;
    static constexpr int MinYield = 1;
    static constexpr int MaxYield = 100;

    // For loading: a default stock row that the stored reference replaces.
    RLBOMLineItem();
    explicit RLBOMLineItem(std::shared_ptr<IRLSC> stockRow);

    const std::shared_ptr<IRLSC>& GetStockRow() const { return m_stockRow; }
    // One part's allocation: quantity in the pricing unit, face area and perimeter in inches.
    void AddUsage(double quantity, double area, double perimeter);
    int GetYieldPercent() const;
    CString GetYieldText() const;
    // Part area, part perimeter, waste area, gross area. A yield outside 1 to 100 counts as the
    // nearest end of that range, so the gross area is always finite.
    std::array<double, 4> GetYieldStats() const;
    double GetPartArea() const { return m_partArea; }
    double GetPartPerimeter() const { return m_partPerimeter; }

    // IAdjustableInventoryBOMLineItem: the stock row and the quantity.
    std::shared_ptr<IAdjustableInventory> GetAdjustableInventory() const override;
    double GetPieceCount() const override { return m_quantity; }

    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void Remap(std::shared_ptr<IdentityMapper> mapper) override;
    CMoney GetCost() const override;
    CMoney GetPrice() const override;
    bool IsTaxable1() const override;
    bool IsTaxable2() const override;
    CString GetUnitsText() const override;
    double GetQuantity() const override { return m_quantity; }
    // All of it when the inventory is unlimited, else no more than the inventory.
    double GetFromInventory() const override;
    double GetToBuy() const override { return m_quantity - GetFromInventory(); }
    CString GetVendorText() const override;
    CString GetBinText() const override;
    CString GetSizeText() const override;
    double GetThickness() const override;
    CMoney GetUnitCost() const override;
    // The estimate books the totals.
    void Recalculate() override {}

private:
    std::shared_ptr<IRLSC> m_stockRow;
    double m_quantity = 0;
    double m_partArea = 0;
    double m_partPerimeter = 0;
};
