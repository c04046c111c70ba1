/*
 * Checks the layout of a project file and the order in which ProjectFile drives a body while
 * storing and loading. MarkerBody stands in for the real project: it writes one known number per
 * block, and on reading it refuses a number that is out of place and logs the steps in between.
 * Header and Blocks build the same bytes by hand, so that older, compact, newer and damaged files
 * can be tried without a writer for them. StoreFile and LoadFile work in memory, while the last
 * tests use real files to check saving over an existing one.
 */
#include "document/ProjectFile.h"

#include "document/IProjectFileBody.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/FutureSchemaException.h"
#include "foundation/IdentityMapper.h"
#include "foundation/ResourceText.h"
#include "platform/core/CException.h"
#include "platform/core/Prompt.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/FoundationTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace archive_bytes;

namespace
{
// Each block is one marker word; reading checks it, so the order of the blocks is tested.
enum Marker
{
    Root = 101,
    Components,
    Settings,
    SubAssemblies,
    Milled,
    Other,
    Labor,
    Optimization,
    Proposal,
    Columns,
    Legacy
};

// The blocks list grows only while loading, and the log holds the steps that leave nothing in the
// file, such as relinking. Tests compare both as whole lists, so a new log entry here changes the
// expected lists below.
class MarkerBody : public IProjectFileBody
{
public:
    bool IsDetached() const override { return detached; }
    bool IsLocked() const override { return locked; }
    void SetLocked(bool value) override { locked = value; }
    bool GetProRateForFile() const override { return proRate; }
    void TakeLockedProRate(bool value) override { proRate = value; }
    void EnterLockedProjectMode() override { log.push_back("locked mode"); }
    std::shared_ptr<IdentityMapper> MakeIdentityMapper(ArchiveWrapper& ar) override
    {
        return std::make_shared<IdentityMapper>(ar);
    }
    void SerializeRootComponent(ArchiveWrapper& ar) override { Block(ar, Root); }
    void SerializeComponents(ArchiveWrapper& ar) override { Block(ar, Components); }
    void SerializeSettings(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>&) override
    {
        Block(ar, Settings);
    }
    void SerializeSubAssemblies(ArchiveWrapper& ar) override { Block(ar, SubAssemblies); }
    void SerializeParts(PartKind kind, ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>&) override
    {
        Block(ar, kind == MilledParts ? Milled : kind == OtherItems ? Other : Labor);
    }
    void RelinkParts() override { log.push_back("relink"); }
    void SerializeOptimization(ArchiveWrapper& ar, bool lockedFlag,
                               const std::shared_ptr<IdentityMapper>&) override
    {
        Block(ar, Optimization);
        // Logged after the block, so the entry appears only if the marker was the right one.
        log.push_back(lockedFlag ? "optimization locked" : "optimization unlocked");
    }
    void SerializeProposal(ArchiveWrapper& ar) override { Block(ar, Proposal); }
    void SerializeCustomColumns(ArchiveWrapper& ar) override { Block(ar, Columns); }
    void ReadLegacy(ArchiveWrapper& ar, DWORD version) override
    {
        log.push_back("legacy " + std::to_string(version));
        Block(ar, Legacy);
    }
    void UseFileNamesForDefaults(bool fileNames) override
    {
        log.push_back(fileNames ? "file names" : "own names");
    }
    void AfterLoad() override { log.push_back("after load"); }

    bool detached = false;
    bool locked = false;
    bool proRate = false;
    std::vector<int> blocks;
    std::vector<std::string> log;

private:
    // Storing and loading share this method, which keeps both directions on the same marker. A
    // wrong number throws before it is recorded, so blocks holds only what was read correctly; a
    // file that skips Components, for example, gives 103 where 102 is expected.
    void Block(ArchiveWrapper& ar, int marker)
    {
        if (ar.IsStoring())
        {
            ar.WriteInt(marker);
            return;
        }
        int read = 0;
        ar.ReadInt(read);
        if (read != marker)
            ThrowBadSchema(ar);
        blocks.push_back(marker);
    }
};

// The file up to the locked flag, written by hand.
Builder Header(uint32_t schema, uint32_t documentVersion, int bodyVersion, const std::wstring& writerVersion,
               bool compact = false)
{
    Builder b;
    b.UInt(schema).UInt(documentVersion).Int(bodyVersion);
    // Bodies before version 10 have no program name, writer version or compact flag, so for them
    // the mapper's block follows the three leading words directly.
    if (bodyVersion >= 10)
    {
        UnicodeText(b, L"Plankora");
        UnicodeText(b, writerVersion);
        b.Byte(compact ? 1 : 0);
    }
    // The mapper's own block of default identities (its layout is the mapper's).
    b.Append(Store([](ArchiveWrapper& ar) { IdentityMapper mapper(ar); }));
    return b;
}

Builder& Blocks(Builder& b, std::initializer_list<int> markers)
{
    for (int m : markers)
        b.Int(m);
    return b;
}

Bytes StoreFile(MarkerBody& body)
{
    CMemFile file;
    file.SetFilePath(FilePath);
    {
        // The archive buffers its output, so it is closed and goes out of scope before the bytes
        // are taken from the file.
        CArchive ar(&file, CArchive::store);
        ProjectFile::Store(ar, body);
        ar.Close();
    }
    return file.GetData();
}

ProjectFile::LoadError LoadFile(const Bytes& bytes, MarkerBody& body)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(FilePath);
    CArchive ar(&file, CArchive::load);
    return ProjectFile::Load(ar, body);
}

// The order of a full version 12 body. Storing and loading must both follow it, because a block
// carries no name or length by which a reader could find it.
const std::initializer_list<int> AllBlocks = {Root,  Components, Settings,     SubAssemblies, Milled,
                                              Other, Labor,      Optimization, Proposal,      Columns};

class ProjectFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }
    FakePrefs* prefs = nullptr;
};
} // namespace

TEST_F(ProjectFileTest, WritesTheHeaderWordsBodyVersionAndEveryBlockInOrder)
{
    MarkerBody body;
    prefs->switches[2026] = true;
    const Bytes stored = StoreFile(body);
    Builder expected = Header(0x8000000F, 8, 12, L"12.5.3");
    // The project is unlocked, hence the 0. The pro-rate byte comes from preference 2026, set
    // above, and not from body.proRate, which is false.
    expected.UInt(0).Byte(1);
    Blocks(expected, AllBlocks);
    EXPECT_EQ(stored, expected.Get());
    // The same three words spelled out low byte first, 0x8000000F, 8 and 12, so the check does not
    // rest on Builder alone.
    const Bytes prefix = {0x0F, 0x00, 0x00, 0x80, 0x08, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), stored.begin()));
    // The switch to file names comes before the optimization is written and is undone at the end,
    // so that the project in memory goes on with its own names.
    EXPECT_EQ(body.log, (std::vector<std::string>{"file names", "optimization unlocked", "own names"}));

    MarkerBody back;
    const auto error = LoadFile(stored, back);
    EXPECT_FALSE(error.failed);
    EXPECT_EQ(back.blocks, std::vector<int>(AllBlocks));
    // Relinking comes after the parts and before the optimization, and the after-load step runs
    // last, once all blocks are in.
    EXPECT_EQ(back.log, (std::vector<std::string>{"relink", "optimization unlocked", "after load"}));
    EXPECT_EQ(StoreFile(back), stored);
}

TEST_F(ProjectFileTest, LockedProjectKeepsItsProRateAndNeverChangesThePreference)
{
    MarkerBody body;
    body.locked = true;
    body.proRate = true;
    const Bytes stored = StoreFile(body);
    MarkerBody back;
    EXPECT_FALSE(LoadFile(stored, back).failed);
    EXPECT_TRUE(back.locked);
    EXPECT_TRUE(back.proRate);
    // The file holds a pro-rate value of true, yet loading it must leave the user's own preference
    // at false.
    EXPECT_FALSE(prefs->switches[2026]);
    EXPECT_EQ(back.log.front(), "locked mode");

    MarkerBody detached;
    detached.detached = true;
    EXPECT_FALSE(LoadFile(stored, detached).failed);
    EXPECT_EQ(detached.log.front(), "relink"); // a detached read leaves the database alone

    // An unlocked project's stored value is not taken.
    Builder unlocked = Header(0x8000000F, 8, 12, L"kv 12.5.3");
    unlocked.UInt(0).Byte(1);
    Blocks(unlocked, AllBlocks);
    MarkerBody plain;
    EXPECT_FALSE(LoadFile(unlocked, plain).failed);
    EXPECT_FALSE(plain.proRate);
}

TEST_F(ProjectFileTest, OlderBodyVersionsReadWhatTheyHold)
{
    struct Case
    {
        int version;
        bool columns;
    };
    // Versions 1 and 9 go without the writer texts, 10 and 11 have them, and 12 adds the custom
    // columns. The block count is therefore 9 up to version 11 and 10 from version 12; reading the
    // columns block too early would run past the end of the file and fail.
    for (const Case& c : {Case{9, false}, Case{1, false}, Case{10, false}, Case{11, false}, Case{12, true}})
    {
        SCOPED_TRACE(c.version);
        Builder file = Header(0x8000000F, 8, c.version, L"kv 11");
        file.UInt(0).Byte(0);
        Blocks(file,
               {Root, Components, Settings, SubAssemblies, Milled, Other, Labor, Optimization, Proposal});
        if (c.columns)
            file.Int(Columns);
        MarkerBody body;
        bool allRead = false;
        EXPECT_FALSE(LoadFile(file, body).failed);
        allRead = body.blocks.size() == (c.columns ? 10u : 9u);
        EXPECT_TRUE(allRead);
    }
}

TEST_F(ProjectFileTest, CompactLayoutReadsSettingsMilledPartsAndOptimizationOnly)
{
    Builder file = Header(0x8000000F, 8, 12, L"kv 12.5.3", true);
    file.UInt(0).Byte(0);
    // With the compact flag set, any further block the reader asked for would meet the wrong
    // marker or the end of the file. The relink and after-load steps still run.
    Blocks(file, {Settings, Milled, Optimization});
    MarkerBody body;
    EXPECT_FALSE(LoadFile(file, body).failed);
    EXPECT_EQ(body.blocks, (std::vector<int>{Settings, Milled, Optimization}));
    EXPECT_EQ(body.log, (std::vector<std::string>{"relink", "optimization unlocked", "after load"}));
}

TEST_F(ProjectFileTest, NewerFileNamesTheVersionThatWroteIt)
{
    Builder file;
    // Version 13 is one above the version this program writes. The writer texts must still be
    // read, because the message quotes them, but the file ends right after the compact flag, so
    // the reader has to stop before the mapper's block.
    file.UInt(0x8000000F).UInt(8).Int(13);
    UnicodeText(file, L"Plankora");
    UnicodeText(file, L"kv 14.0");
    file.Byte(0);
    MarkerBody body;
    const auto error = LoadFile(file, body);
    ASSERT_TRUE(error.failed);
    EXPECT_EQ(error.writerVersion, CString(L"kv 14.0"));
    EXPECT_TRUE(body.blocks.empty());
    EXPECT_EQ(
        ProjectFile::LoadErrorMessage(error),
        CString(L"The file you are trying to open was created with Plankora version kv 14.0.\nYou currently "
                L"have installed Plankora version 12.5.3.\nIn order to open this document, please install "
                L"an updated version of the program."));

    MarkerBody detached;
    detached.detached = true;
    // A detached body gets the exception itself instead of a returned error, so its caller has to
    // catch it.
    EXPECT_THROW(LoadFile(file, detached), FutureSchemaException);
}

TEST_F(ProjectFileTest, DamagedHeadersFailWithTheDamagedFileMessage)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    Builder badColumns = Header(0x8000000F, 8, 12, L"kv 12.5.3");
    badColumns.UInt(0).Byte(0);
    // The second marker is 152 where Components, 102, is expected, so the body throws after the
    // root block has already been accepted.
    Blocks(badColumns, {Root, Components + 50});
    const std::vector<Case> cases = {
        {"schema below the oldest", Builder().UInt(0x80000006).UInt(8).Int(12)},
        {"legacy version below 4", Builder().UInt(0x80000007).UInt(3)},
        {"body version 0", Builder().UInt(0x8000000F).UInt(8).Int(0)},
        {"negative body version", Builder().UInt(0x8000000F).UInt(8).Int(-4)},
        {"a block refuses its content", badColumns},
        {"empty file", Bytes{}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MarkerBody body;
        const auto error = LoadFile(c.bytes, body);
        EXPECT_TRUE(error.failed);
        // An empty writer version is what selects the general message for damaged files instead of
        // the one that asks for a newer program.
        EXPECT_TRUE(error.writerVersion.IsEmpty());
        EXPECT_EQ(ProjectFile::LoadErrorMessage(error), GetResourceText(4225));
        EXPECT_GE(ProjectFile::LoadErrorMessage(error).Find(L"file is either corrupted"), 0);
        EXPECT_EQ(std::count(body.log.begin(), body.log.end(), "after load"), 0);
    }
}

TEST_F(ProjectFileTest, EveryTruncationFailsAndNeverRunsTheAfterLoadStep)
{
    MarkerBody body;
    const Bytes stored = StoreFile(body);
    // Tries each shorter length, from nothing at all to one byte less than the whole. Since the
    // last block is a 4-byte marker, the final cuts show that even an almost complete file is
    // refused.
    for (size_t cut = 0; cut < stored.size(); ++cut)
    {
        MarkerBody back;
        const Bytes truncated(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_TRUE(LoadFile(truncated, back).failed) << cut;
        EXPECT_EQ(std::count(back.log.begin(), back.log.end(), "after load"), 0) << cut;
    }
}

TEST_F(ProjectFileTest, LegacyVersionsGoToTheLegacyReader)
{
    Builder file;
    // Document version 4 is the lowest accepted; the table of damaged files has 3. The legacy
    // reader replaces the separate blocks, but the relink and after-load steps follow it as usual.
    file.UInt(0x80000007).UInt(4).Int(Legacy);
    MarkerBody body;
    EXPECT_FALSE(LoadFile(file, body).failed);
    EXPECT_EQ(body.log, (std::vector<std::string>{"legacy 4", "relink", "after load"}));
}

TEST_F(ProjectFileTest, FailedReadIsShownOnce)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    ProjectFile::LoadError error;
    error.failed = true;
    ProjectFile::ShowDocumentLoadError(error);
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_EQ(prompts.GetQuestions()[0].type, MB_OK);
    EXPECT_EQ(prompts.GetQuestions()[0].text, ProjectFile::LoadErrorMessage(error));
}

namespace
{
std::filesystem::path TempProjectPath(const char* name)
{
    // The process id keeps test runs going on at the same time from sharing a file.
    return std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".pkd");
}

std::vector<char> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// A body whose settings block fails while it is written.
class FailingBody : public MarkerBody
{
public:
    void SerializeSettings(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override
    {
        // The root and components blocks come earlier in the order, so the save breaks off with
        // part of the file already written. Loading is passed on unchanged.
        if (ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::generic);
        MarkerBody::SerializeSettings(ar, mapper);
    }
};
} // namespace

TEST_F(ProjectFileTest, SavedFileReadsBackAndAFailedSaveLeavesTheOldFileWhole)
{
    const auto path = TempProjectPath("pk_save_");
    const CString name(path.wstring());
    MarkerBody body;
    ASSERT_TRUE(ProjectFile::SaveToFile(name, body));
    const std::vector<char> first = ReadAll(path);
    EXPECT_EQ(Bytes(first.begin(), first.end()), StoreFile(body));

    MarkerBody back;
    EXPECT_FALSE(ProjectFile::LoadFromFile(name, back).failed);
    EXPECT_EQ(back.blocks, std::vector<int>(AllBlocks));

    FailingBody failing;
    EXPECT_THROW(ProjectFile::SaveToFile(name, failing), CArchiveException);
    EXPECT_EQ(failing.log.back(), "own names"); // the default names are put back
    // The exception reaches the caller, and the file on disk must still hold the bytes of the
    // earlier good save, not the part written before the failure.
    EXPECT_EQ(ReadAll(path), first);
    std::filesystem::remove(path);
}

TEST_F(ProjectFileTest, EmptyFileIsAnEmptyProjectAndAMissingOneAFileError)
{
    const auto path = TempProjectPath("pk_empty_");
    // Creates a file of zero bytes. LoadFromFile accepts it as an empty project, although
    // ProjectFile::Load reports a failure for an archive without bytes.
    std::ofstream(path).close();
    MarkerBody body;
    EXPECT_FALSE(ProjectFile::LoadFromFile(CString(path.wstring()), body).failed);
    EXPECT_TRUE(body.blocks.empty());
    // Nothing is called on the body that would leave a log entry, not even the after-load step.
    EXPECT_TRUE(body.log.empty());
    std::filesystem::remove(path);
    EXPECT_THROW(ProjectFile::LoadFromFile(CString(path.wstring()), body), CFileException);
}
