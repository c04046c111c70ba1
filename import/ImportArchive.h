#pragma once

class CArchive;

// The archive's bad-schema error naming the file it reads (a version this program does not know).
[[noreturn]] void ThrowImportBadSchema(CArchive& ar);
