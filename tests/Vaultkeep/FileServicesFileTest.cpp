/*
 * Runs FileServices on real files in a temporary folder: lookups, times, copying, renaming,
 * deleting, replacing, and storing and loading data objects. Sample is the data object; its Store
 * and Load can throw between the number and the text, so a failure strikes with half the data
 * through. Refused operations are expected to return false, and the tests then look at the disk to
 * see that existing files are unchanged. The last test holds a file open under different share
 * modes to see who else gets in.
 */
#include "Vaultkeep/FileServices.h"
#include "Vaultkeep/IFileServicesData.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CTime.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>

using vaultkeep::FileServices;

namespace
{

// A data object with a number and a text; it can be told to fail while it is read or written.
class Sample : public vaultkeep::IFileServicesData
{
public:
    // Two kinds of exception, because FileServices must turn a foreign std::exception into false
    // just as it does the archive's own.
    enum Failure
    {
        none,
        archiveError,
        otherError
    };

    int number = 0;
    CString text;
    Failure failLoad = none;
    Failure failStore = none;

    void Store(CArchive& ar) const override
    {
        ar << number;
        // Thrown with the number already in the archive, so an incomplete file exists that must
        // not take the place of the old one.
        if (failStore == archiveError)
            AfxThrowArchiveException(CArchiveException::generic);
        if (failStore == otherError)
            throw std::runtime_error("store");
        ar << text;
    }
    void Load(CArchive& ar) override
    {
        // The archive stores no field names, so the order here has to be that of Store.
        ar >> number;
        if (failLoad == archiveError)
            AfxThrowArchiveException(CArchiveException::badSchema);
        if (failLoad == otherError)
            throw std::runtime_error("load");
        ar >> text;
    }
};

class FileServicesFiles : public testing::Test
{
protected:
    TempFolder folder;
    FileServices fs;
};

TEST_F(FileServicesFiles, LookupsFindEntriesByName)
{
    WriteBytes(folder.Native("file.pkm"), "x");
    folder.MakeFolder("sub");
    struct Case
    {
        CString path;
        bool file;
        bool folder;
    } cases[] = {
        {folder.File("file.pkm"), true, false}, {folder.File("sub"), false, true},
        {folder.File("missing"), false, false}, {folder.File("file.pkm/"), false, false},
        {folder.File("sub/"), false, false},    {folder.File("sub\\"), false, false},
        {CString(L"/"), false, false},          {CString(), false, false},
    };
    // A separator at the end makes the lookup fail, even for the folder sub that exists, and the
    // root and the empty path are not found either. A time is available exactly when one of the
    // two lookups succeeds.
    for (const Case& c : cases)
    {
        EXPECT_EQ(fs.DoesFileExist(c.path), c.file) << ToUtf8(c.path);
        EXPECT_EQ(fs.DoesFolderExist(c.path), c.folder) << ToUtf8(c.path);
        CTime time;
        EXPECT_EQ(fs.GetLastModTime(c.path, time), c.file || c.folder) << ToUtf8(c.path);
    }
}

TEST_F(FileServicesFiles, LastModTimeInWholeSecondsAndUntouchedOnFailure)
{
    WriteBytes(folder.Native("a"), "x");
    // Set after writing, since writing moves the time to now.
    SetModTime(folder.Native("a"), 1'600'000'123);
    SetModTime(folder.MakeFolder("sub"), 1'500'000'000);
    CTime time;
    ASSERT_TRUE(fs.GetLastModTime(folder.File("a"), time));
    EXPECT_EQ(time.GetTime(), 1'600'000'123);
    ASSERT_TRUE(fs.GetLastModTime(folder.File("sub"), time));
    EXPECT_EQ(time.GetTime(), 1'500'000'000);
    EXPECT_FALSE(fs.GetLastModTime(folder.File("missing"), time));
    // Still the time of sub from the call before: a failed call leaves the output argument alone.
    EXPECT_EQ(time.GetTime(), 1'500'000'000);
}

TEST_F(FileServicesFiles, CopyReplacesTheTargetAndKeepsTimeAndPermissions)
{
    WriteBytes(folder.Native("src"), "new contents");
    ::chmod(folder.Native("src").c_str(), 0640);
    SetModTime(folder.Native("src"), 1'234'567'890);
    WriteBytes(folder.Native("dst"), "old");
    ASSERT_TRUE(fs.Copy(folder.File("src"), folder.File("dst")));
    EXPECT_EQ(ReadBytes(folder.Native("dst")), "new contents");
    CTime a, b;
    ASSERT_TRUE(fs.GetLastModTime(folder.File("src"), a));
    ASSERT_TRUE(fs.GetLastModTime(folder.File("dst"), b));
    EXPECT_EQ(a, b);
    // The mode 0640 was set by chmod, which the umask does not touch. The mask 0777 leaves out the
    // bits for the file type.
    struct stat status = {};
    ::stat(folder.Native("dst").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // A missing source must be noticed before the target is opened for writing, or dst would be
    // emptied.
    EXPECT_FALSE(fs.Copy(folder.File("missing"), folder.File("dst")));
    EXPECT_EQ(ReadBytes(folder.Native("dst")), "new contents");
    EXPECT_FALSE(fs.Copy(folder.File("src"), folder.File("no/such/dst")));
}

TEST_F(FileServicesFiles, RenameRefusesAnExistingNameAndKeepsTheTime)
{
    WriteBytes(folder.Native("a"), "A");
    WriteBytes(folder.Native("b"), "B");
    SetModTime(folder.Native("a"), 1'111'111'111);
    // On POSIX a plain rename would silently replace b, so this refusal has to come from
    // FileServices itself.
    EXPECT_FALSE(fs.Rename(folder.File("a"), folder.File("b")));
    EXPECT_EQ(ReadBytes(folder.Native("a")), "A");
    EXPECT_EQ(ReadBytes(folder.Native("b")), "B");

    ASSERT_TRUE(fs.Rename(folder.File("a"), folder.File("c")));
    EXPECT_FALSE(Exists(folder.Native("a")));
    EXPECT_EQ(ReadBytes(folder.Native("c")), "A");
    EXPECT_EQ(ModTime(folder.Native("c")), 1'111'111'111);
    // By now a has become c, so this is the case of a missing source.
    EXPECT_FALSE(fs.Rename(folder.File("a"), folder.File("d")));
}

TEST_F(FileServicesFiles, DeleteRefusesMissingReadOnlyAndFolders)
{
    WriteBytes(folder.Native("plain"), "x");
    WriteBytes(folder.Native("readonly"), "x");
    ::chmod(folder.Native("readonly").c_str(), 0444);
    folder.MakeFolder("sub");
    EXPECT_TRUE(fs.Delete(folder.File("plain")));
    EXPECT_FALSE(Exists(folder.Native("plain")));
    EXPECT_FALSE(fs.Delete(folder.File("plain")));
    // POSIX lets the owner of the folder remove a read-only file, because the permission of the
    // folder decides. The refusal therefore needs a check of the file's own mode.
    EXPECT_FALSE(fs.Delete(folder.File("readonly")));
    EXPECT_TRUE(Exists(folder.Native("readonly")));
    EXPECT_FALSE(fs.Delete(folder.File("sub")));
}

TEST_F(FileServicesFiles, ReplaceKeepsTheOldFileAsBackup)
{
    WriteBytes(folder.Native("master"), "old");
    ::chmod(folder.Native("master").c_str(), 0664);
    WriteBytes(folder.Native("temp"), "new");
    ::chmod(folder.Native("temp").c_str(), 0600);
    SetModTime(folder.Native("temp"), 1'300'000'000);
    // The new master has the contents and time of temp but keeps the mode of the old master: 0664
    // and not 0600.
    ASSERT_TRUE(fs.Replace(folder.File("master"), folder.File("temp"), folder.File("backup")));
    EXPECT_EQ(ReadBytes(folder.Native("master")), "new");
    EXPECT_EQ(ModTime(folder.Native("master")), 1'300'000'000);
    struct stat status = {};
    ::stat(folder.Native("master").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0664u);
    EXPECT_EQ(ReadBytes(folder.Native("backup")), "old");
    EXPECT_FALSE(Exists(folder.Native("temp")));

    // A taken backup name or a missing file changes nothing.
    WriteBytes(folder.Native("temp"), "newer");
    // The three refusals are a backup name taken by the first replace, a missing replacement and a
    // missing master.
    EXPECT_FALSE(fs.Replace(folder.File("master"), folder.File("temp"), folder.File("backup")));
    EXPECT_FALSE(fs.Replace(folder.File("master"), folder.File("missing"), folder.File("backup2")));
    EXPECT_FALSE(fs.Replace(folder.File("missing"), folder.File("temp"), folder.File("backup2")));
    EXPECT_EQ(ReadBytes(folder.Native("master")), "new");
    EXPECT_EQ(ReadBytes(folder.Native("backup")), "old");
    EXPECT_EQ(ReadBytes(folder.Native("temp")), "newer");
    // A refused replace must not leave a backup behind either, so nothing is moved aside for good
    // before success is certain.
    EXPECT_FALSE(Exists(folder.Native("backup2")));

    // An empty backup path asks for no backup, so the existing backup file is not in the way.
    ASSERT_TRUE(fs.Replace(folder.File("master"), folder.File("temp"), CString()));
    EXPECT_EQ(ReadBytes(folder.Native("master")), "newer");
}

TEST_F(FileServicesFiles, DataFileHoldsExactlyTheArchiveBytesAndReadsBack)
{
    Sample out;
    out.number = 0x01020304;
    out.text = L"Ab";
    ASSERT_TRUE(fs.CreateFileWithData(folder.File("data.pkf"), out));
    // Four bytes of number with the low byte first, the mark FF FE FF, the length 2 and two UTF-16
    // units: 4 + 3 + 1 + 4 = 12. The size is given because the text contains zeros, and the
    // literal is split before A because \x02A would be read as a single escape.
    EXPECT_EQ(ReadBytes(folder.Native("data.pkf")), std::string("\x04\x03\x02\x01\xFF\xFE\xFF\x02"
                                                                "A\0b\0",
                                                                12));
    Sample in;
    ASSERT_TRUE(fs.ReadFileWithData(folder.File("data.pkf"), in));
    EXPECT_EQ(in.number, out.number);
    EXPECT_EQ(in.text, out.text);
}

TEST_F(FileServicesFiles, DataFileFailuresNeverEscapeAndNeverHurtTheOldFile)
{
    Sample good;
    good.number = 7;
    good.text = L"kept";
    const CString path = folder.File("data.pkf");
    ASSERT_TRUE(fs.CreateFileWithData(path, good));
    // Keeps the raw bytes, so even a change that still loads would be noticed.
    const std::string before = ReadBytes(folder.Native("data.pkf"));

    for (const Sample::Failure failure : {Sample::archiveError, Sample::otherError})
    {
        Sample bad = good;
        bad.failStore = failure;
        EXPECT_FALSE(fs.CreateFileWithData(path, bad));
        EXPECT_EQ(ReadBytes(folder.Native("data.pkf")), before);
        Sample reader;
        // The file itself is intact here; the failure comes from the object that reads it.
        reader.failLoad = failure;
        EXPECT_FALSE(fs.ReadFileWithData(path, reader));
    }
    EXPECT_FALSE(fs.CreateFileWithData(folder.File("no/such/data.pkf"), good));
    Sample reader;
    EXPECT_FALSE(fs.ReadFileWithData(folder.File("missing.pkf"), reader));
}

TEST_F(FileServicesFiles, TruncatedAndGarbageDataFilesFail)
{
    Sample good;
    good.number = 42;
    good.text = L"a text long enough to cut anywhere";
    ASSERT_TRUE(fs.CreateFileWithData(folder.File("good"), good));
    const std::string bytes = ReadBytes(folder.Native("good"));
    // Size 0 is the empty file, and the last round lacks a single byte. The text is the last
    // field, so even that cut has to be noticed.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        WriteBytes(folder.Native("cut"), bytes.substr(0, size));
        Sample reader;
        EXPECT_FALSE(fs.ReadFileWithData(folder.File("cut"), reader)) << size;
    }
    // A valid number 1, then seven FF bytes where the mark and length of the text belong, and
    // nothing after them.
    WriteBytes(folder.Native("garbage"), std::string("\x01\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 11));
    Sample reader;
    EXPECT_FALSE(fs.ReadFileWithData(folder.File("garbage"), reader));
}

TEST_F(FileServicesFiles, ShareModesGuardDataFiles)
{
    Sample data;
    data.number = 1;
    const CString path = folder.File("data.pkf");
    ASSERT_TRUE(fs.CreateFileWithData(path, data));
    {
        // Someone reading it: no writer may replace it, other readers may read.
        CFile reader;
        ASSERT_TRUE(reader.Open(path, CFile::modeRead | CFile::shareDenyWrite));
        // Changed so that a write which got through would show: the read below must still give 1.
        data.number = 2;
        EXPECT_FALSE(fs.CreateFileWithData(path, data));
        Sample in;
        EXPECT_TRUE(fs.ReadFileWithData(path, in));
        EXPECT_EQ(in.number, 1);
    }
    {
        // Someone holding it exclusively: readers are refused too.
        CFile writer;
        // The file is opened for reading only; it is the share mode that shuts out the other
        // readers.
        ASSERT_TRUE(writer.Open(path, CFile::modeRead | CFile::shareExclusive));
        Sample in;
        EXPECT_FALSE(fs.ReadFileWithData(path, in));
    }
    // Both files were closed at the end of their blocks, which lifts the restrictions, so the same
    // write now succeeds.
    EXPECT_TRUE(fs.CreateFileWithData(path, data));
}

} // namespace
