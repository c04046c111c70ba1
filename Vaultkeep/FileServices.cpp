#include "Vaultkeep/FileServices.h"

#include "Vaultkeep/FileReplacement.h"
#include "Vaultkeep/IFileServicesData.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CTime.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextEncoding.h"

#include <ctime>
#include <string_view>

namespace vaultkeep
{

namespace
{

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kArchiveBufferSize = 4096;

// Text files keep the line ends of the system they were made for: every "\n" is CR LF.
std::wstring WithFileLineEnds(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (wchar_t ch : text)
    {
        if (ch == L'\n')
            out += L'\r';
        out += ch;
    }
    return out;
}

std::wstring JoinLines(const std::vector<CString>& lines)
{
    if (lines.empty())
        return L" \n";
    std::wstring text;
    for (const CString& line : lines)
    {
        text += line.str();
        text += L'\n';
    }
    return text;
}

bool WriteUnicodeText(const CString& path, const std::wstring& text)
{
    try
    {
        std::string bytes(kByteOrderMark);
        bytes += ToUtf8(std::wstring_view(WithFileLineEnds(text)));
        return WriteFileAtomically(path, bytes.data(), bytes.size());
    }
    catch (...)
    {
        return false;
    }
}

bool WriteAnsiText(const CString& path, const std::wstring& text)
{
    try
    {
        bool lossless = true;
        const std::string bytes = ToLatin1(CString(WithFileLineEnds(text)), &lossless);
        // A character the 8-bit form cannot hold fails the write before anything is replaced.
        if (!lossless)
            return false;
        return WriteFileAtomically(path, bytes.data(), bytes.size());
    }
    catch (...)
    {
        return false;
    }
}

// Text-mode reading: CR LF is one line end, and a line holding lone CRs is cut at each of them
// with the empty segments dropped.
void AppendLines(const std::wstring& text, std::vector<CString>& lines)
{
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find(L'\n', start);
        const bool last = end == std::wstring::npos;
        if (last)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r' && !last)
            line.pop_back();
        if (line.find(L'\r') == std::wstring::npos)
        {
            lines.emplace_back(std::move(line));
        }
        else
        {
            std::size_t segmentStart = 0;
            while (segmentStart <= line.size())
            {
                std::size_t segmentEnd = line.find(L'\r', segmentStart);
                if (segmentEnd == std::wstring::npos)
                    segmentEnd = line.size();
                if (segmentEnd > segmentStart)
                    lines.emplace_back(line.substr(segmentStart, segmentEnd - segmentStart));
                segmentStart = segmentEnd + 1;
            }
        }
        start = end + 1;
    }
}

bool ReadWholeFile(const CString& path, std::string& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return false;
    char buffer[64 * 1024];
    for (;;)
    {
        const UINT got = file.Read(buffer, sizeof buffer);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    file.Close();
    return true;
}

} // namespace

FileServices::~FileServices() = default;

bool FileServices::DoesFileExist(const CString& path) const
{
    return ::DoesFileExist(path);
}

bool FileServices::DoesFolderExist(const CString& path) const
{
    return ::DoesFolderExist(path);
}

bool FileServices::GetLastModTime(const CString& path, CTime& time) const
{
    std::time_t lastWrite = 0;
    if (!GetFileLastWriteTime(path, lastWrite))
        return false;
    time = CTime(static_cast<__time64_t>(lastWrite));
    return true;
}

bool FileServices::CreateFileWithData(const CString& path, const IFileServicesData& data) const
{
    try
    {
        // The exclusive share mode refuses the write while anyone has the file open; the data
        // goes to a temporary file that replaces the old one only once it is written whole.
        CFile file;
        if (!file.Open(path,
                       CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::modeAtomic))
            return false;
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, kArchiveBufferSize);
        data.Store(ar);
        ar.Close();
        file.Close();
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool FileServices::ReadFileWithData(const CString& path, IFileServicesData& data) const
{
    try
    {
        // Deny-write: others may read meanwhile, but a writer holding the file is refused.
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return false;
        CArchive ar(&file, CArchive::load, kArchiveBufferSize);
        data.Load(ar);
        ar.Close();
        file.Close();
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool FileServices::Delete(const CString& path) const
{
    return ::DeleteFile(path) != FALSE;
}

bool FileServices::Copy(const CString& source, const CString& target) const
{
    return ::CopyFile(source, target, FALSE) != FALSE;
}

bool FileServices::Rename(const CString& oldPath, const CString& newPath) const
{
    return ::MoveFile(oldPath, newPath) != FALSE;
}

bool FileServices::Replace(const CString& replacedPath, const CString& replacementPath,
                           const CString& backupPath) const
{
    return ReplaceFileWithBackup(replacedPath, replacementPath, backupPath);
}

bool FileServices::CreateUnicodeTextFile(const CString& path, const std::vector<CString>& lines) const
{
    return WriteUnicodeText(path, JoinLines(lines));
}

bool FileServices::CreateUnicodeTextFile(const CString& path, const CString& text) const
{
    return WriteUnicodeText(path, text.str());
}

bool FileServices::CreateUnicodeTextFile(const CString& path) const
{
    return WriteUnicodeText(path, std::wstring());
}

bool FileServices::CreateAnsiTextFile(const CString& path, const std::vector<CString>& lines) const
{
    return WriteAnsiText(path, JoinLines(lines));
}

bool FileServices::CreateAnsiTextFile(const CString& path, const CString& text) const
{
    return WriteAnsiText(path, text.str());
}

bool FileServices::ReadTextFile(const CString& path, std::vector<CString>& lines) const
{
    try
    {
        std::string bytes;
        if (!ReadWholeFile(path, bytes))
            return false;
        const std::string_view view(bytes);
        if (view.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            AppendLines(FromUtf8(view.substr(kByteOrderMark.size())).str(), lines);
        else
            AppendLines(FromLatin1(view).str(), lines);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

} // namespace vaultkeep
