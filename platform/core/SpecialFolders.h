#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

// The shell's special folders, mapped to the desktop's conventions:
//   CSIDL_APPDATA, CSIDL_LOCAL_APPDATA: $XDG_DATA_HOME, else ~/.local/share
//   CSIDL_PERSONAL: the desktop's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents); when
//     it does not exist and is not to be created, the home folder
//   CSIDL_DESKTOPDIRECTORY: ~/Desktop; CSIDL_PROFILE: the home folder
// Paths use '/' and have no trailing separator.

constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_MYDOCUMENTS = CSIDL_PERSONAL;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_PROFILE = 0x0028;
constexpr int CSIDL_FLAG_CREATE = 0x8000;

// Copies the folder into pszPath (MAX_PATH characters); with fCreate the folder (and its parents)
// is created when missing. FALSE when the folder is unknown, cannot be created or does not fit.
BOOL SHGetSpecialFolderPathW(void* hwndOwner, LPWSTR pszPath, int csidl, BOOL fCreate);
inline BOOL SHGetSpecialFolderPath(void* hwndOwner, LPWSTR pszPath, int csidl, BOOL fCreate)
{
    return SHGetSpecialFolderPathW(hwndOwner, pszPath, csidl, fCreate);
}

// The same as a text; false when unknown or not creatable.
bool GetSpecialFolder(int csidl, bool create, CString& path);

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
CString GetUserConfigFolder();
CString GetHomeFolder();

// The running program's full path (only the program itself: hModule must be null). Copies at
// most nSize - 1 characters; answers the characters copied, or nSize when the path was cut
// (ERROR_INSUFFICIENT_BUFFER), 0 on failure.
DWORD GetModuleFileNameW(void* hModule, LPWSTR lpFilename, DWORD nSize);
inline DWORD GetModuleFileName(void* hModule, LPWSTR lpFilename, DWORD nSize)
{
    return GetModuleFileNameW(hModule, lpFilename, nSize);
}
