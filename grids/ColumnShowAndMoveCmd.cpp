/*
 * Moves a column by shifting those between its old and new place by one. Do saves the layout
 * before touching anything, and Undo restores it whole.
 */
#include "grids/ColumnShowAndMoveCmd.h"

#include "commands/UpdateHint.h"

ColumnShowAndMoveCmd::ColumnShowAndMoveCmd(const ColumnShowAndMoveArgs& args)
    : CommandBase(static_cast<uint32_t>(HintFlags::GridColumns), 0, 0, 0), m_args(args)
{
}

CString ColumnShowAndMoveCmd::GetDescription() const
{
    // Not a resource text: the history names it so in every language.
    return CString(L"Move Column");
}

void ColumnShowAndMoveCmd::Do()
{
    IGridColumnManageable& grid = *m_args.grid;
    m_before = grid.GetColumnLayout();
    // Both columns are shown before any position is read, as showing one may shift the others.
    grid.ShowColumn(m_args.anchor);
    grid.ShowColumn(m_args.column);
    const int start = grid.GetColumnPosition(m_args.column);
    const int anchor = grid.GetColumnPosition(m_args.anchor);
    // A column from the left leaves a gap that the anchor moves into: from 1 with the anchor at 4,
    // the target is 4. From 6 with the anchor at 2, it is 3.
    const int target = start >= anchor ? anchor + 1 : anchor;
    m_args.start = start;
    m_args.target = target;
    if (start == target)
        return;
    if (start < target)
        for (int p = start; p < target; ++p)
            grid.SetColumnAt(p, grid.GetColumnAt(p + 1));
    else
        for (int p = start; p > target; --p)
            grid.SetColumnAt(p, grid.GetColumnAt(p - 1));
    grid.SetColumnAt(target, m_args.column);
    grid.MoveColumn(start, target);
}

void ColumnShowAndMoveCmd::Undo()
{
    m_args.grid->SetColumnLayout(m_before);
}
