#pragma once

// The rows of text that Copy, Export and printing take from a read-only grid, and the plain text
// the clipboard gets of them.

#include "platform/core/CString.h"

#include <vector>

class ReadOnlyGridData;

using TextRows = std::vector<std::vector<CString>>;

// The heading line, then every row; each holds every data column in column order.
TextRows GridToParsedRows(const ReadOnlyGridData& data);
// Cells joined by tabs, rows ended by a line break.
CString JoinTextRows(const TextRows& rows);
// Replaces the clipboard's contents with the rows as text; false when the clipboard refused.
bool CopyTextRowsToClipboard(const TextRows& rows);
