/*
 * Holds the options and field mappings of a parts import and moves them to and from an archive.
 * Storing writes one layout, the current one, while loading branches on the version number at the
 * front and sends versions 0 to 6 through a table of field ids. Both loading paths read their
 * mappings through one helper, which steps over fields the map doesn't have. Construction and
 * loading end by enabling the banding fields that fit the banding option, as does a change of that
 * option.
 */
#include "import/PartsImportFormat.h"

#include "import/ImportArchive.h"
#include "import/PartsTargetFields.h"
#include "platform/core/CArchive.h"

#include <array>
#include <utility>

namespace
{
// Older files store their mappings without ids in this order; 0 marks a field that is gone.
constexpr std::array<int, 21> OldMappingOrder = {1,  0,  0,  2,  5, 6,  0,  8,  9,  10, 11,
                                                 12, 13, 14, 60, 0, 61, 16, 18, 17, 19};

// Gives how many leading table entries a file of versions 0 to 6 holds. Each test takes off the
// entries that belong to later versions only: 21 remain for version 6, 20 for 5, 15 for 4, 14 for
// 3 and 2, 13 for 1 and 0.
size_t OldMappingCount(int version)
{
    size_t count = OldMappingOrder.size();
    if (version < 2)
        count -= 1;
    if (version < 4)
        count -= 1;
    if (version < 5)
        count -= 5;
    if (version < 6)
        count -= 1;
    return count;
}

// Only 1 counts as set. The flag fills a whole int in the archive, so reading it as a byte would
// shift everything after it.
bool ReadIntFlag(CArchive& ar)
{
    int value = 0;
    ar >> value;
    return value == 1;
}

bool ReadByteFlag(CArchive& ar)
{
    BYTE value = 0;
    ar >> value;
    return value != 0;
}
} // namespace

bool PartsImportAdvancedOptions::SameShownOptions(const PartsImportAdvancedOptions& other) const
{
    return combineWithCurrent == other.combineWithCurrent && skipZeroCopies == other.skipZeroCopies &&
           bandingInFourColumns == other.bandingInFourColumns &&
           addBackBandingThickness == other.addBackBandingThickness &&
           extractThickness == other.extractThickness && dxfAllowed == other.dxfAllowed;
}

PartsImportFormat::PartsImportFormat(ImportFieldMap fields) : m_fields(std::move(fields))
{
    SyncBandingFields();
}

PartsImportFormat::PartsImportFormat(ImportFieldMap fields, const ImportOptions& options,
                                     const PartsImportAdvancedOptions& advanced)
    : m_options(options), m_advanced(advanced), m_fields(std::move(fields))
{
    SyncBandingFields();
}

void PartsImportFormat::SetAdvancedOptions(const PartsImportAdvancedOptions& advanced)
{
    const bool bandingChanged = advanced.bandingInFourColumns != m_advanced.bandingInFourColumns;
    m_advanced = advanced;
    if (bandingChanged)
        SyncBandingFields();
}

// Sets both sides on every call, so repeating it is harmless, and skips banding ids the map lacks.
void PartsImportFormat::SyncBandingFields()
{
    using namespace PartsTargetField;
    const bool four = m_advanced.bandingInFourColumns;
    if (const auto found = m_fields.find(Banding); found != m_fields.end())
        found->second->SetEnabled(!four);
    for (int id : {BandingFront, BandingLeft, BandingBack, BandingRight})
        if (const auto found = m_fields.find(id); found != m_fields.end())
            found->second->SetEnabled(four);
}

void PartsImportFormat::Store(CArchive& ar) const
{
    const auto byte = [](bool value) { return static_cast<BYTE>(value ? 1 : 0); };
    ar << CurrentVersion << m_options.delimiter << byte(m_options.headerRow)
       << byte(m_advanced.combineWithCurrent) << byte(m_advanced.skipZeroCopies)
       << byte(m_advanced.bandingInFourColumns) << byte(m_advanced.addBackBandingThickness)
       << byte(m_options.stripAfterAt) << byte(m_advanced.extractThickness)
       << static_cast<int>(m_fields.size());
    // Each mapping follows its id, so loading can match entries without relying on the map's
    // order.
    for (const auto& [id, field] : m_fields)
    {
        ar << id;
        field->StoreMapping(ar);
    }
}

void PartsImportFormat::LoadMapping(CArchive& ar, int id)
{
    const auto found = m_fields.find(id);
    if (id != 0 && found != m_fields.end())
        found->second->LoadMapping(ar);
    else
    {
        // No length is stored before a mapping, so an unwanted one is read into a throwaway field
        // to bring the archive to the next entry.
        ImportFieldMetaData placeholder = ImportFieldMetaData::Placeholder();
        placeholder.LoadMapping(ar);
    }
}

void PartsImportFormat::Load(CArchive& ar)
{
    int version = 0;
    ar >> version;
    if (version < 0 || version > CurrentVersion)
        ThrowImportBadSchema(ar);
    if (version >= 7)
    {
        ar >> m_options.delimiter;
        m_options.headerRow = ReadByteFlag(ar);
        // Also puts dxfAllowed and includeDxfIfAvailable back to false, as the archive holds
        // neither.
        m_advanced = PartsImportAdvancedOptions();
        m_advanced.combineWithCurrent = ReadByteFlag(ar);
        m_advanced.skipZeroCopies = ReadByteFlag(ar);
        m_advanced.bandingInFourColumns = ReadByteFlag(ar);
        m_advanced.addBackBandingThickness = ReadByteFlag(ar);
        m_options.stripAfterAt = ReadByteFlag(ar);
        m_advanced.extractThickness = ReadByteFlag(ar);
        // Version 7 stores no count and is read as 17 entries; version 8 brings its own.
        int count = Version7EntryCount;
        if (version == 8)
            ar >> count;
        if (count < 0)
            ThrowImportBadSchema(ar);
        for (int i = 0; i < count; ++i)
        {
            int id = 0;
            ar >> id;
            LoadMapping(ar, id);
        }
    }
    else
        LoadOldVersion(ar, version);
    SyncBandingFields();
}

// The header flag is an int in all these versions, but the other flags are ints up to version 4
// and bytes in 5 and 6. Version 0 has the header flag alone, 1 adds combining and 3 adds skipping
// zero copies; options a version lacks stay false.
void PartsImportFormat::LoadOldVersion(CArchive& ar, int version)
{
    m_advanced = PartsImportAdvancedOptions();
    m_options.stripAfterAt = false;
    ar >> m_options.delimiter;
    m_options.headerRow = ReadIntFlag(ar);
    if (version <= 4)
    {
        if (version >= 1)
            m_advanced.combineWithCurrent = ReadIntFlag(ar);
        if (version >= 3)
            m_advanced.skipZeroCopies = ReadIntFlag(ar);
    }
    else
    {
        m_advanced.combineWithCurrent = ReadByteFlag(ar);
        m_advanced.skipZeroCopies = ReadByteFlag(ar);
        m_advanced.bandingInFourColumns = ReadByteFlag(ar);
        m_advanced.addBackBandingThickness = ReadByteFlag(ar);
        m_options.stripAfterAt = ReadByteFlag(ar);
        m_advanced.extractThickness = ReadByteFlag(ar);
    }
    const size_t count = OldMappingCount(version);
    for (size_t i = 0; i < count; ++i)
        LoadMapping(ar, OldMappingOrder[i]);
}
