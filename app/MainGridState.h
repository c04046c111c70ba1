#pragma once

#include "grids/GridStateFile.h"

class BOMViewMgr;
class CLaborPartsGDM;
class CNMListGDM;
class CPartrixGDM;
class LayoutsTakeOffListMgr;
class RawMaterialsPanel;

// The main window's grids as the grid state file reads and writes them: the project lists, the
// Layouts tab's take-off list, the B.O.M. tab's grids and the Raw Materials tab's lists. A grid that is not
// in the window (yet) has no columns: it writes an empty record and keeps its built-in layout.
class MainGridState : public GridState::ITarget, public GridState::ISource
{
public:
    MainGridState(CPartrixGDM* parts, CNMListGDM* otherItems, CLaborPartsGDM* labor,
                  BOMViewMgr* bills = nullptr, LayoutsTakeOffListMgr* takeOff = nullptr,
                  RawMaterialsPanel* materials = nullptr);

    // ITarget
    int GetColumnCount(GridState::Grid grid) override;
    void ApplyColumnState(GridState::Grid grid, const GridState::ColumnStateRecord& record) override;
    int GetBOMColumnCount(int bomGrid) override;
    void ApplyBOMColumnOrder(int bomGrid, const std::vector<int>& order) override;

    // ISource
    GridState::ColumnStateRecord CaptureColumnState(GridState::Grid grid) override;
    std::vector<int> GetBOMColumnOrder(int bomGrid) override;

private:
    // The action's answer for the grid's list; otherwise when the grid is none of the lists.
    template <class Result, class Action>
    Result WithList(GridState::Grid grid, Action action, Result otherwise);
    template <class Result, class Action>
    Result WithMaterialsList(GridState::Grid grid, Action action, Result otherwise);

    CPartrixGDM* m_parts;
    CNMListGDM* m_otherItems;
    CLaborPartsGDM* m_labor;
    BOMViewMgr* m_bills;
    LayoutsTakeOffListMgr* m_takeOff;
    RawMaterialsPanel* m_materials;
};
