#pragma once

// Walks the rows of a stock bill: its material bills in order and, within each, the rows in
// order, skipping material bills without rows.

#include <cstddef>
#include <memory>

class BOMBase;
class BOMLineItemBase;
class MaterialBOMBase;

class RowCursor
{
public:
    explicit RowCursor(std::shared_ptr<BOMBase> bill) : m_bill(std::move(bill)) {}

    bool MoveFirst();
    bool MoveNext();

    const std::shared_ptr<MaterialBOMBase>& GetMaterialBill() const { return m_material; }
    const std::shared_ptr<BOMLineItemBase>& GetRow() const { return m_row; }

private:
    // From the material bill at m_materialIndex on, the first with a row at m_rowIndex.
    bool Settle();

    std::shared_ptr<BOMBase> m_bill;
    size_t m_materialIndex = 0;
    size_t m_rowIndex = 0;
    std::shared_ptr<MaterialBOMBase> m_material;
    std::shared_ptr<BOMLineItemBase> m_row;
};
