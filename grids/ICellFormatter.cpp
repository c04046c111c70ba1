/*
 * Formatters decide how a field looks, sorts and takes input, while the row source holds the
 * values. Filling and comparing ask the source for the field's text or number and leave the rest
 * to CellLooks; edits end in the source's SetFromText or SetFromField, whose result goes back to
 * the caller. The base versions mostly forward, and the kinds below override what differs.
 */
#include "grids/ICellFormatter.h"

#include "grids/CellResultCode.h"
#include "platform/grid/CUGCell.h"

// Line feeds are removed here, so the source's setter receives text without them.
int ICellFormatter::SetFromText(IGridSource& source, const CString& text, int fieldId,
                                const Source& stored) const
{
    return source.SetFromText(fieldId, CellLooks::WithoutLineFeeds(text), stored);
}

int ICellFormatter::SetFromCell(IGridSource& /*source*/, const CUGCell& /*cell*/, int /*fieldId*/,
                                const Source& /*stored*/) const
{
    // By default a field takes no value from the cell itself; the check and drop-list kinds
    // override this.
    return CellResultCode::Invalid;
}

bool ICellFormatter::SetFromField(IGridSource& source, int fieldId, const CParseField& field,
                                  unsigned flags) const
{
    // The field goes on whole with the caller's flags, and unlike typed text it is not cleaned
    // here.
    return source.SetFromField(fieldId, field, flags);
}

void ICellFormatter::GetFieldValue(const IGridSource& source, int fieldId, CParseField& field) const
{
    source.GetFieldValue(fieldId, field);
}

int TextCellFormatter::FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const
{
    CellLooks::FillText(cell, source.GetText(fieldId), GetAlignment());
    return 0;
}

int TextCellFormatter::SetFromText(IGridSource& source, const CString& text, int fieldId,
                                   const Source& stored) const
{
    // The cleaned text is what gets compared, so input that matches the current text apart from
    // its line feeds counts as unchanged and never reaches the setter.
    const CString clean = CellLooks::WithoutLineFeeds(text);
    if (clean == source.GetText(fieldId))
        return CellResultCode::Unchanged;
    return source.SetFromText(fieldId, clean, stored);
}

int TextCellFormatter::Compare(const IGridSource& a, const IGridSource& b, int fieldId) const
{
    return CellLooks::CompareTexts(a.GetText(fieldId), b.GetText(fieldId));
}

int MoneyCellFormatter::FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const
{
    CellLooks::FillNumberText(cell, source.GetText(fieldId), GetAlignment());
    return 0;
}

int MoneyCellFormatter::Compare(const IGridSource& a, const IGridSource& b, int fieldId) const
{
    // Sorts by the number behind the field and not by the text shown, since as plain text 10 would
    // come before 9.
    return CellLooks::CompareNumbers(a.GetNumber(fieldId), b.GetNumber(fieldId));
}

int DimensionCellFormatter::FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const
{
    // The source supplies the text already formatted, while Compare uses the field's number, so
    // the way a dimension is written does not affect the order.
    CellLooks::FillNumberText(cell, source.GetText(fieldId), GetAlignment());
    return 0;
}

int DimensionCellFormatter::Compare(const IGridSource& a, const IGridSource& b, int fieldId) const
{
    return CellLooks::CompareNumbers(a.GetNumber(fieldId), b.GetNumber(fieldId));
}

int BoolCellFormatter::FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const
{
    CellLooks::FillCheck(cell, source.GetText(fieldId));
    return 0;
}

int BoolCellFormatter::SetFromCell(IGridSource& source, const CUGCell& cell, int fieldId,
                                   const Source& stored) const
{
    // The cell is reduced to the text 1 or 0: any number above zero is checked, zero or less is
    // not. There is no test for an unchanged value here, so the source's setter sees each click.
    return source.SetFromText(fieldId, cell.GetNumberOrText() > 0.0 ? CString(L"1") : CString(L"0"), stored);
}

int BoolCellFormatter::Compare(const IGridSource& a, const IGridSource& b, int fieldId) const
{
    // Ordinal order puts 0 before 1, so unchecked rows come first.
    return CellLooks::CompareOrdinal(a.GetText(fieldId), b.GetText(fieldId));
}

int DropListCellFormatter::FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const
{
    // A choices function takes precedence over the fixed list and is called on each fill, so the
    // cell gets the choices as they are at that moment.
    CellLooks::FillDropList(cell, source.GetText(fieldId), m_choices ? m_choices() : m_fixed);
    return 0;
}

int DropListCellFormatter::SetFromCell(IGridSource& source, const CUGCell& cell, int fieldId,
                                       const Source& stored) const
{
    // Picking the entry already shown ends here, without a call to the source's setter.
    if (cell.GetText() == source.GetText(fieldId))
        return CellResultCode::Unchanged;
    return source.SetFromText(fieldId, cell.GetText(), stored);
}

int DropListCellFormatter::Compare(const IGridSource& a, const IGridSource& b, int fieldId) const
{
    return CellLooks::CompareTexts(a.GetText(fieldId), b.GetText(fieldId));
}

int TextCellWithNotesFormatter::FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const
{
    // The cell is first filled like a plain text cell, then the note is added to it. The note's
    // text comes from a second field of the same row, m_notesField, not from the field shown.
    TextCellFormatter::FillCell(source, cell, fieldId);
    CellLooks::AddNote(cell, source.GetText(m_notesField), m_noteType);
    return 0;
}

int MoneyCellWithNotesFormatter::FillCell(const IGridSource& source, CUGCell& cell, int fieldId) const
{
    // The same two steps on top of the money look; sorting still goes by the number, so notes play
    // no part in it.
    MoneyCellFormatter::FillCell(source, cell, fieldId);
    CellLooks::AddNote(cell, source.GetText(m_notesField), m_noteType);
    return 0;
}
