/*
 * Checks that replacing a file is all or nothing, both through the writer class and its one-call
 * helper and through CFile opened with modeAtomic. Each test starts in a fresh temporary folder
 * holding one file with the text "old contents". It then commits, fails, abandons or aborts a
 * write and looks at the target's text, the error reported and the number of folder entries, where
 * a leftover temporary file shows up as an extra one. Failures are injected through a static hook
 * that runs before the rename, so a test that sets it relies on TearDown to clear it.
 */
#include "platform/core/AtomicFileWriter.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CStdioFile.h"
#include "platform/core/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

class AtomicFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the string must be writable and holds the
        // real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "pk-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // test body runs.
        std::ofstream(Native(), std::ios::binary) << "old contents";
    }
    void TearDown() override
    {
        // The hook is static and outlives the fixture; left set, it would make commits in later
        // tests fail.
        AtomicFileWriter::SetBeforeRenameHookForTesting(nullptr);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    std::string Native(const char* name = "Matls.pkm") const { return (m_dir / name).string(); }
    CString Target(const char* name = "Matls.pkm") const { return CString((m_dir / name).wstring()); }
    std::string Contents(const char* name = "Matls.pkm") const
    {
        std::ifstream in(Native(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts the direct entries of the folder, temporary files included; directory_iterator leaves
    // out "." and "..".
    size_t EntryCount() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }
    // The hook's return value becomes the errno of the commit, so a test can ask for a full disk
    // without filling one.
    void FailBeforeRename(int nErrno)
    {
        AtomicFileWriter::SetBeforeRenameHookForTesting([nErrno](const CString&) { return nErrno; });
    }

    fs::path m_dir;
};
} // namespace

TEST_F(AtomicFileWriterTest, CommitReplacesTheTargetAndKeepsItsPermissions)
{
    ::chmod(Native().c_str(), 0640);
    // Starts at -1 so that the 0 checked below proves success writes the error out.
    int err = -1;
    ASSERT_TRUE(WriteFileAtomically(Target(), "new", 3, &err));
    EXPECT_EQ(err, 0);
    EXPECT_EQ(Contents(), "new");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(Native().c_str(), &st), 0);
    // The mask drops the file type bits and leaves only the permission bits to compare.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(EntryCount(), 1u);

    ASSERT_TRUE(WriteFileAtomically(Target("fresh.pkd"), "x", 1));
    EXPECT_EQ(Contents("fresh.pkd"), "x");
}

TEST_F(AtomicFileWriterTest, AFailureBeforeTheRenameLeavesTheOldFile)
{
    FailBeforeRename(ENOSPC);
    AtomicFileWriter writer(Target());
    ASSERT_TRUE(writer.Open());
    EXPECT_TRUE(fs::exists(ToNativePath(writer.GetTempPath())));
    ASSERT_TRUE(writer.Write("half-written", 12));
    // The writer is still in scope here, so the count of 1 below shows that Commit itself removed
    // the temporary file.
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.GetLastErrno(), ENOSPC);
    EXPECT_EQ(Contents(), "old contents");
    EXPECT_EQ(EntryCount(), 1u);

    int err = 0;
    EXPECT_FALSE(WriteFileAtomically(Target(), "y", 1, &err));
    EXPECT_EQ(err, ENOSPC);
    EXPECT_EQ(Contents(), "old contents");
}

TEST_F(AtomicFileWriterTest, AnAbandonedWriterLeavesNothingBehind)
{
    {
        AtomicFileWriter writer(Target());
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("abandoned", 9));
    }
    EXPECT_EQ(Contents(), "old contents");
    EXPECT_EQ(EntryCount(), 1u);

    // The parent folder does not exist and Open does not create it, hence ENOENT.
    AtomicFileWriter nowhere(Target("missing/x.pkd"));
    EXPECT_FALSE(nowhere.Open());
    EXPECT_EQ(nowhere.GetLastErrno(), ENOENT);
}

TEST_F(AtomicFileWriterTest, ALinkedTargetIsWrittenWhereItPoints)
{
    // A rename onto the link's own name would replace the link with a plain file; the target has
    // to be resolved first.
    fs::create_symlink(m_dir / "Matls.pkm", m_dir / "link.pkm");
    ASSERT_TRUE(WriteFileAtomically(Target("link.pkm"), "through", 7));
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.pkm"));
    EXPECT_EQ(Contents(), "through");
}

TEST_F(AtomicFileWriterTest, AnAtomicFileCommitsOnCloseOnly)
{
    {
        CFile file(Target(), CFile::modeCreate | CFile::modeWrite | CFile::modeAtomic);
        CArchive ar(&file, CArchive::store);
        ar << CString(L"saved") << 7;
        ar.Close();
        // Closing the archive hands its data to the file, but the target changes only at
        // file.Close().
        EXPECT_EQ(Contents(), "old contents");
        EXPECT_EQ(file.GetFilePath(), Target());
        file.Close();
    }
    // 18 bytes: a 4-byte string prefix, five characters at two bytes each, and 4 bytes for the
    // integer.
    EXPECT_EQ(Contents().size(), 4u + 10u + 4u);
    EXPECT_EQ(EntryCount(), 1u);

    const std::string saved = Contents();
    try
    {
        CFile file(Target(), CFile::modeCreate | CFile::modeWrite | CFile::modeAtomic);
        CArchive ar(&file, CArchive::store);
        ar << 1 << 2;
        // Unwinding destroys the archive first and then the file, without a call to Close on the
        // file, so nothing may be committed.
        throw CArchiveException(CArchiveException::genericException);
    }
    catch (CArchiveException&)
    {
    }
    EXPECT_EQ(Contents(), saved);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileWriterTest, AFailedCommitOnCloseThrowsAndKeepsTheOldFile)
{
    FailBeforeRename(EIO);
    CStdioFile file(Target(), CFile::modeCreate | CFile::modeWrite | CFile::modeAtomic | CFile::typeUtf8);
    file.WriteString(L"lost\n");
    try
    {
        file.Close();
        // Reached only when Close did not throw; FAIL also leaves the test.
        FAIL() << "a failed commit reported success";
    }
    catch (CFileException& e)
    {
        EXPECT_EQ(e.m_lOsError, EIO);
        EXPECT_EQ(e.m_strFileName, Target());
    }
    EXPECT_EQ(Contents(), "old contents");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileWriterTest, AnAtomicFileHonoursTheShareMode)
{
    // Stays open for the whole test, so both attempts to open the writer meet its deny-write lock.
    CFile reader(Target(), CFile::modeRead | CFile::shareDenyWrite);
    CFile writer;
    CFileException error;
    EXPECT_FALSE(writer.Open(
        Target(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::modeAtomic, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_TRUE(writer.Open(Target(),
                            CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::modeAtomic));
    writer.Abort();
    EXPECT_EQ(EntryCount(), 1u);
}

// A rename needs write permission on the folder, not on the file it replaces, so the refusal has
// to come from a look at the target's own permissions.
TEST_F(AtomicFileWriterTest, AReadOnlyTargetIsRefusedAndKept)
{
    ::chmod(Native().c_str(), 0444);
    int err = 0;
    EXPECT_FALSE(WriteFileAtomically(Target(), "new", 3, &err));
    EXPECT_EQ(err, EACCES);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(Target(), CFile::modeCreate | CFile::modeWrite | CFile::modeAtomic, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_EQ(Contents(), "old contents");
    EXPECT_EQ(EntryCount(), 1u);

    // A new file in the same folder is written as usual.
    EXPECT_TRUE(WriteFileAtomically(Target("other.pkm"), "new", 3));
    EXPECT_EQ(Contents("other.pkm"), "new");
}
