#pragma once

#include "import/KnownFormatPresets.h"

#include <memory>
#include <utility>
#include <vector>

class ImportFormatStorageSvc;

// Knows the built-in known formats and makes a parts format of one for a file of its kind.
class IntegratedImportSvc
{
public:
    IntegratedImportSvc(std::shared_ptr<ImportFormatStorageSvc> storage, std::vector<KnownFormat> formats);

    // "; *." and each known extension, for the Open dialog's "All Formats" filter.
    CString GetExtensionPatterns() const;
    std::vector<std::pair<CString, CString>> GetFileFilters() const;
    bool IsKnownFormatFile(const CString& path) const;
    std::shared_ptr<PartsImportFormat> GetKnownFormatForFile(const CString& path) const;

private:
    const KnownFormat* Find(const CString& path) const;

    std::shared_ptr<ImportFormatStorageSvc> m_storage;
    std::vector<KnownFormat> m_formats;
};

// The extension after the last dot of the file name, without the dot; empty when none.
CString FileExtensionOf(const CString& path);
// A parts format with every current target field, the known format's mappings, options and bytes.
std::shared_ptr<PartsImportFormat> BuildFormatFromKnownFormat(const KnownFormat& known,
                                                              ImportFieldMap fields);
