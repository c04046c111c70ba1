/*
 * Finds the user's folders from environment variables, the password database and the desktop's
 * user-dirs.dirs, working on native byte strings and converting to CString at the end. NativeHome
 * is the root of it: NativeConfig falls back on it, and GetSpecialFolder builds on both before it
 * checks or creates the chosen folder. SHGetSpecialFolderPathW copies that answer into a fixed
 * buffer. GetModuleFileNameW stands apart and reads the program's path from /proc.
 */
#include "platform/core/SpecialFolders.h"

#include "platform/core/FileSystem.h"
#include "platform/core/LocaleFormat.h"
#include "platform/core/TextEncoding.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{

std::string EnvironmentPath(const char* name)
{
    const char* value = std::getenv(name);
    // Only absolute paths count, as the desktop's rules say.
    if (value && value[0] == '/')
        return value;
    return {};
}

std::string NativeHome()
{
    std::string home = EnvironmentPath("HOME");
    if (!home.empty())
        return home;
    // getpwuid_r puts the entry's strings in this buffer, so pw_dir has to be copied into the
    // returned string before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string StripTrailingSlashes(std::string path)
{
    // Stopping at one character keeps the root "/" intact, while "/home/a//" becomes "/home/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// XDG_DOCUMENTS_DIR of ~/.config/user-dirs.dirs, "" when not set there.
std::string DesktopDocumentsFolder(const std::string& home, const std::string& config)
{
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(file, line))
    {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With the home folder /home/a, the value $HOME/Docs becomes /home/a/Docs.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        // A relative path counts as not set, and GetSpecialFolder then falls back to ~/Documents.
        if (value.empty() || value[0] != '/')
            return {};
        return StripTrailingSlashes(value);
    }
    return {};
}

std::string NativeConfig(const std::string& home)
{
    std::string config = EnvironmentPath("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    return StripTrailingSlashes(config);
}

bool IsFolder(const std::string& path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolders(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The folder test decides, not the error code, so a folder that was already there counts as
    // success.
    return IsFolder(path);
}

} // namespace

CString GetHomeFolder()
{
    return FromNativePath(StripTrailingSlashes(NativeHome()));
}

CString GetUserConfigFolder()
{
    return FromNativePath(NativeConfig(NativeHome()));
}

bool GetSpecialFolder(int csidl, bool create, CString& path)
{
    // The flag must come off before the switch, or no case would match: 0x801A becomes 0x001A with
    // create turned on.
    if (csidl & CSIDL_FLAG_CREATE)
    {
        create = true;
        csidl &= ~CSIDL_FLAG_CREATE;
    }
    const std::string home = StripTrailingSlashes(NativeHome());
    if (home.empty())
        return false;
    std::string folder;
    switch (csidl)
    {
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
        folder = EnvironmentPath("XDG_DATA_HOME");
        if (folder.empty())
            folder = home + "/.local/share";
        break;
    case CSIDL_PERSONAL:
        folder = DesktopDocumentsFolder(home, NativeConfig(home));
        if (folder.empty())
            folder = home + "/Documents";
        // Only a lookup without create falls back to the home folder; with create the missing
        // folder stays chosen and is made below.
        if (!IsFolder(folder) && !create)
            folder = home;
        break;
    case CSIDL_DESKTOPDIRECTORY:
        folder = home + "/Desktop";
        break;
    case CSIDL_PROFILE:
        folder = home;
        break;
    default:
        return false;
    }
    folder = StripTrailingSlashes(folder);
    if (!IsFolder(folder) && !(create && MakeFolders(folder)))
        return false;
    path = FromNativePath(folder);
    return true;
}

BOOL SHGetSpecialFolderPathW(void*, LPWSTR pszPath, int csidl, BOOL fCreate)
{
    if (!pszPath)
        return FALSE;
    CString folder;
    // A length of MAX_PATH is already too long, because the terminating null needs the last place.
    if (!GetSpecialFolder(csidl, fCreate != FALSE, folder) || folder.GetLength() >= MAX_PATH)
    {
        pszPath[0] = L'\0';
        return FALSE;
    }
    folder.str().copy(pszPath, folder.str().size());
    pszPath[folder.GetLength()] = L'\0';
    return TRUE;
}

DWORD GetModuleFileNameW(void* hModule, LPWSTR lpFilename, DWORD nSize)
{
    if (hModule || !lpFilename || nSize == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink writes no terminating null, so n alone says where the path ends.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
    {
        SetLastError(ErrnoToLastError(errno));
        lpFilename[0] = L'\0';
        return 0;
    }
    const CString path = FromNativePath(std::string_view(buffer.data(), static_cast<size_t>(n)));
    const size_t length = path.str().size();
    // The terminator needs a place too: a path of 10 characters needs nSize 11, and with nSize 10
    // it is cut to 9 characters and 10 is returned.
    if (length >= nSize)
    {
        path.str().copy(lpFilename, nSize - 1);
        lpFilename[nSize - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    path.str().copy(lpFilename, length);
    lpFilename[length] = L'\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(length);
}
