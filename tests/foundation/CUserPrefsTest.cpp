/*
 * Exercises the preference store against an INI file under a temporary root: defaults, limits
 * applied on reading, write-through setters, first run, migration, and the grouped print, label
 * and proposal records. A case that needs given contents writes Prefs.ini, loads a CUserPrefs, and
 * then checks either the object's values or the text left on disk. Several cases load a second
 * object to show that a value came back from the file and not from memory. The display format, the
 * installed provider and the C locale are process-wide, so the cases that change them reset them.
 */
#include "tests/common/FoundationTestSupport.h"

#include "foundation/CUserPrefs.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/DisplayFormatPreferences.h"
#include "foundation/PreferenceIds.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Registry.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>

namespace
{

// GoogleTest builds a new fixture object for each test, so every test works in its own folder tree
// and no Prefs.ini carries over from one to the next.
class CUserPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the program folder is made here. The data folder and Prefs.ini are left out, so a
        // test that loads without writing anything first is a first run.
        std::filesystem::create_directories(root.Path() / "program");
        // Loading preferences replaces the current display format, so it is reset both before and
        // after a test. Otherwise a style read in one case would still be current in the next.
        DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
    }
    void TearDown() override { DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat()); }

    std::filesystem::path AppData() const { return root.Path() / "data" / "Plankora"; }
    std::filesystem::path PrefsPath() const { return AppData() / "Prefs.ini"; }
    CString ProgramFolder() const { return root.Folder("program"); }

    // Construction alone does not read the file; Load does. Each call returns a new object, so
    // calling this a second time shows what the file holds and not what the first object
    // remembers.
    std::unique_ptr<CUserPrefs> LoadPrefs()
    {
        auto prefs = std::make_unique<CUserPrefs>(ProgramFolder());
        prefs->Load();
        return prefs;
    }

    // Goes to the file through the profile API and bypasses CUserPrefs, so a check sees the stored
    // text and no cached value. The fallback <missing> tells an absent entry from one that is
    // present but empty, which reads as "". The buffer holds 299 characters and the terminator;
    // longer text would be cut.
    CString ReadEntry(const wchar_t* section, const wchar_t* key)
    {
        wchar_t buffer[300] = {};
        GetPrivateProfileStringW(section, key, L"<missing>", buffer, 300, FromUtf8(PrefsPath().string()));
        return buffer;
    }

    // Writing even an empty text creates the file, and its existence alone makes the following
    // load an ordinary start instead of a first run.
    void WritePrefs(const std::string& text) { WriteTextFile(PrefsPath(), text); }

    // Declared before folders because folders is initialised from root.Path(). Members are also
    // destroyed in reverse order, so the override ends while the temporary folder still exists.
    TempFolder root;
    UserFoldersOverride folders{root.Path()};
};

} // namespace

TEST_F(CUserPrefsTest, FirstRunWritesEveryPreference)
{
    auto prefs = LoadPrefs();
    EXPECT_TRUE(prefs->IsFirstRun());
    // The load state is 1 after a first run, 0 when the file was already there, and 2 after a
    // migration.
    EXPECT_EQ(prefs->GetLoadState(), 1);
    ASSERT_TRUE(std::filesystem::exists(PrefsPath()));
    EXPECT_TRUE(std::filesystem::is_directory(AppData() / "Filters"));

    // Folder values end in a separator, so a file name can be appended directly, as in appData +
    // "GridStat.pkq" below.
    const CString appData = FromUtf8(AppData().string() + "/");
    EXPECT_EQ(prefs->AppDataFolder(), appData);
    EXPECT_EQ(prefs->GetString(PrefId::FolderAppDataPath), appData);
    EXPECT_EQ(prefs->GetString(PrefId::FolderGridStatPath), appData + L"GridStat.pkq");
    EXPECT_EQ(prefs->GetString(PrefId::FolderImportFormats), appData + L"Filters/");

    // Every row but the four DXF layer names, in the written forms.
    const std::string text = ReadTextFile(PrefsPath());
    // Counts entries by their equals signs. This holds only while no written key or value contains
    // one itself; a default with an equals sign in it would raise the count.
    int entries = 0;
    for (char c : text)
        entries += c == '=';
    EXPECT_EQ(entries, 253);
    // Reals are written with six decimals. The three metric defaults equal 19, 1200 and 2400
    // divided by 25.4: 19 / 25.4 = 0.74803149, for example, is stored as 0.748031.
    EXPECT_EQ(ReadEntry(L"Defaults", L"Metric Thickness"), CString(L"0.748031"));
    EXPECT_EQ(ReadEntry(L"Defaults", L"Metric SG Width"), CString(L"47.244094"));
    EXPECT_EQ(ReadEntry(L"Defaults", L"Metric SG Length"), CString(L"94.488189"));
    EXPECT_EQ(ReadEntry(L"Proposal", L"Language"), CString(L"English"));
    EXPECT_EQ(ReadEntry(L"Folder Locations", L"AppData Path"), appData);
    EXPECT_EQ(ReadEntry(L"Print Options", L"Skip Empty Sections"), CString(L"1"));
    EXPECT_EQ(ReadEntry(L"Labels Settings", L"Font Height"), CString(L"-11"));
    EXPECT_EQ(ReadEntry(L"DXF", L"Parts Layer"), CString(L"<missing>"));

    // The layer names are not part of the full write, so they need this call after Load. The check
    // for the missing entry has to come before it.
    prefs->RegisterDxfLayerNames();
    EXPECT_EQ(prefs->GetString(PrefId::DxfPartsLayer), CString(L"Parts"));
    EXPECT_EQ(prefs->GetString(PrefId::DxfSubstrateLayer), CString(L"Substrate"));

    // The next start finds the file.
    auto again = LoadPrefs();
    EXPECT_FALSE(again->IsFirstRun());
    EXPECT_EQ(again->GetLoadState(), 0);
}

TEST_F(CUserPrefsTest, TheWholeFileIsWrittenAsEntryByEntryWritesWouldLeaveIt)
{
    // A migration writes two folders first; the full write keeps them in their section.
    for (const bool migrated : {false, true})
    {
        SCOPED_TRACE(migrated ? "migrated" : "first run");
        // SetUp runs once per test and not once per pass. Without this removal the second pass
        // would find the Prefs.ini of the first and load it as an ordinary start, and no migration
        // would happen.
        std::filesystem::remove_all(AppData());
        if (migrated)
            WriteTextFile(root.Path() / "program" / "GridStat.pkm", "grid state");
        LoadPrefs();
        const std::string text = ReadTextFile(PrefsPath());
        // UTF-8 without a mark, CR LF after every line, one header per section.
        EXPECT_EQ(text.rfind("[Folder Locations]\r\nImport Formats=", 0), 0u);
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        std::set<std::string> headers;
        size_t lines = 0;
        // Each pass takes one line and moves start past its newline. The two assertions come
        // before text[end - 1] is read: the newline must exist and must not be the first character
        // of the line, or the index would fall into the line before or ahead of the text.
        for (size_t start = 0; start < text.size(); ++lines)
        {
            const size_t end = text.find('\n', start);
            ASSERT_NE(end, std::string::npos);
            ASSERT_GT(end, start);
            EXPECT_EQ(text[end - 1], '\r');
            const std::string line = text.substr(start, end - 1 - start);
            // insert reports false in second for a header it already holds, so a section that was
            // split and opened twice fails here.
            if (line.front() == '[')
                EXPECT_TRUE(headers.insert(line).second) << line;
            else
                EXPECT_NE(line.find('='), std::string::npos) << line;
            start = end + 1;
        }
        EXPECT_EQ(headers.size(), 25u);
        // With 25 headers this makes 253 + 25 = 278 lines, which leaves no room for blank lines
        // between the sections.
        EXPECT_EQ(lines, 253u + headers.size());
    }
}

TEST_F(CUserPrefsTest, EmptyFileReadsEveryDefault)
{
    WritePrefs("");
    auto prefs = LoadPrefs();
    EXPECT_FALSE(prefs->IsFirstRun());
    EXPECT_TRUE(ReadTextFile(PrefsPath()).empty()); // nothing written when the file exists

    // The ids used here are grouped by type: 1xxx for strings, 2xxx for booleans, 3xxx for
    // integers and 4xxx for reals. The loops pass bare numbers, and the streamed id names the row
    // that failed.
    struct IntCase
    {
        int id;
        int value;
    };
    for (const IntCase& c : {IntCase{3016, 1},
                             {3017, 4},
                             {3018, 2},
                             {3021, 34},
                             {3024, -11},
                             {3054, -1},
                             {3061, 9},
                             {3090, 1},
                             {3046, 7},
                             {3060, 8421504},
                             {3089, 63},
                             {3029, 80}})
        EXPECT_EQ(prefs->GetInt(c.id), c.value) << c.id;
    struct BoolCase
    {
        int id;
        bool value;
    };
    for (const BoolCase& c : {BoolCase{2001, false},
                              {2002, true},
                              {2037, false},
                              {2047, true},
                              {2130, true},
                              {2140, true},
                              {2114, false}})
        EXPECT_EQ(prefs->GetBool(c.id), c.value) << c.id;
    struct RealCase
    {
        int id;
        double value;
    };
    for (const RealCase& c : {RealCase{4001, 2.625},
                              {4003, 0.1875},
                              {4007, 0.5},
                              {4021, 48.0},
                              {4023, 0.748031},
                              {4019, 2.0},
                              {4012, 0.0}})
        EXPECT_DOUBLE_EQ(prefs->GetDouble(c.id), c.value) << c.id;
    EXPECT_EQ(prefs->GetString(PrefId::FontGridFace), CString(L"Verdana"));
    EXPECT_EQ(prefs->GetString(PrefId::FontMainTabFace), CString(L"Tahoma"));
    EXPECT_EQ(prefs->GetString(PrefId::DxfSubstrateColor), CString(L"162"));
    EXPECT_EQ(prefs->GetString(PrefId::ProposalLanguage), CString(L"English"));
    // Two fallbacks in a row: without an entry the DXF export folder takes the value of the export
    // folder, which without an entry is the documents folder.
    EXPECT_EQ(prefs->GetString(PrefId::DxfExportFolder), prefs->GetString(PrefId::FolderExport));
    EXPECT_EQ(prefs->GetString(PrefId::FolderExport), prefs->DocumentsFolder());
    EXPECT_TRUE(prefs->GetString(PrefId::RegionalLanguage).IsEmpty());

    // Ids never registered read as the type's empty value.
    EXPECT_TRUE(prefs->GetString(1999).IsEmpty());
    EXPECT_FALSE(prefs->GetBool(2999));
    EXPECT_EQ(prefs->GetInt(3999), 0);
    EXPECT_EQ(prefs->GetDouble(4999), 0.0);

    // The grouped records must show defaults as well when the file has no entries, just as the
    // single getters do.
    const PrintSetupSettings& print = prefs->GetPrintSetup();
    EXPECT_EQ(print.documentPrinter.marginTop, 500);
    EXPECT_EQ(print.labelsPrinter.bin, 7);
    EXPECT_TRUE(print.skipBlankSections);
    const LabelSettings& labels = prefs->GetLabelSettings();
    EXPECT_EQ(labels.numberDown, 10);
    EXPECT_DOUBLE_EQ(labels.paperWidth, 8.5);
    EXPECT_EQ(labels.infoFont.face, CString(L"Verdana"));
}

TEST_F(CUserPrefsTest, ValuesReadFromTheFileAreBroughtIntoBounds)
{
    // The entries lie mostly outside their limits, and reading moves such a value to the nearest
    // limit instead of dropping it for the default. Dimensions Precision=9 becomes 4, Height=99
    // becomes 15.0, Tax1 rate=1.5 becomes 1.0 and Horz Resize Bar=-5 becomes -1.
    WritePrefs("[Numbers and Dimensions]\nDimensions Precision=9\nDimensions Decimals=7\n"
               "Nominal Width Increment=0.3333333\nDimension Alignment=77\n"
               "[Labels Settings]\nFont Height=0\nNumber Across=0\nWidth=abc\nHeight=99\n"
               "[UI Raw Materials]\nHorz Resize Bar=-5\n"
               "[Colors and Shading]\nNormal Part Pattern=123456\n"
               "[Proposal]\nTax1 rate=1.5\nLanguage=Spanish\n"
               "[Folder Locations]\nExport=/exports/\nGridStat Path=/elsewhere\n"
               "[Regional Settings]\nLanguage=French\n"
               "[Font Options]\nGrid Face=" +
               std::string(300, 'x') + "\n");
    auto prefs = LoadPrefs();
    EXPECT_EQ(prefs->GetInt(PrefId::NumbersDimensionsPrecision), 4);
    EXPECT_EQ(prefs->GetInt(PrefId::NumbersDimensionsDecimals), 4);
    // All seven decimals survive, so reading does not round to the six that writing produces.
    EXPECT_DOUBLE_EQ(prefs->GetDouble(PrefId::NumbersNominalWidthIncrement), 0.3333333);
    EXPECT_EQ(prefs->GetInt(PrefId::NumbersDimensionAlignment), 77); // no bounds
    // Font heights are negative here, the default being -11, so 0 lies above the range and comes
    // down to its upper limit of -2.
    EXPECT_EQ(prefs->GetInt(PrefId::LabelsFontHeight), -2);
    EXPECT_EQ(prefs->GetInt(PrefId::LabelsNumberAcross), 1);
    // Text that is not a number reads as zero and not as the preference's default.
    EXPECT_DOUBLE_EQ(prefs->GetDouble(PrefId::LabelsWidth), 0.0);
    EXPECT_DOUBLE_EQ(prefs->GetDouble(PrefId::LabelsHeight), 15.0);
    EXPECT_EQ(prefs->GetInt(PrefId::RawMaterialsWindowHorzResizeBar), -1);
    EXPECT_EQ(prefs->GetInt(PrefId::ColorNormalPartPattern), 123456);
    EXPECT_DOUBLE_EQ(prefs->GetDouble(PrefId::ProposalTax1Rate), 1.0);
    // The regional language in this file is French, yet the proposal's own entry wins. The second
    // file below has no such entry and shows the fallback.
    EXPECT_EQ(prefs->GetString(PrefId::ProposalLanguage), CString(L"Spanish"));
    EXPECT_EQ(prefs->GetString(PrefId::DxfExportFolder),
              CString(L"/exports/")); // follows Export while it has no entry
    EXPECT_NE(prefs->GetString(PrefId::FolderGridStatPath),
              CString(L"/elsewhere")); // never read from the file
    // The file holds 300 characters for this value; strings are cut to 254 on reading.
    EXPECT_EQ(prefs->GetString(PrefId::FontGridFace).GetLength(), 254);

    // Covers the lower end, where -1 is raised to 0, and leaves out the Proposal section so that
    // its language has to come from the regional setting.
    WritePrefs("[Numbers and Dimensions]\nDimensions Decimals=-1\n[Regional Settings]\nLanguage=French\n");
    auto second = LoadPrefs();
    EXPECT_EQ(second->GetInt(PrefId::NumbersDimensionsDecimals), 0);
    EXPECT_EQ(second->GetString(PrefId::ProposalLanguage),
              CString(L"French")); // the proposal language follows 1010
}

TEST_F(CUserPrefsTest, SettersWriteThroughAndRoundTrip)
{
    WritePrefs("");
    {
        auto prefs = LoadPrefs();
        // The accented letters are outside ASCII, so they come back intact only if writing and
        // reading agree on the file's encoding.
        prefs->SetString(PrefId::ProposalCompanyName, L"Fernhollow \u00C9b\u00E9nisterie");
        prefs->SetBool(PrefId::GridAbbreviatedHeaders, true);
        prefs->SetInt(PrefId::NumbersDimensionsStyle, 3);
        prefs->SetInt(PrefId::LabelsNumberAcross, 0); // setters do not clamp
        prefs->SetDouble(PrefId::ProposalTax1Rate, 0.0725);
        EXPECT_EQ(prefs->GetInt(PrefId::LabelsNumberAcross), 0);
    }
    EXPECT_EQ(ReadEntry(L"Proposal", L"Company name"), CString(L"Fernhollow \u00C9b\u00E9nisterie"));
    EXPECT_EQ(ReadEntry(L"Grid Options", L"Abbreviated Headers"), CString(L"1"));
    EXPECT_EQ(ReadEntry(L"Numbers and Dimensions", L"Dimensions Style"), CString(L"3"));
    // The out-of-range 0 reaches both memory and the file unchanged. Limits apply on loading,
    // which is why the next object reads 1 from this same entry.
    EXPECT_EQ(ReadEntry(L"Labels Settings", L"Number Across"), CString(L"0"));
    // A real goes to the file with six decimals. 0.0725 survives that exactly, but a value with
    // more decimals would come back rounded.
    EXPECT_EQ(ReadEntry(L"Proposal", L"Tax1 rate"), CString(L"0.072500"));

    auto prefs = LoadPrefs();
    EXPECT_EQ(prefs->GetString(PrefId::ProposalCompanyName), CString(L"Fernhollow \u00C9b\u00E9nisterie"));
    EXPECT_TRUE(prefs->GetBool(PrefId::GridAbbreviatedHeaders));
    EXPECT_EQ(prefs->GetInt(PrefId::NumbersDimensionsStyle), 3);
    EXPECT_EQ(prefs->GetInt(PrefId::LabelsNumberAcross), 1); // read back into its bounds
    EXPECT_DOUBLE_EQ(prefs->GetDouble(PrefId::ProposalTax1Rate), 0.0725);
}

TEST_F(CUserPrefsTest, EqualValuesWriteNothingAndToggleFlips)
{
    WritePrefs("");
    auto prefs = LoadPrefs();
    // Each of these values equals the default already in memory. A setter that wrote without
    // comparing first would add an entry, and the file would no longer be empty.
    prefs->SetInt(PrefId::NumbersDimensionsStyle, 1);
    prefs->SetString(PrefId::FontGridFace, L"Verdana");
    prefs->SetDouble(PrefId::NumbersNominalWidthIncrement, 0.5);
    prefs->SetBool(PrefId::PrintSkipEmptySections, true);
    EXPECT_TRUE(ReadTextFile(PrefsPath()).empty());

    prefs->Toggle(PrefId::GridAbbreviatedHeaders);
    EXPECT_TRUE(prefs->GetBool(PrefId::GridAbbreviatedHeaders));
    EXPECT_EQ(ReadEntry(L"Grid Options", L"Abbreviated Headers"), CString(L"1"));
    // Toggling back to the default stores an explicit 0; the entry is not removed from the file.
    prefs->Toggle(PrefId::GridAbbreviatedHeaders);
    EXPECT_FALSE(prefs->GetBool(PrefId::GridAbbreviatedHeaders));
    EXPECT_EQ(ReadEntry(L"Grid Options", L"Abbreviated Headers"), CString(L"0"));
}

TEST_F(CUserPrefsTest, DisplaySettingsArePassedOn)
{
    WritePrefs("[Numbers and Dimensions]\nDimensions Style=5\nDimensions Decimals=3\nCAD Style=1\n"
               "Hide Dimension Units=1\nDimension Alignment=33\nNominal Size Format=2\n");
    int partIdMode = 0;
    // Must be installed before the load, because Load is what reports the mode. The lambda holds a
    // reference to the local partIdMode, so the handler is cleared again before that variable goes
    // out of scope.
    SetPartIDModeHandler([&](int mode) { partIdMode = mode; });
    auto prefs = LoadPrefs();
    SetPartIDModeHandler(nullptr);
    EXPECT_EQ(prefs->GetInt(PrefId::NumbersDimensionsDecimals), 3);
    EXPECT_TRUE(prefs->IsMetric());
    const DimensionDisplayFormat format = DimensionDisplayFormat::Current();
    EXPECT_EQ(format.style, 5);
    // The number of decimals is not copied as it stands: the file and the getter both say 3, while
    // the display format built from these settings uses 1.
    EXPECT_EQ(format.decimals, 1);
    EXPECT_TRUE(format.cadStyle);
    EXPECT_TRUE(format.hideUnits);
    EXPECT_EQ(format.alignment, 33);
    EXPECT_EQ(format.nominalSizeFormat, 2);
    EXPECT_EQ(partIdMode, 1);
}

TEST_F(CUserPrefsTest, MigratesAnOlderInstallation)
{
    // A GridStat.pkm in the program folder, with no Prefs.ini yet, is what makes the load a
    // migration. The file is moved and renamed: it disappears here and its contents turn up as
    // GridStat.pkq in the data folder.
    WriteTextFile(root.Path() / "program" / "GridStat.pkm", "grid state");
    auto prefs = LoadPrefs();
    EXPECT_FALSE(prefs->IsFirstRun());
    EXPECT_EQ(prefs->GetLoadState(), 2);
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "program" / "GridStat.pkm"));
    EXPECT_EQ(ReadTextFile(AppData() / "GridStat.pkq"), "grid state");
    // After a migration these folders keep pointing at the program folder, whereas a first run
    // sets Import Formats to the Filters folder under the application data.
    EXPECT_EQ(prefs->GetString(PrefId::FolderImportFormats), ProgramFolder());
    EXPECT_EQ(prefs->GetString(PrefId::FolderRawMaterials), ProgramFolder());
    EXPECT_EQ(ReadEntry(L"Folder Locations", L"Raw Materials"), ProgramFolder());
}

TEST_F(CUserPrefsTest, FirstRunCopiesWithoutOverwriting)
{
    WriteTextFile(root.Path() / "program" / "Filters" / "Shop.pkf", "program copy");
    WriteTextFile(root.Path() / "program" / "Filters" / "New.pkf", "new");
    // Shop.pkf exists on both sides with different contents, so the checks can tell which copy
    // survived. Having a data folder already does not prevent a first run, since Prefs.ini is
    // still absent.
    WriteTextFile(AppData() / "Filters" / "Shop.pkf", "edited by the user");
    WriteTextFile(root.Path() / "program" / "GridStat.pkq", "default grid");
    CString seeded;
    // The callback stands for the step that fills the data folder. It records its argument so the
    // test can check that it received the application data folder.
    auto prefs = std::make_unique<CUserPrefs>(ProgramFolder(), [&](const CString& target) {
        seeded = target;
        return true;
    });
    prefs->Load();
    EXPECT_TRUE(prefs->IsFirstRun());
    EXPECT_EQ(seeded, prefs->AppDataFolder());
    EXPECT_EQ(ReadTextFile(AppData() / "Filters" / "Shop.pkf"), "edited by the user");
    EXPECT_EQ(ReadTextFile(AppData() / "Filters" / "New.pkf"), "new");
    EXPECT_EQ(ReadTextFile(AppData() / "GridStat.pkq"), "default grid");
}

TEST_F(CUserPrefsTest, PrintAndLabelRecords)
{
    WritePrefs("");
    {
        auto prefs = LoadPrefs();
        // This is a copy, so the edits below reach neither the preferences nor the file until
        // SetPrintSetup is called. The label settings work the same way.
        PrintSetupSettings print = prefs->GetPrintSetup();
        print.range = 2;
        print.documentPrinter.device = L"Shop Laser";
        print.documentPrinter.marginLeft = 125;
        print.labelsPrinter.paperSize = 5;
        prefs->SetPrintSetup(print);
        // Storing the record also updates the single preferences behind it, so both ways of
        // reading agree.
        EXPECT_EQ(prefs->GetString(PrefId::PrintMRUDevice), CString(L"Shop Laser"));

        LabelSettings labels = prefs->GetLabelSettings();
        labels.numberAcross = 2;
        labels.infoFont.italic = true;
        labels.paperWidth = 4.0;
        prefs->SetLabelSettings(labels);
        EXPECT_DOUBLE_EQ(prefs->GetLabelSettings().paperWidth, 4.0);
    }
    auto prefs = LoadPrefs();
    EXPECT_EQ(prefs->GetPrintSetup().range, 2);
    EXPECT_EQ(prefs->GetPrintSetup().documentPrinter.device, CString(L"Shop Laser"));
    EXPECT_EQ(prefs->GetPrintSetup().documentPrinter.marginLeft, 125);
    EXPECT_EQ(prefs->GetPrintSetup().labelsPrinter.paperSize, 5);
    EXPECT_EQ(prefs->GetLabelSettings().numberAcross, 2);
    EXPECT_TRUE(prefs->GetLabelSettings().infoFont.italic);

    // Resets what belongs to the printers, namely device, margins and paper, but not the job
    // settings: range keeps the 2 stored above.
    prefs->ResetPrinters();
    EXPECT_TRUE(prefs->GetPrintSetup().documentPrinter.device.IsEmpty());
    EXPECT_EQ(prefs->GetPrintSetup().documentPrinter.marginLeft, 250);
    EXPECT_EQ(prefs->GetPrintSetup().labelsPrinter.paperSize, 1);
    EXPECT_EQ(prefs->GetPrintSetup().range, 2);
    // The entry stays in the file with an empty value; had it been removed, ReadEntry would return
    // <missing>.
    EXPECT_EQ(ReadEntry(L"Print Options", L"MRU Device"), CString(L""));
}

TEST_F(CUserPrefsTest, ProposalDefaultsByScope)
{
    WritePrefs("");
    auto prefs = LoadPrefs();
    ProposalDefaults defaults;
    defaults.language = L"Spanish";
    defaults.companyName = L"Fernhollow";
    defaults.tax1Rate = 0.08;
    defaults.validity = L"30 days";
    defaults.validityIsPeriod = false;

    // Scope 0 stores nothing, not even the language, although the last argument is true.
    prefs->SaveProposalDefaults(defaults, 0, true);
    EXPECT_EQ(prefs->GetString(PrefId::ProposalLanguage), CString(L"English"));
    // Scope 2 stores the tax rate but neither the company name nor, with false as the last
    // argument, the language.
    prefs->SaveProposalDefaults(defaults, 2, false);
    EXPECT_TRUE(prefs->GetString(PrefId::ProposalCompanyName).IsEmpty());
    EXPECT_DOUBLE_EQ(prefs->GetDouble(PrefId::ProposalTax1Rate), 0.08);
    EXPECT_EQ(prefs->GetString(PrefId::ProposalLanguage), CString(L"English"));

    // The rate is changed before the next save so that a wrong write would show. Scope 3 stores
    // the company name and the language but leaves the tax rate at 0.08.
    defaults.tax1Rate = 0.05;
    prefs->SaveProposalDefaults(defaults, 3, true);
    EXPECT_EQ(prefs->GetString(PrefId::ProposalCompanyName), CString(L"Fernhollow"));
    EXPECT_DOUBLE_EQ(prefs->GetDouble(PrefId::ProposalTax1Rate), 0.08);
    EXPECT_EQ(prefs->GetString(PrefId::ProposalLanguage), CString(L"Spanish"));
    EXPECT_TRUE(
        prefs->GetString(PrefId::ProposalValidUntilPeriod).IsEmpty()); // only kept for a validity period
}

TEST_F(CUserPrefsTest, DeletingThePrefsFileMakesTheNextStartAFirstRun)
{
    auto prefs = LoadPrefs();
    prefs->SetInt(PrefId::NumbersDimensionsStyle, 2);
    EXPECT_TRUE(prefs->DeletePrefsFile());
    EXPECT_FALSE(std::filesystem::exists(PrefsPath()));
    EXPECT_EQ(prefs->GetInt(PrefId::NumbersDimensionsStyle), 2); // the values in memory stay
    // The 2 was lost with the file, so the new object reads the default of 1 again.
    auto next = LoadPrefs();
    EXPECT_TRUE(next->IsFirstRun());
    EXPECT_EQ(next->GetInt(PrefId::NumbersDimensionsStyle), 1);
}

TEST_F(CUserPrefsTest, CreateInstanceInstallsTheProvider)
{
    CUserPrefs* prefs = CUserPrefs::CreateInstance(ProgramFolder());
    EXPECT_EQ(UserPrefsBase::GetInstance(), prefs);
    EXPECT_EQ(CUserPrefs::Instance(), prefs);
    // Clearing the base class's instance also empties CUserPrefs::Instance(), and it keeps this
    // provider from staying installed for later tests. The prefs pointer is not used after this
    // line.
    UserPrefsBase::SetInstance(nullptr);
    EXPECT_EQ(CUserPrefs::Instance(), nullptr);
}

TEST_F(CUserPrefsTest, WindowPlacementRoundTrip)
{
    SetRegistryKey(L"Fernhollow Works");
    SetRegistryProfileName(L"PlacementTest");
    // Window placements are kept in the registry profile and not in Prefs.ini. Removing what an
    // earlier run stored forces the first load below to fall back to its defaults.
    std::filesystem::remove(ToUtf8(GetRegistryProfilePath()));
    CUserPrefs prefs(ProgramFolder());

    WindowPlacement placement;
    // These values are set so that the load's effect can be seen: length and flags must be
    // overwritten, while the maximised position must be left as it is.
    placement.length = 0;
    placement.flags = 7;
    placement.ptMaxPosition = {-8, -8};
    prefs.LoadWindowPlacement(placement);
    EXPECT_EQ(placement.length, sizeof(WindowPlacement));
    EXPECT_EQ(placement.flags, 0u);
    EXPECT_EQ(placement.showCmd, 3u);
    EXPECT_EQ(placement.rcNormalPosition.left, 0);
    EXPECT_EQ(placement.rcNormalPosition.top, 0);
    EXPECT_EQ(placement.rcNormalPosition.right, 500);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 400);
    EXPECT_EQ(placement.ptMaxPosition.x, -8); // not touched

    placement.showCmd = 1;
    // A window can lie partly left of the primary screen, so negative coordinates have to survive
    // the round trip with their sign.
    placement.rcNormalPosition = {-20, 40, 1300, 900};
    prefs.SaveWindowPlacement(placement);
    WindowPlacement loaded;
    prefs.LoadWindowPlacement(loaded);
    EXPECT_EQ(loaded.showCmd, 1u);
    EXPECT_EQ(loaded.rcNormalPosition.left, -20);
    EXPECT_EQ(loaded.rcNormalPosition.top, 40);
    EXPECT_EQ(loaded.rcNormalPosition.right, 1300);
    EXPECT_EQ(loaded.rcNormalPosition.bottom, 900);
}

TEST_F(CUserPrefsTest, RealsReadAndWriteTheSameInAnyLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    // German uses a comma as its decimal separator. Parsing or formatting by the C locale would
    // read 2.75 as 2 and write 1,125000, so both directions have to ignore it.
    WritePrefs("[Labels Settings]\nWidth=2.75\n");
    {
        auto prefs = LoadPrefs();
        EXPECT_DOUBLE_EQ(prefs->GetDouble(PrefId::LabelsWidth), 2.75);
        prefs->SetDouble(PrefId::LabelsHeight, 1.125);
    }
    EXPECT_EQ(ReadEntry(L"Labels Settings", L"Height"), CString(L"1.125000"));
    std::setlocale(LC_ALL, saved.c_str());
}
