#pragma once

#include "platform/core/CString.h"

class UserPrefsBase;

// The DXF preferences as one record: where the export goes and what it writes.
struct DxfSettings
{
    CString ExportFolder;
    bool SeparateMaterialFolders = false;
    CString SubstrateColor;
    CString PartsColor;
    bool ExportConfirm = true;
    CString PartsLayer;
    bool ImportIfAvailable = true;
    bool UseImportedPartsDxf = true;
    bool PreserveImportedHeader = true;
    CString LabelsLayer;
    bool IncludeLabels = true;
    CString SummaryLayer;
    bool IncludeSummary = true;
    CString SubstrateLayer;
    bool IncludeSubstrate = true;

    // The defaults of every field but the folder.
    DxfSettings();

    void Load(UserPrefsBase& prefs);
    // Writes only the preferences whose value changes.
    void Save(UserPrefsBase& prefs) const;
    void ResetGeneral();
    void ResetLayers();
};

// A DXF colour number (group 62) as the file format allows it: 0 to 256.
bool IsValidDxfColor(const CString& color);
// A layer name that keeps the file's pairs intact: not empty, no line break.
bool IsValidDxfLayerName(const CString& name);
// The layer name, or the standard layer "0" when the name would break the file.
CString DxfLayerOrDefault(const CString& name);
