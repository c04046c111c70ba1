#include "Vaultkeep/FileServices.h"

#include "Vaultkeep/FileReplacement.h"
#include "Vaultkeep/IFileServicesData.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CStdioFile.h"
#include "platform/core/CTime.h"
#include "platform/core/FileSystem.h"

#include <ctime>
#include <string>

namespace vaultkeep
{

namespace
{

constexpr int kArchiveBufferSize = 4096;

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

// Text mode writes every "\n" as CR LF, the line end of the system the files are made for. The
// file replaces the old one only once written whole, so a character the 8-bit form cannot hold
// fails the write and keeps the old file.
bool WriteText(const CString& path, UINT encoding, const std::wstring& text)
{
    try
    {
        CStdioFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::modeAtomic |
                                 CFile::typeText | encoding))
            return false;
        // A zero character ends a written string, so each one goes in as its byte.
        constexpr char kZero = '\0';
        for (std::size_t start = 0;;)
        {
            const std::size_t zero = text.find(L'\0', start);
            file.WriteString(text.substr(start, zero - start).c_str());
            if (zero == std::wstring::npos)
                break;
            file.Write(&kZero, 1);
            start = zero + 1;
        }
        file.Close();
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool OpenForLines(CStdioFile& file, const CString& path, UINT detection)
{
    return file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText | CFile::typeAnyLineEnd |
                               detection) != FALSE;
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
    return WriteText(path, CFile::typeUtf8, JoinLines(lines));
}

bool FileServices::CreateUnicodeTextFile(const CString& path, const CString& text) const
{
    return WriteText(path, CFile::typeUtf8, text.str());
}

bool FileServices::CreateUnicodeTextFile(const CString& path) const
{
    return WriteText(path, CFile::typeUtf8, std::wstring());
}

bool FileServices::CreateAnsiTextFile(const CString& path, const std::vector<CString>& lines) const
{
    return WriteText(path, 0, JoinLines(lines));
}

bool FileServices::CreateAnsiTextFile(const CString& path, const CString& text) const
{
    return WriteText(path, 0, text.str());
}

bool FileServices::ReadTextFile(const CString& path, std::vector<CString>& lines) const
{
    try
    {
        CStdioFile file;
        if (!OpenForLines(file, path, CFile::typeDetectMark))
            return false;
        // Only the UTF-8 mark makes a text file Unicode here; any other is 8-bit text.
        if (file.GetEncoding() == CStdioFile::encodingUtf16LE && !OpenForLines(file, path, 0))
            return false;
        // A line cut at lone CRs keeps only its non-empty pieces: a piece is dropped when it is
        // empty and a lone CR ends it or came right before it. Other empty lines stay.
        bool afterLoneCr = false;
        CString line;
        while (file.ReadString(line))
        {
            const bool endsAtLoneCr = file.GetLineEnd() == CStdioFile::lineEndCr;
            if (!line.IsEmpty() || !(endsAtLoneCr || afterLoneCr))
                lines.push_back(line);
            afterLoneCr = endsAtLoneCr;
        }
        file.Close();
        return true;
    }
    catch (...)
    {
        return false;
    }
}

} // namespace vaultkeep
