#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

class CArchive;
class IProjectFileBody;

// The project file "*.pkd" (".pkde" in the reduced edition, same content): two header words, then the
// document body whose blocks the document supplies.
namespace ProjectFile
{
inline constexpr DWORD Schema = 0x8000000F;
inline constexpr DWORD OldestSchema = 0x80000007;
inline constexpr DWORD DocumentVersion = 8;
inline constexpr DWORD OldestLegacyVersion = 4;
inline constexpr int BodyVersion = 12;
// Body versions from which the writer's name and version and the compact flag are stored, and
// from which the custom column block is.
inline constexpr int WriterFieldsSince = 10;
inline constexpr int CustomColumnsSince = 12;
inline constexpr int WriterVersionTextId = 156;
inline constexpr int DamagedFileTextId = 4225;
inline constexpr int NewerVersionTextId = 503;
// The name that default material prototypes carry inside every file, whatever the language.
inline constexpr const wchar_t* FixedDefaultName = L"Not Specified";
inline constexpr const wchar_t* ProductName = L"Plankora";

// Why a file could not be read; empty writer version for a damaged file.
struct LoadError
{
    bool failed = false;
    CString writerName;
    CString writerVersion;
};

// Writes the whole file. Write failures pass to the caller, after the default names are put back.
void Store(CArchive& ar, IProjectFileBody& body);
// Reads the whole file into the body. A file that cannot be read answers the reason; a detached body
// gets the archive error itself. Other errors (file, memory) pass to the caller. The caller reads
// into a body of its own and takes it over only when the read succeeded.
LoadError Load(CArchive& ar, IProjectFileBody& body);

// Writes the project into the file so that a failed save leaves the file as it was: false when the file
// could not be written (the system's error in errorOut). Errors of the blocks pass to the caller, and the
// file is left as it was then too.
bool SaveToFile(const CString& path, IProjectFileBody& body, int* errorOut = nullptr);
// Reads a project file; an empty file is an empty project. Errors of the file itself pass to the caller
// as CFileException.
LoadError LoadFromFile(const CString& path, IProjectFileBody& body);

// The message of a failed read: text 4225 for a damaged file, text 503 for a newer one.
CString LoadErrorMessage(const LoadError& error);
// Shows it (OK only).
void ShowDocumentLoadError(const LoadError& error);
} // namespace ProjectFile
