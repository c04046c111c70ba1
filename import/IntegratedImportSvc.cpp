/*
 * Picks a built-in preset by file extension and turns it into a parts format, and supplies the
 * extension texts for file dialogs. Lookups by path go through Find, so the test for a known file
 * and the building of its format agree. The target fields come from the storage service, or from
 * the milled set when there is none, and the preset's mappings are then laid over them.
 */
#include "import/IntegratedImportSvc.h"

#include "import/ImportFormatStorageSvc.h"
#include "import/PartsTargetFields.h"

IntegratedImportSvc::IntegratedImportSvc(std::shared_ptr<ImportFormatStorageSvc> storage,
                                         std::vector<KnownFormat> formats)
    : m_storage(std::move(storage)), m_formats(std::move(formats))
{
}

CString IntegratedImportSvc::GetExtensionPatterns() const
{
    // The text begins with a separator, as in "; *.cwx; *.sl3x", so it fits behind a first
    // pattern.
    CString patterns;
    for (const KnownFormat& format : m_formats)
        patterns += L"; *." + format.extension;
    return patterns;
}

std::vector<std::pair<CString, CString>> IntegratedImportSvc::GetFileFilters() const
{
    std::vector<std::pair<CString, CString>> filters;
    for (const KnownFormat& format : m_formats)
        filters.emplace_back(format.description, format.extension);
    return filters;
}

// The pointer leads into m_formats, so it lasts no longer than this service. The first preset with
// the extension wins, whatever the letter case.
const KnownFormat* IntegratedImportSvc::Find(const CString& path) const
{
    const CString extension = FileExtensionOf(path);
    if (extension.IsEmpty())
        return nullptr;
    for (const KnownFormat& format : m_formats)
        if (format.extension.CompareNoCase(extension) == 0)
            return &format;
    return nullptr;
}

bool IntegratedImportSvc::IsKnownFormatFile(const CString& path) const
{
    return Find(path) != nullptr;
}

std::shared_ptr<PartsImportFormat> IntegratedImportSvc::GetKnownFormatForFile(const CString& path) const
{
    const KnownFormat* known = Find(path);
    if (!known)
        return nullptr;
    return BuildFormatFromKnownFormat(*known, m_storage ? m_storage->GetPartsTargetFields()
                                                        : BuildMilledTargetFields());
}

CString FileExtensionOf(const CString& path)
{
    const int separator = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    const int dot = path.ReverseFind(L'.');
    // A dot before the last slash belongs to a folder: in "C:\a.b\part" the dot is at 4 and the
    // separator at 6, so the result is empty.
    if (dot <= separator || dot + 1 >= path.GetLength())
        return CString();
    return path.Mid(dot + 1);
}

std::shared_ptr<PartsImportFormat> BuildFormatFromKnownFormat(const KnownFormat& known, ImportFieldMap fields)
{
    for (auto& [id, field] : fields)
    {
        field->SetCaptionFromHeader(false);
        // A field the preset does not map keeps its own column and default.
        const auto mapping = known.mappings.find(id);
        if (mapping == known.mappings.end())
            continue;
        field->SetColumn(mapping->second.column);
        field->SetUseDefault(mapping->second.useDefault);
        field->SetDefaultText(mapping->second.defaultText);
        field->SetCaptionFromHeader(true);
        // A field the preset reads is taken, whatever a new format switches off.
        if (id == PartsTargetField::DxfFilename)
            field->SetEnabled(true);
    }
    return std::make_shared<PartsImportFormat>(std::move(fields), known.options, known.advanced);
}
