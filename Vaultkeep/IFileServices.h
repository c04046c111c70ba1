#pragma once

#include "Vaultkeep/VaultkeepApi.h"
#include "platform/core/CString.h"

#include <vector>

class CTime;

namespace vaultkeep
{

class IFileServicesData;

// The file primitives through which the library, and the program's data and text files, touch
// the file system. Every path is taken as given (a relative one against the current folder);
// every operation answers true on success and lets no exception out.
class VAULTKEEP_API IFileServices
{
public:
    IFileServices(const IFileServices&) = default;
    IFileServices& operator=(const IFileServices&) = default;
    virtual ~IFileServices();

    // An existing entry that is not a folder. A path ending in a separator is never found.
    virtual bool DoesFileExist(const CString& path) const = 0;
    // The entry's last-write time in whole seconds; the time is untouched on failure.
    virtual bool GetLastModTime(const CString& path, CTime& time) const = 0;
    // The file holds exactly what the object's Store writes to an archive.
    virtual bool CreateFileWithData(const CString& path, const IFileServicesData& data) const = 0;
    // The object may be partly filled when this fails.
    virtual bool ReadFileWithData(const CString& path, IFileServicesData& data) const = 0;
    virtual bool Delete(const CString& path) const = 0;
    // Replaces an existing target; the target keeps the source's last-write time.
    virtual bool Copy(const CString& source, const CString& target) const = 0;
    // Fails when the new name exists already; the last-write time stays.
    virtual bool Rename(const CString& oldPath, const CString& newPath) const = 0;
    virtual bool DoesFolderExist(const CString& path) const = 0;
    // UTF-8 with a byte-order mark, CR LF line ends; each line is ended, an empty list
    // writes one line holding a space.
    virtual bool CreateUnicodeTextFile(const CString& path, const std::vector<CString>& lines) const = 0;
    virtual bool CreateUnicodeTextFile(const CString& path, const CString& text) const = 0;
    // Only the byte-order mark.
    virtual bool CreateUnicodeTextFile(const CString& path) const = 0;
    // One byte per character, U+0000 to U+00FF; a character above fails the call.
    virtual bool CreateAnsiTextFile(const CString& path, const std::vector<CString>& lines) const = 0;
    virtual bool CreateAnsiTextFile(const CString& path, const CString& text) const = 0;
    // Appends the file's lines to the list (UTF-8 when it starts with a byte-order mark,
    // else 8-bit); what the list held stays in front.
    virtual bool ReadTextFile(const CString& path, std::vector<CString>& lines) const = 0;
    // Puts the replacement file in place of the replaced one and keeps the old file under the
    // backup name (none when it is empty). False when a step fails or the backup name is taken;
    // the replaced path then holds the old file, or, when even putting it back failed, the old
    // file lies only under the backup name.
    // This version moves the old file aside and the new one in, with Rename alone, so that an
    // implementation written without it keeps working; one that can put the new file in place
    // in a single step, leaving a whole file at the path at every moment, overrides it.
    virtual bool Replace(const CString& replacedPath, const CString& replacementPath,
                         const CString& backupPath) const;

protected:
    IFileServices() = default;
};

} // namespace vaultkeep
