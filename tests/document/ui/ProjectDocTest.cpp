/*
 * Takes project documents through new, open, save, close and optimization, and compares the bytes
 * on disk, the document state and the calls its view receives. The fixture supplies a folder, a
 * document template, scripted prompts, the recent files and a recording view; file dialogs take
 * their answers from a script as well. Answers have to be queued before the call that uses them,
 * and the factories for replacement blocks set in the session before NewDocument. The local
 * classes make a write fail, control whether layouts are needed, and replace the reader of older
 * files.
 */
#include "tests/common/ProjectDocTestSupport.h"

#include "document/ILegacyProjectReader.h"
#include "document/IOptimizationBlock.h"
#include "document/ProjectFile.h"
#include "document/ProposalSettings.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/ui/CFileDialog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
// Files are read and written whole through the shared folder helpers.
using Bytes = std::string;

// A proposal block that can be told to fail while the project is written.
class FailingProposalBlock : public ProposalSettings
{
public:
    // Keeps a reference to the test's flag, not its value, so the test can switch failure on and
    // off after the document has made the block.
    explicit FailingProposalBlock(const bool& fail) : m_fail(fail) {}
    void Serialize(ArchiveWrapper& ar) override
    {
        // Throws only when storing, so loading still works, and throws before the block has
        // written anything of its own.
        if (m_fail && ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::generic);
        ProposalSettings::Serialize(ar);
    }

private:
    const bool& m_fail;
};

// A manager whose targets need layouts until told otherwise.
class PendingOptimizationBlock : public IOptimizationBlock
{
public:
    // Holds a reference as well: each call of IsFullyOptimized gives the test's current value.
    explicit PendingOptimizationBlock(const bool& optimized) : m_optimized(optimized) {}
    // Writes and reads nothing, so the block adds no bytes to a project file.
    void Serialize(ArchiveWrapper&, bool, const std::shared_ptr<IdentityMapper>&) override {}
    bool IsFullyOptimized() const override { return m_optimized; }

private:
    const bool& m_optimized;
};

// Stands in for the reader of older files (it lives above the document): it reads nothing after
// the two header words.
class EmptyOlderFileReader : public ILegacyProjectReader
{
public:
    // Installing the reader returns the one that was there, and the destructor puts that one back,
    // so a test needs only a local variable. Copying is ruled out because a copy's destructor
    // would remove the reader while the original was still in use.
    EmptyOlderFileReader() : m_previous(SetLegacyProjectReader(this)) {}
    ~EmptyOlderFileReader() override { SetLegacyProjectReader(m_previous); }
    EmptyOlderFileReader(const EmptyOlderFileReader&) = delete;
    EmptyOlderFileReader& operator=(const EmptyOlderFileReader&) = delete;
    // Leaves the contents as they are, so an older file opens as a project without parts.
    void Read(ProjectContents&, IProjectFileBody&, ArchiveWrapper&, DWORD) override {}

private:
    ILegacyProjectReader* m_previous;
};

// The two header words of a file of an older version.
Bytes OlderFileBytes()
{
    constexpr uint32_t OlderVersion = 7;
    // Eight bytes in the machine's byte order: the schema in bytes 0 to 3 and version 7 in bytes 4
    // to 7.
    Bytes bytes(2 * sizeof(uint32_t), '\0');
    std::memcpy(bytes.data(), &ProjectFile::Schema, sizeof(uint32_t));
    std::memcpy(bytes.data() + sizeof(uint32_t), &OlderVersion, sizeof(uint32_t));
    return bytes;
}

// Reads the second header word, at offset 4. A file under 8 bytes gives 0, so a cut-off file is
// not read past its end.
uint32_t DocumentVersionOf(const Bytes& file)
{
    uint32_t version = 0;
    if (file.size() >= 2 * sizeof version)
        std::memcpy(&version, file.data() + sizeof version, sizeof version);
    return version;
}

bool Contains(const std::vector<std::string>& calls, const char* what)
{
    // The list holds std::string, so this compares text and not pointers.
    return std::find(calls.begin(), calls.end(), what) != calls.end();
}
} // namespace

TEST(ProjectDoc, NewSaveAndOpenRoundTripThroughTheTemplate)
{
    ProjectDocFixture f;
    CProjectDoc* doc = f.NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), L"Untitled");
    EXPECT_TRUE(doc->IsInitialised());
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(doc->GetMainView(), &f.View());

    f.AddPart(L"Side");
    f.AddPart(L"Shelf");
    EXPECT_TRUE(doc->IsModified()) << "a change through the project marks the document";

    // Chosen without an extension on purpose: the save has to add ".pkd", and path, title and
    // recent files must all show the full name.
    const CString chosen = f.folder.File("kitchen");
    CFileDialog::ScriptAnswers({chosen});
    ASSERT_TRUE(doc->DoFileSave());
    const CString path = chosen + L".pkd";
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), L"kitchen.pkd");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(f.recent.GetAt(0), path);
    EXPECT_TRUE(Contains(f.View().calls, "PrepareSave"));
    // Only the last place is fixed: the views hear "Saved" after everything else the save makes
    // them do.
    EXPECT_EQ(f.View().calls.back(), "Saved");
    const Bytes saved = ReadBytes(f.folder.Native("kitchen.pkd"));
    ASSERT_FALSE(saved.empty());

    // A new project asks nothing of an unmodified document and empties the views.
    f.View().calls.clear();
    // The template reuses the one document object, so doc stays valid through each later open.
    ASSERT_EQ(f.templ->OpenDocumentFile(nullptr), doc);
    EXPECT_TRUE(f.prompts.GetQuestions().empty());
    EXPECT_TRUE(f.PartDescriptions().empty());
    EXPECT_EQ(doc->GetTitle(), L"Untitled");
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_EQ(f.View().calls, (std::vector<std::string>{"ClearGrids", "Reset"}));

    f.View().calls.clear();
    f.View().hints.clear();
    ASSERT_EQ(f.templ->OpenDocumentFile(path), doc);
    EXPECT_EQ(f.PartDescriptions(), (std::vector<CString>{L"Side", L"Shelf"}));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), L"kitchen.pkd");
    EXPECT_EQ(f.View().calls, (std::vector<std::string>{"Reset", "AfterDocumentOpened"}));
    // The mask test counts a hint only when all bits of WholeProject are set, so hints for a part
    // of the project are left out.
    EXPECT_EQ(std::count_if(f.View().hints.begin(), f.View().hints.end(),
                            [](uint64_t flags) {
                                return (flags & HintFlags::WholeProject) == HintFlags::WholeProject;
                            }),
              1)
        << "the opened project reaches the views as one whole-project hint";

    // Saving the unchanged project writes the same bytes.
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadBytes(f.folder.Native("kitchen.pkd")), saved);
}

TEST(ProjectDoc, AFailedOpenIsReportedAndKeepsTheOpenProjectAndTheRecentFiles)
{
    ProjectDocFixture f;
    CProjectDoc* doc = f.NewDocument();
    f.AddPart(L"Door");
    const CString good = f.folder.File("good.pkd");
    ASSERT_TRUE(doc->DoSave(good));
    const Bytes whole = ReadBytes(f.folder.Native("good.pkd"));
    // Makes sure the cuts and the patch below fall inside the file: the patch covers bytes 8 to
    // 11.
    ASSERT_GT(whole.size(), 16u);
    // Leaves the document modified, so every open below first asks about saving, and a lost
    // project would show as a missing part.
    f.AddPart(L"Unsaved drawer");

    Bytes newer = whole;
    const int32_t futureVersion = ProjectFile::BodyVersion + 1;
    // Offset 8 is the word after the schema and the document version. Only this word changes, so
    // the file is refused for its body version alone and not as damaged.
    std::memcpy(newer.data() + 8, &futureVersion, sizeof futureVersion);
    Bytes garbage(400, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(i * 37 + 11);
    const CString damaged = GetResourceText(ProjectFile::DamagedFileTextId);
    struct Case
    {
        const char* name;
        Bytes bytes;
        CString message; // empty: the newer-version message
    };
    // The first case ends inside the second header word, after 6 bytes; the third lacks a single
    // byte, so even the smallest cut has to be noticed.
    const std::vector<Case> cases = {
        {"header.pkd", Bytes(whole.begin(), whole.begin() + 6), damaged},
        {"half.pkd", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
         damaged},
        {"last-byte-missing.pkd", Bytes(whole.begin(), whole.end() - 1), damaged},
        {"garbage.pkd", garbage, damaged},
        {"newer.pkd", newer, CString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(f.folder.Native(c.name), c.bytes);
        // Questions pile up over the loop, so each case is measured against the count before it.
        const size_t asked = f.prompts.GetQuestions().size();
        // The order matters: the first answer goes to the save question, the second to the message
        // that says why the open failed.
        f.prompts.AddAnswer(IDNO); // keep the unsaved change unsaved
        f.prompts.AddAnswer(IDOK);
        EXPECT_EQ(f.templ->OpenDocumentFile(f.folder.File(c.name)), nullptr) << "the framework is told";
        const std::vector<CString> texts = f.PromptTexts();
        ASSERT_EQ(texts.size(), asked + 2) << "save question, then the reason";
        if (c.message.IsEmpty())
            EXPECT_EQ(texts.back().Find(L"The file you are trying to open was created with Plankora version"),
                      0)
                << texts.back().str();
        else
            EXPECT_EQ(texts.back(), c.message);
        EXPECT_EQ(f.recent.GetAt(0), good) << "a file that failed to open is not a recent file";
        EXPECT_EQ(doc->GetPathName(), good);
        EXPECT_EQ(f.PartDescriptions(), (std::vector<CString>{L"Door", L"Unsaved drawer"}))
            << "the open project stays as it was";
        // The flag must stay set, also because the next case counts on being asked to save again.
        EXPECT_TRUE(doc->IsModified());
    }

    // A file that cannot be opened at all gets the framework's message, not the damage text.
    f.prompts.AddAnswer(IDNO);
    f.prompts.AddAnswer(IDOK);
    EXPECT_EQ(f.templ->OpenDocumentFile(f.folder.File("missing.pkd")), nullptr);
    EXPECT_NE(f.PromptTexts().back(), damaged);
    EXPECT_EQ(f.PartDescriptions().size(), 2u);
}

TEST(ProjectDoc, AZeroLengthFileOpensAsAnEmptyUnmodifiedProjectWithItsPath)
{
    ProjectDocFixture f;
    CProjectDoc* doc = f.NewDocument();
    f.AddPart(L"Left over");
    // Clears the flag the new part set, so the open goes ahead without a save question.
    doc->SetModifiedFlag(FALSE);
    WriteBytes(f.folder.Native("empty.pkd"), Bytes());
    ASSERT_EQ(f.templ->OpenDocumentFile(f.folder.File("empty.pkd")), doc);
    EXPECT_TRUE(f.PartDescriptions().empty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), f.folder.File("empty.pkd"));
}

TEST(ProjectDoc, AFailedSaveLeavesTheOldFileWholeAndTheDocumentModified)
{
    ProjectDocFixture f;
    bool failWrites = false;
    // Set before NewDocument, which builds the document with this block.
    f.session.makeProposal = [&failWrites] { return std::make_unique<FailingProposalBlock>(failWrites); };
    CProjectDoc* doc = f.NewDocument();
    f.AddPart(L"Top");
    const CString path = f.folder.File("cabinet.pkd");
    ASSERT_TRUE(doc->DoSave(path));
    // The reference for the checks below: a file with one part, written while the block still
    // worked.
    const Bytes before = ReadBytes(f.folder.Native("cabinet.pkd"));

    f.AddPart(L"Bottom");
    failWrites = true;
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadBytes(f.folder.Native("cabinet.pkd")), before);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(f.prompts.GetQuestions().size(), 1u) << "the failure is reported";
    // Counts the folder's entries. Only the project file may remain, so a partly written or
    // temporary file would make this fail.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.folder.Path()), {}), 1)
        << "nothing else is left in the folder";

    // A failed save under a new name leaves a file that was already there as it was.
    WriteBytes(f.folder.Native("other.pkd"), Bytes("keep"));
    CFileDialog::ScriptAnswers({f.folder.File("other.pkd")});
    // A null path makes DoSave ask for a name. The dialog gives the existing file, and the failed
    // write must change neither that file nor the document's own path.
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_EQ(ReadBytes(f.folder.Native("other.pkd")), Bytes("keep"));
    EXPECT_EQ(doc->GetPathName(), path);

    failWrites = false;
    // The same document can be saved again once the cause is gone, so the failure left nothing
    // blocked.
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
}

TEST(ProjectDoc, AReducedEditionFileIsTakenOverAsAProjectBesideItAndNeverOverwritesOne)
{
    ProjectDocFixture f;
    CProjectDoc* doc = f.NewDocument();
    f.AddPart(L"Plinth");
    ASSERT_TRUE(doc->DoSave(f.folder.File("source.pkd")));
    const Bytes reduced = ReadBytes(f.folder.Native("source.pkd"));
    // The same bytes as the project file: the ".pkde" extension alone makes the document treat it
    // as a reduced-edition file.
    WriteBytes(f.folder.Native("shop.pkde"), reduced);

    const CString reducedPath = f.folder.File("shop.pkde");
    ASSERT_EQ(f.templ->OpenDocumentFile(reducedPath), doc);
    EXPECT_EQ(doc->GetTitle(), L"shop.pkd");
    // The path already names the project beside it although that file does not exist yet, and the
    // document counts as modified until it is written.
    EXPECT_EQ(doc->GetPathName(), f.folder.File("shop.pkd"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(f.recent.GetAt(0), reducedPath) << "the recent files hold the file that was opened";
    EXPECT_EQ(f.PartDescriptions(), std::vector<CString>{L"Plinth"});

    // The first save asks, since no project file of that name exists yet.
    CFileDialog::ScriptAnswers({f.folder.File("shop.pkd")});
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReadBytes(f.folder.Native("shop.pkde")), reduced) << "the reduced-edition file is untouched";
    EXPECT_FALSE(ReadBytes(f.folder.Native("shop.pkd")).empty());

    // With "shop.pkd" on disk, taking the reduced file over again leaves the project without a path.
    const Bytes existing = ReadBytes(f.folder.Native("shop.pkd"));
    // The document was just saved, so this open asks nothing. The title is the same as before, but
    // the path is empty because it would name an existing project.
    ASSERT_EQ(f.templ->OpenDocumentFile(reducedPath), doc);
    EXPECT_EQ(doc->GetTitle(), L"shop.pkd");
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    // An empty name in the script means that the user cancelled the dialog.
    CFileDialog::ScriptAnswers({CString()});
    EXPECT_FALSE(doc->DoFileSave()) << "the save asks for a name, and cancelling writes nothing";
    EXPECT_EQ(ReadBytes(f.folder.Native("shop.pkd")), existing);
    CFileDialog::ScriptAnswers({f.folder.File("shop copy.pkd")});
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadBytes(f.folder.Native("shop.pkd")), existing);
    EXPECT_EQ(doc->GetPathName(), f.folder.File("shop copy.pkd"));
}

TEST(ProjectDoc, SavingAProjectOfAnOlderFileAsksForTheFileAndReplacesItOnlyWhenChosen)
{
    ProjectDocFixture f;
    // Has to exist before the file is opened, and stays installed until the test ends.
    EmptyOlderFileReader reader;
    CProjectDoc* doc = f.NewDocument();
    const Bytes older = OlderFileBytes();
    WriteBytes(f.folder.Native("old.pkd"), older);
    const CString oldPath = f.folder.File("old.pkd");
    ASSERT_EQ(f.templ->OpenDocumentFile(oldPath), doc);
    // The document keeps the old path and is unmodified, so neither of these shows that the next
    // save has to ask.
    EXPECT_EQ(doc->GetPathName(), oldPath);
    EXPECT_FALSE(doc->IsModified());

    // File, Save shows the file dialog; cancelling writes nothing.
    CFileDialog::ScriptAnswers({CString()});
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadBytes(f.folder.Native("old.pkd")), older);

    // So does Yes to the save-changes question.
    f.AddPart(L"Side");
    CFileDialog::ScriptAnswers({CString()});
    f.prompts.AddAnswer(IDYES);
    // FALSE tells the caller to stop: the user said Yes, but no file was written, so going on
    // would lose the new part.
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_EQ(ReadBytes(f.folder.Native("old.pkd")), older);
    EXPECT_TRUE(doc->IsModified());

    // Another name: the project lives there from now on and the old file stays as it was.
    const CString newPath = f.folder.File("converted.pkd");
    CFileDialog::ScriptAnswers({newPath});
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(doc->GetPathName(), newPath);
    EXPECT_EQ(ReadBytes(f.folder.Native("old.pkd")), older);
    EXPECT_EQ(DocumentVersionOf(ReadBytes(f.folder.Native("converted.pkd"))), ProjectFile::DocumentVersion);

    // Once saved in today's form a plain save asks nothing: the cancel left waiting is not taken.
    f.AddPart(L"Top");
    // If the dialog did open, it would take this cancel and the save would return FALSE.
    CFileDialog::ScriptAnswers({CString()});
    EXPECT_TRUE(doc->DoFileSave());
    // Empties the script, so the unused cancel cannot answer the dialog further down.
    CFileDialog::ScriptAnswers({});
    EXPECT_FALSE(doc->IsModified());

    // Choosing the old file itself in the dialog replaces it.
    ASSERT_EQ(f.templ->OpenDocumentFile(oldPath), doc);
    CFileDialog::ScriptAnswers({oldPath});
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(DocumentVersionOf(ReadBytes(f.folder.Native("old.pkd"))), ProjectFile::DocumentVersion);
}

TEST(ProjectDoc, SaveModifiedNamesTheProjectAndFollowsTheAnswer)
{
    ProjectDocFixture f;
    CProjectDoc* doc = f.NewDocument();
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(f.prompts.GetQuestions().empty()) << "an unmodified project asks nothing";

    f.AddPart(L"Rail");
    struct Case
    {
        int answer;
        BOOL result;
        bool modifiedAfter;
    };
    // Yes is answered by a cancelled file dialog: a project never saved asks for a name.
    CFileDialog::ScriptAnswers({CString()});
    // No lets the caller go on but does not clear the modified flag, so the document is still
    // modified for the Yes that follows.
    for (const Case& c : {Case{IDCANCEL, FALSE, true}, Case{IDNO, TRUE, true}, Case{IDYES, FALSE, true}})
    {
        f.prompts.AddAnswer(c.answer);
        EXPECT_EQ(doc->SaveModified(), c.result) << c.answer;
        EXPECT_EQ(doc->IsModified() != FALSE, c.modifiedAfter) << c.answer;
    }
    for (const PromptRequest& question : f.prompts.GetQuestions())
    {
        EXPECT_EQ(question.text, CString(L"Save changes to Untitled?"));
        // The mask leaves just the button set, so an icon in the other bits does not matter.
        EXPECT_EQ(question.type & MB_TYPEMASK, MB_YESNOCANCEL);
        EXPECT_EQ(question.helpId, 0xF103u);
    }

    ASSERT_TRUE(doc->DoSave(f.folder.File("rails.pkd")));
    f.AddPart(L"Stile");
    f.prompts.AddAnswer(IDYES);
    EXPECT_TRUE(doc->SaveModified());
    // The question uses the name without ".pkd". The project has a path by now, so Yes saves
    // without a dialog.
    EXPECT_EQ(f.prompts.GetQuestions().back().text, CString(L"Save changes to rails?"));
    EXPECT_FALSE(doc->IsModified());
}

TEST(ProjectDoc, CloseFinishesPendingEditsBeforeTheProjectIsEmptied)
{
    ProjectDocFixture f;
    CProjectDoc* doc = f.NewDocument();
    f.AddPart(L"Kick");
    f.AddPart(L"Toe");
    f.View().calls.clear();
    f.View().partsAtCall.clear();
    doc->OnCloseDocument();
    ASSERT_EQ(f.View().calls, (std::vector<std::string>{"FinishPendingEdits", "Reset"}));
    // Number of parts at each call: two while pending edits are finished, none at the reset. In
    // the opposite order an edit would be finished against an emptied project.
    EXPECT_EQ(f.View().partsAtCall, (std::vector<int>{2, 0}));
    EXPECT_TRUE(f.PartDescriptions().empty());
    // The commands refer to parts that are gone, so the history has to be emptied along with the
    // project.
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST(ProjectDoc, SaveAsCommandTellsTheViewsEvenWhenCancelled)
{
    ProjectDocFixture f;
    CProjectDoc* doc = f.NewDocument();
    f.View().calls.clear();
    CFileDialog::ScriptAnswers({CString()});
    // Code 0 is the plain command notification; with no handler info passed, the command is
    // carried out and not just looked up.
    doc->OnCmdMsg(ID_FILE_SAVE_AS, 0, nullptr, nullptr);
    EXPECT_EQ(f.View().calls, std::vector<std::string>{"Saved"});
    EXPECT_TRUE(doc->GetPathName().IsEmpty());

    CFileDialog::ScriptAnswers({f.folder.File("named")});
    doc->OnCmdMsg(ID_FILE_SAVE_AS, 0, nullptr, nullptr);
    EXPECT_EQ(doc->GetPathName(), f.folder.File("named.pkd"));
    EXPECT_EQ(f.View().calls.back(), "Saved");
}

TEST(ProjectDoc, RunOptimizationRunsOnlyWhatNeedsLayoutsAndWarnsOfSkippedPartsAfterACompletedRun)
{
    ProjectDocFixture f;
    bool optimized = false;
    // Given to the session before NewDocument, so the document's targets report what the flag
    // says.
    f.session.makeOptimization = [&optimized] {
        return std::make_unique<PendingOptimizationBlock>(optimized);
    };
    CProjectDoc* doc = f.NewDocument();
    CMilledPart* part = f.AddPart(L"Gable");
    std::vector<int> runs;
    bool answer = true;
    // Replaces the optimizer: it records what was asked for and returns the current answer. It
    // never sets the optimized flag, so layouts still count as missing after a completed run.
    f.session.run = [&](int kinds) {
        runs.push_back(kinds);
        return answer;
    };
    // One row per outcome: the first fields set up the run, the last three are what is expected.
    // The result is also true when nothing had to run; only a cancelled run gives false.
    struct Case
    {
        const char* what;
        int which;
        bool optimizedBefore;
        bool runAnswers;
        bool warningsOn;
        bool partPlaced;
        bool result;
        bool ran;
        int warnings;
    };
    // In the third row everything is asked for, layouts are missing, the run completes and the
    // part has 0 placed copies, so one warning is due. Each later row changes what should silence
    // it: the preference, the placed copies or the run's answer.
    const std::vector<Case> cases = {
        {"nothing asked", 0, false, true, true, false, true, false, 0},
        {"all optimized", -1, true, true, true, false, true, false, 0},
        {"completed with a skipped part", -1, false, true, true, false, true, true, 1},
        {"completed, warning silenced", 3, false, true, false, false, true, true, 0},
        {"completed, every part placed", -1, false, true, true, true, true, true, 0},
        {"cancelled with a skipped part", -1, false, false, true, false, false, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Runs and warnings are cleared for each row, since document, part and view are shared by
        // all of them.
        runs.clear();
        f.View().skippedPartsWarnings = 0;
        optimized = c.optimizedBefore;
        answer = c.runAnswers;
        f.prefs.switches[PrefId::AlertSkippedParts] = c.warningsOn;
        // A part counts as skipped when fewer copies are placed than it has in total, so it gets
        // either all of them or none.
        part->SetPlacedCopies(c.partPlaced ? static_cast<int>(part->GetTotalCopies()) : 0);
        EXPECT_EQ(doc->RunOptimization(c.which), c.result);
        EXPECT_EQ(runs.size(), c.ran ? 1u : 0u);
        if (c.ran)
        {
            EXPECT_EQ(runs.front(), c.which);
        }
        // The warning is posted, not shown during the run. Without delivering the messages first,
        // the count would be 0 in every row.
        DeliverPostedMessages();
        EXPECT_EQ(f.View().skippedPartsWarnings, c.warnings) << "the warning comes from the message loop";
    }

    // A locked project is never optimized, and a lock whose run is cancelled does not lock.
    answer = false;
    runs.clear();
    // The last row left the flag at not optimized, so locking has to run the optimizer for
    // everything (-1) first, and the cancelled run makes Lock fail.
    EXPECT_FALSE(doc->GetProject().Lock());
    EXPECT_EQ(runs, std::vector<int>{-1});
    EXPECT_EQ(doc->GetProject().IsLocked(), 0);
    answer = true;
    ASSERT_TRUE(doc->GetProject().Lock());
    runs.clear();
    // True without a run although the targets still report missing layouts: the lock is looked at
    // before the need for layouts.
    EXPECT_TRUE(doc->RunOptimization(-1));
    EXPECT_TRUE(runs.empty());

    // Without a run, targets that need layouts cannot get them: that is not success.
    doc->GetProject().Unlock();
    f.session.run = nullptr;
    EXPECT_FALSE(doc->RunOptimization(-1));
}
