#pragma once

class CBitmap;

namespace CClipboardParser
{
// Puts the picture on the clipboard in the standard bitmap format. Unless asked to empty it
// first, the clipboard keeps its text and the program's own row formats beside the picture.
// False when the clipboard could not be opened: nothing changed.
bool PutBitmap(CBitmap& bitmap, bool emptyFirst);
} // namespace CClipboardParser
