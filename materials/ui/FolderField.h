#pragma once

#include "platform/core/CString.h"

class CDataExchange;
class CWnd;

// A folder typed into an edit box beside a browse button, as the database's dialogs ask for one.
namespace FolderField
{
// Moves the folder between the box and the value. Reading fails the exchange, after saying why,
// when the box is empty, names nothing, or names a file; the value read ends with a separator.
void Exchange(CDataExchange* pDX, int nIDC, CString& folder);
// The browse button: the folder chooser opens on the box's folder and puts the choice there.
void Browse(CWnd& dialog, int nIDC);
// The folder as the fields hand it back: ending with one separator.
CString WithSeparator(const CString& folder);
} // namespace FolderField
