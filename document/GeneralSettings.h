#pragma once

#include "platform/core/CString.h"

#include <array>
#include <cstdint>
#include <variant>

class UserPrefsBase;

// A snapshot of the user preferences that the preference pages and dialogs edit. Fields are numbered
// from 1 in the order of the table below; each mirrors one preference.
class GeneralSettings
{
public:
    // The fields that the comparisons and the folder change name.
    enum Field
    {
        DimensionsStyle = 1,
        DimensionsPrecision = 2,
        DimensionsDecimals = 3,
        HideDimensionUnits = 4,
        DimensionAlignment = 5,
        PartNumberStyle = 6,
        CadStyle = 7,
        FancyAnnotationSG = 8,
        FancyAnnotationDL = 9,
        IncludeComponentId = 10,
        OriginBottomLeft = 11,
        ShowOuterDims = 12,
        EnableAutoManualEdit = 13,
        ShowGrain = 14,
        MinSliceDisplayDim = 15,
        RotateSliceDims = 16,
        ShowOffsets = 17,
        ProRateCosts = 18,
        OtherItemCategoriesOnly = 19,
        SkippedPartsAlert = 20,
        PickListsOnNewPages = 21,
        LayoutWithTakeOff = 22,
        LayoutsPageConfigSG = 23,
        LayoutsPageConfigDL = 24,
        ShadeRowsForGridlines = 25,
        OrientationCoverPage = 26,
        OrientationPartsList = 27,
        OrientationOtherItems = 28,
        OrientationLabor = 29,
        OrientationBanding = 30,
        OrientationReports = 31,
        OrientationComponents = 32,
        OrientationLayouts = 33,
        OrientationBOM = 34,
        OrientationTakeOffs = 35,
        OrientationPricing = 36,
        OrientationRawMaterials = 37,
        ProjectsFolder = 38,
        ImportFolder = 39,
        ImportFormatsFolder = 40,
        ExportFolder = 41,
        ComponentsFolder = 42,
        MaterialsFolder = 43,
        AnsiFormat = 44,
        GridFace = 45,
        GridHeight = 46,
        DiagramFace = 47,
        DiagramHeight = 48,
        SmallPartsHeight = 49,
        BoldDiagramDimsHeight = 50,
        BoldPartColor = 51,
        NormalPartColor = 52,
        NormalPartPattern = 53,
        SelectedPartColor = 54,
        SelectedPartPattern = 55,
        PrintedPartColor = 56,
        PrintedPartPattern = 57,
        ScreenWasteColor = 58,
        ScreenWastePattern = 59,
        PrintedWasteColor = 60,
        PrintedWastePattern = 61,
        Language = 62,
        DisplayWxL = 63,
        AreaUnits = 64,
        LinealUnits = 65,
        CountPadding = 66,
        MaxDiagramsList = 67,
        BandingDisplayStyle = 68,
        BandingUseCodes = 69,
        ShowInfoOnLayout = 70,
        PrimaryBandingColor = 71,
        SecondaryBandingColor = 72,
        OtherBandingColor = 73,
        NominalWidthIncrement = 74,
        NominalSizeFormat = 75,
        DefaultThickness = 77,
        DefaultSGWidth = 78,
        DefaultSGLength = 79,
        DefaultMetricThickness = 80,
        DefaultMetricSGWidth = 81,
        DefaultMetricSGLength = 82,
    };
    static constexpr int FieldCount = 82;

    using Value = std::variant<bool, int, double, CString>;

    // Texts empty, numbers zero: every user fills the snapshot from the preferences first.
    GeneralSettings();

    // The preference a field mirrors.
    static int PreferenceOf(int field);

    void ReadFromPrefs();
    void ReadFromPrefs(UserPrefsBase& prefs);
    // Writes every field back and puts the display formats in force at once.
    void WriteToPrefs() const;
    void WriteToPrefs(UserPrefsBase& prefs) const;

    const Value& Get(int field) const;
    // Keeps the field's type: a value of another type is refused with std::invalid_argument.
    void Set(int field, const Value& value);
    bool GetBool(int field) const { return std::get<bool>(Get(field)); }
    int GetInt(int field) const { return std::get<int>(Get(field)); }
    double GetDouble(int field) const { return std::get<double>(Get(field)); }
    const CString& GetText(int field) const { return std::get<CString>(Get(field)); }

    bool Differs(const GeneralSettings& other, int field) const { return Get(field) != other.Get(field); }

    // The flags word and the extra-flags word of a change from one snapshot to the other.
    static uint64_t CompareForHint(const GeneralSettings& before, const GeneralSettings& after);
    static uint64_t CompareForExtraHint(const GeneralSettings& before, const GeneralSettings& after);

    bool operator==(const GeneralSettings& other) const = default;

private:
    std::array<Value, FieldCount> m_values;
};
