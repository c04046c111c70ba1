/*
 * Checks the Windows-style file functions and the CFile class on a POSIX file system, where
 * sharing locks, read-only deletes and moves that do not replace need more than the plain system
 * calls. Tests that touch the disk work in their own temporary folder, prepare files with standard
 * streams and POSIX calls, run one operation, and then read back contents, times, modes and the
 * error reported. Failures arrive in three ways: as a last-error code, as a CFileException cause,
 * or as a plain errno value. The path helper tests need no disk and compare strings only.
 */
#include "platform/core/FileSystem.h"

#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pk-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // Gives the owner full rights on the folder back first, since remove_all cannot delete
        // entries from a folder it may not write to.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    CString Path(const char* name) const { return CString((m_dir / name).wstring()); }
    std::string Native(const char* name) const { return (m_dir / name).string(); }

    void WriteText(const char* name, const std::string& text) const
    {
        std::ofstream(Native(name), std::ios::binary) << text;
    }
    std::string ReadText(const char* name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sets access and modification time to the same whole second. Call it after writing, because a
    // later write moves the time on again.
    void SetModified(const char* name, time_t seconds) const
    {
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, Native(name).c_str(), times, 0), 0);
    }

    fs::path m_dir;
};

// Returns the cause of a failed open, or none on success; the local CFile is closed on return, so
// a successful try leaves no lock behind. It also checks that the error carries the full path.
int OpenCause(const CString& path, UINT flags)
{
    CFile file;
    CFileException error;
    if (file.Open(path, flags, &error))
        return CFileException::none;
    EXPECT_EQ(error.m_strFileName, GetFullPath(path));
    return error.m_cause;
}
} // namespace

TEST_F(FileSystemTest, OpenFlagsCreateTruncateOrKeep)
{
    WriteText("a.bin", "hello");
    {
        // With modeNoTruncate, modeCreate keeps the contents of an existing file, so the five
        // bytes are still there.
        CFile keep(Path("a.bin"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(keep.GetLength(), 5u);
        keep.SeekToEnd();
        keep.Write("!", 1);
    }
    // Read only after the block has closed the file, so the appended byte has reached the disk.
    EXPECT_EQ(ReadText("a.bin"), "hello!");
    {
        // Without modeNoTruncate the open itself empties the file, before anything is written.
        CFile truncate(Path("a.bin"), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(truncate.GetLength(), 0u);
    }
    EXPECT_EQ(ReadText("a.bin"), "");

    ::mkdir(Native("folder").c_str(), 0777);
    EXPECT_EQ(OpenCause(Path("missing.bin"), CFile::modeRead), CFileException::fileNotFound);
    // A folder exists but cannot be opened as a file, so the cause is denied access and not a
    // missing file.
    EXPECT_EQ(OpenCause(Path("folder"), CFile::modeRead), CFileException::accessDenied);
    // Creating a file does not create its parent folder; the missing parent is reported as
    // fileNotFound.
    EXPECT_EQ(OpenCause(Path("no-folder/x.bin"), CFile::modeCreate | CFile::modeWrite),
              CFileException::fileNotFound);
    try
    {
        CFile file(Path("missing.bin"), CFile::modeRead);
        FAIL() << "opened a missing file";
    }
    catch (CFileException& e)
    {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ENOENT);
        EXPECT_EQ(e.m_strFileName, Path("missing.bin"));
    }
}

TEST_F(FileSystemTest, ReadWriteSeekAndNames)
{
    CFile file(Path("data.pkd"), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    // Four bytes before the end of ten is position 6.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    char buffer[8] = {};
    // Asking for 8 bytes with 4 left returns 4; reaching the end is not an error.
    EXPECT_EQ(file.Read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    // A position before the start of the file is refused with an exception.
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    EXPECT_EQ(file.GetFileName(), L"data.pkd");
    EXPECT_EQ(file.GetFileTitle(), L"data");
    EXPECT_EQ(file.GetFilePath(), Path("data.pkd"));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

// Both openers live in one process, so the lock must belong to the open file: classic POSIX record
// locks belong to the process and would let the second opener through.
TEST_F(FileSystemTest, ShareModesRefuseConflictingOpeners)
{
    WriteText("shared.dat", "keep me");
    const CString path = Path("shared.dat");
    struct Case
    {
        // Flags of the opener that stays open while the second one, with the wanted flags, tries.
        UINT held;
        UINT wanted;
        bool allowed;
    };
    // shareDenyNone takes no part in the locking: such an opener gets in beside an exclusive
    // writer, and when it is the holder it does not stop an exclusive opener. Two deny-write
    // readers can share the file. The row with modeCreate must be refused before the file is
    // truncated.
    const Case cases[] = {
        {CFile::modeWrite | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyWrite, false},
        {CFile::modeWrite | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone, true},
        {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite, true},
        {CFile::modeRead | CFile::shareDenyWrite,
         CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, false},
        {CFile::modeRead, CFile::modeRead, false}, // no share flag is exclusive
        {CFile::modeRead | CFile::shareDenyNone, CFile::modeRead | CFile::shareExclusive, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.held << " then " << c.wanted);
        // Released at the end of each pass, so the rows do not affect one another.
        CFile holder(path, c.held);
        EXPECT_EQ(OpenCause(path, c.wanted),
                  c.allowed ? CFileException::none : CFileException::sharingViolation);
    }
    // A refused create did not empty the file.
    EXPECT_EQ(ReadText("shared.dat"), "keep me");
}

TEST_F(FileSystemTest, EntriesAreFoundByNameOnly)
{
    WriteText("file.txt", "x");
    ::mkdir(Native("folder").c_str(), 0777);
    struct Case
    {
        CString path;
        bool file;
        bool folder;
    };
    // The same path with backslashes must name the same file.
    CString windowsStyle = Path("file.txt");
    windowsStyle.Replace(L'/', L'\\');
    // A trailing separator, of either kind, makes the answer false for files and folders alike,
    // even when the folder exists; the root "/" falls under the same rule.
    const Case cases[] = {
        {Path("file.txt"), true, false},
        {windowsStyle, true, false},
        {Path("folder"), false, true},
        {Path("folder") + L"/", false, false},
        {Path("folder") + L"\\", false, false},
        {Path("file.txt") + L"/", false, false},
        {L"/", false, false},
        {Path("missing"), false, false},
        {L"", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << ToNativePath(c.path));
        EXPECT_EQ(DoesFileExist(c.path), c.file);
        EXPECT_EQ(DoesFolderExist(c.path), c.folder);
    }
    SetModified("folder", 1000000000);
    std::time_t when = 0;
    EXPECT_TRUE(GetFileLastWriteTime(Path("folder"), when));
    EXPECT_EQ(when, 1000000000);
    // The trailing separator rule holds for reading times too.
    EXPECT_FALSE(GetFileLastWriteTime(Path("folder") + L"/", when));
}

TEST_F(FileSystemTest, CopyKeepsLastWriteTimeAndModeAndReplacesTheTarget)
{
    WriteText("master.pkm", "new contents");
    ::chmod(Native("master.pkm").c_str(), 0640);
    // An old, fixed time, so that a copy stamped with the current time could not pass by chance.
    SetModified("master.pkm", 1234567890);
    WriteText("copy.pkm", "old");

    // TRUE means fail if the target exists; the old text must survive the refusal.
    EXPECT_FALSE(CopyFile(Path("master.pkm"), Path("copy.pkm"), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(ReadText("copy.pkm"), "old");

    ASSERT_TRUE(CopyFile(Path("master.pkm"), Path("copy.pkm"), FALSE));
    EXPECT_EQ(ReadText("copy.pkm"), "new contents");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(Native("copy.pkm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Only the master and the copy remain, so replacing the target left no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);

    EXPECT_TRUE(CopyFile(Path("master.pkm"), Path("fresh.pkm"), TRUE));
    // A missing source must fail without leaving an empty target behind.
    EXPECT_FALSE(CopyFile(Path("missing.pkm"), Path("other.pkm"), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DoesFileExist(Path("other.pkm")));
}

TEST_F(FileSystemTest, MoveNeverReplacesAndKeepsTheTime)
{
    WriteText("a.txt", "a");
    WriteText("b.txt", "b");
    SetModified("a.txt", 1500000000);
    // A plain POSIX rename would silently replace b.txt, so the move has to refuse an existing
    // target and leave both files alone.
    EXPECT_FALSE(MoveFile(Path("a.txt"), Path("b.txt")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(ReadText("a.txt"), "a");
    EXPECT_EQ(ReadText("b.txt"), "b");
    // CFile::Rename follows the same rule but reports it with an exception.
    EXPECT_THROW(CFile::Rename(Path("a.txt"), Path("b.txt")), CFileException);

    ASSERT_TRUE(MoveFile(Path("a.txt"), Path("c.txt")));
    EXPECT_FALSE(DoesFileExist(Path("a.txt")));
    std::time_t when = 0;
    ASSERT_TRUE(GetFileLastWriteTime(Path("c.txt"), when));
    // A move keeps the file's modification time, unlike a copy written afresh.
    EXPECT_EQ(when, 1500000000);
}

// POSIX unlink looks at the folder's permissions, not at the file's mode or at locks, so the
// read-only and sharing refusals must be checked before the file is removed.
TEST_F(FileSystemTest, DeleteRefusesFoldersReadOnlyAndLockedFiles)
{
    WriteText("gone.txt", "x");
    WriteText("readonly.txt", "x");
    WriteText("locked.txt", "x");
    ::chmod(Native("readonly.txt").c_str(), 0444);
    ::mkdir(Native("folder").c_str(), 0777);

    EXPECT_TRUE(DeleteFile(Path("gone.txt")));
    EXPECT_FALSE(DoesFileExist(Path("gone.txt")));
    EXPECT_FALSE(DeleteFile(Path("gone.txt")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFile(Path("folder")));
    EXPECT_FALSE(DeleteFile(Path("readonly.txt")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    {
        // Holds a deny-write lock until the end of the block; both ways of deleting must respect
        // it.
        CFile holder(Path("locked.txt"), CFile::modeRead | CFile::shareDenyWrite);
        EXPECT_FALSE(DeleteFile(Path("locked.txt")));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        try
        {
            CFile::Remove(Path("locked.txt"));
            FAIL() << "removed a file in use";
        }
        catch (CFileException& e)
        {
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
        }
    }
    // The holder is gone, so the same call now succeeds.
    EXPECT_TRUE(DeleteFile(Path("locked.txt")));
}

TEST_F(FileSystemTest, CreateDirectoryMakesOneLevel)
{
    EXPECT_TRUE(CreateDirectory(Path("one")));
    EXPECT_TRUE(DoesFolderExist(Path("one")));
    EXPECT_FALSE(CreateDirectory(Path("one")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The parent "two" is missing and is not created on the way; that gives a different code from
    // an entry that already exists.
    EXPECT_FALSE(CreateDirectory(Path("two/three")));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // Backslashes and a trailing separator are accepted here, although the existence checks refuse
    // a trailing one.
    EXPECT_TRUE(CreateDirectoryW(Path("one") + L"\\sub\\"));
    EXPECT_TRUE(DoesFolderExist(Path("one/sub")));
    EXPECT_TRUE(RemoveDirectory(Path("one/sub")));
    // Compared as a whole value, so no other attribute bit may be set for a plain folder.
    EXPECT_EQ(GetFileAttributes(Path("one")), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributes(Path("none")), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileSystemTest, StatusReportsSizeTimeAndAttributes)
{
    WriteText("s.txt", "12345");
    SetModified("s.txt", 1600000000);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(Path("s.txt"), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_mtime.GetTime(), 1600000000);
    // The attributes are bit flags, so only the directory bit is tested.
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    EXPECT_EQ(CString(status.m_szFullName), Path("s.txt"));
    EXPECT_FALSE(CFile::GetStatus(Path("s.txt") + L"/", status));
    EXPECT_FALSE(CFile::GetStatus(Path("none"), status));
}

// Each helper comes in two forms, one editing a wchar_t buffer and one editing a CString, and both
// must give the same result for each row.
TEST(FilePathHelpers, ShellRulesOnBuffersAndStrings)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* renamed; // PathRenameExtension(".csv")
        const wchar_t* stripped;
        const wchar_t* folder;
        const wchar_t* extension;
    };
    // Only a dot in the last path part starts an extension, so the dot in "u.v" does not count. A
    // space after the dot rules an extension out: "name.with space" gets .csv appended, not
    // swapped in. Removing the file name from "/file" keeps the root slash, and stripping
    // "dir/sub/" leaves "sub/".
    const Case cases[] = {
        {L"C:\\Shop\\Shop.txt", L"C:\\Shop\\Shop.csv", L"Shop.txt", L"C:\\Shop", L".txt"},
        {L"/home/u/Shop", L"/home/u/Shop.csv", L"Shop", L"/home/u", L""},
        {L"/home/u.v/Shop", L"/home/u.v/Shop.csv", L"Shop", L"/home/u.v", L""},
        {L"a.b.c", L"a.b.csv", L"a.b.c", L"", L".c"},
        {L"/file", L"/file.csv", L"file", L"/", L""},
        {L"dir/sub/", L"dir/sub/.csv", L"sub/", L"dir/sub", L""},
        {L"name.with space", L"name.with space.csv", L"name.with space", L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CString(c.path).GetString());
        // Sized MAX_PATH because renaming can make the text longer than the source path.
        wchar_t buffer[MAX_PATH];
        std::wcscpy(buffer, c.path);
        EXPECT_TRUE(PathRenameExtension(buffer, L".csv"));
        EXPECT_STREQ(buffer, c.renamed);
        // The helpers edit in place, so the source is copied in again before each one.
        std::wcscpy(buffer, c.path);
        PathStripPath(buffer);
        EXPECT_STREQ(buffer, c.stripped);
        std::wcscpy(buffer, c.path);
        PathRemoveFileSpec(buffer);
        EXPECT_STREQ(buffer, c.folder);
        // Without an extension the result is an empty string, not a null pointer.
        EXPECT_STREQ(PathFindExtension(c.path), c.extension);

        CString text(c.path);
        EXPECT_TRUE(PathRenameExtension(text, L".csv"));
        EXPECT_EQ(text, c.renamed);
        text = c.path;
        PathStripPath(text);
        EXPECT_EQ(text, c.stripped);
        text = c.path;
        PathRemoveFileSpec(text);
        EXPECT_EQ(text, c.folder);
    }

    // A result that does not fit in MAX_PATH leaves the path as it was.
    const CString longPath = CString(L'a', MAX_PATH - 3) + L".x";
    // The path has MAX_PATH - 3 + 2 = MAX_PATH - 1 characters and just fits with its terminator;
    // with ".csv" it would have MAX_PATH + 1.
    CString text = longPath;
    EXPECT_FALSE(PathRenameExtension(text, L".csv"));
    EXPECT_EQ(text, longPath);

    CString folder(L"C:\\Data");
    // The separator added is a forward slash even after a path with backslashes; a second call
    // adds nothing.
    PathAddBackslash(folder);
    EXPECT_EQ(folder, L"C:\\Data/");
    PathAddBackslash(folder);
    EXPECT_EQ(folder, L"C:\\Data/");
    // The leading backslash of the added part is dropped, so exactly one separator joins the two.
    // Separators inside the part stay as they are until ToNativePath converts them.
    PathAppend(folder, L"\\Filters\\x.pkf");
    EXPECT_EQ(folder, L"C:\\Data/Filters\\x.pkf");
    EXPECT_EQ(ToNativePath(folder), "C:/Data/Filters/x.pkf");
    wchar_t buffer[MAX_PATH] = L"/tmp";
    // "/tmp" has no trailing separator, so one is inserted.
    EXPECT_TRUE(PathAppend(buffer, L"x"));
    EXPECT_STREQ(buffer, L"/tmp/x");
    CString withSlash(L"/tmp/dir/");
    PathRemoveBackslash(withSlash);
    EXPECT_EQ(withSlash, L"/tmp/dir");
}

TEST(FilePathHelpers, FileTitleIsTheNameWithoutItsExtension)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* title; // null: the path names no file
    };
    // Only the last extension is cut, a leading dot belongs to the name, and a drive colon ends
    // the folder part just as a slash does. A path ending in a separator has no title.
    const Case cases[] = {
        {L"C:\\Jobs\\Kitchen.pkd", L"Kitchen"},
        {L"/home/u/Kitchen v2.final.pkd", L"Kitchen v2.final"},
        {L"Kitchen", L"Kitchen"},
        {L"/home/u.v/Kitchen", L"Kitchen"},
        {L"/home/u/.profile", L".profile"},
        {L"C:Kitchen.pkd", L"Kitchen"},
        {L"/home/u/", nullptr},
        {L"C:\\Jobs\\", nullptr},
        {L"", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CString(c.path).GetString());
        wchar_t buffer[MAX_PATH] = L"unchanged";
        const short result = GetFileTitle(c.path, buffer, MAX_PATH);
        if (!c.title)
        {
            // A negative result means the path names no file, which differs from the positive size
            // returned for a buffer that is too small.
            EXPECT_LT(result, 0);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_STREQ(buffer, c.title);
        EXPECT_EQ(GetFileTitle(CString(c.path)), c.title);
    }
    // The string form has no error code and gives an empty title instead.
    EXPECT_TRUE(GetFileTitle(CString(L"/home/u/")).IsEmpty());

    // A buffer too small is left alone and the size needed, with the terminator, comes back.
    wchar_t small[4] = L"abc";
    // "Kitchen" has 7 characters, plus the terminator makes 8.
    EXPECT_EQ(GetFileTitleW(L"/jobs/Kitchen.pkd", small, 4), 8);
    EXPECT_STREQ(small, L"abc");
    // A null buffer of size 0 is allowed as a way to ask for the size.
    EXPECT_EQ(GetFileTitle(L"/jobs/Kitchen.pkd", nullptr, 0), 8);
    // Exactly the size reported above, so this buffer must be accepted.
    wchar_t exact[8];
    EXPECT_EQ(GetFileTitle(L"/jobs/Kitchen.pkd", exact, 8), 0);
    EXPECT_STREQ(exact, L"Kitchen");
}

// The function takes native paths and returns 0 or an errno value; it sets no last-error code that
// a caller should read here.
TEST_F(FileSystemTest, RenameByPlaceholderNeverReplacesAnEntry)
{
    // The path taken where the file system can neither rename without replacing nor link.
    using platform_detail::RenameNoReplaceByPlaceholder;
    WriteText("a.txt", "first");
    WriteText("b.txt", "second");
    EXPECT_EQ(RenameNoReplaceByPlaceholder(Native("a.txt"), Native("b.txt")), EEXIST);
    EXPECT_EQ(ReadText("a.txt"), "first");
    EXPECT_EQ(ReadText("b.txt"), "second");

    EXPECT_EQ(RenameNoReplaceByPlaceholder(Native("a.txt"), Native("c.txt")), 0);
    EXPECT_FALSE(fs::exists(Native("a.txt")));
    EXPECT_EQ(ReadText("c.txt"), "first");

    // Folders, with what they hold.
    fs::create_directory(Native("dir"));
    WriteText("dir/inside.txt", "kept");
    fs::create_directory(Native("taken"));
    // POSIX rename lets a folder replace an empty folder, so an empty target is the case where the
    // refusal matters most.
    EXPECT_EQ(RenameNoReplaceByPlaceholder(Native("dir"), Native("taken")), EEXIST);
    EXPECT_TRUE(fs::is_empty(Native("taken")));
    EXPECT_EQ(RenameNoReplaceByPlaceholder(Native("dir"), Native("moved")), 0);
    EXPECT_EQ(ReadText("moved/inside.txt"), "kept");
    EXPECT_FALSE(fs::exists(Native("dir")));

    // A failed rename takes its placeholder away again.
    EXPECT_EQ(RenameNoReplaceByPlaceholder(Native("missing.txt"), Native("d.txt")), ENOENT);
    // A plain file stands where the path needs a folder, so the target name cannot be claimed for
    // a file, nor for a folder on the next line.
    EXPECT_EQ(RenameNoReplaceByPlaceholder(Native("c.txt"), Native("moved/inside.txt/x")), ENOTDIR);
    EXPECT_EQ(RenameNoReplaceByPlaceholder(Native("moved"), Native("c.txt/sub")), ENOTDIR);
    fs::create_directory(Native("moved/sub"));
    // A folder cannot be moved into itself. Only a non-zero result is required, and the target
    // name must be free again afterwards.
    EXPECT_NE(RenameNoReplaceByPlaceholder(Native("moved"), Native("moved/sub/inner")), 0);
    EXPECT_FALSE(fs::exists(Native("moved/sub/inner")));
    // The file used as source in one failed move and as part of the target in another is still
    // intact.
    EXPECT_EQ(ReadText("c.txt"), "first");
}
