/*
 * Fills the other-items grid either with one row per item or with one summed row per category. The
 * m_categoriesOnly flag decides the columns, headings, row source and remembered column order, so
 * it may change only through ToggleCategoriesOnly, which saves the old order and sets the grid up
 * again. BeforeFill compares the flag with the preference, after which MoveFirst and MoveNext step
 * through the rows for FillCell.
 */
#include "bom_window/NonMilledBOMGridMgr.h"

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/ui/CUGRowMode.h"
#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"
#include "reports/NamedNonMilledBOM.h"

#include <numeric>

namespace
{
constexpr int QuantityDecimals = 2;

// Gives the untouched column order, such as 0, 1 for the two category columns.
std::vector<int> InOrder(int count)
{
    std::vector<int> positions(static_cast<size_t>(count));
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}
} // namespace

NonMilledBOMGridMgr::NonMilledBOMGridMgr(CUGRowMode* grid, std::shared_ptr<NonMilledBOM> bill)
    : QuickGridMgr(grid), m_bill(std::move(bill)), m_categoryPositions(InOrder(CategoryColumns)),
      m_itemPositions(InOrder(ItemColumns))
{
}

void NonMilledBOMGridMgr::AddHeadings()
{
    if (m_categoriesOnly)
    {
        AddHeading(4643);
        AddHeading(4658);
        return;
    }
    for (int id : {4643, 4647, 4659, 4660, 4655, 4658, 4456, 4453})
        AddHeading(id);
}

void NonMilledBOMGridMgr::AddAlignments()
{
    if (m_categoriesOnly)
    {
        AddAlignment(AlignLeft);
        AddAlignment(AlignRight);
        return;
    }
    for (short alignment :
         {AlignLeft, AlignLeft, AlignRight, AlignLeft, AlignRight, AlignRight, AlignLeft, AlignLeft})
        AddAlignment(alignment);
}

bool NonMilledBOMGridMgr::Load()
{
    // Category rows need no loading, as FillCell reads them from m_categories by index; this check
    // keeps that index in range.
    if (m_categoriesOnly)
        return m_index < m_categories.size();
    if (!m_bill || m_index >= m_bill->GetCount())
        return false;
    m_entry = m_bill->GetEntryAt(m_index);
    m_dto = m_entry->MakeDTO();
    m_cost = m_entry->GetCostPriceDTO();
    return true;
}

bool NonMilledBOMGridMgr::MoveFirst()
{
    m_index = 0;
    // The totals are taken once per walk, so later changes to the bill show only after the next
    // MoveFirst.
    if (m_categoriesOnly)
        m_categories = m_bill ? m_bill->GetCategoryTotals() : std::vector<CategoryTotal>();
    return Load();
}

bool NonMilledBOMGridMgr::MoveNext()
{
    ++m_index;
    return Load();
}

void NonMilledBOMGridMgr::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    if (m_categoriesOnly)
    {
        const CategoryTotal& category = m_categories[m_index];
        if (dataColumn == 0)
            SetTextCell(dataColumn, row, category.CategoryName);
        else
            SetMoneyCell(dataColumn, row, category.Cost);
        return;
    }
    switch (dataColumn)
    {
    case 0:
        SetTextCell(dataColumn, row, m_entry->GetCategoryName());
        break;
    case 1:
        SetTextCell(dataColumn, row, m_entry->GetName());
        break;
    case 2:
        SetMoneyCell(dataColumn, row, m_dto->UnitCost);
        break;
    case 3:
        SetTextCell(dataColumn, row, m_dto->UnitsText);
        break;
    case 4:
        SetQuantityCell(dataColumn, row, m_dto->Quantity, QuantityDecimals);
        break;
    case 5:
        SetMoneyCell(dataColumn, row, m_cost->Cost);
        break;
    case 6:
        SetTextCell(dataColumn, row, m_dto->VendorText, true);
        break;
    case 7:
        SetTextCell(dataColumn, row, m_dto->BinText, true);
        break;
    default:
        break;
    }
}

void NonMilledBOMGridMgr::SaveColumnPositions()
{
    CUGRowMode* grid = GetGrid();
    if (!grid)
        return;
    // Entry n holds the data column shown at position n: 3 in the first entry means that column 3
    // stands leftmost. The loop stops at the shorter of list and grid, leaving further entries as
    // they were.
    std::vector<int>& positions = Positions();
    for (int position = 0; position < static_cast<int>(positions.size()) && position < grid->GetNumberCols();
         ++position)
        positions[static_cast<size_t>(position)] = grid->GetColTranslation(position);
}

// Applies the order kept for the current mode, or plain data order if none was saved. It sets
// every column of that mode without asking the grid's column count, so the grid must have been
// given those columns first.
void NonMilledBOMGridMgr::RestoreColumnPositions()
{
    CUGRowMode* grid = GetGrid();
    if (!grid)
        return;
    const std::vector<int>& positions = Positions();
    for (int position = 0; position < static_cast<int>(positions.size()); ++position)
        grid->SetColTranslation(position, positions[static_cast<size_t>(position)]);
}

void NonMilledBOMGridMgr::ToggleCategoriesOnly()
{
    // Must come before the flip, because Positions() picks the list by mode; afterwards the old
    // mode's order would land in the new mode's list. Setup comes last, as the column count,
    // headings and alignments follow the flag.
    SaveColumnPositions();
    m_categoriesOnly = !m_categoriesOnly;
    Setup();
}

void NonMilledBOMGridMgr::BeforeFill()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Without preferences the grid shows items.
    const bool wanted = prefs && prefs->GetBool(PrefId::PickListNMCatsOnly);
    if (wanted != m_categoriesOnly)
        ToggleCategoriesOnly();
}
