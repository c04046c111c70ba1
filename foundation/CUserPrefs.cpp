#include "foundation/CUserPrefs.h"

#include "foundation/DisplayFormatPreferences.h"
#include "foundation/FileUtilities.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "foundation/StringTableEntry.h"
#include "foundation/StringUtilities.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NumberConversion.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Prompt.h"
#include "platform/core/Registry.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

constexpr DWORD kTextBufferSize = 255;

CUserPrefs* g_instance = nullptr;

CUserPrefs::MaterialsSeeder& Seeder()
{
    static CUserPrefs::MaterialsSeeder seeder;
    return seeder;
}

CString WithSeparator(const CString& folder)
{
    if (folder.IsEmpty())
        return folder;
    const wchar_t last = folder[folder.GetLength() - 1];
    return (last == L'/' || last == L'\\') ? folder : folder + _T("/");
}

bool FileExists(const CString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.str()), error);
}

// Copies what the source folder holds into the target folder, making folders
// as needed; files the user already has are kept.
void CopyFolderContents(const CString& source, const CString& target)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(fs::path(source.str()), error))
        return;
    fs::copy(fs::path(source.str()), fs::path(target.str()),
             fs::copy_options::recursive | fs::copy_options::skip_existing, error);
}

CString FormatReal(double value)
{
    return CString(FormatFixed(value, 6));
}

template <class T>
T Clamp(T value, T minimum, T maximum)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

// Where each field of a printer block lives among the preferences.
struct PrinterBlockIds
{
    int device, port, driver, paperSize, bin, duplex, marginTop, marginLeft, marginBottom, marginRight,
        orientation;
};

constexpr PrinterBlockIds kDocumentPrinterIds{1016, 1018, 1017, 3045, 3046, 3048, 3030, 3031, 3032, 3033, 3034};
constexpr PrinterBlockIds kLabelsPrinterIds{4046, 4047, 4048, 3077, 3078, 3079, 3080, 3081, 3082, 3083, 3084};

void ReadPrinterBlock(UserPrefsBase& prefs, const PrinterBlockIds& ids, PrinterSettingsBlock& block)
{
    block.device = prefs.GetString(ids.device);
    block.port = prefs.GetString(ids.port);
    block.driver = prefs.GetString(ids.driver);
    block.paperSize = static_cast<WORD>(prefs.GetInt(ids.paperSize));
    block.bin = static_cast<WORD>(prefs.GetInt(ids.bin));
    block.duplex = static_cast<WORD>(prefs.GetInt(ids.duplex));
    block.marginTop = prefs.GetInt(ids.marginTop);
    block.marginLeft = prefs.GetInt(ids.marginLeft);
    block.marginBottom = prefs.GetInt(ids.marginBottom);
    block.marginRight = prefs.GetInt(ids.marginRight);
    block.orientation = prefs.GetInt(ids.orientation);
}

void WritePrinterBlock(UserPrefsBase& prefs, const PrinterBlockIds& ids, const PrinterSettingsBlock& block)
{
    prefs.SetString(ids.device, block.device);
    prefs.SetString(ids.port, block.port);
    prefs.SetString(ids.driver, block.driver);
    prefs.SetInt(ids.paperSize, block.paperSize);
    prefs.SetInt(ids.bin, block.bin);
    prefs.SetInt(ids.duplex, block.duplex);
    prefs.SetInt(ids.marginTop, block.marginTop);
    prefs.SetInt(ids.marginLeft, block.marginLeft);
    prefs.SetInt(ids.marginBottom, block.marginBottom);
    prefs.SetInt(ids.marginRight, block.marginRight);
    prefs.SetInt(ids.orientation, block.orientation);
}

} // namespace

CUserPrefs::CUserPrefs(const CString& programFolder_) : programFolder(WithSeparator(programFolder_))
{
}

CUserPrefs::CUserPrefs() : CUserPrefs(GetProgramFolder())
{
}

CUserPrefs* CUserPrefs::CreateInstance()
{
    return CreateInstance(GetProgramFolder());
}

CUserPrefs* CUserPrefs::CreateInstance(const CString& programFolder)
{
    auto* prefs = new CUserPrefs(programFolder);
    UserPrefsBase::SetInstance(prefs);
    g_instance = prefs;
    return prefs;
}

CUserPrefs* CUserPrefs::Instance()
{
    if (g_instance && UserPrefsBase::GetInstance() != g_instance)
        g_instance = nullptr;
    return g_instance;
}

void CUserPrefs::SetMaterialsSeeder(MaterialsSeeder seeder)
{
    Seeder() = std::move(seeder);
}

// Registration ------------------------------------------------------------

void CUserPrefs::RegisterString(int id, const CString& section, const CString& key, const CString& defaultValue)
{
    texts[id] = ReadProfileText(prefsFile, section, key, defaultValue, kTextBufferSize);
    sections[id] = section;
    keys[id] = key;
}

void CUserPrefs::RegisterBool(int id, const CString& section, const CString& key, bool defaultValue)
{
    switches[id] = GetPrivateProfileIntW(section, key, defaultValue ? 1 : 0, prefsFile) != 0;
    sections[id] = section;
    keys[id] = key;
}

void CUserPrefs::RegisterInt(int id, const CString& section, const CString& key, int defaultValue, int minimum,
                             int maximum)
{
    const int value = static_cast<int>(GetPrivateProfileIntW(section, key, defaultValue, prefsFile));
    integers[id] = Clamp(value, minimum, maximum);
    sections[id] = section;
    keys[id] = key;
}

void CUserPrefs::RegisterIntUnclamped(int id, const CString& section, const CString& key, int defaultValue)
{
    integers[id] = static_cast<int>(GetPrivateProfileIntW(section, key, defaultValue, prefsFile));
    sections[id] = section;
    keys[id] = key;
}

void CUserPrefs::RegisterDouble(int id, const CString& section, const CString& key, double defaultValue,
                                double minimum, double maximum)
{
    const CString text = ReadProfileText(prefsFile, section, key, FormatReal(defaultValue), kTextBufferSize);
    double value = _wtof(text);
    if (std::isnan(value))
        value = 0.0;
    reals[id] = Clamp(value, minimum, maximum);
    sections[id] = section;
    keys[id] = key;
}

void CUserPrefs::RegisterDxfLayerNames()
{
    RegisterString(1040, _T("DXF"), _T("Parts Layer"), GetResourceText(201));
    RegisterString(1041, _T("DXF"), _T("Labels Layer"), GetResourceText(202));
    RegisterString(1042, _T("DXF"), _T("Summary Layer"), GetResourceText(203));
    RegisterString(1043, _T("DXF"), _T("Substrate Layer"), GetResourceText(204));
}

// Loading -----------------------------------------------------------------

void CUserPrefs::Load()
{
    LoadFolders();
    LoadFile();
    LoadPrintSettings();
    ApplyNumberFormats();
}

void CUserPrefs::LoadFolders()
{
    CString documents;
    if (GetSpecialFolder(CSIDL_PERSONAL, true, documents) && !documents.IsEmpty())
        documentsFolder = WithSeparator(documents);
    else
        documentsFolder = programFolder;

    CString appData;
    if (GetSpecialFolder(CSIDL_APPDATA, true, appData) && !appData.IsEmpty()) {
        appData = WithSeparator(appData);
        CreateFolderPath(appData.Left(appData.GetLength() - 1), _T("Plankora/Filters"));
        appDataFolder = appData + _T("Plankora/");
        std::error_code error;
        if (!std::filesystem::is_directory(std::filesystem::path(appDataFolder.str()), error))
            appDataFolder = programFolder;
    } else {
        appDataFolder = programFolder;
    }

    prefsFile = appDataFolder + _T("Prefs.ini");
    gridStateFile = appDataFolder + _T("GridStat.pkq");

    texts[1003] = gridStateFile;
    sections[1003] = _T("Folder Locations");
    keys[1003] = _T("GridStat Path");
    texts[1014] = appDataFolder;
    sections[1014] = _T("Folder Locations");
    keys[1014] = _T("AppData Path");
}

void CUserPrefs::LoadFile()
{
    if (FileExists(prefsFile)) {
        loadState = 0;
    } else if (MigrateFromProgramFolder()) {
        loadState = 2;
    } else {
        loadState = 1;
        SetUpFirstRun();
    }
    RegisterAll();
    if (loadState == 1 || loadState == 2)
        WriteAllRegistered();
}

bool CUserPrefs::MigrateFromProgramFolder()
{
    const CString oldGridState = programFolder + _T("GridStat.pkm");
    if (!FileExists(oldGridState))
        return false;
    if (!MoveFile(oldGridState, gridStateFile))
        SessionLog::Instance().Log(2, _T("Could not move ") + oldGridState + _T(" to ") + gridStateFile);
    const bool formats = WritePrivateProfileStringW(_T("Folder Locations"), _T("Import Formats"), programFolder,
                                                    prefsFile) != FALSE;
    const bool materials = WritePrivateProfileStringW(_T("Folder Locations"), _T("Raw Materials"), programFolder,
                                                      prefsFile) != FALSE;
    if (!formats || !materials)
        SessionLog::Instance().Log(2, _T("Could not write the preferences file ") + prefsFile);
    return true;
}

void CUserPrefs::SetUpFirstRun()
{
    if (const MaterialsSeeder& seeder = Seeder())
        seeder(appDataFolder);
    CopyFolderContents(programFolder + _T("Filters"), appDataFolder + _T("Filters"));
    const CString gridState = programFolder + _T("GridStat.pkq");
    if (FileExists(gridState))
        CopyFile(gridState, gridStateFile, TRUE);
}

void CUserPrefs::WriteAllRegistered()
{
    // The file then holds every preference known so far: texts, on/off values,
    // integers, reals, each group by id. The whole file is written at once, in
    // the layout entry-by-entry writes would give (sections in the order they
    // first appear, entries in writing order), instead of rewriting it per entry.
    std::vector<std::pair<CString, std::vector<CString>>> layout;
    auto add = [&](int id, const CString& value) {
        const auto section = sections.find(id);
        const auto key = keys.find(id);
        if (section == sections.end() || key == keys.end())
            return;
        auto it = std::find_if(layout.begin(), layout.end(), [&](const auto& entry) {
            return entry.first.CompareNoCase(section->second) == 0;
        });
        if (it == layout.end())
            it = layout.insert(layout.end(), {section->second, {}});
        for (CString& line : it->second) {
            if (line.Left(key->second.GetLength() + 1).CompareNoCase(key->second + _T("=")) == 0) {
                line = key->second + _T("=") + value;
                return;
            }
        }
        it->second.push_back(key->second + _T("=") + value);
    };
    for (const auto& [id, value] : texts)
        add(id, value);
    for (const auto& [id, value] : switches)
        add(id, value ? _T("1") : _T("0"));
    for (const auto& [id, value] : integers)
        add(id, IntToText(value));
    for (const auto& [id, value] : reals)
        add(id, FormatReal(value));

    CString text;
    for (const auto& [section, lines] : layout) {
        text += _T("[") + section + _T("]\r\n");
        for (const CString& line : lines)
            text += line + _T("\r\n");
    }
    const std::string bytes = ToUtf8(text);
    if (!WriteFileAtomically(prefsFile, bytes.data(), bytes.size()))
        SessionLog::Instance().Log(2, _T("Could not write the preferences file ") + prefsFile);
}

void CUserPrefs::LoadPrintSettings()
{
    PrintSetupSettings& p = printSetup;
    p.pickListsOnNewPages = GetBool(2001);
    p.skipBlankSections = GetBool(2002);
    p.range = GetInt(3090);
    p.sectionMask = GetInt(3091);
    p.layoutsPerPageSG = GetInt(3087);
    p.layoutsPerPageDL = GetInt(3088);
    p.layoutWithTakeOff = GetBool(2033);

    ReadPrinterBlock(*this, kDocumentPrinterIds, p.documentPrinter);
    ReadPrinterBlock(*this, kLabelsPrinterIds, p.labelsPrinter);

    LabelSettings& s = labelSettings;
    s.labelWidth = GetDouble(4001);
    s.labelHeight = GetDouble(4002);
    s.numberAcross = GetInt(3022);
    s.numberDown = GetInt(3023);
    s.sideMargin = GetDouble(4003);
    s.topMargin = GetDouble(4004);
    s.horizontalGap = GetDouble(4005);
    s.verticalGap = GetDouble(4006);
    s.labelFont.face = GetString(1011);
    s.labelFont.height = GetInt(3024);
    s.labelFont.pointSize = GetInt(3025);
    s.labelFont.weight = GetInt(3026);
    s.labelFont.italic = GetBool(2011);
    s.onePerCopy = GetBool(2012);
    s.showDescription = GetBool(2013);
    s.showSubAssembly = GetBool(2014);
    s.showDimensions = GetBool(2015);
    s.dimensionsAsCut = GetBool(2016);
    s.showNotes = GetBool(2102);
    s.showMaterialName = GetBool(2103);
    s.showInfo = GetBool(2107);
    s.showCopies = GetBool(2017);
    s.infoFont.face = GetString(1039);
    s.infoFont.height = GetInt(3055);
    s.infoFont.pointSize = GetInt(3056);
    s.infoFont.weight = GetInt(3057);
    s.infoFont.italic = GetBool(2112);
}

void CUserPrefs::ApplyNumberFormats()
{
    ApplyDisplayFormatPreferences(*this);
}

// Values ------------------------------------------------------------------

bool CUserPrefs::IsFirstRun()
{
    return loadState == 1;
}

const CString& CUserPrefs::GetString(int id)
{
    return texts[id];
}

bool CUserPrefs::GetBool(int id)
{
    return switches[id];
}

int CUserPrefs::GetInt(int id)
{
    return integers[id];
}

double CUserPrefs::GetDouble(int id)
{
    return reals[id];
}

void CUserPrefs::Write(int id, const CString& value)
{
    const auto section = sections.find(id);
    const auto key = keys.find(id);
    // An id that was never registered has no place in the file.
    if (section == sections.end() || key == keys.end())
        return;
    if (!WritePrivateProfileStringW(section->second, key->second, value, prefsFile))
        SessionLog::Instance().Log(2, _T("Could not write the preference \"") + key->second +
                                          _T("\" to ") + prefsFile);
}

void CUserPrefs::SetDouble(int id, double value)
{
    double& stored = reals[id];
    if (stored == value)
        return;
    stored = value;
    Write(id, FormatReal(value));
}

void CUserPrefs::SetString(int id, const CString& value)
{
    CString& stored = texts[id];
    if (stored == value)
        return;
    stored = value;
    Write(id, value);
}

void CUserPrefs::SetBool(int id, bool value)
{
    const auto it = switches.find(id);
    if (it != switches.end() && it->second == value)
        return;
    switches[id] = value;
    Write(id, value ? _T("1") : _T("0"));
}

void CUserPrefs::SetInt(int id, int value)
{
    const auto it = integers.find(id);
    if (it != integers.end() && it->second == value)
        return;
    integers[id] = value;
    Write(id, IntToText(value));
}

void CUserPrefs::Toggle(int id)
{
    SetBool(id, !GetBool(id));
}

bool CUserPrefs::IsMetric()
{
    const int style = GetInt(3016);
    return style == 4 || style == 5;
}

// Records -------------------------------------------------------------------

PrintSetupSettings& CUserPrefs::GetPrintSetup()
{
    return printSetup;
}

void CUserPrefs::SetPrintSetup(const PrintSetupSettings& settings)
{
    SetBool(2001, settings.pickListsOnNewPages);
    SetBool(2002, settings.skipBlankSections);
    SetInt(3090, settings.range);
    SetInt(3091, settings.sectionMask);
    SetInt(3087, settings.layoutsPerPageSG);
    SetInt(3088, settings.layoutsPerPageDL);
    SetBool(2033, settings.layoutWithTakeOff);

    WritePrinterBlock(*this, kDocumentPrinterIds, settings.documentPrinter);
    WritePrinterBlock(*this, kLabelsPrinterIds, settings.labelsPrinter);

    printSetup = settings;
}

void CUserPrefs::ResetPrinters()
{
    PrintSetupSettings settings = printSetup;
    settings.documentPrinter = PrinterSettingsBlock();
    settings.labelsPrinter = PrinterSettingsBlock();
    SetPrintSetup(settings);
}

LabelSettings& CUserPrefs::GetLabelSettings()
{
    return labelSettings;
}

void CUserPrefs::SetLabelSettings(const LabelSettings& s)
{
    SetDouble(4001, s.labelWidth);
    SetDouble(4002, s.labelHeight);
    SetInt(3022, s.numberAcross);
    SetInt(3023, s.numberDown);
    SetDouble(4003, s.sideMargin);
    SetDouble(4004, s.topMargin);
    SetDouble(4005, s.horizontalGap);
    SetDouble(4006, s.verticalGap);
    SetString(1011, s.labelFont.face);
    SetInt(3024, s.labelFont.height);
    SetInt(3025, s.labelFont.pointSize);
    SetInt(3026, s.labelFont.weight);
    SetBool(2011, s.labelFont.italic);
    SetBool(2012, s.onePerCopy);
    SetBool(2013, s.showDescription);
    SetBool(2014, s.showSubAssembly);
    SetBool(2015, s.showDimensions);
    SetBool(2016, s.dimensionsAsCut);
    SetBool(2102, s.showNotes);
    SetBool(2103, s.showMaterialName);
    SetBool(2107, s.showInfo);
    SetBool(2017, s.showCopies);
    SetString(1039, s.infoFont.face);
    SetInt(3055, s.infoFont.height);
    SetInt(3056, s.infoFont.pointSize);
    SetInt(3057, s.infoFont.weight);
    SetBool(2112, s.infoFont.italic);
    labelSettings = s;
}

void CUserPrefs::SaveProposalDefaults(const ProposalDefaults& s, int scope, bool withLanguage)
{
    if (scope == 0)
        return;
    if (withLanguage)
        SetString(4049, s.language);
    if (scope == 1 || scope == 3) {
        SetBool(2041, s.useCurrentDate);
        SetString(1020, s.terms);
        SetBool(2127, s.validityIsPeriod);
        if (s.validityIsPeriod)
            SetString(4045, s.validity);
        SetBool(2046, s.allowChangesIfLocked);
        SetInt(3076, s.detailLevel);
        SetBool(2128, s.includeSignature);
        SetString(1021, s.companyName);
        SetString(1019, s.preparedBy);
        SetString(1022, s.companyAddress);
        SetString(1023, s.companyCity);
        SetString(1024, s.companyState);
        SetString(1025, s.companyZip);
        SetString(1026, s.companyCountry);
        SetString(1027, s.companyPhone);
        SetString(1028, s.companyFax);
        SetString(1029, s.companyEmail);
        SetString(1030, s.logoFile);
    }
    if (scope == 1 || scope == 2) {
        SetBool(2089, s.allowPricingChangesIfLocked);
        SetBool(2084, s.includeMarkups);
        SetBool(2085, s.includeOverhead);
        SetBool(2086, s.includeContingency);
        SetBool(2087, s.includeProfit);
        SetBool(2088, s.includeShipping);
        SetInt(3035, s.overhead.type);
        SetDouble(4008, s.overhead.rate);
        SetInt(3039, s.overhead.decimals);
        SetInt(3036, s.contingency.type);
        SetDouble(4009, s.contingency.rate);
        SetInt(3040, s.contingency.decimals);
        SetInt(3037, s.profit.type);
        SetDouble(4010, s.profit.rate);
        SetInt(3041, s.profit.decimals);
        SetInt(3038, s.shipping.type);
        SetDouble(4011, s.shipping.rate);
        SetBool(2042, s.shippingTaxable1);
        SetBool(2050, s.shippingTaxable2);
        SetBool(2043, s.includeTax1);
        SetString(1031, s.tax1Name);
        SetDouble(4012, s.tax1Rate);
        SetInt(3042, s.tax1Decimals);
        SetBool(2044, s.includeTax2);
        SetString(1032, s.tax2Name);
        SetDouble(4013, s.tax2Rate);
        SetInt(3043, s.tax2Decimals);
        SetBool(2045, s.tax2OnTax1);
        SetBool(2051, s.tax1OnIndirect);
        SetBool(2052, s.tax2OnIndirect);
        SetBool(2129, s.discountApplied);
        SetBool(2130, s.discountFixed);
        SetDouble(4017, s.discountAmount);
        SetDouble(4018, s.discountPercent);
        SetInt(3075, s.discountDecimals);
    }
}

void CUserPrefs::LoadWindowPlacement(WindowPlacement& placement)
{
    placement.length = sizeof(WindowPlacement);
    placement.flags = 0;
    placement.showCmd = GetProfileInt(_T("5.0"), _T("WPShowCmd"), 3);
    placement.rcNormalPosition.top = static_cast<LONG>(GetProfileInt(_T("5.0"), _T("WPNormT"), 0));
    placement.rcNormalPosition.left = static_cast<LONG>(GetProfileInt(_T("5.0"), _T("WPNormL"), 0));
    placement.rcNormalPosition.bottom = static_cast<LONG>(GetProfileInt(_T("5.0"), _T("WPNormB"), 400));
    placement.rcNormalPosition.right = static_cast<LONG>(GetProfileInt(_T("5.0"), _T("WPNormR"), 500));
}

void CUserPrefs::SaveWindowPlacement(const WindowPlacement& placement)
{
    const bool ok = WriteProfileInt(_T("5.0"), _T("WPShowCmd"), static_cast<int>(placement.showCmd)) &&
                    WriteProfileInt(_T("5.0"), _T("WPNormT"), placement.rcNormalPosition.top) &&
                    WriteProfileInt(_T("5.0"), _T("WPNormL"), placement.rcNormalPosition.left) &&
                    WriteProfileInt(_T("5.0"), _T("WPNormB"), placement.rcNormalPosition.bottom) &&
                    WriteProfileInt(_T("5.0"), _T("WPNormR"), placement.rcNormalPosition.right);
    if (!ok)
        SessionLog::Instance().Log(2, _T("Could not save the main window's placement"));
}

bool CUserPrefs::DeletePrefsFile()
{
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(prefsFile.str()), error);
    if (!error)
        return true;
    AfxMessageBox(FormatString(_T("Unable to remove %s.\n%s"), static_cast<LPCTSTR>(prefsFile),
                               static_cast<LPCTSTR>(CString(FromUtf8(error.message())))),
                  MB_OK | MB_ICONERROR);
    return false;
}
