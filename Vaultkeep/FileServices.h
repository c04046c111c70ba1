#pragma once

#include "Vaultkeep/IFileServices.h"

namespace vaultkeep
{

// The file services on this system's files. Every write goes to a temporary file in the target's
// folder and is renamed into place, so a failed write leaves the previous file whole.
class VAULTKEEP_API FileServices : public IFileServices
{
public:
    FileServices() = default;
    FileServices(const FileServices&) = default;
    FileServices& operator=(const FileServices&) = default;
    ~FileServices() override;

    bool DoesFileExist(const CString& path) const override;
    bool GetLastModTime(const CString& path, CTime& time) const override;
    bool CreateFileWithData(const CString& path, const IFileServicesData& data) const override;
    bool ReadFileWithData(const CString& path, IFileServicesData& data) const override;
    bool Delete(const CString& path) const override;
    bool Copy(const CString& source, const CString& target) const override;
    bool Rename(const CString& oldPath, const CString& newPath) const override;
    bool DoesFolderExist(const CString& path) const override;
    bool CreateUnicodeTextFile(const CString& path, const std::vector<CString>& lines) const override;
    bool CreateUnicodeTextFile(const CString& path, const CString& text) const override;
    bool CreateUnicodeTextFile(const CString& path) const override;
    bool CreateAnsiTextFile(const CString& path, const std::vector<CString>& lines) const override;
    bool CreateAnsiTextFile(const CString& path, const CString& text) const override;
    bool ReadTextFile(const CString& path, std::vector<CString>& lines) const override;
    bool Replace(const CString& replacedPath, const CString& replacementPath,
                 const CString& backupPath) const override;
};

} // namespace vaultkeep
