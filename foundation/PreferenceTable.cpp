#include "foundation/CUserPrefs.h"

// Every preference the store knows, in the order it registers them: id, INI
// section and key of "Prefs.ini", default and bounds. Lengths are inches,
// colours 0x00BBGGRR values, margins thousandths of an inch. The grid-state
// and application-data paths (1003, 1014) are set by LoadFolders, the DXF
// layer names (1040 to 1043) by RegisterDxfLayerNames once texts are loaded.
void CUserPrefs::RegisterAll()
{
    // "Print Options"
    RegisterBool(2001, _T("Print Options"), _T("Pick Lists On New Pages"), false);
    RegisterBool(2002, _T("Print Options"), _T("Skip Empty Sections"), true);
    RegisterInt(3091, _T("Print Options"), _T("Doc Sections"), 0, 0, 4096);
    RegisterInt(3090, _T("Print Options"), _T("Range"), 1, 1, 6);
    RegisterInt(3087, _T("Print Options"), _T("Layouts Page Config SG"), 1, 0, 3);
    RegisterInt(3088, _T("Print Options"), _T("Layouts Page Config DL"), 1, 0, 3);
    RegisterBool(2033, _T("Print Options"), _T("Layout With TakeOff"), true);
    RegisterString(1016, _T("Print Options"), _T("MRU Device"), _T(""));
    RegisterString(1017, _T("Print Options"), _T("Driver"), _T(""));
    RegisterString(1018, _T("Print Options"), _T("Port"), _T(""));
    RegisterInt(3045, _T("Print Options"), _T("StdPaperSize"), 1, 0, 65535);
    RegisterInt(3046, _T("Print Options"), _T("Bin"), 7, 0, 65535);
    RegisterInt(3048, _T("Print Options"), _T("Duplex Mode"), 1, 0, 65535);
    RegisterInt(3030, _T("Print Options"), _T("Margin Top"), 500, 0, 2000);
    RegisterInt(3031, _T("Print Options"), _T("Margin Left"), 250, 0, 2000);
    RegisterInt(3032, _T("Print Options"), _T("Margin Bottom"), 500, 0, 2000);
    RegisterInt(3033, _T("Print Options"), _T("Margin Right"), 250, 0, 2000);
    RegisterInt(3034, _T("Print Options"), _T("Orientation"), 1, 1, 2);
    RegisterString(4046, _T("Print Options"), _T("Labels Device"), _T(""));
    RegisterString(4048, _T("Print Options"), _T("Labels Driver"), _T(""));
    RegisterString(4047, _T("Print Options"), _T("Labels Port"), _T(""));
    RegisterInt(3077, _T("Print Options"), _T("Labels Paper Size"), 1, 0, 65535);
    RegisterInt(3078, _T("Print Options"), _T("Labels Bin"), 7, 0, 65535);
    RegisterInt(3079, _T("Print Options"), _T("Labels Duplex"), 1, 0, 65535);
    RegisterInt(3080, _T("Print Options"), _T("Labels Margin Top"), 500, 0, 2000);
    RegisterInt(3081, _T("Print Options"), _T("Labels Margin Left"), 250, 0, 2000);
    RegisterInt(3082, _T("Print Options"), _T("Labels Margin Bottom"), 500, 0, 2000);
    RegisterInt(3083, _T("Print Options"), _T("Labels Margin Right"), 250, 0, 2000);
    RegisterInt(3084, _T("Print Options"), _T("Labels Orientation"), 1, 1, 2);
    RegisterBool(2110, _T("Print Options"), _T("Shade Rows For Gridlines"), false);
    RegisterBool(2119, _T("Print Options"), _T("Init on Startup"), true);
    RegisterBool(2114, _T("Print Options"), _T("Ignore Prefs"), false);

    // "Misc"
    RegisterInt(3061, _T("Misc"), _T("MRU Count"), 9, 1, 15);

    // "Folder Locations"
    RegisterString(1001, _T("Folder Locations"), _T("Import Formats"), appDataFolder + _T("Filters/"));
    RegisterString(1002, _T("Folder Locations"), _T("Raw Materials"), appDataFolder);
    RegisterString(1004, _T("Folder Locations"), _T("Projects"), documentsFolder);
    RegisterString(1005, _T("Folder Locations"), _T("Import"), documentsFolder);
    RegisterString(1006, _T("Folder Locations"), _T("Export"), documentsFolder);
    RegisterString(1007, _T("Folder Locations"), _T("Components"), documentsFolder);
    RegisterString(1012, _T("Folder Locations"), _T("Materials Backup"), documentsFolder);

    // "Font Options"
    RegisterString(1008, _T("Font Options"), _T("Grid Face"), _T("Verdana"));
    RegisterInt(3002, _T("Font Options"), _T("Grid Height"), 85, 20, 300);
    RegisterString(1009, _T("Font Options"), _T("Diagram Face"), _T("Verdana"));
    RegisterInt(3003, _T("Font Options"), _T("Diagram Height"), 80, 20, 300);
    RegisterInt(3004, _T("Font Options"), _T("Small Parts Height"), 80, 20, 300);
    RegisterString(1035, _T("Font Options"), _T("Diagram Stats Face"), _T("Verdana"));
    RegisterInt(3058, _T("Font Options"), _T("Ex Large Diagram Height"), 160, 20, 300);
    RegisterInt(3059, _T("Font Options"), _T("Bold Diagram Dims Height"), 80, 20, 300);
    RegisterInt(3060, _T("Font Options"), _T("Bold Part Color"), 8421504, 0, 16777215);
    RegisterString(1044, _T("Font Options"), _T("Main Tab Face"), _T("Tahoma"));

    // "Colors and Shading"
    RegisterInt(3005, _T("Colors and Shading"), _T("Normal Part Color"), 16702675, 0, 16777215);
    RegisterIntUnclamped(3006, _T("Colors and Shading"), _T("Normal Part Pattern"), 65535);
    RegisterInt(3007, _T("Colors and Shading"), _T("Selected Part Color"), 13303807, 0, 16777215);
    RegisterIntUnclamped(3008, _T("Colors and Shading"), _T("Selected Part Pattern"), 65535);
    RegisterInt(3009, _T("Colors and Shading"), _T("Printed Part Color"), 16777215, 0, 16777215);
    RegisterIntUnclamped(3010, _T("Colors and Shading"), _T("Printed Part Pattern"), 65535);
    RegisterInt(3011, _T("Colors and Shading"), _T("Screen Waste Color"), 16777215, 0, 16777215);
    RegisterIntUnclamped(3012, _T("Colors and Shading"), _T("Screen Waste Pattern"), 65535);
    RegisterInt(3013, _T("Colors and Shading"), _T("Printed Waste Color"), 8421504, 0, 16777215);
    RegisterIntUnclamped(3014, _T("Colors and Shading"), _T("Printed Waste Pattern"), 3);

    // "Regional Settings"
    RegisterString(1010, _T("Regional Settings"), _T("Language"), _T(""));
    RegisterBool(2007, _T("Regional Settings"), _T("Display WxL"), true);

    // "Reports"
    RegisterInt(3050, _T("Reports"), _T("Area Units"), 1, 0, 2);
    RegisterInt(3051, _T("Reports"), _T("Lineal Units"), 1, 0, 3);
    RegisterBool(2105, _T("Reports"), _T("Count Padding"), false);

    // "Numbers and Dimensions"
    RegisterInt(3015, _T("Numbers and Dimensions"), _T("Part Number Style"), 1, 1, 3);
    RegisterInt(3016, _T("Numbers and Dimensions"), _T("Dimensions Style"), 1, 1, 5);
    RegisterInt(3017, _T("Numbers and Dimensions"), _T("Dimensions Precision"), 4, 1, 4);
    RegisterInt(3018, _T("Numbers and Dimensions"), _T("Dimensions Decimals"), 2, 0, 4);
    RegisterBool(2009, _T("Numbers and Dimensions"), _T("Hide Dimension Units"), false);
    RegisterDouble(4007, _T("Numbers and Dimensions"), _T("Nominal Width Increment"), 0.5, 0.0, 2.0);
    RegisterIntUnclamped(3021, _T("Numbers and Dimensions"), _T("Dimension Alignment"), 34);
    RegisterInt(3028, _T("Numbers and Dimensions"), _T("Nominal Size Format"), 1, 1, 4);
    RegisterBool(2095, _T("Numbers and Dimensions"), _T("CAD Style"), false);

    // "Grid Options"
    RegisterBool(2036, _T("Grid Options"), _T("Gridlines"), true);
    RegisterBool(2037, _T("Grid Options"), _T("Abbreviated Headers"), false);
    RegisterInt(3085, _T("Grid Options"), _T("Fit Mode"), 0, 0, 3);

    // "Labels Settings"
    RegisterDouble(4001, _T("Labels Settings"), _T("Width"), 2.625, 0.0, 15.0);
    RegisterDouble(4002, _T("Labels Settings"), _T("Height"), 1.0, 0.0, 15.0);
    RegisterInt(3022, _T("Labels Settings"), _T("Number Across"), 3, 1, 10000);
    RegisterInt(3023, _T("Labels Settings"), _T("Number Down"), 10, 1, 10000);
    RegisterDouble(4003, _T("Labels Settings"), _T("Side Margin"), 0.1875, 0.0, 15.0);
    RegisterDouble(4004, _T("Labels Settings"), _T("Top Margin"), 0.5, 0.0, 15.0);
    RegisterDouble(4005, _T("Labels Settings"), _T("Horizontal Gap"), 0.125, 0.0, 15.0);
    RegisterDouble(4006, _T("Labels Settings"), _T("Vertical Gap"), 0.0, 0.0, 15.0);
    RegisterString(1011, _T("Labels Settings"), _T("Font Face"), _T("Verdana"));
    RegisterInt(3024, _T("Labels Settings"), _T("Font Height"), -11, -30, -2);
    RegisterInt(3025, _T("Labels Settings"), _T("Font Point"), 80, 20, 300);
    RegisterInt(3026, _T("Labels Settings"), _T("Font Weight"), 400, 100, 900);
    RegisterBool(2011, _T("Labels Settings"), _T("Font Italic"), false);
    RegisterBool(2012, _T("Labels Settings"), _T("Multi Copies Per Part"), true);
    RegisterBool(2013, _T("Labels Settings"), _T("Show Description"), true);
    RegisterBool(2014, _T("Labels Settings"), _T("Show SubAssembly"), false);
    RegisterBool(2015, _T("Labels Settings"), _T("Show Dimensions"), true);
    RegisterBool(2016, _T("Labels Settings"), _T("Dimensions As Cut"), false);
    RegisterBool(2102, _T("Labels Settings"), _T("Show Notes"), false);
    RegisterBool(2103, _T("Labels Settings"), _T("Show Mat Info"), false);
    RegisterBool(2107, _T("Labels Settings"), _T("Show User Info"), false);
    RegisterBool(2017, _T("Labels Settings"), _T("Show Copies"), true);
    RegisterString(1039, _T("Labels Settings"), _T("Info Face"), _T("Verdana"));
    RegisterInt(3055, _T("Labels Settings"), _T("Info Height"), -11, -30, -2);
    RegisterInt(3056, _T("Labels Settings"), _T("Info Point"), 80, 20, 300);
    RegisterInt(3057, _T("Labels Settings"), _T("Info Weight"), 400, 100, 900);
    RegisterBool(2112, _T("Labels Settings"), _T("Info Italic"), false);

    // "Banding Settings"
    RegisterInt(3027, _T("Banding Settings"), _T("Display Style"), 0, 0, 5);
    RegisterBool(2018, _T("Banding Settings"), _T("Highlight Edges"), true);
    RegisterBool(2019, _T("Banding Settings"), _T("Show Info On Layout"), false);
    RegisterBool(2020, _T("Banding Settings"), _T("Right Align Panel"), false);
    RegisterBool(2053, _T("Banding Settings"), _T("Use Codes"), true);
    RegisterInt(3052, _T("Banding Settings"), _T("Roll Filter"), 0, 0, 2);
    RegisterInt(3072, _T("Banding Settings"), _T("Primary Color"), 3975740, 0, 16777215);
    RegisterInt(3073, _T("Banding Settings"), _T("Secondary Color"), 16750899, 0, 16777215);
    RegisterInt(3074, _T("Banding Settings"), _T("Other Color"), 3342516, 0, 16777215);

    // "Raw Materials"
    RegisterInt(3029, _T("Raw Materials"), _T("Default Lumber Yield"), 80, 1, 100);

    // "Alerts"
    RegisterBool(2047, _T("Alerts"), _T("Skipped Parts"), true);

    // "Pick List Options"
    RegisterBool(2026, _T("Pick List Options"), _T("Pro-Rate Costs"), false);
    RegisterBool(2092, _T("Pick List Options"), _T("NM Cats Only"), false);

    // "UI Layouts"
    RegisterBool(2027, _T("UI Layouts"), _T("Show Part IDs"), true);
    RegisterBool(2028, _T("UI Layouts"), _T("Stretch"), false);
    RegisterBool(2029, _T("UI Layouts"), _T("Show Dimensions"), false);
    RegisterBool(2030, _T("UI Layouts"), _T("Actual Dimensions"), true);
    RegisterBool(2034, _T("UI Layouts"), _T("Hide Layout Dupes"), true);
    RegisterBool(2038, _T("UI Layouts"), _T("Toolbar Labels"), true);
    RegisterInt(3071, _T("UI Layouts"), _T("TakeOff Mode"), 0, 0, 2);
    RegisterBool(2082, _T("UI Layouts"), _T("Large Screen"), false);
    RegisterBool(2093, _T("UI Layouts"), _T("Show Grain"), true);
    RegisterBool(2106, _T("UI Layouts"), _T("Show User Info"), false);
    RegisterBool(2108, _T("UI Layouts"), _T("Show Part Descriptions"), false);
    RegisterBool(2109, _T("UI Layouts"), _T("Show Sub-Assemblies"), false);
    RegisterBool(2113, _T("UI Layouts"), _T("Fancy Part Annotation SG"), true);
    RegisterBool(2116, _T("UI Layouts"), _T("Fancy Part Annotation DL"), false);
    RegisterBool(2117, _T("UI Layouts"), _T("Include Comp ID"), true);
    RegisterBool(2118, _T("UI Layouts"), _T("Origin Bottom Left"), false);
    RegisterInt(3062, _T("UI Layouts"), _T("Wide Tree Width"), 250, 100, 2147483647);
    RegisterInt(3063, _T("UI Layouts"), _T("Wide Grid Height"), 250, 75, 2147483647);
    RegisterInt(3064, _T("UI Layouts"), _T("Tall Tree Width"), 250, 100, 2147483647);
    RegisterInt(3065, _T("UI Layouts"), _T("Tall Grid Height"), 250, 75, 2147483647);
    RegisterBool(2124, _T("UI Layouts"), _T("Enable Auto Manual Edit"), true);
    RegisterBool(2125, _T("UI Layouts"), _T("Show Outer Dims"), true);
    RegisterBool(2126, _T("UI Layouts"), _T("Snap to Kerf"), true);
    RegisterDouble(4019, _T("UI Layouts"), _T("Min Slice Display Dim"), 2.0, 0.0, 12000.0);
    RegisterBool(2131, _T("UI Layouts"), _T("Rotate Slice Dims"), false);
    RegisterBool(2132, _T("UI Layouts"), _T("Show Offsets"), false);

    // "UI Raw Materials"
    RegisterInt(3054, _T("UI Raw Materials"), _T("Horz Resize Bar"), -1, -1, 10000);

    // "Import"
    RegisterString(1013, _T("Import"), _T("MRU CB Filter"), _T(""));
    RegisterString(1015, _T("Import"), _T("MRU Text Filter"), _T(""));
    RegisterBool(2031, _T("Import"), _T("Play Sounds on Capture"), true);
    RegisterBool(2032, _T("Import"), _T("Show Summary on Capture"), true);
    RegisterString(4050, _T("Import"), _T("MRU Mat Filter"), _T(""));

    // "Export"
    RegisterBool(2097, _T("Export"), _T("Ansi Format"), true);
    RegisterBool(2133, _T("Export"), _T("RM Header"), true);
    RegisterInt(3089, _T("Export"), _T("RM Types"), 63, 0, 63);
    RegisterBool(2134, _T("Export"), _T("Decimal Inches"), true);
    RegisterBool(2098, _T("Export"), _T("DXF Export Confirm"), true);

    // "UI Parts List"
    RegisterBool(2035, _T("UI Parts List"), _T("Show Banding Panel"), false);
    RegisterBool(2039, _T("UI Parts List"), _T("Large Icons"), true);
    RegisterInt(3086, _T("UI Parts List"), _T("Max Diagrams List"), 5, 1, 2147483647);

    // "Proposal"
    RegisterBool(2041, _T("Proposal"), _T("Current Date"), true);
    RegisterString(1019, _T("Proposal"), _T("Prepared by"), _T(""));
    RegisterString(1020, _T("Proposal"), _T("Terms"), _T(""));
    RegisterBool(2046, _T("Proposal"), _T("Allow co change if locked"), false);
    RegisterBool(2089, _T("Proposal"), _T("Allow pr change if locked"), false);
    RegisterString(1021, _T("Proposal"), _T("Company name"), _T(""));
    RegisterString(1022, _T("Proposal"), _T("Company address"), _T(""));
    RegisterString(1023, _T("Proposal"), _T("Company city"), _T(""));
    RegisterString(1024, _T("Proposal"), _T("Company state"), _T(""));
    RegisterString(1025, _T("Proposal"), _T("Company zip"), _T(""));
    RegisterString(1026, _T("Proposal"), _T("Company country"), _T(""));
    RegisterString(1027, _T("Proposal"), _T("Company phone"), _T(""));
    RegisterString(1028, _T("Proposal"), _T("Company fax"), _T(""));
    RegisterString(1029, _T("Proposal"), _T("Company email"), _T(""));
    RegisterString(1030, _T("Proposal"), _T("Company logo"), _T(""));
    RegisterInt(3035, _T("Proposal"), _T("Overhead basis type"), 0, 0, 4);
    RegisterDouble(4008, _T("Proposal"), _T("Overhead basis rate"), 0.0, 0.0, 4294967295.0);
    RegisterInt(3036, _T("Proposal"), _T("Contingency basis type"), 0, 0, 3);
    RegisterDouble(4009, _T("Proposal"), _T("Contingency basis rate"), 0.0, 0.0, 4294967295.0);
    RegisterInt(3037, _T("Proposal"), _T("Profit basis type"), 0, 0, 3);
    RegisterDouble(4010, _T("Proposal"), _T("Profit basis rate"), 0.0, 0.0, 4294967295.0);
    RegisterInt(3038, _T("Proposal"), _T("Shipping basis type"), 0, 0, 5);
    RegisterDouble(4011, _T("Proposal"), _T("Shipping basis rate"), 0.0, 0.0, 4294967295.0);
    RegisterBool(2042, _T("Proposal"), _T("Shipping taxable1"), false);
    RegisterBool(2050, _T("Proposal"), _T("Shipping taxable2"), false);
    RegisterBool(2043, _T("Proposal"), _T("Include Tax1"), true);
    RegisterString(1031, _T("Proposal"), _T("Tax1 name"), _T(""));
    RegisterDouble(4012, _T("Proposal"), _T("Tax1 rate"), 0.0, 0.0, 1.0);
    RegisterBool(2044, _T("Proposal"), _T("Include Tax2"), false);
    RegisterString(1032, _T("Proposal"), _T("Tax2 name"), _T(""));
    RegisterDouble(4013, _T("Proposal"), _T("Tax2 rate"), 0.0, 0.0, 1.0);
    RegisterBool(2045, _T("Proposal"), _T("Tax2 on tax1"), false);
    RegisterInt(3039, _T("Proposal"), _T("Overhead rate decimals"), 0, 0, 6);
    RegisterInt(3040, _T("Proposal"), _T("Contingency rate decimals"), 0, 0, 6);
    RegisterInt(3041, _T("Proposal"), _T("Profit rate decimals"), 0, 0, 6);
    RegisterInt(3042, _T("Proposal"), _T("Tax1 rate decimals"), 0, 0, 6);
    RegisterInt(3043, _T("Proposal"), _T("Tax2 rate decimals"), 0, 0, 6);
    RegisterBool(2051, _T("Proposal"), _T("Tax1 on indirect"), true);
    RegisterBool(2052, _T("Proposal"), _T("Tax2 on indirect"), true);
    RegisterInt(3076, _T("Proposal"), _T("Detail Level"), 0, 0, 2);
    RegisterBool(2084, _T("Proposal"), _T("Include markups"), true);
    RegisterBool(2085, _T("Proposal"), _T("Include overhead"), true);
    RegisterBool(2086, _T("Proposal"), _T("Include contingency"), true);
    RegisterBool(2087, _T("Proposal"), _T("Include profit"), true);
    RegisterBool(2088, _T("Proposal"), _T("Include shipping"), true);
    RegisterBool(2091, _T("Proposal"), _T("No grid"), true);
    RegisterBool(2096, _T("Proposal"), _T("Ret after preview"), true);
    RegisterBool(2127, _T("Proposal"), _T("Is Valid Time Period"), false);
    RegisterString(4045, _T("Proposal"), _T("Valid Until Period"), _T(""));
    RegisterBool(2128, _T("Proposal"), _T("Include Signature"), false);
    RegisterBool(2129, _T("Proposal"), _T("Apply discount"), false);
    RegisterDouble(4017, _T("Proposal"), _T("Discount Amt"), 0.0, 0.0, 4294967295.0);
    RegisterDouble(4018, _T("Proposal"), _T("Discount Pct"), 0.0, 0.0, 1.0);
    RegisterInt(3075, _T("Proposal"), _T("Discount pct decimals"), 0, 0, 6);
    RegisterBool(2130, _T("Proposal"), _T("Is discount fixed"), true);
    RegisterString(4049, _T("Proposal"), _T("Language"), GetString(1010));

    // "Print Orientation"
    RegisterBool(2055, _T("Print Orientation"), _T("Cover Page"), true);
    RegisterBool(2054, _T("Print Orientation"), _T("Parts List"), true);
    RegisterBool(2056, _T("Print Orientation"), _T("Other Items"), true);
    RegisterBool(2057, _T("Print Orientation"), _T("Labor"), true);
    RegisterBool(2058, _T("Print Orientation"), _T("Banding"), true);
    RegisterBool(2059, _T("Print Orientation"), _T("Components"), true);
    RegisterBool(2060, _T("Print Orientation"), _T("Layouts"), true);
    RegisterBool(2061, _T("Print Orientation"), _T("BOM"), true);
    RegisterBool(2071, _T("Print Orientation"), _T("TakeOffs"), true);
    RegisterBool(2081, _T("Print Orientation"), _T("Raw Materials"), true);
    RegisterBool(2090, _T("Print Orientation"), _T("Pricing"), true);
    RegisterBool(2101, _T("Print Orientation"), _T("Reports"), true);

    // "DXF"
    RegisterString(1038, _T("DXF"), _T("Export Folder"), GetString(1006));
    RegisterBool(2111, _T("DXF"), _T("Separate Material Folders"), false);
    RegisterString(1036, _T("DXF"), _T("Substrate Color"), _T("162"));
    RegisterString(1037, _T("DXF"), _T("Parts Color"), _T("7"));
    RegisterBool(2135, _T("DXF"), _T("Use Imported Parts DXF"), true);
    RegisterBool(2136, _T("DXF"), _T("Preserve Imported Header"), true);
    RegisterBool(2137, _T("DXF"), _T("Include Labels"), true);
    RegisterBool(2138, _T("DXF"), _T("Include Summary"), true);
    RegisterBool(2139, _T("DXF"), _T("Include Substrate"), true);
    RegisterBool(2140, _T("DXF"), _T("Import If Available"), true);

    // "Panels"
    RegisterDouble(4014, _T("Panels"), _T("Trim Width"), 0.0, 0.0, 12000.0);
    RegisterDouble(4015, _T("Panels"), _T("Trim Length"), 0.0, 0.0, 12000.0);
    RegisterDouble(4016, _T("Panels"), _T("Max Piece Width"), 0.0, 0.0, 12000.0);

    // "Optimization"
    RegisterInt(3066, _T("Optimization"), _T("Primary Objective"), 1, 0, 2);
    RegisterInt(3067, _T("Optimization"), _T("Packing Other"), 1, 0, 3);
    RegisterInt(3068, _T("Optimization"), _T("Packing Primary"), 1, 0, 3);
    RegisterInt(3069, _T("Optimization"), _T("Packing Secondary"), 1, 0, 3);
    RegisterBool(2121, _T("Optimization"), _T("OffCuts First"), false);
    RegisterBool(2122, _T("Optimization"), _T("Inventory First"), false);
    RegisterInt(3070, _T("Optimization"), _T("AR Method"), 0, 0, 2);

    // "Defaults"
    RegisterDouble(4020, _T("Defaults"), _T("Thickness"), 0.75, 0.0, 12000.0);
    RegisterDouble(4021, _T("Defaults"), _T("SG Width"), 48.0, 0.0, 12000.0);
    RegisterDouble(4022, _T("Defaults"), _T("SG Length"), 96.0, 0.0, 12000.0);
    // 19 mm, 1200 mm and 2400 mm.
    RegisterDouble(4023, _T("Defaults"), _T("Metric Thickness"), 0.748031, 0.0, 12000.0);
    RegisterDouble(4024, _T("Defaults"), _T("Metric SG Width"), 47.244094, 0.0, 12000.0);
    RegisterDouble(4025, _T("Defaults"), _T("Metric SG Length"), 94.488189, 0.0, 12000.0);

    // A proposal language that is still empty means the built-in one.
    if (texts[4049].IsEmpty())
        texts[4049] = _T("English");
}
