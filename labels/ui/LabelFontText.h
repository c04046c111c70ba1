#pragma once

#include "foundation/LabelSettings.h"

class QFont;

// How a label font is described on the contents page, and how a font chosen in the font dialog
// becomes a label font.
namespace LabelFontText
{
// "9 pt": whole points.
CString Size(const LabelFont& font);
// Empty, "Italic", "Bold" or "Bold, Italic".
CString Style(const LabelFont& font);
QFont ToQFont(const LabelFont& font);
// The face, weight, italic flag and size (tenths of a point) of the chosen font; the cell height
// the font chooser keeps follows the size.
LabelFont FromQFont(const QFont& font);
} // namespace LabelFontText
