/*
 * Keeps the DXF export preferences in one record that is filled with defaults, loaded from the
 * user's preferences and saved back. Load and Save pair each field with the same preference id, so
 * a new field needs a line in both and in one of the two reset methods. The checks at the end are
 * separate from loading: they decide whether a color or layer text can go into a DXF file.
 */
#include "export/DxfSettings.h"

#include "export/DxfNumber.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"

namespace
{
constexpr int PartsLayerText = 201;
constexpr int LabelsLayerText = 202;
constexpr int SummaryLayerText = 203;
constexpr int SubstrateLayerText = 204;
constexpr const wchar_t* DefaultPartsColor = L"7";
constexpr const wchar_t* DefaultSubstrateColor = L"162";
constexpr int LargestColor = 256;

// Comparing first leaves an unchanged preference unwritten.
void SaveText(UserPrefsBase& prefs, int id, const CString& value)
{
    if (prefs.GetString(id) != value)
        prefs.SetString(id, value);
}

void SaveSwitch(UserPrefsBase& prefs, int id, bool value)
{
    if (prefs.GetBool(id) != value)
        prefs.SetBool(id, value);
}
} // namespace

// The two resets together cover every field except ExportFolder, which starts empty.
DxfSettings::DxfSettings()
{
    ResetGeneral();
    ResetLayers();
}

// Replaces every field, so no default from the constructor survives; texts are taken as stored.
void DxfSettings::Load(UserPrefsBase& prefs)
{
    ExportFolder = prefs.GetString(PrefId::DxfExportFolder);
    SeparateMaterialFolders = prefs.GetBool(PrefId::DxfSeparateMaterialFolders);
    SubstrateColor = prefs.GetString(PrefId::DxfSubstrateColor);
    PartsColor = prefs.GetString(PrefId::DxfPartsColor);
    ExportConfirm = prefs.GetBool(PrefId::ExportDXFExportConfirm);
    PartsLayer = prefs.GetString(PrefId::DxfPartsLayer);
    ImportIfAvailable = prefs.GetBool(PrefId::DxfImportIfAvailable);
    UseImportedPartsDxf = prefs.GetBool(PrefId::DxfUseImportedPartsDXF);
    PreserveImportedHeader = prefs.GetBool(PrefId::DxfPreserveImportedHeader);
    LabelsLayer = prefs.GetString(PrefId::DxfLabelsLayer);
    IncludeLabels = prefs.GetBool(PrefId::DxfIncludeLabels);
    SummaryLayer = prefs.GetString(PrefId::DxfSummaryLayer);
    IncludeSummary = prefs.GetBool(PrefId::DxfIncludeSummary);
    SubstrateLayer = prefs.GetString(PrefId::DxfSubstrateLayer);
    IncludeSubstrate = prefs.GetBool(PrefId::DxfIncludeSubstrate);
}

void DxfSettings::Save(UserPrefsBase& prefs) const
{
    SaveText(prefs, PrefId::DxfExportFolder, ExportFolder);
    SaveSwitch(prefs, PrefId::DxfSeparateMaterialFolders, SeparateMaterialFolders);
    SaveText(prefs, PrefId::DxfSubstrateColor, SubstrateColor);
    SaveText(prefs, PrefId::DxfPartsColor, PartsColor);
    SaveSwitch(prefs, PrefId::ExportDXFExportConfirm, ExportConfirm);
    SaveText(prefs, PrefId::DxfPartsLayer, PartsLayer);
    SaveSwitch(prefs, PrefId::DxfImportIfAvailable, ImportIfAvailable);
    SaveSwitch(prefs, PrefId::DxfUseImportedPartsDXF, UseImportedPartsDxf);
    SaveSwitch(prefs, PrefId::DxfPreserveImportedHeader, PreserveImportedHeader);
    SaveText(prefs, PrefId::DxfLabelsLayer, LabelsLayer);
    SaveSwitch(prefs, PrefId::DxfIncludeLabels, IncludeLabels);
    SaveText(prefs, PrefId::DxfSummaryLayer, SummaryLayer);
    SaveSwitch(prefs, PrefId::DxfIncludeSummary, IncludeSummary);
    SaveText(prefs, PrefId::DxfSubstrateLayer, SubstrateLayer);
    SaveSwitch(prefs, PrefId::DxfIncludeSubstrate, IncludeSubstrate);
}

// ExportFolder is left alone, so going back to the defaults does not lose the folder the user
// chose.
void DxfSettings::ResetGeneral()
{
    SeparateMaterialFolders = false;
    ExportConfirm = true;
    ImportIfAvailable = true;
}

// The layer names come from the text resources, so these must be available whenever a DxfSettings
// is constructed.
void DxfSettings::ResetLayers()
{
    PartsLayer = GetResourceText(PartsLayerText);
    LabelsLayer = GetResourceText(LabelsLayerText);
    SummaryLayer = GetResourceText(SummaryLayerText);
    SubstrateLayer = GetResourceText(SubstrateLayerText);
    PartsColor = DefaultPartsColor;
    SubstrateColor = DefaultSubstrateColor;
    UseImportedPartsDxf = true;
    PreserveImportedHeader = true;
    IncludeLabels = true;
    IncludeSummary = true;
    IncludeSubstrate = true;
}

// The number is read only if parsing succeeded. "0", "256" and " +7 " pass; "257", "-1", "7.0" and
// an empty text do not.
bool IsValidDxfColor(const CString& color)
{
    int number = -1;
    return ParseDxfInteger(color, number) && number >= 0 && number <= LargestColor;
}

bool IsValidDxfLayerName(const CString& name)
{
    // Trim changes the string it is called on, so it works on a copy. The line break search uses
    // the untrimmed name, because trimming would hide a break at the end, as in "Parts\n".
    CString trimmed = name;
    return !trimmed.Trim().IsEmpty() && name.FindOneOf(L"\r\n") < 0;
}

// A valid name is returned as it is, including blanks around it.
CString DxfLayerOrDefault(const CString& name)
{
    return IsValidDxfLayerName(name) ? name : CString(L"0");
}
