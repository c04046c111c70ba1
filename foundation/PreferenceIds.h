/*
 * Gives the stored preferences named integers, which the preference table registers with a
 * section, key and default, and which callers hand to PrefValue to read a value. The number hints
 * at the kind: 1001 to 1044 are texts, 2001 to 2140 switches, 3002 to 3091 integers and 4001 to
 * 4025 reals, but 4045 to 4050 are texts again. To the compiler they are all plain ints, so it
 * accepts a switch id where a text id belongs; check the table row before choosing a getter.
 * Numbers run across the sections, so a new one must be unused in the whole namespace.
 */
#pragma once

// The ids of the user preferences, by the section of "Prefs.ini" that keeps them. The numbers are
// the stored identities of the preferences: never change or reuse one.
namespace PrefId
{
// "Print Options"
inline constexpr int PrintMRUDevice = 1016;
// Device, driver and port are three separate texts, empty by default; the label printer has its
// own three at the end of this section.
inline constexpr int PrintDriver = 1017;
inline constexpr int PrintPort = 1018;
inline constexpr int PrintPickListsOnNewPages = 2001;
inline constexpr int PrintSkipEmptySections = 2002;
inline constexpr int PrintLayoutWithTakeOff = 2033;
inline constexpr int PrintShadeRowsForGridlines = 2110;
inline constexpr int PrintIgnorePrefs = 2114;
inline constexpr int PrintInitOnStartup = 2119;
// Margins are integers in thousandths of an inch, bounded by 0 and 2000: the default of 500 here
// is half an inch, and 250 on the left and right is a quarter.
inline constexpr int PrintMarginTop = 3030;
inline constexpr int PrintMarginLeft = 3031;
inline constexpr int PrintMarginBottom = 3032;
inline constexpr int PrintMarginRight = 3033;
// An integer bounded by 1 and 2, so 0 is out of range. The ids under "Print Orientation" are
// switches and need the other getter.
inline constexpr int PrintOrientation = 3034;
inline constexpr int PrintStdPaperSize = 3045;
inline constexpr int PrintBin = 3046;
inline constexpr int PrintDuplexMode = 3048;
// Labels have a page setup of their own, registered with the same defaults and bounds as the
// general one, so a change to one set leaves the other alone.
inline constexpr int PrintLabelsPaperSize = 3077;
inline constexpr int PrintLabelsBin = 3078;
inline constexpr int PrintLabelsDuplex = 3079;
inline constexpr int PrintLabelsMarginTop = 3080;
inline constexpr int PrintLabelsMarginLeft = 3081;
inline constexpr int PrintLabelsMarginBottom = 3082;
inline constexpr int PrintLabelsMarginRight = 3083;
inline constexpr int PrintLabelsOrientation = 3084;
// SG and DL layouts are configured apart from each other, though both take 0 to 3 and start at 1.
inline constexpr int PrintLayoutsPageConfigSG = 3087;
inline constexpr int PrintLayoutsPageConfigDL = 3088;
inline constexpr int PrintRange = 3090;
inline constexpr int PrintDocSections = 3091;
// These three are texts in spite of their numbers in the 4000s, so they are read with
// PrefValue::Text.
inline constexpr int PrintLabelsDevice = 4046;
inline constexpr int PrintLabelsPort = 4047;
inline constexpr int PrintLabelsDriver = 4048;
// "Misc"
inline constexpr int MiscMRUCount = 3061;
// "Folder Locations"
// Set by the store from the folders it finds, never read from the file.
inline constexpr int FolderGridStatPath = 1003;
// Like the id above, it has no row among the text rows of the table, because LoadFolders supplies
// the value.
inline constexpr int FolderAppDataPath = 1014;
// From here to the end of the section the ids have table rows: import formats and raw materials
// default to places under the application-data folder, the others to the documents folder.
inline constexpr int FolderImportFormats = 1001;
inline constexpr int FolderRawMaterials = 1002;
inline constexpr int FolderProjects = 1004;
inline constexpr int FolderImport = 1005;
inline constexpr int FolderExport = 1006;
inline constexpr int FolderComponents = 1007;
inline constexpr int FolderMaterialsBackup = 1012;
// "Font Options"
inline constexpr int FontGridFace = 1008;
inline constexpr int FontDiagramFace = 1009;
inline constexpr int FontDiagramStatsFace = 1035;
inline constexpr int FontMainTabFace = 1044;
// Heights are integers from 20 to 300, while the faces above are texts, so describing one font
// takes two getters.
inline constexpr int FontGridHeight = 3002;
inline constexpr int FontDiagramHeight = 3003;
inline constexpr int FontSmallPartsHeight = 3004;
inline constexpr int FontExLargeDiagramHeight = 3058;
inline constexpr int FontBoldDiagramDimsHeight = 3059;
// A colour among the fonts: an integer whose default 8421504 is 0x808080, a mid grey.
inline constexpr int FontBoldPartColor = 3060;
// "Colors and Shading"
inline constexpr int ColorNormalPartColor = 3005;
// Colour and pattern ids come in pairs, for normal, selected and printed parts and for screen and
// printed waste. Colours stop at 16777215 (0xFFFFFF); patterns may take any int.
inline constexpr int ColorNormalPartPattern = 3006;
inline constexpr int ColorSelectedPartColor = 3007;
inline constexpr int ColorSelectedPartPattern = 3008;
inline constexpr int ColorPrintedPartColor = 3009;
inline constexpr int ColorPrintedPartPattern = 3010;
inline constexpr int ColorScreenWasteColor = 3011;
inline constexpr int ColorScreenWastePattern = 3012;
inline constexpr int ColorPrintedWasteColor = 3013;
inline constexpr int ColorPrintedWastePattern = 3014;
// "Regional Settings"
inline constexpr int RegionalLanguage = 1010;
inline constexpr int RegionalDisplayWxL = 2007;
// "Reports"
inline constexpr int ReportsCountPadding = 2105;
// Area units run from 0 to 2 and lineal units from 0 to 3, so a 3 is valid only for the lineal
// ones.
inline constexpr int ReportsAreaUnits = 3050;
inline constexpr int ReportsLinealUnits = 3051;
// "Numbers and Dimensions"
inline constexpr int NumbersHideDimensionUnits = 2009;
inline constexpr int NumbersCADStyle = 2095;
inline constexpr int NumbersPartNumberStyle = 3015;
inline constexpr int NumbersDimensionsStyle = 3016;
// Precision is bounded by 1 and 4 but decimals by 0 and 4, so only the decimals can be 0.
inline constexpr int NumbersDimensionsPrecision = 3017;
inline constexpr int NumbersDimensionsDecimals = 3018;
inline constexpr int NumbersDimensionAlignment = 3021;
inline constexpr int NumbersNominalSizeFormat = 3028;
// A real in inches, 0.5 by default and at most 2, unlike the integers and switches around it.
inline constexpr int NumbersNominalWidthIncrement = 4007;
// "Grid Options"
inline constexpr int GridGridlines = 2036;
inline constexpr int GridAbbreviatedHeaders = 2037;
inline constexpr int GridFitMode = 3085;
// "Labels Settings"
inline constexpr int LabelsFontFace = 1011;
// Labels use two fonts, each described by a face, an italic switch, a height, a point size and a
// weight. Their ids are scattered: 1011, 2011 and 3024 to 3026 for the first, 1039, 2112 and 3055
// to 3057 for this one.
inline constexpr int LabelsInfoFace = 1039;
inline constexpr int LabelsFontItalic = 2011;
inline constexpr int LabelsMultiCopiesPerPart = 2012;
inline constexpr int LabelsShowDescription = 2013;
inline constexpr int LabelsShowSubAssembly = 2014;
inline constexpr int LabelsShowDimensions = 2015;
inline constexpr int LabelsDimensionsAsCut = 2016;
inline constexpr int LabelsShowCopies = 2017;
inline constexpr int LabelsShowNotes = 2102;
inline constexpr int LabelsShowMatInfo = 2103;
inline constexpr int LabelsShowUserInfo = 2107;
inline constexpr int LabelsInfoItalic = 2112;
inline constexpr int LabelsNumberAcross = 3022;
inline constexpr int LabelsNumberDown = 3023;
// Label font heights are negative, from -30 to -2, so a positive height is out of range; the point
// size beside it is positive.
inline constexpr int LabelsFontHeight = 3024;
inline constexpr int LabelsFontPoint = 3025;
inline constexpr int LabelsFontWeight = 3026;
inline constexpr int LabelsInfoHeight = 3055;
inline constexpr int LabelsInfoPoint = 3056;
inline constexpr int LabelsInfoWeight = 3057;
// From here to the vertical gap the label geometry is kept as reals in inches.
inline constexpr int LabelsWidth = 4001;
inline constexpr int LabelsHeight = 4002;
inline constexpr int LabelsSideMargin = 4003;
inline constexpr int LabelsTopMargin = 4004;
inline constexpr int LabelsHorizontalGap = 4005;
inline constexpr int LabelsVerticalGap = 4006;
// "Banding Settings"
inline constexpr int BandingHighlightEdges = 2018;
inline constexpr int BandingShowInfoOnLayout = 2019;
inline constexpr int BandingRightAlignPanel = 2020;
inline constexpr int BandingUseCodes = 2053;
inline constexpr int BandingDisplayStyle = 3027;
inline constexpr int BandingRollFilter = 3052;
inline constexpr int BandingPrimaryColor = 3072;
inline constexpr int BandingSecondaryColor = 3073;
inline constexpr int BandingOtherColor = 3074;
// "Raw Materials"
inline constexpr int RawMaterialsDefaultLumberYield = 3029;
// "Alerts"
inline constexpr int AlertSkippedParts = 2047;
// "Pick List Options"
inline constexpr int PickListProRateCosts = 2026;
inline constexpr int PickListNMCatsOnly = 2092;
// "UI Layouts"
inline constexpr int LayoutsShowPartIDs = 2027;
inline constexpr int LayoutsStretch = 2028;
inline constexpr int LayoutsShowDimensions = 2029;
inline constexpr int LayoutsActualDimensions = 2030;
inline constexpr int LayoutsHideLayoutDupes = 2034;
inline constexpr int LayoutsToolbarLabels = 2038;
inline constexpr int LayoutsLargeScreen = 2082;
inline constexpr int LayoutsShowGrain = 2093;
inline constexpr int LayoutsShowUserInfo = 2106;
inline constexpr int LayoutsShowPartDescriptions = 2108;
inline constexpr int LayoutsShowSubAssemblies = 2109;
// SG and DL have a switch each because their defaults differ: on for SG, off for DL.
inline constexpr int LayoutsFancyPartAnnotationSG = 2113;
inline constexpr int LayoutsFancyPartAnnotationDL = 2116;
inline constexpr int LayoutsIncludeCompID = 2117;
inline constexpr int LayoutsOriginBottomLeft = 2118;
inline constexpr int LayoutsEnableAutoManualEdit = 2124;
inline constexpr int LayoutsShowOuterDims = 2125;
inline constexpr int LayoutsSnapToKerf = 2126;
inline constexpr int LayoutsRotateSliceDims = 2131;
inline constexpr int LayoutsShowOffsets = 2132;
// Pane sizes are remembered separately for the wide and the tall arrangement. Widths have a
// minimum of 100 and heights of 75, and neither has a practical maximum.
inline constexpr int LayoutsWideTreeWidth = 3062;
inline constexpr int LayoutsWideGridHeight = 3063;
inline constexpr int LayoutsTallTreeWidth = 3064;
inline constexpr int LayoutsTallGridHeight = 3065;
inline constexpr int LayoutsTakeOffMode = 3071;
// A length in inches held as a real, the only one in this section.
inline constexpr int LayoutsMinSliceDisplayDim = 4019;
// "UI Raw Materials"
inline constexpr int RawMaterialsWindowHorzResizeBar = 3054;
// "Import"
inline constexpr int ImportMRUCBFilter = 1013;
inline constexpr int ImportMRUTextFilter = 1015;
inline constexpr int ImportPlaySoundsOnCapture = 2031;
inline constexpr int ImportShowSummaryOnCapture = 2032;
// A text like the two filters above, although its number lies in the 4000s.
inline constexpr int ImportMRUMatFilter = 4050;
// "Export"
inline constexpr int ExportAnsiFormat = 2097;
inline constexpr int ExportDXFExportConfirm = 2098;
inline constexpr int ExportRMHeader = 2133;
inline constexpr int ExportDecimalInches = 2134;
// An integer between switches; its default, 63, is also its maximum.
inline constexpr int ExportRMTypes = 3089;
// "UI Parts List"
inline constexpr int PartsListShowBandingPanel = 2035;
inline constexpr int PartsListLargeIcons = 2039;
inline constexpr int PartsListMaxDiagramsList = 3086;
// "Proposal"
inline constexpr int ProposalPreparedBy = 1019;
inline constexpr int ProposalTerms = 1020;
inline constexpr int ProposalCompanyName = 1021;
inline constexpr int ProposalCompanyAddress = 1022;
inline constexpr int ProposalCompanyCity = 1023;
inline constexpr int ProposalCompanyState = 1024;
inline constexpr int ProposalCompanyZip = 1025;
inline constexpr int ProposalCompanyCountry = 1026;
inline constexpr int ProposalCompanyPhone = 1027;
inline constexpr int ProposalCompanyFax = 1028;
inline constexpr int ProposalCompanyEmail = 1029;
inline constexpr int ProposalCompanyLogo = 1030;
// Each of the two taxes has a name, an include switch, a shipping switch, an indirect switch, a
// rate and a count of rate decimals. ProposalTax2OnTax1 alone has no counterpart the other way
// round.
inline constexpr int ProposalTax1Name = 1031;
inline constexpr int ProposalTax2Name = 1032;
inline constexpr int ProposalCurrentDate = 2041;
inline constexpr int ProposalShippingTaxable1 = 2042;
inline constexpr int ProposalIncludeTax1 = 2043;
inline constexpr int ProposalIncludeTax2 = 2044;
inline constexpr int ProposalTax2OnTax1 = 2045;
inline constexpr int ProposalAllowCoChangeIfLocked = 2046;
inline constexpr int ProposalShippingTaxable2 = 2050;
inline constexpr int ProposalTax1OnIndirect = 2051;
inline constexpr int ProposalTax2OnIndirect = 2052;
inline constexpr int ProposalIncludeMarkups = 2084;
inline constexpr int ProposalIncludeOverhead = 2085;
inline constexpr int ProposalIncludeContingency = 2086;
inline constexpr int ProposalIncludeProfit = 2087;
inline constexpr int ProposalIncludeShipping = 2088;
inline constexpr int ProposalAllowPrChangeIfLocked = 2089;
inline constexpr int ProposalNoGrid = 2091;
inline constexpr int ProposalRetAfterPreview = 2096;
// Works beside ProposalValidUntilPeriod, which is a text and not a number or a date type.
inline constexpr int ProposalIsValidTimePeriod = 2127;
inline constexpr int ProposalIncludeSignature = 2128;
inline constexpr int ProposalApplyDiscount = 2129;
inline constexpr int ProposalIsDiscountFixed = 2130;
// The basis types don't share one range: overhead goes up to 4, contingency and profit to 3,
// shipping to 5. A 4 is therefore valid for overhead but not for profit.
inline constexpr int ProposalOverheadBasisType = 3035;
inline constexpr int ProposalContingencyBasisType = 3036;
inline constexpr int ProposalProfitBasisType = 3037;
inline constexpr int ProposalShippingBasisType = 3038;
// Decimal counts are integers from 0 to 6, kept apart from the rates they belong to. The shipping
// rate has none.
inline constexpr int ProposalOverheadRateDecimals = 3039;
inline constexpr int ProposalContingencyRateDecimals = 3040;
inline constexpr int ProposalProfitRateDecimals = 3041;
inline constexpr int ProposalTax1RateDecimals = 3042;
inline constexpr int ProposalTax2RateDecimals = 3043;
inline constexpr int ProposalDiscountPctDecimals = 3075;
inline constexpr int ProposalDetailLevel = 3076;
inline constexpr int ProposalOverheadBasisRate = 4008;
inline constexpr int ProposalContingencyBasisRate = 4009;
inline constexpr int ProposalProfitBasisRate = 4010;
inline constexpr int ProposalShippingBasisRate = 4011;
// Bounded by 0 and 1, so a tax rate is a fraction: 7.5 per cent is stored as 0.075.
inline constexpr int ProposalTax1Rate = 4012;
inline constexpr int ProposalTax2Rate = 4013;
// The amount and the percentage are stored side by side, so switching ProposalIsDiscountFixed
// loses neither. The percentage is bounded by 0 and 1, the amount is not.
inline constexpr int ProposalDiscountAmt = 4017;
inline constexpr int ProposalDiscountPct = 4018;
inline constexpr int ProposalValidUntilPeriod = 4045;
// A text in the 4000s. Its default is copied from RegionalLanguage, so the two differ only once
// one of them is changed.
inline constexpr int ProposalLanguage = 4049;
// "Print Orientation"
inline constexpr int OrientationPartsList = 2054;
// One switch for each printed part of a job, all on by default.
inline constexpr int OrientationCoverPage = 2055;
inline constexpr int OrientationOtherItems = 2056;
inline constexpr int OrientationLabor = 2057;
inline constexpr int OrientationBanding = 2058;
inline constexpr int OrientationComponents = 2059;
inline constexpr int OrientationLayouts = 2060;
inline constexpr int OrientationBOM = 2061;
inline constexpr int OrientationTakeOffs = 2071;
inline constexpr int OrientationRawMaterials = 2081;
inline constexpr int OrientationPricing = 2090;
inline constexpr int OrientationReports = 2101;
// "DXF"
inline constexpr int DxfSubstrateColor = 1036;
// The two DXF colours are texts holding a number, "7" here, and not 0x00BBGGRR integers like the
// colours of the other sections.
inline constexpr int DxfPartsColor = 1037;
inline constexpr int DxfExportFolder = 1038;
// The four layer names have no table row, because RegisterDxfLayerNames adds them later.
inline constexpr int DxfPartsLayer = 1040;
inline constexpr int DxfLabelsLayer = 1041;
inline constexpr int DxfSummaryLayer = 1042;
inline constexpr int DxfSubstrateLayer = 1043;
// Off by default, while the other DXF switches are on.
inline constexpr int DxfSeparateMaterialFolders = 2111;
inline constexpr int DxfUseImportedPartsDXF = 2135;
inline constexpr int DxfPreserveImportedHeader = 2136;
inline constexpr int DxfIncludeLabels = 2137;
inline constexpr int DxfIncludeSummary = 2138;
inline constexpr int DxfIncludeSubstrate = 2139;
inline constexpr int DxfImportIfAvailable = 2140;
// "Panels"
inline constexpr int PanelsTrimWidth = 4014;
// Trims and the largest piece width are reals in inches, 0 by default and at most 12000, which is
// 1000 feet.
inline constexpr int PanelsTrimLength = 4015;
inline constexpr int PanelsMaxPieceWidth = 4016;
// "Optimization"
inline constexpr int OptimizationOffCutsFirst = 2121;
inline constexpr int OptimizationInventoryFirst = 2122;
inline constexpr int OptimizationPrimaryObjective = 3066;
// The three packing choices share the range 0 to 3 and the default 1, so a new choice has to be
// allowed for in all three rows.
inline constexpr int OptimizationPackingOther = 3067;
inline constexpr int OptimizationPackingPrimary = 3068;
inline constexpr int OptimizationPackingSecondary = 3069;
inline constexpr int OptimizationARMethod = 3070;
// "Defaults"
inline constexpr int DefaultThickness = 4020;
inline constexpr int DefaultSGWidth = 4021;
inline constexpr int DefaultSGLength = 4022;
// The metric defaults are a second set of values, not a second unit: they are stored in inches
// like the three above.
inline constexpr int DefaultMetricThickness = 4023;
inline constexpr int DefaultMetricSGWidth = 4024;
inline constexpr int DefaultMetricSGLength = 4025;
}
