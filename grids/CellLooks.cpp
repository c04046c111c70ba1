/*
 * Sets up grid cells by kind of value and supplies the comparisons used to order them. Each filler
 * sets text or number, cell type and alignment together. AddNote replaces a cell's type and label,
 * so it has to come after a filler and would displace a drop list's choices.
 */
#include "grids/CellLooks.h"

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "platform/core/NaturalCompare.h"
#include "platform/grid/CUGCell.h"

namespace CellLooks
{
// Any stored value other than TextAlignment, and missing preferences too, give NumberAlignment.
short LengthAlignment()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    const int alignment = prefs ? prefs->GetInt(PrefId::NumbersDimensionAlignment) : NumberAlignment;
    return alignment == TextAlignment ? TextAlignment : NumberAlignment;
}

void FillText(CUGCell& cell, const CString& text, short alignment)
{
    cell.SetText(text);
    cell.SetCellTypeEx(UGCT_NORMALSINGLELINE);
    cell.SetAlignment(alignment);
}

void FillNumberText(CUGCell& cell, const CString& text, short alignment)
{
    cell.SetText(text);
    cell.SetCellTypeEx(UGCT_NORMALELLIPSIS);
    cell.SetAlignment(alignment);
}

void FillCheck(CUGCell& cell, const CString& text)
{
    cell.SetNumber(text == CString(L"1") ? 1.0 : 0.0);
    cell.SetCellType(UGCT_CHECKBOX);
    cell.SetCellTypeEx(UGCT_CHECKBOXNOLABEL);
    cell.SetAlignment(MarkAlignment);
}

void FillDropList(CUGCell& cell, const CString& text, const CString& choices)
{
    cell.SetLabelText(choices);
    cell.SetText(text);
    cell.SetCellType(UGCT_DROPLIST);
    cell.SetCellTypeEx(UGCT_DROPLISTHIDEBUTTON);
    cell.SetAlignment(TextAlignment);
}

void AddNote(CUGCell& cell, const CString& note, int noteCellType)
{
    // A negative cell type means that there is no note mark to show; the cell then keeps its type
    // and label.
    if (note.IsEmpty() || noteCellType < 0)
        return;
    cell.SetCellType(noteCellType);
    cell.SetLabelText(note);
}

CString WithoutLineFeeds(const CString& text)
{
    CString copy(text);
    copy.Remove(L'\n');
    return copy;
}

// A NaN is neither less nor greater, so it compares as equal to any number.
int CompareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Runs of digits compare as numbers, so "Part 2" comes before "Part 10".
int CompareTexts(const CString& a, const CString& b)
{
    return StrCmpLogicalW(a, b);
}

// Compares character by character, so "Part 10" comes before "Part 2"; the result is reduced to
// -1, 0 or 1.
int CompareOrdinal(const CString& a, const CString& b)
{
    const int result = a.Compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}
} // namespace CellLooks
