#pragma once

#include "bom_window/QuickGridMgr.h"
#include "reports/NonMilledBOM.h"

#include <memory>
#include <vector>

class CostPriceDTO;
class NamedNonMilledBOM;
struct BOMLineItemDTO;

// The other-items bill's grid, in one of two modes: one row per item, or (preference "NM Cats
// Only") one row per category with its summed cost. Each mode keeps the column order the user
// left it in.
class NonMilledBOMGridMgr : public QuickGridMgr
{
public:
    static constexpr int ItemColumns = 8;
    static constexpr int CategoryColumns = 2;

    NonMilledBOMGridMgr(CUGRowMode* grid, std::shared_ptr<NonMilledBOM> bill);

    int GetColumnCount() const override { return m_categoriesOnly ? CategoryColumns : ItemColumns; }
    void AddHeadings() override;
    void AddAlignments() override;
    bool MoveFirst() override;
    bool MoveNext() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;
    // The bill of a project whose contents replaced the old ones.
    void SetBill(std::shared_ptr<NonMilledBOM> bill) { m_bill = std::move(bill); }
    bool UsesPreferredSizing() const override { return !m_categoriesOnly; }
    void RestoreColumnPositions() override;
    // Follows the preference when it changed since the last fill.
    void BeforeFill() override;

    void SaveColumnPositions();
    // Flips the mode without asking the preference.
    void ToggleCategoriesOnly();
    bool IsCategoriesOnly() const { return m_categoriesOnly; }

private:
    bool Load();
    std::vector<int>& Positions() { return m_categoriesOnly ? m_categoryPositions : m_itemPositions; }

    std::shared_ptr<NonMilledBOM> m_bill;
    size_t m_index = 0;
    bool m_categoriesOnly = false;
    std::vector<CategoryTotal> m_categories;
    std::shared_ptr<NamedNonMilledBOM> m_entry;
    std::shared_ptr<BOMLineItemDTO> m_dto;
    std::shared_ptr<CostPriceDTO> m_cost;
    std::vector<int> m_categoryPositions;
    std::vector<int> m_itemPositions;
};
