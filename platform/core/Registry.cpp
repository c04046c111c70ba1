/*
 * Keeps settings in an INI file below the user's configuration folder, its path built from a key
 * and a profile name. The path is worked out again on each access, so both names should be set
 * before the first one; changing them later switches to another file. Numbers are stored as
 * decimal text and binary data as hex digits, both through WriteProfileString, which makes sure
 * the folder exists.
 */
#include "platform/core/Registry.h"

#include "platform/core/FileSystem.h"
#include "platform/core/NumberConversion.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/SpecialFolders.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

namespace
{

struct RegistryNames
{
    CString key;
    CString profile;
};

std::mutex& NamesMutex()
{
    static std::mutex mutex;
    return mutex;
}

RegistryNames& Names()
{
    static RegistryNames names;
    return names;
}

CString ProgramName()
{
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0)
        return CString(L"Plankora");
    CString name(path);
    const int slash = name.ReverseFind(L'/');
    return slash >= 0 ? name.Mid(slash + 1) : name;
}

// A name is one folder or file level, never a way out of the configuration folder.
CString SafeComponent(const CString& name)
{
    CString safe(name);
    // Separators go first, so "a/b" becomes "a_b"; after that only a name that is exactly "." or
    // ".." could still change the level.
    safe.Replace(L'/', L'_');
    safe.Replace(L'\\', L'_');
    if (safe == L"." || safe == L"..")
        safe = L"_";
    return safe;
}

bool EnsureFolder(const CString& file)
{
    const std::filesystem::path folder = std::filesystem::path(ToNativePath(file)).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The check decides, not the result of the creation: a folder that was already there counts as
    // success, a plain file in its place does not.
    return std::filesystem::is_directory(folder, error);
}

} // namespace

void SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    const std::lock_guard lock(NamesMutex());
    Names().key = lpszRegistryKey;
}

void SetRegistryProfileName(LPCTSTR lpszProfileName)
{
    const std::lock_guard lock(NamesMutex());
    Names().profile = lpszProfileName;
}

CString GetRegistryProfilePath()
{
    // Both names are copied under one lock, so they belong together, and the lock is released
    // before the program name and folder are looked up.
    RegistryNames names;
    {
        const std::lock_guard lock(NamesMutex());
        names = Names();
    }
    // Fills in the copy only; the stored profile name stays empty. With key "K" and profile "P"
    // the path ends in "/K/P.ini", without a key in "/P.ini".
    if (names.profile.IsEmpty())
        names.profile = ProgramName();
    CString path = GetUserConfigFolder() + L"/";
    if (!names.key.IsEmpty())
        path += SafeComponent(names.key) + L"/";
    return path + SafeComponent(names.profile) + L".ini";
}

UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, GetRegistryProfilePath());
}

BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return WriteProfileString(lpszSection, lpszEntry, std::to_wstring(nValue).c_str());
}

CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString value;
    // A null section or entry skips the read and gives the default. An entry that exists but is
    // empty returns the empty text, not the default.
    if (lpszSection && lpszEntry && ReadProfileValue(GetRegistryProfilePath(), lpszSection, lpszEntry, value))
        return value;
    return CString(lpszDefault);
}

BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    const CString path = GetRegistryProfilePath();
    // The profile write creates a missing file, so its folder is made ready here. A null value
    // passes through and deletes the entry.
    if (!EnsureFolder(path))
        return FALSE;
    return WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, path);
}

// On TRUE the caller owns the array and frees it with delete[]; on failure after the argument
// check the outputs stay null and 0.
BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes)
{
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    CString text;
    if (!lpszSection || !lpszEntry ||
        !ReadProfileValue(GetRegistryProfilePath(), lpszSection, lpszEntry, text))
        return FALSE;
    const std::wstring& hex = text.str();
    if (hex.size() % 2 != 0)
        return FALSE;
    auto nibble = [](wchar_t ch) -> int {
        if (ch >= L'0' && ch <= L'9')
            return ch - L'0';
        if (ch >= L'A' && ch <= L'F')
            return ch - L'A' + 10;
        if (ch >= L'a' && ch <= L'f')
            return ch - L'a' + 10;
        return -1;
    };
    const size_t count = hex.size() / 2;
    // An empty value succeeds with 0 bytes; the one-element array still gives the caller a pointer
    // that is not null.
    auto* data = new BYTE[count == 0 ? 1 : count];
    for (size_t i = 0; i < count; ++i)
    {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0)
        {
            delete[] data;
            return FALSE;
        }
        // High digit first: "1F" gives 1 * 16 + 15 = 31, matching the order WriteProfileBinary
        // writes.
        data[i] = static_cast<BYTE>(high * 16 + low);
    }
    *ppData = data;
    *pBytes = static_cast<UINT>(count);
    return TRUE;
}

BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes)
{
    // Null data is accepted with a count of 0 and stored as an empty value, which GetProfileBinary
    // reads back as 0 bytes.
    if (!pData && nBytes > 0)
        return FALSE;
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring hex;
    hex.reserve(static_cast<size_t>(nBytes) * 2);
    for (UINT i = 0; i < nBytes; ++i)
    {
        hex += digits[pData[i] >> 4];
        hex += digits[pData[i] & 0xF];
    }
    return WriteProfileString(lpszSection, lpszEntry, hex.c_str());
}
