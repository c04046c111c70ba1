#pragma once

// What the grids and the view manager of the Raw Materials tab ask of the tab around them: whether
// the database may be edited now, what the project pins and locks, and the tab's row commands.

#include <memory>

class IOptimizableSize;
class CMilledMaterial;

class IRawMaterialsHost
{
public:
    virtual ~IRawMaterialsHost() = default;

    // Whether the raw-materials database may be changed now; shows its own messages and may check
    // the shared file out.
    virtual bool EnsureEditable() = 0;
    virtual bool IsProjectLocked() = 0;
    // Used by a pinned layout diagram of the open project.
    virtual bool IsSizeRowPinned(const IOptimizableSize& row) = 0;
    virtual bool IsMaterialPinned(const std::shared_ptr<CMilledMaterial>& material) = 0;
    // A row-menu command of a stock-row grid (StockRowMenu ids) that the tab carries out.
    virtual void RunRowMenuCommand(int command) = 0;
    // The focus back to the grid the tab shows (after the information panel refused a change).
    virtual void FocusCurrentGrid() = 0;
};
