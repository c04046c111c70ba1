/*
 * Holds a snapshot of the user's general preferences as numbered, typed values, copies it from and
 * to the preference store, and works out what must be refreshed when two snapshots differ. One
 * table links each field to its preference id, and the id also gives the value's type, so
 * construction, reading and writing are loops over the table. Four print options are the
 * exception: they travel through the print setup structure. The two compare functions do not
 * change anything; they combine bits from rows of fields.
 */
#include "document/GeneralSettings.h"

#include "commands/UpdateHint.h"
#include "foundation/DisplayFormatPreferences.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace
{
// The preference of each field, field 1 first. The thousands digit gives the type (1 text, 2 on/off,
// 3 integer, 4 real), as for every preference.
constexpr std::array<int, GeneralSettings::FieldCount> PreferenceIds = {
    PrefId::NumbersDimensionsStyle,
    PrefId::NumbersDimensionsPrecision,
    PrefId::NumbersDimensionsDecimals,
    PrefId::NumbersHideDimensionUnits,
    PrefId::NumbersDimensionAlignment,
    PrefId::NumbersPartNumberStyle,
    PrefId::NumbersCADStyle,
    PrefId::LayoutsFancyPartAnnotationSG,
    PrefId::LayoutsFancyPartAnnotationDL,
    PrefId::LayoutsIncludeCompID,
    PrefId::LayoutsOriginBottomLeft,
    PrefId::LayoutsShowOuterDims,
    PrefId::LayoutsEnableAutoManualEdit,
    PrefId::LayoutsShowGrain,
    PrefId::LayoutsMinSliceDisplayDim,
    PrefId::LayoutsRotateSliceDims,
    PrefId::LayoutsShowOffsets,
    PrefId::PickListProRateCosts,
    PrefId::PickListNMCatsOnly,
    PrefId::AlertSkippedParts,
    PrefId::PrintPickListsOnNewPages,
    PrefId::PrintLayoutWithTakeOff,
    PrefId::PrintLayoutsPageConfigSG,
    PrefId::PrintLayoutsPageConfigDL,
    PrefId::PrintShadeRowsForGridlines,
    PrefId::OrientationCoverPage,
    PrefId::OrientationPartsList,
    PrefId::OrientationOtherItems,
    PrefId::OrientationLabor,
    PrefId::OrientationBanding,
    PrefId::OrientationReports,
    PrefId::OrientationComponents,
    PrefId::OrientationLayouts,
    PrefId::OrientationBOM,
    PrefId::OrientationTakeOffs,
    PrefId::OrientationPricing,
    PrefId::OrientationRawMaterials,
    PrefId::FolderProjects,
    PrefId::FolderImport,
    PrefId::FolderImportFormats,
    PrefId::FolderExport,
    PrefId::FolderComponents,
    PrefId::FolderRawMaterials,
    PrefId::ExportAnsiFormat,
    PrefId::FontGridFace,
    PrefId::FontGridHeight,
    PrefId::FontDiagramFace,
    PrefId::FontDiagramHeight,
    PrefId::FontSmallPartsHeight,
    PrefId::FontBoldDiagramDimsHeight,
    PrefId::FontBoldPartColor,
    PrefId::ColorNormalPartColor,
    PrefId::ColorNormalPartPattern,
    PrefId::ColorSelectedPartColor,
    PrefId::ColorSelectedPartPattern,
    PrefId::ColorPrintedPartColor,
    PrefId::ColorPrintedPartPattern,
    PrefId::ColorScreenWasteColor,
    PrefId::ColorScreenWastePattern,
    PrefId::ColorPrintedWasteColor,
    PrefId::ColorPrintedWastePattern,
    PrefId::RegionalLanguage,
    PrefId::RegionalDisplayWxL,
    PrefId::ReportsAreaUnits,
    PrefId::ReportsLinealUnits,
    PrefId::ReportsCountPadding,
    PrefId::PartsListMaxDiagramsList,
    PrefId::BandingDisplayStyle,
    PrefId::BandingUseCodes,
    PrefId::BandingShowInfoOnLayout,
    PrefId::BandingPrimaryColor,
    PrefId::BandingSecondaryColor,
    PrefId::BandingOtherColor,
    PrefId::NumbersNominalWidthIncrement,
    PrefId::NumbersNominalSizeFormat,
    PrefId::ProposalRetAfterPreview,
    PrefId::DefaultThickness,
    PrefId::DefaultSGWidth,
    PrefId::DefaultSGLength,
    PrefId::DefaultMetricThickness,
    PrefId::DefaultMetricSGWidth,
    PrefId::DefaultMetricSGLength,
};

// The numbers must match the thousands digit of the preference ids, because KindOf casts straight
// to this type.
enum class Kind
{
    Text = 1,
    Switch = 2,
    Integer = 3,
    Real = 4
};

// Integer division drops the rest of the id: 3012 gives 3, an Integer. An id in the table must
// therefore lie between 1000 and 4999 to match a case in the loops below.
Kind KindOf(int preference)
{
    constexpr int thousand = 1000;
    return static_cast<Kind>(preference / thousand);
}

// Fields count from 1 and the arrays from 0, so field 1 is element 0. Both ends are checked here,
// which makes field 0 or one past FieldCount an exception instead of a stray read.
size_t Index(int field)
{
    if (field < 1 || field > GeneralSettings::FieldCount)
        throw std::out_of_range("GeneralSettings: no such field");
    return static_cast<size_t>(field - 1);
}

// A range test, so the four print fields must keep consecutive numbers, with these two as first
// and last.
bool IsPrintOption(int field)
{
    return field >= GeneralSettings::PickListsOnNewPages && field <= GeneralSettings::LayoutsPageConfigDL;
}

// One row of a comparison: if any of the fields differs, all of the bits are set. An
// initializer_list does not own its elements, so a row written with inline braces must not be kept
// beyond the call it is built for.
struct GroupBits
{
    std::initializer_list<int> fields;
    uint64_t bits;
};

bool AnyDiffers(const GeneralSettings& a, const GeneralSettings& b, std::initializer_list<int> fields)
{
    return std::any_of(fields.begin(), fields.end(), [&](int field) { return a.Differs(b, field); });
}

using G = GeneralSettings;
// These named groups are used by both compare functions, so a field added to one affects the
// normal and the extra hint alike.
constexpr std::initializer_list<int> DisplayFormatGroup = {G::DimensionsStyle,    G::DimensionsPrecision,
                                                           G::DimensionsDecimals, G::HideDimensionUnits,
                                                           G::DimensionAlignment, G::CadStyle,
                                                           G::AreaUnits,          G::LinealUnits};
constexpr std::initializer_list<int> GridFont = {G::GridFace, G::GridHeight};
constexpr std::initializer_list<int> DiagramFonts = {G::DiagramFace, G::DiagramHeight, G::SmallPartsHeight,
                                                     G::BoldDiagramDimsHeight, G::BoldPartColor};
constexpr std::initializer_list<int> BandingColors = {G::PrimaryBandingColor, G::SecondaryBandingColor,
                                                      G::OtherBandingColor};

// Combines the bits of every row that has a difference. Rows may share bits, and their order does
// not matter, since OR gives the same word either way.
uint64_t Accumulate(const GeneralSettings& before, const GeneralSettings& after,
                    std::initializer_list<GroupBits> rows, uint64_t start)
{
    uint64_t word = start;
    for (const GroupBits& row : rows)
        if (AnyDiffers(before, after, row.fields))
            word |= row.bits;
    return word;
}
} // namespace

// Gives each field an empty value of its own type. Set and the typed reads rely on this, because
// the type held by a slot is what later values are checked against.
GeneralSettings::GeneralSettings()
{
    for (int field = 1; field <= FieldCount; ++field)
    {
        switch (KindOf(PreferenceOf(field)))
        {
        case Kind::Text:
            m_values[Index(field)] = CString();
            break;
        case Kind::Switch:
            m_values[Index(field)] = false;
            break;
        case Kind::Integer:
            m_values[Index(field)] = 0;
            break;
        case Kind::Real:
            m_values[Index(field)] = 0.0;
            break;
        }
    }
}

int GeneralSettings::PreferenceOf(int field)
{
    return PreferenceIds[Index(field)];
}

const GeneralSettings::Value& GeneralSettings::Get(int field) const
{
    return m_values[Index(field)];
}

// Replaces a value but not its type: an integer offered to an on/off field throws, and the old
// value stays. This keeps WriteToPrefs from meeting a value that does not fit the preference.
void GeneralSettings::Set(int field, const Value& value)
{
    Value& stored = m_values[Index(field)];
    if (stored.index() != value.index())
        throw std::invalid_argument("GeneralSettings: value of the wrong type");
    stored = value;
}

// Without a preference store the values stay as they are.
void GeneralSettings::ReadFromPrefs()
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        ReadFromPrefs(*prefs);
}

void GeneralSettings::ReadFromPrefs(UserPrefsBase& prefs)
{
    for (int field = 1; field <= FieldCount; ++field)
    {
        // Skipped here because the print setup, read after the loop, is the source for these four.
        if (IsPrintOption(field))
            continue;
        const int id = PreferenceOf(field);
        switch (KindOf(id))
        {
        case Kind::Text:
            m_values[Index(field)] = prefs.GetString(id);
            break;
        case Kind::Switch:
            m_values[Index(field)] = prefs.GetBool(id);
            break;
        case Kind::Integer:
            m_values[Index(field)] = prefs.GetInt(id);
            break;
        case Kind::Real:
            m_values[Index(field)] = prefs.GetDouble(id);
            break;
        }
    }
    const PrintSetupSettings& print = prefs.GetPrintSetup();
    m_values[Index(PickListsOnNewPages)] = print.pickListsOnNewPages;
    m_values[Index(LayoutWithTakeOff)] = print.layoutWithTakeOff;
    m_values[Index(LayoutsPageConfigSG)] = print.layoutsPerPageSG;
    m_values[Index(LayoutsPageConfigDL)] = print.layoutsPerPageDL;
}

// Does nothing when there is no preference store.
void GeneralSettings::WriteToPrefs() const
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        WriteToPrefs(*prefs);
}

// Mirrors ReadFromPrefs: a field treated specially in one must be treated the same way in the
// other, or it will not survive a round trip.
void GeneralSettings::WriteToPrefs(UserPrefsBase& prefs) const
{
    for (int field = 1; field <= FieldCount; ++field)
    {
        if (IsPrintOption(field))
            continue;
        const int id = PreferenceOf(field);
        switch (KindOf(id))
        {
        case Kind::Text:
            prefs.SetString(id, GetText(field));
            break;
        case Kind::Switch:
            prefs.SetBool(id, GetBool(field));
            break;
        case Kind::Integer:
            prefs.SetInt(id, GetInt(field));
            break;
        case Kind::Real:
            prefs.SetDouble(id, GetDouble(field));
            break;
        }
    }
    // Works on a copy of the current setup and changes four members, so the rest of the print
    // setup is written back unchanged.
    PrintSetupSettings print = prefs.GetPrintSetup();
    print.pickListsOnNewPages = GetBool(PickListsOnNewPages);
    print.layoutWithTakeOff = GetBool(LayoutWithTakeOff);
    print.layoutsPerPageSG = GetInt(LayoutsPageConfigSG);
    print.layoutsPerPageDL = GetInt(LayoutsPageConfigDL);
    prefs.SetPrintSetup(print);
    // Lengths and part numbers are shown the new way at once.
    ApplyDisplayFormatPreferences(prefs);
}

// Returns the refresh bits for the difference between two snapshots, or 0 when no listed field
// differs. If CountPadding and BandingUseCodes both change, the result is Reports and MilledParts
// together. A new field that affects a view needs a row here, or its change gives no hint.
uint64_t GeneralSettings::CompareForHint(const GeneralSettings& before, const GeneralSettings& after)
{
    // A new materials folder asks for a full refresh, so the single rows need not be looked at.
    if (before.Differs(after, MaterialsFolder))
        return HintFlags::FullRefresh;
    constexpr uint64_t displayFormatBits = 0xC3C45F;
    constexpr uint64_t gridFontBits = 0xC8004F;
    return Accumulate(
        before, after,
        {{{CountPadding}, HintFlags::Reports},
         {DisplayFormatGroup, displayFormatBits},
         {{PartNumberStyle, MaxDiagramsList}, HintFlags::AllPartLists},
         {{ProRateCosts}, HintFlags::PartsAndMaterials | HintFlags::Pricing | HintFlags::BillOfMaterials},
         {{OtherItemCategoriesOnly}, HintFlags::BillOfMaterials},
         {{ImportFormatsFolder}, HintFlags::CaptureToolbar},
         {GridFont, gridFontBits},
         {DiagramFonts, HintFlags::SharedResources},
         {{NominalSizeFormat}, HintFlags::NominalSizes | HintFlags::RawMaterials},
         {{BandingDisplayStyle}, HintFlags::MilledParts},
         {{BandingUseCodes}, HintFlags::MilledParts},
         {BandingColors, HintFlags::PartBanding}},
        0);
}

// Companion of CompareForHint for the extra-flags word. Some fields, such as the part colors and
// ShowGrain, have a row only here, so a caller needs both results to learn of every listed change.
uint64_t GeneralSettings::CompareForExtraHint(const GeneralSettings& before, const GeneralSettings& after)
{
    if (before.Differs(after, MaterialsFolder))
        return ExtraHintFlags::All;
    // The layouts window's display bits (layout flags of the extra-flags word).
    constexpr uint64_t annotation = 0x10;
    constexpr uint64_t gridFont = 0x1000;
    constexpr uint64_t screenShading = 0x2000;
    // Covers the bits of nominalSizes (0x40) and sliceDims (0x8), so a display format change
    // already includes what those two rows would add.
    constexpr uint64_t dimensions = 0x48;
    constexpr uint64_t origin = 0x2;
    constexpr uint64_t nominalSizes = 0x40;
    constexpr uint64_t banding = 0x20;
    constexpr uint64_t sliceDims = 0x8;
    // The part number style is put in as the starting word instead of a row. If it changes along
    // with OriginBottomLeft, the result is 0x10 | 0x2 = 0x12.
    const uint64_t start = before.Differs(after, PartNumberStyle) ? annotation : 0;
    return Accumulate(before, after,
                      {{GridFont, gridFont},
                       {DiagramFonts, annotation},
                       {{NormalPartColor, NormalPartPattern, SelectedPartColor, SelectedPartPattern,
                         ScreenWasteColor, ScreenWastePattern, ShowGrain},
                        screenShading},
                       {DisplayFormatGroup, dimensions},
                       {{DisplayWxL}, dimensions},
                       {{IncludeComponentId}, annotation},
                       {{OriginBottomLeft}, origin},
                       {{NominalSizeFormat}, nominalSizes},
                       {{BandingDisplayStyle, BandingUseCodes, ShowInfoOnLayout}, banding},
                       {BandingColors, banding},
                       {{ShowOuterDims, MinSliceDisplayDim, RotateSliceDims, ShowOffsets}, sliceDims}},
                      start);
}
