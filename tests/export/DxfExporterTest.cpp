/*
 * Runs DxfExporter against a scripted host, in-memory preferences and a temporary folder, then
 * checks the files on disk and the messages the host was given. A test builds small sheet diagrams
 * with DiagramGeometry, sets preferences, runs an exporter made by the fixture and lists the
 * result with FilesIn. The host, the preferences and the folder belong to the fixture, so
 * messages, settings and written files carry over from one step of a test to the next, and the
 * steps depend on their order. Two tests leave the export itself aside and check resetting the
 * settings and the text of the partial export message.
 */
#include "export/DxfExporter.h"
#include "ExportTestSupport.h"
#include "diagrams/LayoutGeometry.h"
#include "foundation/ResourceText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Stands in for the dialogs: it answers prompts from a prepared list and records what it was asked
// and told, so a test can drive the exporter without a user.
class FakeHost : public IDxfExportHost
{
public:
    // Used from the front, one per prompt. Once the list is empty the answer is Cancel.
    std::vector<FolderAnswer> answers;
    // Handed back with every prompt, whatever the answer is, as if the user had ticked the box
    // each time.
    bool remember = false;
    std::vector<CString> prompts;
    std::vector<CString> messages;
    // Runs while the exporter is between two prompts, which lets a test change preferences in the
    // middle of a run.
    std::function<void()> onEditSettings;
    int settingsOpened = 0;

    FolderAnswer ConfirmFolder(const CString&, const CString&, const CString& message,
                               bool& rememberAnswer) override
    {
        prompts.push_back(message);
        rememberAnswer = remember;
        // A test that prepares no answer gets a cancelled export. This also ends a run that would
        // otherwise keep asking after ChangeSettings.
        if (answers.empty())
            return FolderAnswer::Cancel;
        const FolderAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void EditSettings() override
    {
        ++settingsOpened;
        if (onEditSettings)
            onEditSettings();
    }
    void ShowMessage(const CString& text) override { messages.push_back(text); }
};

// Sizes are in inches. The single 10 x 5 part labelled A gives the drawing some content; the file
// name tests depend only on the kind, material, sizes and count.
std::shared_ptr<LayoutGeometryDTO> DiagramGeometry(const wchar_t* kind, const wchar_t* material,
                                                   double width = 96, double height = 48, int count = 2)
{
    auto dto = std::make_shared<LayoutGeometryDTO>();
    dto->KindCode = kind;
    dto->MaterialName = material;
    dto->Thickness = Inches(0.75);
    dto->Width = Inches(width);
    dto->Height = Inches(height);
    dto->Count = count;
    PartGeometryRecord part;
    part.Right = Inches(10);
    part.Top = Inches(5);
    part.Label = L"A";
    dto->PartGeometries.push_back(part);
    return dto;
}

// Paths are relative to the folder and include subfolders, but empty folders leave no trace in the
// list. Sorting is needed because directory iteration has no defined order; capitals sort before
// small letters, so SG1_... comes before drawing.DXF.
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

class DxfExport : public ::testing::Test
{
protected:
    // Turns the folder prompt off, since with no prepared answer it would cancel each run. Only
    // "out" is created here; the project's own folder below it is left for the exporter to make.
    void SetUp() override
    {
        prefs.texts[PrefId::DxfExportFolder] = folder.Folder("out");
        prefs.switches[PrefId::ExportDXFExportConfirm] = false;
        fs::create_directories(folder.Path() / "out");
    }

    // Works on the fixture's host and preferences, so a test sets those up first and reads the
    // host afterwards. The default project path makes the export folder out/Kitchen.
    DxfExporter Exporter(std::vector<std::shared_ptr<LayoutGeometryDTO>> diagrams,
                         const CString& project = L"/projects/Kitchen.pkd")
    {
        return DxfExporter(host, prefs, project, std::move(diagrams), {L"Kitchen", L"Smith", L"", L""});
    }

    // Held for the whole test, so file names show sizes such as 0.75x96x48 unless a test puts
    // another style on top.
    ScopedDisplayStyle style{DimensionDisplayFormat::DecimalInches};
    TempFolder folder;
    MemoryPrefs prefs;
    FakeHost host;
};
} // namespace

TEST_F(DxfExport, FileNamesTellKindNumberMaterialAndSizes)
{
    // Both switches are flipped together, so each expectation covers two things. With them on, the
    // 96 x 48 sheet reads 48x96 and its count of 2 adds _x2; with them off, the width comes first
    // and the count is left out.
    prefs.switches[PrefId::RegionalDisplayWxL] = true;
    prefs.switches[PrefId::LayoutsHideLayoutDupes] = true;
    EXPECT_EQ(DxfFileName(*DiagramGeometry(L"SG", L"Birch Plywood"), 1, prefs),
              CString(L"SG1_Birch Plywood_0.75x48x96_x2.DXF"));
    prefs.switches[PrefId::RegionalDisplayWxL] = false;
    prefs.switches[PrefId::LayoutsHideLayoutDupes] = false;
    // The slash and the quote mark cannot stay in a file name, so Birch 3/4" becomes Birch 34.
    EXPECT_EQ(DxfFileName(*DiagramGeometry(L"DL", L"Birch 3/4\"", 96.5, 3.5), 3, prefs),
              CString(L"DL3_Birch 34_0.75x96.5x3.5.DXF"));
    // Nine characters are dropped without a substitute, while the dot and the blank stay.
    EXPECT_EQ(FileNameSafe(L"a\\b/c:d*e?f\"g<h>i|j. k"), CString(L"abcdefghij. k"));

    ScopedDisplayStyle millimetres(DimensionDisplayFormat::Millimetres);
    // The sizes are not padded to the three decimals asked for here: 0.5 inch gives 12.7, 96
    // inches 2438.4 and 48 inches 1219.2.
    prefs.integers[PrefId::NumbersDimensionsDecimals] = 3;
    auto mdf = DiagramGeometry(L"SG", L"MDF", 96, 48);
    mdf->Thickness = Inches(0.5);
    // Millimetres show at most one decimal; trailing zeros go.
    EXPECT_EQ(DxfFileName(*mdf, 1, prefs), CString(L"SG1_MDF_12.7x2438.4x1219.2.DXF"));
    mdf->Thickness = Inches(1);
    EXPECT_EQ(DxfFileName(*mdf, 1, prefs), CString(L"SG1_MDF_25.4x2438.4x1219.2.DXF"));
}

TEST_F(DxfExport, TheFolderIsNamedAfterTheProject)
{
    struct Case
    {
        const wchar_t* project;
        const char* folderName;
    };
    // The project extension goes whatever its case: it names the same file.
    const Case cases[] = {{L"", "Untitled Project"},
                          {L"/p/Kitchen.pkd", "Kitchen"},
                          {L"/p/Kitchen.PKD", "Kitchen"},
                          {L"/p/Kitchen.txt", "Kitchen.txt"}};
    // Only the folder name is asked for and nothing is run, so an empty diagram list will do.
    // Kitchen.txt keeps its ending because just the project extension is taken off.
    for (const auto& c : cases)
        EXPECT_EQ(Exporter({}, c.project).GetExportFolder(),
                  folder.Folder("out/" + std::string(c.folderName)))
            << c.folderName;
    // A folder preference without a final separator still gets one.
    prefs.texts[PrefId::DxfExportFolder] = FromUtf8(folder.Native("out"));
    EXPECT_EQ(Exporter({}).GetExportFolder(), folder.Folder("out/Kitchen"));
}

TEST_F(DxfExport, EachKindIsNumberedInListOrderAndFilesEndWithCrLfEof)
{
    // Each kind has its own counter: the second SG sheet becomes SG2 although it is third in the
    // list, and the DL sheet between them is DL1.
    auto exporter = Exporter({DiagramGeometry(L"SG", L"Birch"), DiagramGeometry(L"DL", L"Oak", 96, 3.5),
                              DiagramGeometry(L"SG", L"Maple")});
    exporter.Run();
    EXPECT_EQ(FilesIn(folder.Path() / "out" / "Kitchen"),
              (std::vector<std::string>{"DL1_Oak_0.75x96x3.5.DXF", "SG1_Birch_0.75x96x48.DXF",
                                        "SG2_Maple_0.75x96x48.DXF"}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], GetResourceText(DxfExporter::SucceededText));
    const std::string bytes = ReadBytes(folder.Path() / "out" / "Kitchen" / "SG1_Birch_0.75x96x48.DXF");
    EXPECT_TRUE(bytes.ends_with("ENDSEC\r\n0\r\nEOF\r\n"));
    // Two line feeds in a row would mean a blank line or a bare line feed. The next check ties the
    // first line feed in the file to a carriage return just before it.
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

TEST_F(DxfExport, TheCleanUpRemovesOnlyWhatAnExportWrote)
{
    const fs::path out = folder.Path() / "out" / "Kitchen";
    fs::create_directories(out / "keep");
    for (const char* name :
         {"SG7_Old_1x2x3.DXF", "DL2_Old.dxf", "drawing.DXF", "notes.txt", "keep/SG1_Sub.DXF"})
        WriteBytes(out / name, "x");
    // SG7_Old_1x2x3.DXF and DL2_Old.dxf go because their names have the form of an exported file,
    // whatever the case of the extension. drawing.DXF and notes.txt do not have it and stay, and
    // so does the file in the subfolder.
    Exporter({DiagramGeometry(L"SG", L"Birch")}).Run();
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"SG1_Birch_0.75x96x48.DXF", "drawing.DXF",
                                                      "keep/SG1_Sub.DXF", "notes.txt"}));

    prefs.switches[PrefId::DxfSeparateMaterialFolders] = true;
    // With one folder per kind and material, the clean-up reaches into subfolders too:
    // keep/SG1_Sub.DXF, which the first run left alone, is gone, and so is the SG1 file that run
    // wrote at the top level.
    Exporter({DiagramGeometry(L"SG", L"Birch 3/4\""), DiagramGeometry(L"DL", L"Oak")}).Run();
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"DL_Oak/DL1_Oak_0.75x96x48.DXF",
                                                      "SG_Birch 34/SG1_Birch 34_0.75x96x48.DXF",
                                                      "drawing.DXF", "notes.txt"}));
}

TEST_F(DxfExport, TheFolderPromptDecidesWhetherAndWhereToExport)
{
    prefs.switches[PrefId::ExportDXFExportConfirm] = true;
    // Cancel: nothing written, nothing said.
    Exporter({DiagramGeometry(L"SG", L"Birch")}).Run();
    // The prompt comes before any folder is made, so cancelling leaves no empty Kitchen folder
    // behind.
    EXPECT_EQ(host.prompts.size(), 1u);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(fs::exists(folder.Path() / "out" / "Kitchen"));

    // Changing the settings shows the prompt again, naming the folder the new settings give.
    host.prompts.clear();
    host.answers = {IDxfExportHost::FolderAnswer::ChangeSettings, IDxfExportHost::FolderAnswer::Ok};
    host.remember = true;
    // Moves the export folder while the settings are open. The second prompt and the written file
    // must both use the new place, so the exporter has to work out the folder again after each
    // change.
    host.onEditSettings = [&] { prefs.texts[PrefId::DxfExportFolder] = folder.Folder("other"); };
    fs::create_directories(folder.Path() / "other");
    Exporter({DiagramGeometry(L"SG", L"Birch")}).Run();
    ASSERT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(host.settingsOpened, 1);
    EXPECT_NE(host.prompts[1].Find(folder.Folder("other/Kitchen")), -1);
    EXPECT_TRUE(fs::exists(folder.Path() / "other" / "Kitchen" / "SG1_Birch_0.75x96x48.DXF"));
    // The remembered answer turns the prompt off.
    EXPECT_FALSE(prefs.switches[PrefId::ExportDXFExportConfirm]);
}

TEST_F(DxfExport, FailuresStopTheExportWithTheirMessage)
{
    Exporter({}).Run();
    // Messages pile up over the steps of this test, so each step looks at the last one.
    EXPECT_EQ(host.messages.back(), GetResourceText(DxfExporter::NoDiagramsText));

    // A read-only export folder.
    const fs::path out = folder.Path() / "out" / "Kitchen";
    fs::create_directories(out);
    fs::permissions(out, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Exporter({DiagramGeometry(L"SG", L"Birch")}).Run();
    EXPECT_EQ(host.messages.back(), GetResourceText(DxfExporter::FolderReadOnlyText));
    // Write permission has to come back, because a later step creates folders inside this one.
    fs::permissions(out, fs::perms::owner_all, fs::perm_options::add);

    // A file where the folder should be.
    prefs.texts[PrefId::DxfExportFolder] = folder.Folder("file");
    // The project folder would have to be made below a plain file, which the file system refuses.
    WriteBytes(folder.Path() / "file", "x");
    Exporter({DiagramGeometry(L"SG", L"Birch")}).Run();
    EXPECT_EQ(host.messages.back(), GetResourceText(DxfExporter::FolderNotCreatedText));

    // A file that cannot be written: a folder stands in its place.
    prefs.texts[PrefId::DxfExportFolder] = folder.Folder("out");
    // The inner folder keeps the blocking one from being empty, so a plain remove of it fails too
    // and the name stays taken.
    fs::create_directories(out / "SG1_Birch_0.75x96x48.DXF" / "inside");
    Exporter({DiagramGeometry(L"SG", L"Birch")}).Run();
    EXPECT_EQ(host.messages.back(), GetResourceText(DxfExporter::WriteFailedText));

    // A stop after some files were written says that the set is incomplete.
    host.messages.clear();
    // DL1 is written, SG1 meets the folder in its place and the run stops before Maple, which
    // gives 1 of 3. The cause is reported first and the count second.
    Exporter(
        {DiagramGeometry(L"DL", L"Oak"), DiagramGeometry(L"SG", L"Birch"), DiagramGeometry(L"SG", L"Maple")})
        .Run();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0], GetResourceText(DxfExporter::WriteFailedText));
    EXPECT_EQ(host.messages[1].Find(L"Only 1 of the 3 layout diagrams"), 0) << ToUtf8(host.messages[1]);
    EXPECT_TRUE(fs::exists(out / "DL1_Oak_0.75x96x48.DXF"));
}

TEST_F(DxfExport, ResettingTheSettingsKeepsTheFolder)
{
    // Each value differs from the default expected below, so a reset that skipped one of them
    // would show.
    prefs.texts[PrefId::DxfPartsLayer] = L"Mine";
    prefs.texts[PrefId::DxfPartsColor] = L"1";
    prefs.switches[PrefId::DxfIncludeLabels] = false;
    prefs.switches[PrefId::DxfSeparateMaterialFolders] = true;
    const CString exportFolder = prefs.texts[PrefId::DxfExportFolder];
    ResetDxfSettings(prefs, host);
    EXPECT_EQ(prefs.texts[PrefId::DxfPartsLayer], CString(L"Parts"));
    EXPECT_EQ(prefs.texts[PrefId::DxfPartsColor], CString(L"7"));
    EXPECT_TRUE(prefs.switches[PrefId::DxfIncludeLabels]);
    EXPECT_FALSE(prefs.switches[PrefId::DxfSeparateMaterialFolders]);
    EXPECT_EQ(prefs.texts[PrefId::DxfExportFolder], exportFolder);
    EXPECT_EQ(host.messages.size(), 1u);
    // Saving unchanged settings writes nothing.
    prefs.writes = 0;
    DxfSettings settings;
    settings.Load(prefs);
    settings.Save(prefs);
    EXPECT_EQ(prefs.writes, 0);
}

// Text 5235 is the translated caption of File, Export DXF: the message of an export that stopped
// part way has a text of its own, so that a translated menu never shows it.
TEST(DxfExportTexts, ThePartialExportMessageIsNotTheCommandsCaptionText)
{
    constexpr int ExportDxfCaptionText = 5235;
    EXPECT_NE(DxfExporter::PartialExportText, ExportDxfCaptionText);
    EXPECT_EQ(GetResourceText(ExportDxfCaptionText).Find(L"layout diagrams were exported"), -1);
    // The stored text still has its placeholders; in a real run they become counts, as in "Only 1
    // of the 3".
    EXPECT_EQ(GetResourceText(DxfExporter::PartialExportText).Find(L"Only %1 of the %2 layout diagrams"), 0);
}
