/*
 * Keeps import formats as files in one folder and reports failures to the log and the user. Parts
 * and materials formats share the same template helpers and differ in extension, field set and log
 * wording. PathOf is the gate between names and files: it gives an empty path for an unusable
 * name, which saving refuses and loading treats as not found. Loading fills a freshly built format
 * from the file, then adds the name and path, which the file doesn't hold.
 */
#include "import/ImportFormatStorageSvc.h"

#include "import/MaterialImportFields.h"

#include "Vaultkeep/FileServices.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "import/ImportFormatName.h"
#include "import/ImportPrefs.h"
#include "import/PartsTargetFields.h"
#include "import/RawImportSource.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace
{
constexpr int ErrorLevel = 3;

bool HasExtensionIgnoringCase(const std::wstring& name, const std::wstring& extension)
{
    // The name must be longer than the extension, so a file called just ".pkf" is not taken for a
    // format with an empty name.
    return name.size() > extension.size() &&
           CString(name.substr(name.size() - extension.size())).CompareNoCase(extension.c_str()) == 0;
}
// Both kinds of format are stored alike; only the words of their log lines differ.
template <class Format>
bool StoreFormat(const Format& format, const wchar_t* kind)
{
    const vaultkeep::FileServices files;
    // The target is the path in the format's own options, so a format that was never loaded or
    // saved under a name has none and fails here. The user has been told by the time false comes
    // back.
    const CString& path = format.GetOptions().path;
    if (path.IsEmpty() || !files.CreateFileWithData(path, format))
    {
        CString line;
        line.Format(L"Failed to save stored %ls import format to disk.", kind);
        SessionLog::Instance().Log(ErrorLevel, line);
        AfxMessageBox(GetResourceText(ImportFormatText::SaveFailed), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Stores the format under its own name in the formats folder; a name that gives no path in that
// folder is refused.
template <class Format>
bool StoreFormatAs(Format& format, const CString& path, const CString& folder, const wchar_t* kind)
{
    if (path.IsEmpty())
    {
        CString line;
        line.Format(L"Refused to save a %ls import format under an unusable name.", kind);
        SessionLog::Instance().Log(ErrorLevel, line);
        AfxMessageBox(GetResourceText(ImportFormatText::SaveFailed), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::error_code error;
    // The error code overload keeps a failure from throwing. If the folder can't be made, the
    // write in StoreFormat fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(ToUtf8(folder)), error);
    ImportOptions options = format.GetOptions();
    options.path = path;
    // Must come before StoreFormat, which takes its target from these options. The path stays on
    // the format, so a later plain save goes to the same file.
    format.SetOptions(options);
    return StoreFormat(format, kind);
}

// Reads a stored format into the fresh one given; none when the file is not there or cannot be
// read (said unless quiet).
template <class Format>
std::shared_ptr<Format> LoadFormat(std::shared_ptr<Format> format, const CString& path, const CString& name,
                                   const wchar_t* kind, bool quiet)
{
    const vaultkeep::FileServices files;
    // A missing file or unusable name gives null without a log line or message, whatever quiet
    // says.
    if (path.IsEmpty() || !files.DoesFileExist(path))
        return nullptr;
    if (!files.ReadFileWithData(path, *format))
    {
        CString line;
        line.Format(L"Failed to read stored %ls import format.", kind);
        SessionLog::Instance().Log(ErrorLevel, line);
        // Quiet holds back just the message box; the log line is written either way.
        if (!quiet)
            AfxMessageBox(GetResourceText(ImportFormatText::ReadFailed), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // Taken after the read, so the options loaded from the file are kept and just the path and
    // name are replaced.
    ImportOptions options = format->GetOptions();
    options.path = path;
    options.name = name;
    format->SetOptions(options);
    return format;
}
} // namespace

ImportFormatStorageSvc::ImportFormatStorageSvc(const CString& folder, const CustomColumnSet* customColumns)
    : m_folder(folder), m_customColumns(customColumns)
{
    // PathOf and DefaultFolder join texts directly, so the separator has to be there. An empty
    // folder is left as it is, since adding a slash would make it the root.
    if (!m_folder.IsEmpty() && m_folder[m_folder.GetLength() - 1] != L'/' &&
        m_folder[m_folder.GetLength() - 1] != L'\\')
        m_folder += L'/';
}

CString ImportFormatStorageSvc::DefaultFolder()
{
    CString folder = ImportPrefs::GetFolder(PrefId::FolderImportFormats);
    // Without a preferred folder, falls back to Filters under the application-data folder, whose
    // preference is joined as it stands.
    if (folder.IsEmpty())
        folder = ImportPrefs::GetFolder(PrefId::FolderAppDataPath) + L"Filters/";
    return folder;
}

CString ImportFormatStorageSvc::PathOf(const CString& name, const wchar_t* extension) const
{
    if (!IsUsableImportFormatName(name))
        return CString();
    return m_folder + name + extension;
}

std::shared_ptr<PartsImportFormat> ImportFormatStorageSvc::NewPartsFormat(const CString& delimiter) const
{
    // Builds a new field map on each call, so formats don't share mapping records.
    auto format = std::make_shared<PartsImportFormat>(GetPartsTargetFields());
    ImportOptions options;
    options.delimiter = delimiter;
    format->SetOptions(options);
    return format;
}

std::shared_ptr<PartsImportFormat> ImportFormatStorageSvc::LoadPartsFormat(const CString& name,
                                                                           bool quiet) const
{
    // The comma is just the starting delimiter of the format that the file is read into.
    return LoadFormat(NewPartsFormat(L","), PathOf(name, PartsExtension), name, L"parts", quiet);
}

std::shared_ptr<PartsImportFormat>
ImportFormatStorageSvc::GetPartsFormatForSource(const RawImportSource& source, const CString& name) const
{
    // Tries the format the source remembers for this name. If there is none, or it can't be
    // loaded, the result is a new format with the source's own delimiter, so the caller always
    // gets a format.
    const CString recent = source.GetRecentFormatName(name);
    if (!recent.IsEmpty())
        if (auto format = LoadPartsFormat(recent, false))
            return format;
    return NewPartsFormat(source.GetDefaultDelimiter());
}

std::shared_ptr<PartsImportFormat>
ImportFormatStorageSvc::GetRecentPartsFormat(const RawImportSource& source) const
{
    // Unlike GetPartsFormatForSource this has no fallback: the result is null when the remembered
    // format can't be loaded.
    return LoadPartsFormat(source.GetRecentFormatName(CString()), false);
}

bool ImportFormatStorageSvc::SavePartsFormat(const PartsImportFormat& format) const
{
    return StoreFormat(format, L"parts");
}

bool ImportFormatStorageSvc::SavePartsFormatAs(PartsImportFormat& format) const
{
    return StoreFormatAs(format, PathOf(format.GetOptions().name, PartsExtension), m_folder, L"parts");
}

std::vector<CString> ImportFormatStorageSvc::ListFormats(const wchar_t* extension) const
{
    std::vector<CString> names;
    std::error_code error;
    const std::wstring ext(extension);
    // Both the opening and the stepping report through the error code instead of throwing. A
    // folder that doesn't exist gives an empty list, and an error while stepping ends the list
    // with the names found so far.
    for (std::filesystem::directory_iterator it(std::filesystem::path(ToUtf8(m_folder)), error), end;
         !error && it != end; it.increment(error))
    {
        if (it->is_directory(error))
            continue;
        const std::wstring name = FromUtf8(it->path().filename().string()).str();
        if (HasExtensionIgnoringCase(name, ext))
            names.emplace_back(name.substr(0, name.size() - ext.size()));
    }
    return names;
}

std::vector<CString> ImportFormatStorageSvc::ListPartsFormats() const
{
    return ListFormats(PartsExtension);
}

std::vector<CString> ImportFormatStorageSvc::ListMaterialsFormats() const
{
    return ListFormats(MaterialsExtension);
}

ImportFieldMap ImportFormatStorageSvc::GetPartsTargetFields() const
{
    return BuildMilledTargetFields(m_customColumns);
}

std::shared_ptr<MaterialsImportFormat> ImportFormatStorageSvc::NewMaterialsFormat(const CString& delimiter)
{
    // Needs neither the folder nor the custom columns, so it can be called without a storage
    // object.
    auto format = std::make_shared<MaterialsImportFormat>(MaterialImportFields::BuildDefaultFormatFields());
    ImportOptions options;
    options.delimiter = delimiter;
    format->SetOptions(options);
    return format;
}

std::shared_ptr<MaterialsImportFormat> ImportFormatStorageSvc::LoadMaterialsFormat(const CString& name,
                                                                                   bool quiet) const
{
    return LoadFormat(NewMaterialsFormat(L","), PathOf(name, MaterialsExtension), name, L"materials", quiet);
}

bool ImportFormatStorageSvc::SaveMaterialsFormat(const MaterialsImportFormat& format) const
{
    return StoreFormat(format, L"materials");
}

bool ImportFormatStorageSvc::SaveMaterialsFormatAs(MaterialsImportFormat& format) const
{
    // The path is worked out from the name now in the options, so a caller that wants a new name
    // must set it there first.
    return StoreFormatAs(format, PathOf(format.GetOptions().name, MaterialsExtension), m_folder,
                         L"materials");
}
