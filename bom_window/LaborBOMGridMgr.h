#pragma once

#include "bom_window/QuickGridMgr.h"

#include <memory>

class CostPriceDTO;
class LaborBOM;
class NamedLaborBOM;
struct BOMLineItemDTO;

// The labor bill's grid: one row per labor type with its rate, hours and cost.
class LaborBOMGridMgr : public QuickGridMgr
{
public:
    LaborBOMGridMgr(CUGRowMode* grid, std::shared_ptr<LaborBOM> bill);

    int GetColumnCount() const override { return 4; }
    void AddHeadings() override;
    void AddAlignments() override;
    bool MoveFirst() override;
    bool MoveNext() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;
    // The bill of a project whose contents replaced the old ones.
    void SetBill(std::shared_ptr<LaborBOM> bill) { m_bill = std::move(bill); }
    bool UsesPreferredSizing() const override { return false; }

private:
    bool Load();

    std::shared_ptr<LaborBOM> m_bill;
    size_t m_index = 0;
    std::shared_ptr<NamedLaborBOM> m_entry;
    std::shared_ptr<BOMLineItemDTO> m_dto;
    std::shared_ptr<CostPriceDTO> m_cost;
};
