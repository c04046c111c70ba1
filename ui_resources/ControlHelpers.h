#pragma once

#include "platform/ui/WinTypes.h"

class CComboBox;
class CWnd;
class CXTPButton;

// Hides the Help button (control 9) of a dialog.
void HideHelpButton(CWnd& dialog);
// Opens the list wide enough for its widest item in the box's font, with room for the edges and
// a vertical scroll bar.
void SizeComboDropDownToFit(CComboBox& box);
// A flat toolkit button showing a 16 by 16 icon and no text.
BOOL CreateFlatIconButton(CXTPButton& button, CWnd* parent, UINT id, UINT iconId);
