#pragma once

#include "platform/core/Tchar.h"

class ArchiveWrapper;
class CMaterials;

// The readers of database files older than the current layout. They live with the other
// readers of old files and install themselves at start-up; without them such a file counts
// as one this program cannot read.
class ILegacyMaterialsReader
{
public:
    virtual ~ILegacyMaterialsReader() = default;
    // A file of schema 0x80000004 to 0x8000000A: everything after the schema word.
    virtual void ReadSchemaForm(CMaterials& database, ArchiveWrapper& ar, DWORD schemaWord) = 0;
    // A file of schema 0x8000000B or later with version 0, 1 or 2: everything after the version.
    virtual void ReadVersionForm(CMaterials& database, ArchiveWrapper& ar, int version) = 0;
};

// Installs the reader (not owned; null removes it) and answers the one it replaces.
ILegacyMaterialsReader* SetLegacyMaterialsReader(ILegacyMaterialsReader* reader);
ILegacyMaterialsReader* GetLegacyMaterialsReader();
