#pragma once

#include "import/MaterialsImportFormat.h"
#include "import/PartsImportFormat.h"

#include <memory>
#include <vector>

class CustomColumnSet;
class RawImportSource;

// The stored import formats: one file per format in the import-formats folder, named by the
// format's name with ".pkf" (parts) or ".pkv" (raw materials).
class ImportFormatStorageSvc
{
public:
    static constexpr const wchar_t* PartsExtension = L".pkf";
    static constexpr const wchar_t* MaterialsExtension = L".pkv";

    // The folder ends with a separator; the custom columns (may be null) caption the custom fields.
    explicit ImportFormatStorageSvc(const CString& folder, const CustomColumnSet* customColumns = nullptr);
    virtual ~ImportFormatStorageSvc() = default;

    // The folder of the preferences.
    static CString DefaultFolder();
    const CString& GetFolder() const { return m_folder; }

    std::shared_ptr<PartsImportFormat> NewPartsFormat(const CString& delimiter) const;
    // None when no such file exists (silently) or it cannot be read (reported unless quiet).
    std::shared_ptr<PartsImportFormat> LoadPartsFormat(const CString& name, bool quiet) const;
    std::shared_ptr<PartsImportFormat> GetPartsFormatForSource(const RawImportSource& source,
                                                               const CString& name) const;
    std::shared_ptr<PartsImportFormat> GetRecentPartsFormat(const RawImportSource& source) const;
    // Writes the format to its path, replacing the file whole or not at all.
    bool SavePartsFormat(const PartsImportFormat& format) const;
    // Puts the format in the folder under its name; false, nothing written, for a name that is not
    // one plain file name.
    bool SavePartsFormatAs(PartsImportFormat& format) const;
    std::vector<CString> ListPartsFormats() const;
    std::vector<CString> ListMaterialsFormats() const;

    // A materials format over every materials field, with default options.
    static std::shared_ptr<MaterialsImportFormat> NewMaterialsFormat(const CString& delimiter);
    std::shared_ptr<MaterialsImportFormat> LoadMaterialsFormat(const CString& name, bool quiet) const;
    bool SaveMaterialsFormat(const MaterialsImportFormat& format) const;
    bool SaveMaterialsFormatAs(MaterialsImportFormat& format) const;
    ImportFieldMap GetPartsTargetFields() const;
    // The file of a format name in the folder; empty for a name that is not usable.
    CString PathOf(const CString& name, const wchar_t* extension) const;

private:
    std::vector<CString> ListFormats(const wchar_t* extension) const;

    CString m_folder;
    const CustomColumnSet* m_customColumns;
};

namespace ImportFormatText
{
inline constexpr int SaveFailed = 4232;
inline constexpr int ReadFailed = 4233;
} // namespace ImportFormatText
