#pragma once

class ArchiveWrapper;

// Reads a body version; 0 raises the bad-schema archive error naming the file.
int ReadNonZeroVersion(ArchiveWrapper& ar);
// Reads a body version that must lie in 1 to max (taken as unsigned); any other value raises
// the bad-schema archive error naming the file.
unsigned ReadSchemaVersion(ArchiveWrapper& ar, unsigned max);

// Raises the bad-schema archive error (cause 7) naming the archive's file.
[[noreturn]] void ThrowBadSchema(ArchiveWrapper& ar);
