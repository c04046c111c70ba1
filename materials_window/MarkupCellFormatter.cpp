/*
 * Reads typed text as a markup and passes its formatted form to the row, and orders rows by
 * parsing both cells again.
 */
#include "materials_window/MarkupCellFormatter.h"

#include "grids/CellResultCode.h"
#include "materials_window/StockFieldValues.h"

int MarkupCellFormatter::SetFromText(IGridSource& source, const CString& text, int fieldId,
                                     const Source& stored) const
{
    CMarkup markup;
    if (!CMarkup::ReadText(text, markup))
        return CellResultCode::Invalid;
    const CString shown = markup.FormatText();
    // Comparing formatted text makes another spelling of the shown markup count as unchanged.
    if (shown == source.GetText(fieldId))
        return CellResultCode::Unchanged;
    return source.SetFromText(fieldId, shown, stored);
}

int MarkupCellFormatter::Compare(const IGridSource& a, const IGridSource& b, int fieldId) const
{
    return StockFieldValues::CompareMarkups(CMarkup(a.GetText(fieldId)), CMarkup(b.GetText(fieldId)));
}
