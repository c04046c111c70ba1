#pragma once

// How each kind of value looks in a grid cell, shared by the typed columns and the formatters.

#include "platform/core/CString.h"

class CUGCell;

namespace CellLooks
{
inline constexpr short TextAlignment = 33;
inline constexpr short NumberAlignment = 34;
inline constexpr short MarkAlignment = 36;
// The system's light 3-D colour, which read-only cells show.
inline constexpr unsigned ReadOnlyColour = 0xE3E3E3;

// Lengths follow the user's dimension alignment (left or right).
short LengthAlignment();

void FillText(CUGCell& cell, const CString& text, short alignment);
// Numbers, money and lengths: one line cut with an ellipsis when the column is narrow.
void FillNumberText(CUGCell& cell, const CString& text, short alignment);
// Checked only for the text "1" exactly.
void FillCheck(CUGCell& cell, const CString& text);
void FillDropList(CUGCell& cell, const CString& text, const CString& choices);
// A note mark with the note as the cell's label, when there is a note.
void AddNote(CUGCell& cell, const CString& note, int noteCellType);

// Typed and pasted text loses its line feeds; carriage returns stay.
CString WithoutLineFeeds(const CString& text);
int CompareNumbers(double a, double b);
int CompareTexts(const CString& a, const CString& b);
int CompareOrdinal(const CString& a, const CString& b);
} // namespace CellLooks
