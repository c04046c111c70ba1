#pragma once

#include "grids/IGridSourceCollection.h"
#include "materials/MaterialCmd.h"
#include "materials_edit/MayEditMaterials.h"

#include <memory>
#include <vector>

class CLaborMaterial;
class CNonMilledMaterial;
class DomainUpdateInfo;
class IGridSource;

// A new row of a grid of generic rows (bandings) becomes a database material. Grid 0 is none:
// no grid selects the row (the row was made while a project's banding was linked).
class GridMaterialNew : public MaterialCmd
{
public:
    GridMaterialNew(std::shared_ptr<IGridSource> row, int gridIndex, std::shared_ptr<DomainUpdateInfo> info,
                    std::shared_ptr<IGridSourceCollection> collection);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void SelectInGrid();

    std::shared_ptr<IGridSource> m_row;
    int m_gridIndex;
    std::shared_ptr<IGridSourceCollection> m_collection;
};

// Rows pasted into a grid of generic rows, in clipboard order; undo takes them out last first.
class GridRowPaste : public MaterialCmd
{
public:
    // At least one row.
    GridRowPaste(std::vector<std::shared_ptr<IGridSource>> rows, int gridIndex,
                 std::shared_ptr<DomainUpdateInfo> info, std::shared_ptr<IGridSourceCollection> collection);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void MarkPasted();

    std::vector<std::shared_ptr<IGridSource>> m_rows;
    int m_gridIndex;
    std::shared_ptr<IGridSourceCollection> m_collection;
};

// NMSC: non-milled (other items) size-cost. Other items pasted into their grid; names stay as
// pasted.
class CNMSCRowPaste : public MaterialCmd
{
public:
    explicit CNMSCRowPaste(std::vector<std::shared_ptr<CNonMilledMaterial>> rows);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

    const std::vector<std::shared_ptr<CNonMilledMaterial>>& GetRows() const { return m_rows; }

private:
    void MarkPasted();

    std::vector<std::shared_ptr<CNonMilledMaterial>> m_rows;
};

// Labor materials pasted into their grid.
class CLaborCostRowPaste : public MaterialCmd
{
public:
    explicit CLaborCostRowPaste(std::vector<std::shared_ptr<CLaborMaterial>> rows);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void MarkPasted();

    std::vector<std::shared_ptr<CLaborMaterial>> m_rows;
};

// The raw-materials window's paste of parsed rows: one undo step "Paste", even for no rows. None,
// and nothing done, when the materials may not be edited.
std::shared_ptr<CommandBase> PasteNonMilledMaterials(std::vector<std::shared_ptr<CNonMilledMaterial>> rows,
                                                     const MayEditMaterials& mayEdit);
std::shared_ptr<CommandBase> PasteLaborMaterials(std::vector<std::shared_ptr<CLaborMaterial>> rows,
                                                 const MayEditMaterials& mayEdit);
std::shared_ptr<CommandBase> PasteBandingMaterials(const std::vector<std::shared_ptr<IGridSource>>& rows,
                                                   int gridIndex, const MayEditMaterials& mayEdit);
