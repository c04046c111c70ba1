#pragma once

#include "commands/CommandBase.h"
#include "grids/IGridColumnManageable.h"

// What the command is asked to do: show a column and put it right after another one of the grid.
struct ColumnShowAndMoveArgs
{
    IGridColumnManageable* grid = nullptr; // not owned; outlives the command
    int column = -1;
    int anchor = -1;
    int target = -1;
    int start = -1;
};

// Shows a column and places it directly after an anchor column. Undo puts every column back where
// it stood, shown or hidden.
class ColumnShowAndMoveCmd : public CommandBase
{
public:
    explicit ColumnShowAndMoveCmd(const ColumnShowAndMoveArgs& args);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

    const ColumnShowAndMoveArgs& GetArgs() const { return m_args; }

private:
    ColumnShowAndMoveArgs m_args;
    IGridColumnManageable::Layout m_before;
};
