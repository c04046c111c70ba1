#pragma once

#include "grids/ICellFormatter.h"

// The markup of a simple grid's rows: a text that is neither an amount nor a percentage is refused
// (the editor stays open) rather than clearing the markup, and markups sort by value.
class MarkupCellFormatter : public TextCellFormatter
{
public:
    MarkupCellFormatter() : TextCellFormatter(CellLooks::NumberAlignment) {}
    int SetFromText(IGridSource& source, const CString& text, int fieldId,
                    const Source& stored) const override;
    int Compare(const IGridSource& a, const IGridSource& b, int fieldId) const override;
};
