#pragma once

#include "platform/core/CString.h"
#include "platform/core/ErrorCodes.h"

#include <ctime>
#include <string>
#include <string_view>

// File-system calls under the system's own names, and the shell's path helpers.
// Paths may use '\' or '/' as separator; paths built here use '/'.

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#ifndef INVALID_FILE_ATTRIBUTES
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))
#endif
#ifndef FILE_ATTRIBUTE_READONLY
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#endif
#ifndef FILE_ATTRIBUTE_HIDDEN
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#endif
#ifndef FILE_ATTRIBUTE_DIRECTORY
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#endif
#ifndef FILE_ATTRIBUTE_ARCHIVE
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#endif
#ifndef FILE_ATTRIBUTE_NORMAL
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#endif

// The calling thread's last error code, set by the calls below (ERROR_* values).
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
// The ERROR_* value that stands for an errno value.
DWORD ErrnoToLastError(int nErrno);

// Copies the contents, permissions and last-write time. The copy is made beside the target and
// renamed over it, so a failed copy never leaves a half-written target.
BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists);
// Renames or moves a file or folder, keeping its last-write time; fails when the new name exists.
BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName);
// Fails for folders, read-only files and files another opener holds locked.
BOOL DeleteFile(LPCTSTR lpFileName);
// Creates one folder level; an existing entry fails with ERROR_ALREADY_EXISTS.
BOOL CreateDirectory(LPCTSTR lpPathName, void* lpSecurityAttributes = nullptr);
BOOL RemoveDirectory(LPCTSTR lpPathName);
DWORD GetFileAttributes(LPCTSTR lpFileName);

inline BOOL CopyFileW(LPCTSTR from, LPCTSTR to, BOOL bFailIfExists)
{
    return CopyFile(from, to, bFailIfExists);
}
inline BOOL MoveFileW(LPCTSTR from, LPCTSTR to)
{
    return MoveFile(from, to);
}
inline BOOL DeleteFileW(LPCTSTR path)
{
    return DeleteFile(path);
}
inline BOOL CreateDirectoryW(LPCTSTR path, void* lpSecurityAttributes = nullptr)
{
    return CreateDirectory(path, lpSecurityAttributes);
}
inline BOOL RemoveDirectoryW(LPCTSTR path)
{
    return RemoveDirectory(path);
}
inline DWORD GetFileAttributesW(LPCTSTR path)
{
    return GetFileAttributes(path);
}

// Looks the entry up by name in its parent folder: a path ending in a separator, or a root, is
// never found.
bool DoesFileExist(const CString& path);   // an entry that is not a folder
bool DoesFolderExist(const CString& path); // an entry that is a folder
// Last-write time of a file or folder in whole seconds since 1970 (UTC); false when not found.
bool GetFileLastWriteTime(const CString& path, std::time_t& lastWrite);

// The path as the system takes it: UTF-8 with '/' separators.
std::string ToNativePath(const CString& path);
CString FromNativePath(std::string_view nativePath);
// The path with every '\' turned into '/'.
CString NormalizeSeparators(const CString& path);
inline bool IsPathSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}
// The path made absolute against the current folder, with '/' separators.
CString GetFullPath(const CString& path);

// Shell path helpers on a caller's buffer of MAX_PATH characters, with the shell's rules.
BOOL PathFileExists(LPCTSTR pszPath);
LPTSTR PathFindFileName(LPCTSTR pszPath);
LPTSTR PathFindExtension(LPCTSTR pszPath);
BOOL PathRenameExtension(LPTSTR pszPath, LPCTSTR pszExt);
void PathRemoveExtension(LPTSTR pszPath);
void PathStripPath(LPTSTR pszPath);
BOOL PathRemoveFileSpec(LPTSTR pszPath);
BOOL PathAppend(LPTSTR pszPath, LPCTSTR pszMore);
LPTSTR PathAddBackslash(LPTSTR pszPath);
LPTSTR PathRemoveBackslash(LPTSTR pszPath);

// The name of the file as shown to the user: the last component of the path without its
// extension (a name that is all extension, such as ".profile", stays whole). Answers 0 when the
// title and its terminator fit in cchSize characters, else the size needed (nothing is written
// then); a negative value when the path names no file (empty, or ending in a separator).
short GetFileTitle(LPCTSTR lpszFile, LPTSTR lpszTitle, WORD cchSize);
inline short GetFileTitleW(LPCTSTR lpszFile, LPTSTR lpszTitle, WORD cchSize)
{
    return GetFileTitle(lpszFile, lpszTitle, cchSize);
}
// The same as a string; empty when the path names no file.
CString GetFileTitle(const CString& path);

inline BOOL PathFileExistsW(LPCTSTR pszPath)
{
    return PathFileExists(pszPath);
}
inline LPTSTR PathFindFileNameW(LPCTSTR pszPath)
{
    return PathFindFileName(pszPath);
}
inline LPTSTR PathFindExtensionW(LPCTSTR pszPath)
{
    return PathFindExtension(pszPath);
}
inline BOOL PathRenameExtensionW(LPTSTR pszPath, LPCTSTR pszExt)
{
    return PathRenameExtension(pszPath, pszExt);
}
inline void PathRemoveExtensionW(LPTSTR pszPath)
{
    PathRemoveExtension(pszPath);
}
inline void PathStripPathW(LPTSTR pszPath)
{
    PathStripPath(pszPath);
}
inline BOOL PathRemoveFileSpecW(LPTSTR pszPath)
{
    return PathRemoveFileSpec(pszPath);
}
inline BOOL PathAppendW(LPTSTR pszPath, LPCTSTR pszMore)
{
    return PathAppend(pszPath, pszMore);
}
inline LPTSTR PathAddBackslashW(LPTSTR pszPath)
{
    return PathAddBackslash(pszPath);
}

// The same on a string. PathRenameExtension keeps the MAX_PATH limit: a result that would not
// fit leaves the path unchanged and answers FALSE.
BOOL PathRenameExtension(CString& path, LPCTSTR pszExt);
void PathRemoveExtension(CString& path);
void PathStripPath(CString& path);
BOOL PathRemoveFileSpec(CString& path);
BOOL PathAppend(CString& path, LPCTSTR pszMore);
void PathAddBackslash(CString& path);
void PathRemoveBackslash(CString& path);

namespace platform_detail
{
// Creates a new, empty file with a unique name in the folder of nativeTarget ("." + name + "." +
// random + ".tmp"); returns its descriptor (close-on-exec) or -1 with errno set.
int CreateTempFileBeside(const std::string& nativeTarget, std::string& nativeTemp);
// rename(2) that fails with EEXIST instead of replacing an existing target; answers 0 or an errno.
int RenameNoReplace(const std::string& nativeFrom, const std::string& nativeTo);
// The same where the file system can neither rename without replacing nor link: the new name is
// first claimed by an exclusive create, so an existing entry is never replaced.
int RenameNoReplaceByPlaceholder(const std::string& nativeFrom, const std::string& nativeTo);
// Makes a rename in the folder of nativePath durable; errors are ignored.
void SyncParentFolder(const std::string& nativePath);
} // namespace platform_detail
