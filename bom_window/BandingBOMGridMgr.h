#pragma once

#include "bom_window/QuickGridMgr.h"

#include <memory>

class BandingBOM;
class BandingBOMLineItem;
class CostPriceDTO;
struct BOMLineItemDTO;

// The banding bill's grid: one row per banding material with its length and cost.
class BandingBOMGridMgr : public QuickGridMgr
{
public:
    BandingBOMGridMgr(CUGRowMode* grid, std::shared_ptr<BandingBOM> bill);

    int GetColumnCount() const override { return 7; }
    void AddHeadings() override;
    void AddAlignments() override;
    bool MoveFirst() override;
    bool MoveNext() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;
    // The bill of a project whose contents replaced the old ones.
    void SetBill(std::shared_ptr<BandingBOM> bill) { m_bill = std::move(bill); }

private:
    bool Load();

    std::shared_ptr<BandingBOM> m_bill;
    size_t m_index = 0;
    std::shared_ptr<BandingBOMLineItem> m_row;
    std::shared_ptr<BOMLineItemDTO> m_dto;
    std::shared_ptr<CostPriceDTO> m_cost;
};
