#pragma once

#include "optimize_manager/IOptimizedBOMLineItem.h"
#include "reports/BOMLineItemBase.h"
#include "reports/IAdjustableInventoryBOMLineItem.h"

#include <memory>

class CMilledPart;
class IAdjustableInventory;

// The row of one sheet-good or dimensioned-lumber stock row: the diagram stacks cut from it and
// what they cost. Whole pieces and the pro-rated share the parts use are both kept, so the
// "Pro-Rate Costs" preference switches between them without a recalculation. Inventory is taken
// in booking order: the first stacks booked use the stock in hand, later ones buy.
class StockBOMLineItem : public BOMLineItemBase,
                         public IOptimizedBOMLineItem,
                         public IAdjustableInventoryBOMLineItem
{
public:
    static constexpr int Version = 1;

    // IOptimizedBOMLineItem
    std::shared_ptr<IOptimizableSize> GetSizeRow() const override { return m_row; }
    const Stacks& GetStacks() const override { return m_stacks; }
    // Books the stack, then appends it, so it never counts against itself.
    void AddStack(const StackPtr& stack) override;
    void AttachStack(const StackPtr& stack) override { m_stacks.push_back(stack); }
    void DetachStack(const StackPtr& stack) override { RemoveStack(stack); }
    // Every occurrence of the stack object; the totals wait for the recalculation.
    void RemoveStack(const StackPtr& stack) override;

    // IAdjustableInventoryBOMLineItem: the copies of every stack in the list.
    double GetPieceCount() const override;

    // Pricing-unit quantity of one copy of the stack's current layout.
    double GetQuantityPerCopy(const IdenticalDiagramStack& stack) const;
    double GetProRatedQuantity() const { return m_proRatedQuantity; }
    double GetProRatedFromInventory() const { return m_proRatedFromInventory; }
    unsigned GetPiecesFromInventory() const { return m_piecesFromInventory; }

    // BOMLineItemBase
    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void Remap(std::shared_ptr<IdentityMapper> mapper) override;
    CMoney GetCost() const override;
    CMoney GetPrice() const override;
    bool IsTaxable1() const override;
    bool IsTaxable2() const override;
    CString GetUnitsText() const override;
    double GetQuantity() const override;
    double GetFromInventory() const override;
    double GetToBuy() const override;
    CString GetVendorText() const override;
    CString GetBinText() const override;
    double GetThickness() const override;
    CMoney GetUnitCost() const override;
    // Books every stack of the list again, in order, against the stock row as it is now.
    void Recalculate() override;

protected:
    explicit StockBOMLineItem(std::shared_ptr<IOptimizableSize> row);

    // What differs between the two kinds: the stock row's pricing.
    virtual double GetPartQuantity(const CMilledPart& part) const = 0;
    virtual CMoney GetRowUnitCost() const = 0;
    virtual CMoney GetRowUnitPrice() const = 0;
    virtual CMoney GetPieceCost() const = 0;
    virtual CMoney GetPiecePrice() const = 0;
    virtual CString GetSchemeUnitText() const = 0;
    virtual CString GetPieceUnitText() const = 0;
    virtual std::shared_ptr<IOptimizableSize> CreateDefaultRow() const = 0;
    // Takes the stock row the file named; false when it is of another kind.
    virtual bool TakeRow(const std::shared_ptr<IOptimizableSize>& row) = 0;

    void SetRow(std::shared_ptr<IOptimizableSize> row) { m_row = std::move(row); }

private:
    static bool IsProRated();
    void BookStack(const IdenticalDiagramStack& stack);

    std::shared_ptr<IOptimizableSize> m_row;
    double m_proRatedQuantity = 0;
    double m_proRatedFromInventory = 0;
    unsigned m_piecesFromInventory = 0;
    Stacks m_stacks;
};
