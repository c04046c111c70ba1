/*
 * Routes the grid state calls to whichever list, panel or window holds the grid. The take-off list
 * and the bill grids are reached directly; the other grids go through WithList, which hands those
 * it does not know to WithMaterialsList. Both run the caller's action on the list found, or return
 * the caller's fallback. The object does not own the lists it points to, so they must outlive it.
 */
#include "app/MainGridState.h"

#include "bom_window/BOMViewMgr.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "materials_window/RawMaterialsPanel.h"

using GridState::ColumnStateRecord;
using GridState::Grid;

MainGridState::MainGridState(CPartrixGDM* parts, CNMListGDM* otherItems, CLaborPartsGDM* labor,
                             BOMViewMgr* bills, LayoutsTakeOffListMgr* takeOff, RawMaterialsPanel* materials)
    : m_parts(parts), m_otherItems(otherItems), m_labor(labor), m_bills(bills), m_takeOff(takeOff),
      m_materials(materials)
{
}

// The action is a generic lambda, compiled for every list type named here and in
// WithMaterialsList, so each of those types must offer the methods it calls. Result is deduced
// from the fallback argument, which therefore sets the return type.
template <class Result, class Action>
Result MainGridState::WithList(Grid grid, Action action, Result otherwise)
{
    switch (grid)
    {
    case Grid::PartsList:
        return m_parts ? action(*m_parts) : otherwise;
    case Grid::OtherItems:
        return m_otherItems ? action(*m_otherItems) : otherwise;
    case Grid::Labor:
        return m_labor ? action(*m_labor) : otherwise;
    default:
        // A new kind of project list needs a case above; otherwise it ends here and gets the
        // fallback.
        return WithMaterialsList(grid, action, otherwise);
    }
}

template <class Result, class Action>
Result MainGridState::WithMaterialsList(Grid grid, Action action, Result otherwise)
{
    // Tested before the switch because every case below goes through the panel.
    if (m_materials == nullptr)
        return otherwise;
    switch (grid)
    {
    case Grid::RoughLumberStock:
        return action(m_materials->GetRoughLumberGDM());
    case Grid::DimLumberStock:
        return action(m_materials->GetDimLumberGDM());
    case Grid::SheetGoodStock:
        return action(m_materials->GetSheetGoodGDM());
    case Grid::OtherMaterials:
        return action(m_materials->GetOtherMaterialsGDM());
    case Grid::LaborCost:
        return action(m_materials->GetLaborCostGDM());
    case Grid::Banding:
        // Banding is the one list the panel hands out as a pointer, so it can be missing while the
        // panel exists and needs its own test.
        return m_materials->GetBandingGDM() ? action(*m_materials->GetBandingGDM()) : otherwise;
    default:
        return otherwise;
    }
}

int MainGridState::GetColumnCount(Grid grid)
{
    // The take-off list is kept out of WithList because it answers with a count of its own rather
    // than a GetColumns() collection.
    if (grid == Grid::TakeOff)
        return m_takeOff ? m_takeOff->GetColumnCount() : 0;
    // The cast matches the size to the int fallback 0. A Parts grid with seven columns gives 7;
    // with m_parts null it gives 0.
    return WithList(
        grid, [](auto& list) { return static_cast<int>(list.GetColumns().size()); }, 0);
}

void MainGridState::ApplyColumnState(Grid grid, const ColumnStateRecord& record)
{
    if (grid == Grid::TakeOff)
    {
        if (m_takeOff)
            m_takeOff->ApplyColumnState(record);
        return;
    }
    // The answer is not used here; the false only fixes the result type as bool.
    WithList(
        grid, [&record](auto& list) { return list.ApplyColumnState(record); }, false);
}

ColumnStateRecord MainGridState::CaptureColumnState(Grid grid)
{
    if (grid == Grid::TakeOff)
        return m_takeOff ? m_takeOff->CaptureColumnState() : ColumnStateRecord();
    // An absent grid yields a default-constructed record.
    return WithList(
        grid, [](auto& list) { return list.CaptureColumnState(); }, ColumnStateRecord());
}

// The bomGrid number is passed on unchanged in all three bill methods. Without a bills window the
// count is 0, the order is empty and applying an order does nothing.
int MainGridState::GetBOMColumnCount(int bomGrid)
{
    return m_bills ? m_bills->GetBOMColumnCount(bomGrid) : 0;
}

void MainGridState::ApplyBOMColumnOrder(int bomGrid, const std::vector<int>& order)
{
    if (m_bills)
        m_bills->ApplyBOMColumnOrder(bomGrid, order);
}

std::vector<int> MainGridState::GetBOMColumnOrder(int bomGrid)
{
    return m_bills ? m_bills->GetBOMColumnOrder(bomGrid) : std::vector<int>();
}
