/*
 * Drives the import managers from start to finish against a scripted view and clipboard, with a
 * real project document and format storage behind them. A test sets the answers the user would
 * give, runs a clipboard, command line or known-format import, then checks the parts in the
 * document and how often the wizard ran. Format storage sits in a process-wide registry, so the
 * fixture installs its own before each test and removes it afterwards.
 */
#include "ImportTestSupport.h"

#include "import/IImportClipboard.h"
#include "import/ImportServiceRegistry.h"
#include "import/KnownFormatFileImport.h"
#include "import/PartsImportProcessMgr.h"

#include <gtest/gtest.h>

namespace
{
// Holds one text and one data block, whatever format name is asked for. An empty block means that
// the format is absent, and Place overwrites both values.
class FakeClipboard : public IImportClipboard
{
public:
    // The text is handed over even when the state is not Text, so a caller has to go by the
    // returned state and not by whether the string is empty.
    TextRead ReadUnicodeText(CString& out) override
    {
        out = text;
        return state;
    }
    bool ReadFormat(const CString&, std::vector<uint8_t>& data) override
    {
        data = block;
        return !block.empty();
    }
    bool HasFormat(const CString&) override { return !block.empty(); }
    bool Place(const CString& placedText, const CString&, const std::vector<uint8_t>& data) override
    {
        text = placedText;
        block = data;
        return true;
    }

    CString text;
    TextRead state = TextRead::Text;
    std::vector<uint8_t> block;
};

// Answers from public fields that a test sets beforehand, and counts or records the calls it wants
// to check. The defaults describe an editable project with no file chosen and a wizard that gets
// cancelled.
class FakeView : public IPartsImportView
{
public:
    explicit FakeView(ImportFixture& fixture) : m_fixture(fixture) {}

    void EndGridEdits() override {}
    bool CheckProjectEditable() override { return editable; }
    void RefreshViews() override { ++refreshes; }
    CString AskImportFileName() override { return fileName; }
    IImportClipboard& GetClipboard() override { return clipboard; }
    // A null wizardFormat plays the cancelled wizard. The preset is kept so that a test can see
    // which format name the manager offered.
    std::shared_ptr<PartsImportFormat> RunWizard(RawImportSource&, const CString& preset,
                                                 bool& chosen) override
    {
        ++wizards;
        wizardPreset = preset;
        chosen = false;
        return wizardFormat;
    }
    void PlaySoundFile(const CString&) override {}
    void ShowMessage(const CString& text, const CString&, unsigned) override { messages.push_back(text); }
    // The document comes from the fixture, but the materials come from the global database, looked
    // up again on each call.
    PartsImportTarget GetImportTarget() override
    {
        PartsImportTarget target;
        target.doc = m_fixture.doc.get();
        target.materials = GetMaterialsDatabase();
        return target;
    }

    FakeClipboard clipboard;
    bool editable = true;
    int refreshes = 0;
    int wizards = 0;
    CString wizardPreset;
    CString fileName;
    std::shared_ptr<PartsImportFormat> wizardFormat;
    std::vector<CString> messages;

private:
    ImportFixture& m_fixture;
};

class ProcessMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ImportEngineFactory();
        // The storage points into this fixture's temporary folder, so saved formats cannot carry
        // over from one test to the next.
        ImportServiceRegistry::Instance().SetFormatStorage(
            std::make_shared<ImportFormatStorageSvc>(fixture.folder.Folder("Filters")));
    }
    // The registry outlives the fixture, so it must let go of a storage whose folder is about to
    // disappear.
    void TearDown() override { ImportServiceRegistry::Instance().SetFormatStorage(nullptr); }

    // The view keeps a reference to the fixture, so the fixture has to be declared first: it is
    // then built before the view and destroyed after it.
    ImportFixture fixture;
    FakeView view{fixture};
};
} // namespace

TEST_F(ProcessMgrTest, ClipboardImportRunsTheWizardAndImportsWhatItMapped)
{
    view.clipboard.text = L"Side\t2\t3/4\t12\t30\r\n";
    auto format = ImportFixture::SimpleFormat(false);
    ImportOptions options = format->GetOptions();
    // The clipboard line is separated by tabs, so the format's delimiter has to match for the row
    // to split into five cells.
    options.delimiter = L"\t";
    format->SetOptions(options);
    view.wizardFormat = format;
    ClipboardImportProcessMgr manager(view);
    manager.SetCaptureFormatName(L"Shop");
    EXPECT_TRUE(manager.Run().imported);
    EXPECT_EQ(view.wizards, 1);
    EXPECT_EQ(view.wizardPreset, L"Shop");
    EXPECT_EQ(fixture.doc->GetMilledParts().GetParts().size(), 1u);
    EXPECT_EQ(view.messages.size(), 1u);
}

TEST_F(ProcessMgrTest, ABusyClipboardFailsInsteadOfImportingNothingAsSuccess)
{
    view.clipboard.state = IImportClipboard::TextRead::Busy;
    // A usable wizard format is supplied so that the failure can be put down to the clipboard
    // alone. With no format, the run would fail as a cancelled wizard anyway.
    view.wizardFormat = ImportFixture::SimpleFormat(false);
    ClipboardImportProcessMgr manager(view);
    EXPECT_FALSE(manager.Run().imported);
    EXPECT_EQ(view.wizards, 0);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(ProcessMgrTest, LockedProjectsAndCancelledWizardsChangeNothing)
{
    view.clipboard.text = L"Side\t2\t3/4\t12\t30\r\n";
    // The two refusals come at different points. A locked project stops the run before the wizard,
    // so the count stays at 0; once editable, the wizard runs and returns no format, which makes
    // it 1.
    view.editable = false;
    EXPECT_FALSE(ClipboardImportProcessMgr(view).Run().imported);
    EXPECT_EQ(view.wizards, 0);
    view.editable = true;
    EXPECT_FALSE(ClipboardImportProcessMgr(view).Run().imported);
    EXPECT_EQ(view.wizards, 1);
    EXPECT_TRUE(fixture.doc->GetMilledParts().GetParts().empty());
    // An abandoned import must not leave an empty step in the undo history either.
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(ProcessMgrTest, KnownFormatFilesUseTheirBuiltInFormatFromEveryEntry)
{
    const CString path = fixture.folder.File("job.cwx");
    // Both lines have fourteen cells. The last heading, Finish, has no fixed field of its own, so
    // it must become the caption of the first custom field.
    WriteBytes(fixture.folder.Path() / "job.cwx",
               "Part,Sub,Desc,Copies,T,W,L,Type,Material,Rotate,Banding,Info,Notes,Finish\r\n"
               "1,,Side,2,3/4,12,30,,,,,,,Oiled\r\n");
    ImportCommandLine commandLine;
    commandLine.flags = ImportCommandLine::ImportFlag;
    commandLine.path = path;
    // No format name is given, yet the wizard must not run: the extension alone selects the
    // format. A .csv file with the same flags does open the wizard, as the next test shows.
    const ImportRunResult result = CmdLineImportProcessMgr(view, commandLine).Run();
    EXPECT_TRUE(result.imported);
    EXPECT_EQ(view.wizards, 0);
    ASSERT_EQ(fixture.doc->GetMilledParts().GetParts().size(), 1u);
    EXPECT_EQ(fixture.doc->GetMilledParts().GetParts()[0]->GetCopies(), 2);
    EXPECT_EQ(result.captions.at(PartsTargetField::FirstCustom), L"Finish");

    std::map<int, CString> captions;
    KnownFormatFileImport known(view);
    // Imports the same file a second time through the other entry. Parts are appended and not
    // replaced, so the project goes from one part to two.
    EXPECT_TRUE(known.Run(path, captions));
    EXPECT_EQ(fixture.doc->GetMilledParts().GetParts().size(), 2u);
    EXPECT_EQ(captions.at(PartsTargetField::FirstCustom), L"Finish");
}

TEST_F(ProcessMgrTest, CommandLineSwitchesChooseBetweenWizardAndStoredFormat)
{
    WriteBytes(fixture.folder.Path() / "list.csv", "Side,2,3/4,12,30\r\n");
    auto stored = ImportFixture::SimpleFormat(false);
    ImportOptions options = stored->GetOptions();
    options.name = L"Shop";
    stored->SetOptions(options);
    // Has to go through the registry's storage, where the command line run can find the format by
    // the name "Shop".
    ASSERT_TRUE(ImportServiceRegistry::Instance().GetFormatStorage()->SavePartsFormatAs(*stored));

    struct Case
    {
        int flags;
        const wchar_t* format;
        int wizards;
        bool imported;
    };
    // The view has no wizard format, so each case that opens the wizard ends without an import. A
    // stored name alone skips the wizard, the wizard flag brings it back despite the name, and the
    // silent flag does not suppress it when no format is named.
    const Case cases[] = {{ImportCommandLine::ImportFlag, L"", 1, false},
                          {ImportCommandLine::ImportFlag, L"Shop", 0, true},
                          {ImportCommandLine::ImportFlag | ImportCommandLine::WizardFlag, L"Shop", 1, false},
                          {ImportCommandLine::ImportFlag | ImportCommandLine::SilentFlag, L"", 1, false}};
    for (const Case& c : cases)
    {
        view.wizards = 0;
        ImportCommandLine commandLine{c.flags, fixture.folder.File("list.csv"), c.format};
        EXPECT_EQ(CmdLineImportProcessMgr(view, commandLine).Run().imported, c.imported)
            << c.flags << c.format;
        EXPECT_EQ(view.wizards, c.wizards) << c.flags << c.format;
    }
}
