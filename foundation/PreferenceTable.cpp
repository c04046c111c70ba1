/*
 * Holds the known preferences as four constant tables, one for each value type, and registers them
 * with the store. RegisterAll walks the tables in turn and passes each row to the matching
 * Register call; only text rows need work first, because their default may depend on a folder or
 * on another preference. To add a preference, give it an id in PrefId and a row in the table of
 * its type. The folder members must already be filled when RegisterAll runs, since the folder
 * defaults are built from them on the spot.
 */
#include "foundation/CUserPrefs.h"
#include "foundation/PreferenceIds.h"

#include <climits>

// Every preference the store knows: id, INI section and key of "Prefs.ini", default and bounds.
// Lengths are inches, colours 0x00BBGGRR values, margins thousandths of an inch. The grid-state
// and application-data paths are set by LoadFolders, the DXF layer names by RegisterDxfLayerNames
// once texts are loaded.
namespace
{
// RegisterInt takes a minimum and a maximum for each integer, so a preference without a natural
// limit is given the whole int range. The pattern rows and the dimension alignment use both ends.
constexpr int kIntMin = INT_MIN;
// Also used alone, where only a lower limit makes sense: the layout pane sizes and the length of
// the diagrams list have a real minimum and this as their maximum.
constexpr int kIntMax = INT_MAX;

// Where a text preference takes its default from.
enum class TextDefault
{
    // The text of the row is the default as it stands, including an empty text for "nothing chosen
    // yet".
    Literal,
    // The application-data folder followed by the text.
    AppDataFolder,
    // The documents folder itself. The text of the row is not added to it, so a subfolder written
    // there would have no effect.
    DocumentsFolder,
    // The value of an earlier text preference.
    CopyOf,
};

// Describes one text preference. The rows are filled by position, and section, key and text have
// the same type, so two of them in the wrong order still compile and merely store the value under
// the wrong name. The pointers refer to string literals, which live as long as the program, so a
// row owns nothing and can be a compile-time constant. A row with a CopyOf default leaves its text
// empty and adds the id of its source as a sixth value; the other rows stop after five.
struct TextRow
{
    // One of the PrefId constants. It must be unique over all four tables, as the same number is
    // what callers pass to a getter.
    int id;
    // The bracketed section of the INI file. It is spelled out in each row, so a typing slip
    // starts a new section and doesn't fail.
    const wchar_t* section;
    // Must be unique only within its section: "Language" stands under both "Regional Settings" and
    // "Proposal" without a clash.
    const wchar_t* key;
    // Decides how RegisterAll reads the next two fields.
    TextDefault from;
    // Used for Literal and AppDataFolder rows and ignored for the other two kinds.
    const wchar_t* text;
    // Read only for CopyOf rows. The default 0 is no preference id, so a CopyOf row that omits it
    // has no source to copy.
    int copyOf = 0;
};

// Describes one yes-or-no preference. It has no bounds, since both values of a bool are valid.
struct SwitchRow
{
    int id;
    const wchar_t* section;
    const wchar_t* key;
    // The default, which decides how the program behaves until the user chooses otherwise;
    // changing it affects users who have no value stored.
    bool value;
};

// Describes one integer preference with its limits. Default, minimum and maximum are three ints in
// a row, so a swapped pair compiles; a value with a fraction does not, because brace
// initialization refuses to narrow a double to an int.
struct IntegerRow
{
    int id;
    const wchar_t* section;
    const wchar_t* key;
    // Has to lie within the two bounds that follow, as it does in each row of the table.
    int value;
    // The bounds are valid values themselves: PrintRange starts on its minimum, 1, and
    // ExportRMTypes on its maximum, 63.
    int minimum;
    // For a choice from a list this is the last valid number, so adding a choice means raising it
    // here as well as handling it where the preference is used.
    int maximum;
};

// Describes one preference with a fraction: a length, a rate or an amount of money. It mirrors
// IntegerRow, but whole numbers written as int constants would be accepted here.
struct RealRow
{
    int id;
    const wchar_t* section;
    const wchar_t* key;
    // For a length this is inches, also for the metric defaults.
    double value;
    // 0 in all the present rows, so none of these preferences can be negative.
    double minimum;
    // May exceed what an int holds: several proposal rows use 4294967295, which a double
    // represents exactly.
    double maximum;
};

// In registration order: a copied default reads a preference registered above it.
constexpr TextRow kTexts[] = {
    {PrefId::PrintMRUDevice, L"Print Options", L"MRU Device", TextDefault::Literal, L""},
    {PrefId::PrintDriver, L"Print Options", L"Driver", TextDefault::Literal, L""},
    {PrefId::PrintPort, L"Print Options", L"Port", TextDefault::Literal, L""},
    {PrefId::PrintLabelsDevice, L"Print Options", L"Labels Device", TextDefault::Literal, L""},
    {PrefId::PrintLabelsDriver, L"Print Options", L"Labels Driver", TextDefault::Literal, L""},
    {PrefId::PrintLabelsPort, L"Print Options", L"Labels Port", TextDefault::Literal, L""},
    {PrefId::FolderImportFormats, L"Folder Locations", L"Import Formats", TextDefault::AppDataFolder,
     L"Filters/"},
    {PrefId::FolderRawMaterials, L"Folder Locations", L"Raw Materials", TextDefault::AppDataFolder, L""},
    {PrefId::FolderProjects, L"Folder Locations", L"Projects", TextDefault::DocumentsFolder, L""},
    {PrefId::FolderImport, L"Folder Locations", L"Import", TextDefault::DocumentsFolder, L""},
    {PrefId::FolderExport, L"Folder Locations", L"Export", TextDefault::DocumentsFolder, L""},
    {PrefId::FolderComponents, L"Folder Locations", L"Components", TextDefault::DocumentsFolder, L""},
    {PrefId::FolderMaterialsBackup, L"Folder Locations", L"Materials Backup", TextDefault::DocumentsFolder,
     L""},
    {PrefId::FontGridFace, L"Font Options", L"Grid Face", TextDefault::Literal, L"Verdana"},
    {PrefId::FontDiagramFace, L"Font Options", L"Diagram Face", TextDefault::Literal, L"Verdana"},
    {PrefId::FontDiagramStatsFace, L"Font Options", L"Diagram Stats Face", TextDefault::Literal, L"Verdana"},
    {PrefId::FontMainTabFace, L"Font Options", L"Main Tab Face", TextDefault::Literal, L"Tahoma"},
    {PrefId::RegionalLanguage, L"Regional Settings", L"Language", TextDefault::Literal, L""},
    {PrefId::LabelsFontFace, L"Labels Settings", L"Font Face", TextDefault::Literal, L"Verdana"},
    {PrefId::LabelsInfoFace, L"Labels Settings", L"Info Face", TextDefault::Literal, L"Verdana"},
    {PrefId::ImportMRUCBFilter, L"Import", L"MRU CB Filter", TextDefault::Literal, L""},
    {PrefId::ImportMRUTextFilter, L"Import", L"MRU Text Filter", TextDefault::Literal, L""},
    {PrefId::ImportMRUMatFilter, L"Import", L"MRU Mat Filter", TextDefault::Literal, L""},
    {PrefId::ProposalPreparedBy, L"Proposal", L"Prepared by", TextDefault::Literal, L""},
    {PrefId::ProposalTerms, L"Proposal", L"Terms", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyName, L"Proposal", L"Company name", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyAddress, L"Proposal", L"Company address", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyCity, L"Proposal", L"Company city", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyState, L"Proposal", L"Company state", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyZip, L"Proposal", L"Company zip", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyCountry, L"Proposal", L"Company country", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyPhone, L"Proposal", L"Company phone", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyFax, L"Proposal", L"Company fax", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyEmail, L"Proposal", L"Company email", TextDefault::Literal, L""},
    {PrefId::ProposalCompanyLogo, L"Proposal", L"Company logo", TextDefault::Literal, L""},
    {PrefId::ProposalTax1Name, L"Proposal", L"Tax1 name", TextDefault::Literal, L""},
    {PrefId::ProposalTax2Name, L"Proposal", L"Tax2 name", TextDefault::Literal, L""},
    {PrefId::ProposalValidUntilPeriod, L"Proposal", L"Valid Until Period", TextDefault::Literal, L""},
    {PrefId::ProposalLanguage, L"Proposal", L"Language", TextDefault::CopyOf, L"", PrefId::RegionalLanguage},
    {PrefId::DxfExportFolder, L"DXF", L"Export Folder", TextDefault::CopyOf, L"", PrefId::FolderExport},
    {PrefId::DxfSubstrateColor, L"DXF", L"Substrate Color", TextDefault::Literal, L"162"},
    {PrefId::DxfPartsColor, L"DXF", L"Parts Color", TextDefault::Literal, L"7"},
};

// The order of these rows carries no meaning, because no switch takes its default from another.
// Section and key together name the entry: "Show Dimensions" and "Show User Info" each occur under
// both "Labels Settings" and "UI Layouts", and the first is on for labels but off for layouts.
// Changing a section or key here cuts the preference off from the value already saved under the
// old name, even though its id stays the same.
constexpr SwitchRow kSwitches[] = {
    {PrefId::PrintPickListsOnNewPages, L"Print Options", L"Pick Lists On New Pages", false},
    {PrefId::PrintSkipEmptySections, L"Print Options", L"Skip Empty Sections", true},
    {PrefId::PrintLayoutWithTakeOff, L"Print Options", L"Layout With TakeOff", true},
    {PrefId::PrintShadeRowsForGridlines, L"Print Options", L"Shade Rows For Gridlines", false},
    {PrefId::PrintInitOnStartup, L"Print Options", L"Init on Startup", true},
    {PrefId::PrintIgnorePrefs, L"Print Options", L"Ignore Prefs", false},
    {PrefId::RegionalDisplayWxL, L"Regional Settings", L"Display WxL", true},
    {PrefId::ReportsCountPadding, L"Reports", L"Count Padding", false},
    {PrefId::NumbersHideDimensionUnits, L"Numbers and Dimensions", L"Hide Dimension Units", false},
    {PrefId::NumbersCADStyle, L"Numbers and Dimensions", L"CAD Style", false},
    {PrefId::GridGridlines, L"Grid Options", L"Gridlines", true},
    {PrefId::GridAbbreviatedHeaders, L"Grid Options", L"Abbreviated Headers", false},
    {PrefId::LabelsFontItalic, L"Labels Settings", L"Font Italic", false},
    {PrefId::LabelsMultiCopiesPerPart, L"Labels Settings", L"Multi Copies Per Part", true},
    {PrefId::LabelsShowDescription, L"Labels Settings", L"Show Description", true},
    {PrefId::LabelsShowSubAssembly, L"Labels Settings", L"Show SubAssembly", false},
    {PrefId::LabelsShowDimensions, L"Labels Settings", L"Show Dimensions", true},
    {PrefId::LabelsDimensionsAsCut, L"Labels Settings", L"Dimensions As Cut", false},
    {PrefId::LabelsShowNotes, L"Labels Settings", L"Show Notes", false},
    {PrefId::LabelsShowMatInfo, L"Labels Settings", L"Show Mat Info", false},
    {PrefId::LabelsShowUserInfo, L"Labels Settings", L"Show User Info", false},
    {PrefId::LabelsShowCopies, L"Labels Settings", L"Show Copies", true},
    {PrefId::LabelsInfoItalic, L"Labels Settings", L"Info Italic", false},
    {PrefId::BandingHighlightEdges, L"Banding Settings", L"Highlight Edges", true},
    {PrefId::BandingShowInfoOnLayout, L"Banding Settings", L"Show Info On Layout", false},
    {PrefId::BandingRightAlignPanel, L"Banding Settings", L"Right Align Panel", false},
    {PrefId::BandingUseCodes, L"Banding Settings", L"Use Codes", true},
    {PrefId::AlertSkippedParts, L"Alerts", L"Skipped Parts", true},
    {PrefId::PickListProRateCosts, L"Pick List Options", L"Pro-Rate Costs", false},
    {PrefId::PickListNMCatsOnly, L"Pick List Options", L"NM Cats Only", false},
    {PrefId::LayoutsShowPartIDs, L"UI Layouts", L"Show Part IDs", true},
    {PrefId::LayoutsStretch, L"UI Layouts", L"Stretch", false},
    {PrefId::LayoutsShowDimensions, L"UI Layouts", L"Show Dimensions", false},
    {PrefId::LayoutsActualDimensions, L"UI Layouts", L"Actual Dimensions", true},
    {PrefId::LayoutsHideLayoutDupes, L"UI Layouts", L"Hide Layout Dupes", true},
    {PrefId::LayoutsToolbarLabels, L"UI Layouts", L"Toolbar Labels", true},
    {PrefId::LayoutsLargeScreen, L"UI Layouts", L"Large Screen", false},
    {PrefId::LayoutsShowGrain, L"UI Layouts", L"Show Grain", true},
    {PrefId::LayoutsShowUserInfo, L"UI Layouts", L"Show User Info", false},
    {PrefId::LayoutsShowPartDescriptions, L"UI Layouts", L"Show Part Descriptions", false},
    {PrefId::LayoutsShowSubAssemblies, L"UI Layouts", L"Show Sub-Assemblies", false},
    {PrefId::LayoutsFancyPartAnnotationSG, L"UI Layouts", L"Fancy Part Annotation SG", true},
    {PrefId::LayoutsFancyPartAnnotationDL, L"UI Layouts", L"Fancy Part Annotation DL", false},
    {PrefId::LayoutsIncludeCompID, L"UI Layouts", L"Include Comp ID", true},
    {PrefId::LayoutsOriginBottomLeft, L"UI Layouts", L"Origin Bottom Left", false},
    {PrefId::LayoutsEnableAutoManualEdit, L"UI Layouts", L"Enable Auto Manual Edit", true},
    {PrefId::LayoutsShowOuterDims, L"UI Layouts", L"Show Outer Dims", true},
    {PrefId::LayoutsSnapToKerf, L"UI Layouts", L"Snap to Kerf", true},
    {PrefId::LayoutsRotateSliceDims, L"UI Layouts", L"Rotate Slice Dims", false},
    {PrefId::LayoutsShowOffsets, L"UI Layouts", L"Show Offsets", false},
    {PrefId::ImportPlaySoundsOnCapture, L"Import", L"Play Sounds on Capture", true},
    {PrefId::ImportShowSummaryOnCapture, L"Import", L"Show Summary on Capture", true},
    {PrefId::ExportAnsiFormat, L"Export", L"Ansi Format", true},
    {PrefId::ExportRMHeader, L"Export", L"RM Header", true},
    {PrefId::ExportDecimalInches, L"Export", L"Decimal Inches", true},
    {PrefId::ExportDXFExportConfirm, L"Export", L"DXF Export Confirm", true},
    {PrefId::PartsListShowBandingPanel, L"UI Parts List", L"Show Banding Panel", false},
    {PrefId::PartsListLargeIcons, L"UI Parts List", L"Large Icons", true},
    {PrefId::ProposalCurrentDate, L"Proposal", L"Current Date", true},
    {PrefId::ProposalAllowCoChangeIfLocked, L"Proposal", L"Allow co change if locked", false},
    {PrefId::ProposalAllowPrChangeIfLocked, L"Proposal", L"Allow pr change if locked", false},
    {PrefId::ProposalShippingTaxable1, L"Proposal", L"Shipping taxable1", false},
    {PrefId::ProposalShippingTaxable2, L"Proposal", L"Shipping taxable2", false},
    {PrefId::ProposalIncludeTax1, L"Proposal", L"Include Tax1", true},
    {PrefId::ProposalIncludeTax2, L"Proposal", L"Include Tax2", false},
    {PrefId::ProposalTax2OnTax1, L"Proposal", L"Tax2 on tax1", false},
    {PrefId::ProposalTax1OnIndirect, L"Proposal", L"Tax1 on indirect", true},
    {PrefId::ProposalTax2OnIndirect, L"Proposal", L"Tax2 on indirect", true},
    {PrefId::ProposalIncludeMarkups, L"Proposal", L"Include markups", true},
    {PrefId::ProposalIncludeOverhead, L"Proposal", L"Include overhead", true},
    {PrefId::ProposalIncludeContingency, L"Proposal", L"Include contingency", true},
    {PrefId::ProposalIncludeProfit, L"Proposal", L"Include profit", true},
    {PrefId::ProposalIncludeShipping, L"Proposal", L"Include shipping", true},
    {PrefId::ProposalNoGrid, L"Proposal", L"No grid", true},
    {PrefId::ProposalRetAfterPreview, L"Proposal", L"Ret after preview", true},
    {PrefId::ProposalIsValidTimePeriod, L"Proposal", L"Is Valid Time Period", false},
    {PrefId::ProposalIncludeSignature, L"Proposal", L"Include Signature", false},
    {PrefId::ProposalApplyDiscount, L"Proposal", L"Apply discount", false},
    {PrefId::ProposalIsDiscountFixed, L"Proposal", L"Is discount fixed", true},
    {PrefId::OrientationCoverPage, L"Print Orientation", L"Cover Page", true},
    {PrefId::OrientationPartsList, L"Print Orientation", L"Parts List", true},
    {PrefId::OrientationOtherItems, L"Print Orientation", L"Other Items", true},
    {PrefId::OrientationLabor, L"Print Orientation", L"Labor", true},
    {PrefId::OrientationBanding, L"Print Orientation", L"Banding", true},
    {PrefId::OrientationComponents, L"Print Orientation", L"Components", true},
    {PrefId::OrientationLayouts, L"Print Orientation", L"Layouts", true},
    {PrefId::OrientationBOM, L"Print Orientation", L"BOM", true},
    {PrefId::OrientationTakeOffs, L"Print Orientation", L"TakeOffs", true},
    {PrefId::OrientationRawMaterials, L"Print Orientation", L"Raw Materials", true},
    {PrefId::OrientationPricing, L"Print Orientation", L"Pricing", true},
    {PrefId::OrientationReports, L"Print Orientation", L"Reports", true},
    {PrefId::DxfSeparateMaterialFolders, L"DXF", L"Separate Material Folders", false},
    {PrefId::DxfUseImportedPartsDXF, L"DXF", L"Use Imported Parts DXF", true},
    {PrefId::DxfPreserveImportedHeader, L"DXF", L"Preserve Imported Header", true},
    {PrefId::DxfIncludeLabels, L"DXF", L"Include Labels", true},
    {PrefId::DxfIncludeSummary, L"DXF", L"Include Summary", true},
    {PrefId::DxfIncludeSubstrate, L"DXF", L"Include Substrate", true},
    {PrefId::DxfImportIfAvailable, L"DXF", L"Import If Available", true},
    {PrefId::OptimizationOffCutsFirst, L"Optimization", L"OffCuts First", false},
    {PrefId::OptimizationInventoryFirst, L"Optimization", L"Inventory First", false},
};

// Colours are written in decimal, with blue in the high byte. The primary banding colour 3975740
// is 0x3CAA3C, so blue 60, green 170 and red 60, a green. The secondary one, 16750899, is
// 0xFF9933: blue 255, green 153, red 51, which is a blue and not an orange. The selected part
// colour 13303807 is 0xCAFFFF, a pale yellow. To enter a new colour, compute blue * 65536 + green
// * 256 + red; the maximum 16777215 is white. The margins are thousandths of an inch, so their
// limit of 2000 is two inches.
constexpr IntegerRow kIntegers[] = {
    {PrefId::PrintDocSections, L"Print Options", L"Doc Sections", 0, 0, 4096},
    {PrefId::PrintRange, L"Print Options", L"Range", 1, 1, 6},
    {PrefId::PrintLayoutsPageConfigSG, L"Print Options", L"Layouts Page Config SG", 1, 0, 3},
    {PrefId::PrintLayoutsPageConfigDL, L"Print Options", L"Layouts Page Config DL", 1, 0, 3},
    {PrefId::PrintStdPaperSize, L"Print Options", L"StdPaperSize", 1, 0, 65535},
    {PrefId::PrintBin, L"Print Options", L"Bin", 7, 0, 65535},
    {PrefId::PrintDuplexMode, L"Print Options", L"Duplex Mode", 1, 0, 65535},
    {PrefId::PrintMarginTop, L"Print Options", L"Margin Top", 500, 0, 2000},
    {PrefId::PrintMarginLeft, L"Print Options", L"Margin Left", 250, 0, 2000},
    {PrefId::PrintMarginBottom, L"Print Options", L"Margin Bottom", 500, 0, 2000},
    {PrefId::PrintMarginRight, L"Print Options", L"Margin Right", 250, 0, 2000},
    {PrefId::PrintOrientation, L"Print Options", L"Orientation", 1, 1, 2},
    {PrefId::PrintLabelsPaperSize, L"Print Options", L"Labels Paper Size", 1, 0, 65535},
    {PrefId::PrintLabelsBin, L"Print Options", L"Labels Bin", 7, 0, 65535},
    {PrefId::PrintLabelsDuplex, L"Print Options", L"Labels Duplex", 1, 0, 65535},
    {PrefId::PrintLabelsMarginTop, L"Print Options", L"Labels Margin Top", 500, 0, 2000},
    {PrefId::PrintLabelsMarginLeft, L"Print Options", L"Labels Margin Left", 250, 0, 2000},
    {PrefId::PrintLabelsMarginBottom, L"Print Options", L"Labels Margin Bottom", 500, 0, 2000},
    {PrefId::PrintLabelsMarginRight, L"Print Options", L"Labels Margin Right", 250, 0, 2000},
    {PrefId::PrintLabelsOrientation, L"Print Options", L"Labels Orientation", 1, 1, 2},
    {PrefId::MiscMRUCount, L"Misc", L"MRU Count", 9, 1, 15},
    {PrefId::FontGridHeight, L"Font Options", L"Grid Height", 85, 20, 300},
    {PrefId::FontDiagramHeight, L"Font Options", L"Diagram Height", 80, 20, 300},
    {PrefId::FontSmallPartsHeight, L"Font Options", L"Small Parts Height", 80, 20, 300},
    {PrefId::FontExLargeDiagramHeight, L"Font Options", L"Ex Large Diagram Height", 160, 20, 300},
    {PrefId::FontBoldDiagramDimsHeight, L"Font Options", L"Bold Diagram Dims Height", 80, 20, 300},
    {PrefId::FontBoldPartColor, L"Font Options", L"Bold Part Color", 8421504, 0, 16777215},
    {PrefId::ColorNormalPartColor, L"Colors and Shading", L"Normal Part Color", 16702675, 0, 16777215},
    {PrefId::ColorNormalPartPattern, L"Colors and Shading", L"Normal Part Pattern", 65535, kIntMin, kIntMax},
    {PrefId::ColorSelectedPartColor, L"Colors and Shading", L"Selected Part Color", 13303807, 0, 16777215},
    {PrefId::ColorSelectedPartPattern, L"Colors and Shading", L"Selected Part Pattern", 65535, kIntMin,
     kIntMax},
    {PrefId::ColorPrintedPartColor, L"Colors and Shading", L"Printed Part Color", 16777215, 0, 16777215},
    {PrefId::ColorPrintedPartPattern, L"Colors and Shading", L"Printed Part Pattern", 65535, kIntMin,
     kIntMax},
    {PrefId::ColorScreenWasteColor, L"Colors and Shading", L"Screen Waste Color", 16777215, 0, 16777215},
    {PrefId::ColorScreenWastePattern, L"Colors and Shading", L"Screen Waste Pattern", 65535, kIntMin,
     kIntMax},
    {PrefId::ColorPrintedWasteColor, L"Colors and Shading", L"Printed Waste Color", 8421504, 0, 16777215},
    {PrefId::ColorPrintedWastePattern, L"Colors and Shading", L"Printed Waste Pattern", 3, kIntMin, kIntMax},
    {PrefId::ReportsAreaUnits, L"Reports", L"Area Units", 1, 0, 2},
    {PrefId::ReportsLinealUnits, L"Reports", L"Lineal Units", 1, 0, 3},
    {PrefId::NumbersPartNumberStyle, L"Numbers and Dimensions", L"Part Number Style", 1, 1, 3},
    {PrefId::NumbersDimensionsStyle, L"Numbers and Dimensions", L"Dimensions Style", 1, 1, 5},
    {PrefId::NumbersDimensionsPrecision, L"Numbers and Dimensions", L"Dimensions Precision", 4, 1, 4},
    {PrefId::NumbersDimensionsDecimals, L"Numbers and Dimensions", L"Dimensions Decimals", 2, 0, 4},
    {PrefId::NumbersDimensionAlignment, L"Numbers and Dimensions", L"Dimension Alignment", 34, kIntMin,
     kIntMax},
    {PrefId::NumbersNominalSizeFormat, L"Numbers and Dimensions", L"Nominal Size Format", 1, 1, 4},
    {PrefId::GridFitMode, L"Grid Options", L"Fit Mode", 0, 0, 3},
    {PrefId::LabelsNumberAcross, L"Labels Settings", L"Number Across", 3, 1, 10000},
    {PrefId::LabelsNumberDown, L"Labels Settings", L"Number Down", 10, 1, 10000},
    {PrefId::LabelsFontHeight, L"Labels Settings", L"Font Height", -11, -30, -2},
    {PrefId::LabelsFontPoint, L"Labels Settings", L"Font Point", 80, 20, 300},
    {PrefId::LabelsFontWeight, L"Labels Settings", L"Font Weight", 400, 100, 900},
    {PrefId::LabelsInfoHeight, L"Labels Settings", L"Info Height", -11, -30, -2},
    {PrefId::LabelsInfoPoint, L"Labels Settings", L"Info Point", 80, 20, 300},
    {PrefId::LabelsInfoWeight, L"Labels Settings", L"Info Weight", 400, 100, 900},
    {PrefId::BandingDisplayStyle, L"Banding Settings", L"Display Style", 0, 0, 5},
    {PrefId::BandingRollFilter, L"Banding Settings", L"Roll Filter", 0, 0, 2},
    {PrefId::BandingPrimaryColor, L"Banding Settings", L"Primary Color", 3975740, 0, 16777215},
    {PrefId::BandingSecondaryColor, L"Banding Settings", L"Secondary Color", 16750899, 0, 16777215},
    {PrefId::BandingOtherColor, L"Banding Settings", L"Other Color", 3342516, 0, 16777215},
    {PrefId::RawMaterialsDefaultLumberYield, L"Raw Materials", L"Default Lumber Yield", 80, 1, 100},
    {PrefId::LayoutsTakeOffMode, L"UI Layouts", L"TakeOff Mode", 0, 0, 2},
    {PrefId::LayoutsWideTreeWidth, L"UI Layouts", L"Wide Tree Width", 250, 100, kIntMax},
    {PrefId::LayoutsWideGridHeight, L"UI Layouts", L"Wide Grid Height", 250, 75, kIntMax},
    {PrefId::LayoutsTallTreeWidth, L"UI Layouts", L"Tall Tree Width", 250, 100, kIntMax},
    {PrefId::LayoutsTallGridHeight, L"UI Layouts", L"Tall Grid Height", 250, 75, kIntMax},
    {PrefId::RawMaterialsWindowHorzResizeBar, L"UI Raw Materials", L"Horz Resize Bar", -1, -1, 10000},
    {PrefId::ExportRMTypes, L"Export", L"RM Types", 63, 0, 63},
    {PrefId::PartsListMaxDiagramsList, L"UI Parts List", L"Max Diagrams List", 5, 1, kIntMax},
    {PrefId::ProposalOverheadBasisType, L"Proposal", L"Overhead basis type", 0, 0, 4},
    {PrefId::ProposalContingencyBasisType, L"Proposal", L"Contingency basis type", 0, 0, 3},
    {PrefId::ProposalProfitBasisType, L"Proposal", L"Profit basis type", 0, 0, 3},
    {PrefId::ProposalShippingBasisType, L"Proposal", L"Shipping basis type", 0, 0, 5},
    {PrefId::ProposalOverheadRateDecimals, L"Proposal", L"Overhead rate decimals", 0, 0, 6},
    {PrefId::ProposalContingencyRateDecimals, L"Proposal", L"Contingency rate decimals", 0, 0, 6},
    {PrefId::ProposalProfitRateDecimals, L"Proposal", L"Profit rate decimals", 0, 0, 6},
    {PrefId::ProposalTax1RateDecimals, L"Proposal", L"Tax1 rate decimals", 0, 0, 6},
    {PrefId::ProposalTax2RateDecimals, L"Proposal", L"Tax2 rate decimals", 0, 0, 6},
    {PrefId::ProposalDetailLevel, L"Proposal", L"Detail Level", 0, 0, 2},
    {PrefId::ProposalDiscountPctDecimals, L"Proposal", L"Discount pct decimals", 0, 0, 6},
    {PrefId::OptimizationPrimaryObjective, L"Optimization", L"Primary Objective", 1, 0, 2},
    {PrefId::OptimizationPackingOther, L"Optimization", L"Packing Other", 1, 0, 3},
    {PrefId::OptimizationPackingPrimary, L"Optimization", L"Packing Primary", 1, 0, 3},
    {PrefId::OptimizationPackingSecondary, L"Optimization", L"Packing Secondary", 1, 0, 3},
    {PrefId::OptimizationARMethod, L"Optimization", L"AR Method", 0, 0, 2},
};

// The label defaults fit together with LabelsNumberAcross and LabelsNumberDown, so change them as
// a set. Across, 3 labels of 2.625 with 2 gaps of 0.125 and 2 side margins of 0.1875 make 7.875 +
// 0.25 + 0.375 = 8.5 inches. Down, 10 labels of 1.0 with no gap and 2 top margins of 0.5 make 11
// inches. The metric defaults at the end are millimetres divided by 25.4 and rounded to six
// places: 1200 / 25.4 = 47.244094.
constexpr RealRow kReals[] = {
    {PrefId::NumbersNominalWidthIncrement, L"Numbers and Dimensions", L"Nominal Width Increment", 0.5, 0.0,
     2.0},
    {PrefId::LabelsWidth, L"Labels Settings", L"Width", 2.625, 0.0, 15.0},
    {PrefId::LabelsHeight, L"Labels Settings", L"Height", 1.0, 0.0, 15.0},
    {PrefId::LabelsSideMargin, L"Labels Settings", L"Side Margin", 0.1875, 0.0, 15.0},
    {PrefId::LabelsTopMargin, L"Labels Settings", L"Top Margin", 0.5, 0.0, 15.0},
    {PrefId::LabelsHorizontalGap, L"Labels Settings", L"Horizontal Gap", 0.125, 0.0, 15.0},
    {PrefId::LabelsVerticalGap, L"Labels Settings", L"Vertical Gap", 0.0, 0.0, 15.0},
    {PrefId::LayoutsMinSliceDisplayDim, L"UI Layouts", L"Min Slice Display Dim", 2.0, 0.0, 12000.0},
    {PrefId::ProposalOverheadBasisRate, L"Proposal", L"Overhead basis rate", 0.0, 0.0, 4294967295.0},
    {PrefId::ProposalContingencyBasisRate, L"Proposal", L"Contingency basis rate", 0.0, 0.0, 4294967295.0},
    {PrefId::ProposalProfitBasisRate, L"Proposal", L"Profit basis rate", 0.0, 0.0, 4294967295.0},
    {PrefId::ProposalShippingBasisRate, L"Proposal", L"Shipping basis rate", 0.0, 0.0, 4294967295.0},
    {PrefId::ProposalTax1Rate, L"Proposal", L"Tax1 rate", 0.0, 0.0, 1.0},
    {PrefId::ProposalTax2Rate, L"Proposal", L"Tax2 rate", 0.0, 0.0, 1.0},
    {PrefId::ProposalDiscountAmt, L"Proposal", L"Discount Amt", 0.0, 0.0, 4294967295.0},
    {PrefId::ProposalDiscountPct, L"Proposal", L"Discount Pct", 0.0, 0.0, 1.0},
    {PrefId::PanelsTrimWidth, L"Panels", L"Trim Width", 0.0, 0.0, 12000.0},
    {PrefId::PanelsTrimLength, L"Panels", L"Trim Length", 0.0, 0.0, 12000.0},
    {PrefId::PanelsMaxPieceWidth, L"Panels", L"Max Piece Width", 0.0, 0.0, 12000.0},
    {PrefId::DefaultThickness, L"Defaults", L"Thickness", 0.75, 0.0, 12000.0},
    {PrefId::DefaultSGWidth, L"Defaults", L"SG Width", 48.0, 0.0, 12000.0},
    {PrefId::DefaultSGLength, L"Defaults", L"SG Length", 96.0, 0.0, 12000.0},
    // 19 mm, 1200 mm and 2400 mm.
    {PrefId::DefaultMetricThickness, L"Defaults", L"Metric Thickness", 0.748031, 0.0, 12000.0},
    {PrefId::DefaultMetricSGWidth, L"Defaults", L"Metric SG Width", 47.244094, 0.0, 12000.0},
    {PrefId::DefaultMetricSGLength, L"Defaults", L"Metric SG Length", 94.488189, 0.0, 12000.0},
};
}

// Registers the texts first and then the three simpler kinds, which depend on nothing registered
// before them. The last step needs the text rows done: ProposalLanguage copies RegionalLanguage,
// whose own default is empty, so with nothing chosen the copy is empty too and "English" is
// written straight into texts. A language that is already set is left alone. RegionalLanguage
// itself stays empty in that case, so code reading it must still cope with an empty text.
void CUserPrefs::RegisterAll()
{
    // Runs strictly from top to bottom, which is what lets a row copy from one above it:
    // FolderExport is registered long before DxfExportFolder asks for it.
    for (const TextRow& row : kTexts)
    {
        // A literal default needs nothing more; the branches below replace or extend this text for
        // the other kinds.
        CString value = row.text;
        // The folder and the text are joined without a separator, so appDataFolder has to end with
        // one: "Filters/" must become a subfolder and not the tail of the folder's name. With an
        // empty text, as for the raw materials, the result is the folder itself.
        if (row.from == TextDefault::AppDataFolder)
            value = appDataFolder + value;
        else if (row.from == TextDefault::DocumentsFolder)
            value = documentsFolder;
        else if (row.from == TextDefault::CopyOf)
            value = GetString(row.copyOf);
        // Has to happen inside the loop and not after it, because a later CopyOf row reads this
        // value back through GetString. The copy is taken once, so a later change to the source
        // doesn't carry over to the preference that copied it.
        RegisterString(row.id, row.section, row.key, value);
    }
    // Each row goes to the Register call of its own type, which has to match the getter used
    // later: a switch registered here is read with GetBool.
    for (const SwitchRow& row : kSwitches)
        RegisterBool(row.id, row.section, row.key, row.value);
    // The bounds go along with the default, so the store and not each caller knows the valid
    // range.
    for (const IntegerRow& row : kIntegers)
        RegisterInt(row.id, row.section, row.key, row.value, row.minimum, row.maximum);
    // Unlike the text rows, these defaults are constants and don't depend on the machine or the
    // user's folders.
    for (const RealRow& row : kReals)
        RegisterDouble(row.id, row.section, row.key, row.value, row.minimum, row.maximum);

    // A proposal language that is still empty means the built-in one.
    if (texts[PrefId::ProposalLanguage].IsEmpty())
        texts[PrefId::ProposalLanguage] = _T("English");
}
