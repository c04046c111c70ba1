#pragma once

#include "Vaultkeep/IFileServicesData.h"
#include "import/ImportFieldMetaData.h"

// The options only a parts format has. The last two are never stored: the built-in formats set
// dxfAllowed, the engine sets includeDxfIfAvailable from the preferences.
struct PartsImportAdvancedOptions
{
    bool combineWithCurrent = false;
    bool skipZeroCopies = false;
    bool bandingInFourColumns = false;
    bool addBackBandingThickness = false;
    bool extractThickness = false;
    bool dxfAllowed = false;
    bool includeDxfIfAvailable = false;

    // The options the wizard shows are the same (all but includeDxfIfAvailable).
    bool SameShownOptions(const PartsImportAdvancedOptions& other) const;
    bool operator==(const PartsImportAdvancedOptions&) const = default;
};

// A stored parts import format (".pkf"): options and the mapping of every parts target field.
class PartsImportFormat : public vaultkeep::IFileServicesData
{
public:
    static constexpr int CurrentVersion = 8;
    static constexpr int Version7EntryCount = 17;

    explicit PartsImportFormat(ImportFieldMap fields);
    PartsImportFormat(ImportFieldMap fields, const ImportOptions& options,
                      const PartsImportAdvancedOptions& advanced);

    const ImportOptions& GetOptions() const { return m_options; }
    void SetOptions(const ImportOptions& options) { m_options = options; }
    const PartsImportAdvancedOptions& GetAdvancedOptions() const { return m_advanced; }
    void SetAdvancedOptions(const PartsImportAdvancedOptions& advanced);
    const ImportFieldMap& GetFieldMap() const { return m_fields; }
    // Banding comes either as one text (field 14) or as four edges (16 to 19), never both.
    void SyncBandingFields();

    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;

private:
    void LoadMapping(CArchive& ar, int id);
    void LoadOldVersion(CArchive& ar, int version);

    ImportOptions m_options;
    PartsImportAdvancedOptions m_advanced;
    ImportFieldMap m_fields;
};
