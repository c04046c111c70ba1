#pragma once

// The paste of the other-items and labor grids: the rows the grid copied in its private format
// read back from the clipboard, each into a new material through the grid's own columns, then
// one undoable "Paste". A row that a column refuses, or that has not one cell per column, is
// left out; the others are pasted. A clipboard without the grid's rows pastes nothing.

#include "grids/CGridColumnInfo.h"
#include "grids/CellResultCode.h"
#include "grids/GridRowRecord.h"
#include "grids/IGridControl.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials_edit/GridRowCommands.h"

#include <functional>
#include <memory>
#include <vector>

namespace MaterialRowPaste
{
// True when every column, in column order, took its cell of the row into the material.
template <class M, class S>
bool FillMaterialFromPastedRow(const std::shared_ptr<M>& material, const GridRowRecord& row,
                               const std::vector<CGridColumnInfo<M, S>*>& columns)
{
    if (!material || row.cells.size() != columns.size())
        return false;
    for (size_t i = 0; i < columns.size(); ++i)
        if (!columns[i] || !columns[i]->SetFromField(material, row.cells[i], PasteFieldFlag))
            return false;
    return true;
}

// Reads the grid's rows from the clipboard into new materials made by make. False when the
// clipboard holds no readable rows of the grid's private format; refused is told of each row
// left out.
template <class M, class S>
bool ParsePasteRows(IGridClipboard& clipboard, unsigned privateFormat,
                    const std::vector<CGridColumnInfo<M, S>*>& columns,
                    const std::function<std::shared_ptr<M>()>& make, std::vector<std::shared_ptr<M>>& rows,
                    const std::function<void()>& refused = {})
{
    CString text;
    std::vector<GridRowRecord> records;
    if (!clipboard.GetPrivate(privateFormat, text) || !GridRecordText::FromPrivate(text, records))
        return false;
    for (const GridRowRecord& record : records)
    {
        std::shared_ptr<M> material = make();
        if (FillMaterialFromPastedRow(material, record, columns))
            rows.push_back(std::move(material));
        else if (refused)
            refused();
    }
    return true;
}

template <class Grid>
bool ParseLaborPasteRows(Grid& grid, std::vector<std::shared_ptr<CLaborMaterial>>& rows)
{
    IGridControl* control = grid.GetGridControl();
    if (!control)
        return false;
    return ParsePasteRows(
        control->Clipboard(), grid.GetClipboardFormat(), grid.GetColumns(),
        std::function<std::shared_ptr<CLaborMaterial>()>([] { return std::make_shared<CLaborMaterial>(); }),
        rows, [&grid] {
            // A refused row leaves no half-made edit in the grid.
            if (grid.IsRowEditOpen())
                grid.AbandonRowEdit();
        });
}

template <class Grid>
bool ParseNonMilledPasteRows(Grid& grid, const std::shared_ptr<NMCategory>& category,
                             std::vector<std::shared_ptr<CNonMilledMaterial>>& rows)
{
    IGridControl* control = grid.GetGridControl();
    if (!control)
        return false;
    return ParsePasteRows(control->Clipboard(), grid.GetClipboardFormat(), grid.GetColumns(),
                          std::function<std::shared_ptr<CNonMilledMaterial>()>([&category] {
                              auto material = std::make_shared<CNonMilledMaterial>();
                              material->SetCategory(category);
                              return material;
                          }),
                          rows);
}

// The grid's Paste: true when rows of the grid were read from the clipboard and became one
// "Paste" in the history. When every row was refused nothing changed, so nothing is recorded
// and the database stays unmodified.
template <class Grid>
bool PasteLaborRows(Grid& grid, const MayEditMaterials& mayEdit)
{
    std::vector<std::shared_ptr<CLaborMaterial>> rows;
    if (!ParseLaborPasteRows(grid, rows) || rows.empty())
        return false;
    PasteLaborMaterials(std::move(rows), mayEdit);
    return true;
}

template <class Grid>
bool PasteNonMilledRows(Grid& grid, const std::shared_ptr<NMCategory>& category,
                        const MayEditMaterials& mayEdit)
{
    std::vector<std::shared_ptr<CNonMilledMaterial>> rows;
    if (!ParseNonMilledPasteRows(grid, category, rows) || rows.empty())
        return false;
    PasteNonMilledMaterials(std::move(rows), mayEdit);
    return true;
}
} // namespace MaterialRowPaste
