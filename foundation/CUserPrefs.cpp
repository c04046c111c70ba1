/*
 * Keeps the preferences in memory maps by id, with two more maps holding the section and key under
 * which an id is filed. Load runs in a fixed order: it finds the folders, prepares the preferences
 * file, registers the entries, which reads them from that file, and then fills the print and label
 * records and applies the number formats. After that the getters read only memory, while a setter
 * that sees a changed value updates memory and writes the single entry through Write. The whole
 * file is written in one go only after a first run or a takeover from an older installation.
 * Window placement takes a separate path through the application's profile.
 */
#include "foundation/CUserPrefs.h"

#include "foundation/DisplayFormatPreferences.h"
#include "foundation/FileUtilities.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "foundation/StringTableEntry.h"
#include "foundation/StringUtilities.h"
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

namespace
{

// Passed as the size to each profile text read, for strings as well as for reals that are read as
// text.
constexpr DWORD kTextBufferSize = 255;

// The store made last by CreateInstance. Instance clears it when another provider has taken over.
CUserPrefs* g_instance = nullptr;

// Lets callers append file names directly: "C:/Data" becomes "C:/Data/", while a folder already
// ending in either slash comes back as it is.
CString WithSeparator(const CString& folder)
{
    // An empty folder stays empty, since adding a slash would turn "no folder" into the root. The
    // check also keeps the index below from going to -1.
    if (folder.IsEmpty())
        return folder;
    const wchar_t last = folder[folder.GetLength() - 1];
    return (last == L'/' || last == L'\\') ? folder : folder + _T("/");
}

// True only for a regular file, so a folder of the same name counts as absent.
bool FileExists(const CString& path)
{
    // With an error code the query does not throw. A path that can't be examined gives false, the
    // same as a missing one.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.str()), error);
}

// Copies what the source folder holds into the target folder, making folders
// as needed; files the user already has are kept.
void CopyFolderContents(const CString& source, const CString& target)
{
    namespace fs = std::filesystem;
    // The copy is best effort: errors land here and are not reported, so start-up goes on without
    // the files.
    std::error_code error;
    if (!fs::is_directory(fs::path(source.str()), error))
        return;
    fs::copy(fs::path(source.str()), fs::path(target.str()),
             fs::copy_options::recursive | fs::copy_options::skip_existing, error);
}

// Gives reals one textual form for the file, used both for defaults while registering and for
// values being saved.
CString FormatReal(double value)
{
    return CString(FormatFixed(value, 6));
}

// Brings a value into the inclusive range: with bounds 1 and 10, 0 gives 1, 12 gives 10 and 10
// stays. A NaN fails both comparisons and would pass through unchanged, which is why
// RegisterDouble replaces it first.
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
    // The tables below fill these fields by position, and since they are all ints the compiler
    // won't notice a swap. Keep this order and the tables in step.
    int device, port, driver, paperSize, bin, duplex, marginTop, marginLeft, marginBottom, marginRight,
        orientation;
};

// Orientation comes last here, after the margins, to match the field order of PrinterBlockIds.
constexpr PrinterBlockIds kDocumentPrinterIds{
    PrefId::PrintMRUDevice,    PrefId::PrintPort,        PrefId::PrintDriver,     PrefId::PrintStdPaperSize,
    PrefId::PrintBin,          PrefId::PrintDuplexMode,  PrefId::PrintMarginTop,  PrefId::PrintMarginLeft,
    PrefId::PrintMarginBottom, PrefId::PrintMarginRight, PrefId::PrintOrientation};
// The same fields for the labels printer, stored under their own ids so the two printers don't
// overwrite each other.
constexpr PrinterBlockIds kLabelsPrinterIds{
    PrefId::PrintLabelsDevice,      PrefId::PrintLabelsPort,       PrefId::PrintLabelsDriver,
    PrefId::PrintLabelsPaperSize,   PrefId::PrintLabelsBin,        PrefId::PrintLabelsDuplex,
    PrefId::PrintLabelsMarginTop,   PrefId::PrintLabelsMarginLeft, PrefId::PrintLabelsMarginBottom,
    PrefId::PrintLabelsMarginRight, PrefId::PrintLabelsOrientation};

// Fills a block from the registered values in memory, not from the file, so the ids must have been
// registered before. An id without a value yields an empty text or zero.
void ReadPrinterBlock(UserPrefsBase& prefs, const PrinterBlockIds& ids, PrintTextGroup& block)
{
    block.device = prefs.GetString(ids.device);
    block.port = prefs.GetString(ids.port);
    block.driver = prefs.GetString(ids.driver);
    // Preferences hold ints while the block holds 16-bit words, so only the low 16 bits survive
    // the cast: 65537 would become 1.
    block.paperSize = static_cast<WORD>(prefs.GetInt(ids.paperSize));
    block.bin = static_cast<WORD>(prefs.GetInt(ids.bin));
    block.duplex = static_cast<WORD>(prefs.GetInt(ids.duplex));
    block.marginTop = prefs.GetInt(ids.marginTop);
    block.marginLeft = prefs.GetInt(ids.marginLeft);
    block.marginBottom = prefs.GetInt(ids.marginBottom);
    block.marginRight = prefs.GetInt(ids.marginRight);
    block.orientation = prefs.GetInt(ids.orientation);
}

// Mirror of ReadPrinterBlock. It goes through the setters, so only fields that differ from the
// stored preference reach the file. A field added to one function has to be added to the other, or
// it will not survive a restart.
void WritePrinterBlock(UserPrefsBase& prefs, const PrinterBlockIds& ids, const PrintTextGroup& block)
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

// Only stores the program folder and the seeder. The maps stay empty and the file paths blank
// until Load runs.
CUserPrefs::CUserPrefs(const CString& programFolder_, MaterialsSeeder seeder)
    : programFolder(WithSeparator(programFolder_)), materialsSeeder(std::move(seeder))
{
}

CUserPrefs::CUserPrefs() : CUserPrefs(GetProgramFolder()) {}

CUserPrefs* CUserPrefs::CreateInstance()
{
    return CreateInstance(GetProgramFolder());
}

// Ownership of the new object is not returned as a smart pointer: the raw pointer goes to the base
// class, to g_instance and to the caller alike.
CUserPrefs* CUserPrefs::CreateInstance(const CString& programFolder, MaterialsSeeder seeder)
{
    auto* prefs = new CUserPrefs(programFolder, std::move(seeder));
    // Instance compares the base's pointer with g_instance, so both must be set to the same object
    // here.
    UserPrefsBase::SetInstance(prefs);
    g_instance = prefs;
    return prefs;
}

// Returns the store only while it is still the installed provider. Once a mismatch is seen the
// pointer is forgotten, and reinstalling the same object later does not bring it back; only
// CreateInstance sets it again.
CUserPrefs* CUserPrefs::Instance()
{
    // Only the addresses are compared, so the old object is not touched even if it no longer
    // exists.
    if (g_instance && UserPrefsBase::GetInstance() != g_instance)
        g_instance = nullptr;
    return g_instance;
}

// Registration ------------------------------------------------------------

void CUserPrefs::RegisterString(int id, const CString& section, const CString& key,
                                const CString& defaultValue)
{
    // Registering is also what loads the value, so prefsFile must be set and the file prepared
    // beforehand. Section and key are remembered so that later changes can be written back to the
    // same entry.
    texts[id] = ReadProfileText(prefsFile, section, key, defaultValue, kTextBufferSize);
    sections[id] = section;
    keys[id] = key;
}

void CUserPrefs::RegisterBool(int id, const CString& section, const CString& key, bool defaultValue)
{
    // The switch is kept in the file as a number. Any nonzero value reads as on, while saving
    // writes just 1 or 0.
    switches[id] = GetPrivateProfileIntW(section, key, defaultValue ? 1 : 0, prefsFile) != 0;
    sections[id] = section;
    keys[id] = key;
}

void CUserPrefs::RegisterInt(int id, const CString& section, const CString& key, int defaultValue,
                             int minimum, int maximum)
{
    // The profile call returns an unsigned number, so it is made signed before the bounds are
    // applied.
    const int value = static_cast<int>(GetPrivateProfileIntW(section, key, defaultValue, prefsFile));
    // An out-of-range entry is corrected in memory only. The file keeps the old number until the
    // preference is changed or the whole file is written.
    integers[id] = Clamp(value, minimum, maximum);
    sections[id] = section;
    keys[id] = key;
}

void CUserPrefs::RegisterDouble(int id, const CString& section, const CString& key, double defaultValue,
                                double minimum, double maximum)
{
    // There is no profile call for reals, so the default is turned into text and takes the same
    // way back through the parser as a stored entry.
    const CString text = ReadProfileText(prefsFile, section, key, FormatReal(defaultValue), kTextBufferSize);
    // Text that is not a number parses as 0.0 and is then clamped: "abc" with a minimum of 0.5
    // ends up as 0.5, not as the default.
    double value = _wtof(text);
    // Must come before Clamp, whose comparisons are all false for NaN.
    if (std::isnan(value))
        value = 0.0;
    reals[id] = Clamp(value, minimum, maximum);
    sections[id] = section;
    keys[id] = key;
}

// The default names come from the resource texts, but a name already in the file wins. Calling
// this again rereads the four entries and replaces what is in memory.
void CUserPrefs::RegisterDxfLayerNames()
{
    RegisterString(PrefId::DxfPartsLayer, _T("DXF"), _T("Parts Layer"), GetResourceText(201));
    RegisterString(PrefId::DxfLabelsLayer, _T("DXF"), _T("Labels Layer"), GetResourceText(202));
    RegisterString(PrefId::DxfSummaryLayer, _T("DXF"), _T("Summary Layer"), GetResourceText(203));
    RegisterString(PrefId::DxfSubstrateLayer, _T("DXF"), _T("Substrate Layer"), GetResourceText(204));
}

// Loading -----------------------------------------------------------------

void CUserPrefs::Load()
{
    // Each step needs the one before: the file path comes from the folders, the values from the
    // file, and the print records and number formats from the values.
    LoadFolders();
    LoadFile();
    LoadPrintSettings();
    ApplyNumberFormats();
}

// Settles where files live. When the system can't supply a folder, the program folder stands in
// for it, so the paths built below always have a base.
void CUserPrefs::LoadFolders()
{
    CString documents;
    if (GetSpecialFolder(CSIDL_PERSONAL, true, documents) && !documents.IsEmpty())
        documentsFolder = WithSeparator(documents);
    else
        documentsFolder = programFolder;

    CString appData;
    if (GetSpecialFolder(CSIDL_APPDATA, true, appData) && !appData.IsEmpty())
    {
        appData = WithSeparator(appData);
        // The parent is passed without its trailing separator, and the relative path covers both
        // the application's folder and the Filters folder inside it.
        CreateFolderPath(appData.Left(appData.GetLength() - 1), _T("Plankora/Filters"));
        appDataFolder = appData + _T("Plankora/");
        std::error_code error;
        // The outcome is judged by looking at the disk, not by a return value. If the folder is
        // not there, preferences are kept in the program folder.
        if (!std::filesystem::is_directory(std::filesystem::path(appDataFolder.str()), error))
            appDataFolder = programFolder;
    }
    else
    {
        appDataFolder = programFolder;
    }

    prefsFile = appDataFolder + _T("Prefs.ini");
    gridStateFile = appDataFolder + _T("GridStat.pkq");

    // These two paths are entered in the maps by hand, because they are computed on each start and
    // not read from the file. With a section and key they still take part in the full write.
    texts[PrefId::FolderGridStatPath] = gridStateFile;
    sections[PrefId::FolderGridStatPath] = _T("Folder Locations");
    keys[PrefId::FolderGridStatPath] = _T("GridStat Path");
    texts[PrefId::FolderAppDataPath] = appDataFolder;
    sections[PrefId::FolderAppDataPath] = _T("Folder Locations");
    keys[PrefId::FolderAppDataPath] = _T("AppData Path");
}

// Chooses between an existing file, an older installation and a first run, in that order. An
// existing file wins even if old files still lie in the program folder.
void CUserPrefs::LoadFile()
{
    if (FileExists(prefsFile))
    {
        loadState = 0;
    }
    else if (MigrateFromProgramFolder())
    {
        // Set after the migration has already written its folder entries, so that registering
        // below picks them up.
        loadState = 2;
    }
    else
    {
        // Reached only when there is neither a preferences file nor an old grid state to take
        // over.
        loadState = 1;
        SetUpFirstRun();
    }
    // Has to follow the migration or first-run setup, because registering reads the file as it
    // stands at that moment.
    RegisterAll();
    // A new or taken-over file gets every registered entry, defaults included. An existing file is
    // left as it is and changes only entry by entry.
    if (loadState == 1 || loadState == 2)
        WriteAllRegistered();
}

// The old "GridStat.pkm" in the program folder is the sign of an older installation. Without it
// nothing is changed and the caller goes on to the first-run setup.
bool CUserPrefs::MigrateFromProgramFolder()
{
    const CString oldGridState = programFolder + _T("GridStat.pkm");
    if (!FileExists(oldGridState))
        return false;
    // The move also renames the file to the name now in use. A failure is logged but does not stop
    // the takeover.
    if (!MoveFile(oldGridState, gridStateFile))
        SessionLog::Instance().Log(2, _T("Could not move ") + oldGridState + _T(" to ") + gridStateFile);
    // The older installation kept its import formats and raw materials in the program folder, so
    // the new file is pointed there. This must happen before RegisterAll reads these entries.
    const bool formats = WritePrivateProfileStringW(_T("Folder Locations"), _T("Import Formats"),
                                                    programFolder, prefsFile) != FALSE;
    const bool materials = WritePrivateProfileStringW(_T("Folder Locations"), _T("Raw Materials"),
                                                      programFolder, prefsFile) != FALSE;
    if (!formats || !materials)
        SessionLog::Instance().Log(2, _T("Could not write the preferences file ") + prefsFile);
    // True even after a logged failure: an older installation was found, and the first-run setup
    // must not run over it.
    return true;
}

void CUserPrefs::SetUpFirstRun()
{
    // The seeder is optional, and calling an empty std::function would throw. Its result is not
    // used, so a failed seeding does not hold up start-up.
    if (materialsSeeder)
        materialsSeeder(appDataFolder);
    CopyFolderContents(programFolder + _T("Filters"), appDataFolder + _T("Filters"));
    const CString gridState = programFolder + _T("GridStat.pkq");
    // TRUE makes the copy fail if the target exists, so a grid state the user already has is kept.
    if (FileExists(gridState))
        CopyFile(gridState, gridStateFile, TRUE);
}

void CUserPrefs::WriteAllRegistered()
{
    // After a deletion on request, writing here would bring the file back and the next start would
    // no longer be a first run.
    if (prefsFileDeleted)
        return;
    // The file then holds every preference known so far: texts, on/off values,
    // integers, reals, each group by id. The sections go in at once, in the layout
    // entry-by-entry writes would give (sections in the order they first appear,
    // entries in writing order), instead of rewriting the file per entry.
    std::vector<ProfileSection> layout;
    // Puts one value into the layout, creating its section when first met.
    auto add = [&](int id, const CString& value) {
        // The getters insert a blank entry for an unknown id, so the value maps can hold ids that
        // have no section or key. Those have no place in the file and are passed over.
        const auto section = sections.find(id);
        const auto key = keys.find(id);
        if (section == sections.end() || key == keys.end())
            return;
        // Section and key names are compared without regard to case, as Windows does in profile
        // files. "DXF" and "dxf" therefore share one section.
        auto it = std::find_if(layout.begin(), layout.end(), [&](const ProfileSection& entry) {
            return entry.name.CompareNoCase(section->second) == 0;
        });
        if (it == layout.end())
            it = layout.insert(layout.end(), {section->second, {}});
        for (auto& [entryKey, entryValue] : it->entries)
        {
            // When two ids share a section and key, the later one replaces the value at the
            // earlier position, just as a second write to the file would. Texts come first and
            // reals last, so a real would win over a text.
            if (entryKey.CompareNoCase(key->second) == 0)
            {
                entryKey = key->second;
                entryValue = value;
                return;
            }
        }
        it->entries.emplace_back(key->second, value);
    };
    // The maps iterate in ascending id order, which makes the layout the same from run to run for
    // the same registrations.
    for (const auto& [id, value] : texts)
        add(id, value);
    for (const auto& [id, value] : switches)
        add(id, value ? _T("1") : _T("0"));
    for (const auto& [id, value] : integers)
        add(id, IntToText(value));
    for (const auto& [id, value] : reals)
        add(id, FormatReal(value));

    if (!WriteProfileSections(prefsFile, layout))
        SessionLog::Instance().Log(2, _T("Could not write the preferences file ") + prefsFile);
}

// Copies the registered values into the two records handed out by GetPrintSetup and
// GetLabelSettings. It runs once in Load; a later SetInt or SetBool on one of these ids changes
// the preference but not the record.
void CUserPrefs::LoadPrintSettings()
{
    PrintSetupSettings& p = printSetup;
    p.pickListsOnNewPages = GetBool(PrefId::PrintPickListsOnNewPages);
    p.skipBlankSections = GetBool(PrefId::PrintSkipEmptySections);
    p.range = GetInt(PrefId::PrintRange);
    p.sectionMask = GetInt(PrefId::PrintDocSections);
    p.layoutsPerPageSG = GetInt(PrefId::PrintLayoutsPageConfigSG);
    p.layoutsPerPageDL = GetInt(PrefId::PrintLayoutsPageConfigDL);
    p.layoutWithTakeOff = GetBool(PrefId::PrintLayoutWithTakeOff);

    ReadPrinterBlock(*this, kDocumentPrinterIds, p.documentPrinter);
    ReadPrinterBlock(*this, kLabelsPrinterIds, p.labelsPrinter);

    // Must list the same fields and ids as SetLabelSettings, or a setting would be saved and not
    // come back, or the reverse.
    LabelSettings& s = labelSettings;
    s.labelWidth = GetDouble(PrefId::LabelsWidth);
    s.labelHeight = GetDouble(PrefId::LabelsHeight);
    s.numberAcross = GetInt(PrefId::LabelsNumberAcross);
    s.numberDown = GetInt(PrefId::LabelsNumberDown);
    s.sideMargin = GetDouble(PrefId::LabelsSideMargin);
    s.topMargin = GetDouble(PrefId::LabelsTopMargin);
    s.horizontalGap = GetDouble(PrefId::LabelsHorizontalGap);
    s.verticalGap = GetDouble(PrefId::LabelsVerticalGap);
    s.labelFont.face = GetString(PrefId::LabelsFontFace);
    s.labelFont.height = GetInt(PrefId::LabelsFontHeight);
    s.labelFont.pointSize = GetInt(PrefId::LabelsFontPoint);
    s.labelFont.weight = GetInt(PrefId::LabelsFontWeight);
    s.labelFont.italic = GetBool(PrefId::LabelsFontItalic);
    s.onePerCopy = GetBool(PrefId::LabelsMultiCopiesPerPart);
    s.showDescription = GetBool(PrefId::LabelsShowDescription);
    s.showSubAssembly = GetBool(PrefId::LabelsShowSubAssembly);
    s.showDimensions = GetBool(PrefId::LabelsShowDimensions);
    s.dimensionsAsCut = GetBool(PrefId::LabelsDimensionsAsCut);
    s.showNotes = GetBool(PrefId::LabelsShowNotes);
    s.showMaterialName = GetBool(PrefId::LabelsShowMatInfo);
    s.showInfo = GetBool(PrefId::LabelsShowUserInfo);
    s.showCopies = GetBool(PrefId::LabelsShowCopies);
    s.infoFont.face = GetString(PrefId::LabelsInfoFace);
    s.infoFont.height = GetInt(PrefId::LabelsInfoHeight);
    s.infoFont.pointSize = GetInt(PrefId::LabelsInfoPoint);
    s.infoFont.weight = GetInt(PrefId::LabelsInfoWeight);
    s.infoFont.italic = GetBool(PrefId::LabelsInfoItalic);
}

// Hands this store over as the source of the display formats, so it can run only after the values
// are registered.
void CUserPrefs::ApplyNumberFormats()
{
    ApplyDisplayFormatPreferences(*this);
}

// Values ------------------------------------------------------------------

bool CUserPrefs::IsFirstRun()
{
    // A takeover from an older installation has load state 2 and does not count as a first run.
    return loadState == 1;
}

// The reference points into the map. It stays valid while other ids are added, but its text
// changes with the next SetString for the same id. An unknown id gets an empty entry.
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

// Setters change memory before calling this, so a skipped or failed write still leaves the new
// value in force for the rest of the run.
void CUserPrefs::Write(int id, const CString& value)
{
    const auto section = sections.find(id);
    const auto key = keys.find(id);
    // An id that was never registered has no place in the file.
    if (prefsFileDeleted || section == sections.end() || key == keys.end())
        return;
    if (!WritePrivateProfileStringW(section->second, key->second, value, prefsFile))
        SessionLog::Instance().Log(2, _T("Could not write the preference \"") + key->second + _T("\" to ") +
                                          prefsFile);
}

void CUserPrefs::SetDouble(int id, double value)
{
    // An id without a value is created as 0.0 here, so setting it to 0.0 counts as no change.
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
    // Uses find, not the index operator, so that a missing id is not taken for one already set to
    // false. The first value is stored even when it is false.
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
    // An id without a value reads as false and so becomes true.
    SetBool(id, !GetBool(id));
}

// Styles 4 and 5 count as metric. Any other style does not, including the 0 returned when none is
// registered.
bool CUserPrefs::IsMetric()
{
    const int style = GetInt(PrefId::NumbersDimensionsStyle);
    return style == 4 || style == 5;
}

// Records -------------------------------------------------------------------

PrintSetupSettings& CUserPrefs::GetPrintSetup()
{
    // Gives direct access to the record. Edits made through the reference last for the run only,
    // until the record is passed to SetPrintSetup.
    return printSetup;
}

// The setters compare with the value maps, not with the record, so a record edited through
// GetPrintSetup and passed back in is still recognised as changed and saved.
void CUserPrefs::SetPrintSetup(const PrintSetupSettings& settings)
{
    SetBool(PrefId::PrintPickListsOnNewPages, settings.pickListsOnNewPages);
    SetBool(PrefId::PrintSkipEmptySections, settings.skipBlankSections);
    SetInt(PrefId::PrintRange, settings.range);
    SetInt(PrefId::PrintDocSections, settings.sectionMask);
    SetInt(PrefId::PrintLayoutsPageConfigSG, settings.layoutsPerPageSG);
    SetInt(PrefId::PrintLayoutsPageConfigDL, settings.layoutsPerPageDL);
    SetBool(PrefId::PrintLayoutWithTakeOff, settings.layoutWithTakeOff);

    WritePrinterBlock(*this, kDocumentPrinterIds, settings.documentPrinter);
    WritePrinterBlock(*this, kLabelsPrinterIds, settings.labelsPrinter);

    printSetup = settings;
}

void CUserPrefs::ResetPrinters()
{
    // Works on a copy so that only the two printer blocks return to their defaults; page range,
    // sections and layout choices are kept.
    PrintSetupSettings settings = printSetup;
    settings.documentPrinter = PrintTextGroup();
    settings.labelsPrinter = PrintTextGroup();
    SetPrintSetup(settings);
}

LabelSettings& CUserPrefs::GetLabelSettings()
{
    return labelSettings;
}

// Saves each changed field as its own entry and then replaces the record, so GetLabelSettings and
// the preferences agree afterwards.
void CUserPrefs::SetLabelSettings(const LabelSettings& s)
{
    SetDouble(PrefId::LabelsWidth, s.labelWidth);
    SetDouble(PrefId::LabelsHeight, s.labelHeight);
    SetInt(PrefId::LabelsNumberAcross, s.numberAcross);
    SetInt(PrefId::LabelsNumberDown, s.numberDown);
    SetDouble(PrefId::LabelsSideMargin, s.sideMargin);
    SetDouble(PrefId::LabelsTopMargin, s.topMargin);
    SetDouble(PrefId::LabelsHorizontalGap, s.horizontalGap);
    SetDouble(PrefId::LabelsVerticalGap, s.verticalGap);
    SetString(PrefId::LabelsFontFace, s.labelFont.face);
    SetInt(PrefId::LabelsFontHeight, s.labelFont.height);
    SetInt(PrefId::LabelsFontPoint, s.labelFont.pointSize);
    SetInt(PrefId::LabelsFontWeight, s.labelFont.weight);
    SetBool(PrefId::LabelsFontItalic, s.labelFont.italic);
    SetBool(PrefId::LabelsMultiCopiesPerPart, s.onePerCopy);
    SetBool(PrefId::LabelsShowDescription, s.showDescription);
    SetBool(PrefId::LabelsShowSubAssembly, s.showSubAssembly);
    SetBool(PrefId::LabelsShowDimensions, s.showDimensions);
    SetBool(PrefId::LabelsDimensionsAsCut, s.dimensionsAsCut);
    SetBool(PrefId::LabelsShowNotes, s.showNotes);
    SetBool(PrefId::LabelsShowMatInfo, s.showMaterialName);
    SetBool(PrefId::LabelsShowUserInfo, s.showInfo);
    SetBool(PrefId::LabelsShowCopies, s.showCopies);
    SetString(PrefId::LabelsInfoFace, s.infoFont.face);
    SetInt(PrefId::LabelsInfoHeight, s.infoFont.height);
    SetInt(PrefId::LabelsInfoPoint, s.infoFont.pointSize);
    SetInt(PrefId::LabelsInfoWeight, s.infoFont.weight);
    SetBool(PrefId::LabelsInfoItalic, s.infoFont.italic);
    labelSettings = s;
}

// The scope picks the groups to save: 0 none, 1 both, 2 pricing only, 3 terms and company details
// only. For example, scope 2 with withLanguage set saves the language and the pricing group.
void CUserPrefs::SaveProposalDefaults(const ProposalDefaults& s, int scope, bool withLanguage)
{
    // Scope 0 saves nothing at all, not even the language.
    if (scope == 0)
        return;
    if (withLanguage)
        SetString(PrefId::ProposalLanguage, s.language);
    if (scope == 1 || scope == 3)
    {
        SetBool(PrefId::ProposalCurrentDate, s.useCurrentDate);
        SetString(PrefId::ProposalTerms, s.terms);
        SetBool(PrefId::ProposalIsValidTimePeriod, s.validityIsPeriod);
        // Only a period is kept as a default. When validity is not a period its text is left out,
        // and the period saved earlier stays in place.
        if (s.validityIsPeriod)
            SetString(PrefId::ProposalValidUntilPeriod, s.validity);
        SetBool(PrefId::ProposalAllowCoChangeIfLocked, s.allowChangesIfLocked);
        SetInt(PrefId::ProposalDetailLevel, s.detailLevel);
        SetBool(PrefId::ProposalIncludeSignature, s.includeSignature);
        SetString(PrefId::ProposalCompanyName, s.companyName);
        SetString(PrefId::ProposalPreparedBy, s.preparedBy);
        SetString(PrefId::ProposalCompanyAddress, s.companyAddress);
        SetString(PrefId::ProposalCompanyCity, s.companyCity);
        SetString(PrefId::ProposalCompanyState, s.companyState);
        SetString(PrefId::ProposalCompanyZip, s.companyZip);
        SetString(PrefId::ProposalCompanyCountry, s.companyCountry);
        SetString(PrefId::ProposalCompanyPhone, s.companyPhone);
        SetString(PrefId::ProposalCompanyFax, s.companyFax);
        SetString(PrefId::ProposalCompanyEmail, s.companyEmail);
        SetString(PrefId::ProposalCompanyLogo, s.logoFile);
    }
    if (scope == 1 || scope == 2)
    {
        SetBool(PrefId::ProposalAllowPrChangeIfLocked, s.allowPricingChangesIfLocked);
        SetBool(PrefId::ProposalIncludeMarkups, s.includeMarkups);
        SetBool(PrefId::ProposalIncludeOverhead, s.includeOverhead);
        SetBool(PrefId::ProposalIncludeContingency, s.includeContingency);
        SetBool(PrefId::ProposalIncludeProfit, s.includeProfit);
        SetBool(PrefId::ProposalIncludeShipping, s.includeShipping);
        SetInt(PrefId::ProposalOverheadBasisType, s.overhead.type);
        SetDouble(PrefId::ProposalOverheadBasisRate, s.overhead.rate);
        SetInt(PrefId::ProposalOverheadRateDecimals, s.overhead.decimals);
        SetInt(PrefId::ProposalContingencyBasisType, s.contingency.type);
        SetDouble(PrefId::ProposalContingencyBasisRate, s.contingency.rate);
        SetInt(PrefId::ProposalContingencyRateDecimals, s.contingency.decimals);
        SetInt(PrefId::ProposalProfitBasisType, s.profit.type);
        SetDouble(PrefId::ProposalProfitBasisRate, s.profit.rate);
        SetInt(PrefId::ProposalProfitRateDecimals, s.profit.decimals);
        SetInt(PrefId::ProposalShippingBasisType, s.shipping.type);
        SetDouble(PrefId::ProposalShippingBasisRate, s.shipping.rate);
        SetBool(PrefId::ProposalShippingTaxable1, s.shippingTaxable1);
        SetBool(PrefId::ProposalShippingTaxable2, s.shippingTaxable2);
        SetBool(PrefId::ProposalIncludeTax1, s.includeTax1);
        SetString(PrefId::ProposalTax1Name, s.tax1Name);
        SetDouble(PrefId::ProposalTax1Rate, s.tax1Rate);
        SetInt(PrefId::ProposalTax1RateDecimals, s.tax1Decimals);
        SetBool(PrefId::ProposalIncludeTax2, s.includeTax2);
        SetString(PrefId::ProposalTax2Name, s.tax2Name);
        SetDouble(PrefId::ProposalTax2Rate, s.tax2Rate);
        SetInt(PrefId::ProposalTax2RateDecimals, s.tax2Decimals);
        SetBool(PrefId::ProposalTax2OnTax1, s.tax2OnTax1);
        SetBool(PrefId::ProposalTax1OnIndirect, s.tax1OnIndirect);
        SetBool(PrefId::ProposalTax2OnIndirect, s.tax2OnIndirect);
        SetBool(PrefId::ProposalApplyDiscount, s.discountApplied);
        SetBool(PrefId::ProposalIsDiscountFixed, s.discountFixed);
        SetDouble(PrefId::ProposalDiscountAmt, s.discountAmount);
        SetDouble(PrefId::ProposalDiscountPct, s.discountPercent);
        SetInt(PrefId::ProposalDiscountPctDecimals, s.discountDecimals);
    }
}

// Reads the placement from the application's profile, so it depends neither on Load nor on the
// preferences file. With nothing stored, the normal rectangle runs from 0,0 to 500 across and 400
// down.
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
    // The chain stops at the first failure, so the remaining values are not tried and a single
    // message is logged. Values written before the failure stay.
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
    // Removing a file that does not exist is not an error, so that case also counts as success.
    std::filesystem::remove(std::filesystem::path(prefsFile.str()), error);
    if (!error)
    {
        // From here on Write and WriteAllRegistered do nothing. Preferences can still change in
        // memory, but the changes end with the run.
        prefsFileDeleted = true;
        return true;
    }
    // On failure the flag stays unset, so the file remains in use and later changes are still
    // written to it.
    AfxMessageBox(FormatString(_T("Unable to remove %s.\n%s"), static_cast<LPCTSTR>(prefsFile),
                               static_cast<LPCTSTR>(CString(FromUtf8(error.message())))),
                  MB_OK | MB_ICONERROR);
    return false;
}
