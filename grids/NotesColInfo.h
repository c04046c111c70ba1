#pragma once

#include "grids/SimpleColInfo.h"

// The notes of a simple grid's rows: never shown in the grid nor offered in its heading menu, yet
// copied, pasted, imported and printed with the row.
class NotesColInfo : public SimpleColInfo
{
public:
    explicit NotesColInfo(int fieldId);

    std::unique_ptr<SimpleColumn> Clone() const override;
    bool IsTextColumn() const override { return true; }
    bool IsListedInColumnMenu() const override { return false; }
    bool IsAlwaysHidden() const override { return true; }
};
