#pragma once

#include "platform/core/CString.h"

// The program's own string table (what LoadString reads on the framework).
// Entries come back as they stand: line feeds and tabs are real characters,
// translatable entries keep their "Section_Key_Default" form.

// The entry of the id, or an empty text when the table has none.
CString LoadStringTableEntry(UINT id);

// Whether the table holds an entry for the id.
bool HasStringTableEntry(UINT id);

// Makes CString::LoadString read this table. Safe to call more than once.
void InstallStringTable();
