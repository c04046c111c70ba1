/*
 * Finds the program, data and application-data folders, creates missing folders and swaps file
 * extensions. The local helpers accept either slash when they take a path apart, and "/" is used
 * for joining. Folder checks and creation take an error_code, so a failure there ends in a
 * fallback or an early return instead of a file system exception.
 */
#include "foundation/FileUtilities.h"

#include "platform/core/FileSystem.h"
#include "platform/core/SpecialFolders.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace
{

bool IsSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}

int FindFileNameStart(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
    {
        if (IsSeparator(path[i]))
            return i + 1;
    }
    return 0;
}

CString WithoutTrailingSeparator(const CString& folder)
{
    CString result = folder;
    // A lone separator is kept, since it is the root folder.
    while (result.GetLength() > 1 && IsSeparator(result[result.GetLength() - 1]))
        result = result.Left(result.GetLength() - 1);
    return result;
}

} // namespace

CString GetProgramFolder()
{
    std::vector<wchar_t> buffer(4096, L'\0');
    const DWORD copied = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A result as large as the buffer means the path was cut off, so it is not used.
    if (copied == 0 || copied >= buffer.size())
        return CString();
    const CString module(buffer.data(), static_cast<int>(copied));
    return module.Left(FindFileNameStart(module));
}

CString GetProgramDataFolder()
{
    const CString program = GetProgramFolder();
    if (program.IsEmpty())
        return program;
    std::error_code error;
    // The folder ends with a separator, so the first parent_path only removes that:
    // "/opt/app/bin/" becomes "/opt/app/bin", then "/opt/app".
    const std::filesystem::path installed =
        std::filesystem::path(ToNativePath(program)).parent_path().parent_path() / "share" / "plankora";
    if (std::filesystem::is_directory(installed, error))
        return FromNativePath(installed.string()) + L"/";
    return program;
}

bool GetAppDataFolder(const CString& folderName, CString& path)
{
    CString appData;
    if (!GetSpecialFolder(CSIDL_APPDATA, true, appData) || appData.IsEmpty())
        return false;
    appData = WithoutTrailingSeparator(appData);
    path = appData + _T("/") + folderName + _T("/");
    // Failures are not reported: true means that the path is known, not that the folder exists.
    CreateFolderPath(appData, folderName);
    return true;
}

void CreateFolderPath(const CString& base, const CString& relativePath)
{
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path((base + _T("/") + relativePath).str()), error))
        return;
    CString current = base;
    int start = 0;
    const int length = relativePath.GetLength();
    // Empty parts are skipped, so "a//b\" creates "a" and then "a/b" under the base.
    while (start <= length)
    {
        int end = start;
        while (end < length && !IsSeparator(relativePath[end]))
            ++end;
        const CString part = relativePath.Mid(start, end - start);
        start = end + 1;
        if (part.IsEmpty())
            continue;
        current += _T("/") + part;
        std::error_code createError;
        // A folder that already exists is no error, so the walk goes on into it.
        std::filesystem::create_directory(std::filesystem::path(current.str()), createError);
        if (createError)
            return;
    }
}

CString ReplaceExtension(const CString& path, const CString& extension)
{
    CString renamed = path;
    PathRenameExtension(renamed, _T(".") + extension);
    return renamed;
}

CString FileNameWithExtension(const CString& path, const CString& extension)
{
    CString name = ReplaceExtension(path, extension);
    PathStripPath(name);
    return name;
}
