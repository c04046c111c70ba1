#pragma once

// What the three stock bills' grids share: the row cursor and the current row's records.

#include "bom_window/QuickGridMgr.h"
#include "bom_window/RowCursor.h"

#include <memory>

class BOMBase;
class CostPriceDTO;
struct BOMLineItemDTO;

class StockBOMGridMgr : public QuickGridMgr
{
public:
    StockBOMGridMgr(CUGRowMode* grid, std::shared_ptr<BOMBase> bill);

    bool MoveFirst() override;
    bool MoveNext() override;
    // The bill of a project whose contents replaced the old ones.
    void SetBill(std::shared_ptr<BOMBase> bill) { m_cursor = RowCursor(std::move(bill)); }

protected:
    // Takes what the kind needs of the current row.
    virtual void LoadRow() {}

    const RowCursor& Cursor() const { return m_cursor; }
    const CString& MaterialName() const { return m_name; }
    const BOMLineItemDTO& Dto() const { return *m_dto; }
    const CostPriceDTO& Cost() const { return *m_cost; }

    // Fills one of the six columns every stock bill ends with (quantity, from inventory, to buy,
    // cost, vendor, bin), the first of them at firstColumn.
    void FillQuantityAndCostCell(long row, int dataColumn, int firstColumn);

private:
    bool Load(bool moved);

    RowCursor m_cursor;
    CString m_name;
    std::shared_ptr<BOMLineItemDTO> m_dto;
    std::shared_ptr<CostPriceDTO> m_cost;
};
