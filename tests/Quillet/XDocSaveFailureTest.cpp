/*
 * Makes saves of an XML document fail at different points: on opening the target, halfway through
 * writing, and at the final rename. After a failure the tests check that Save returned false, that
 * the error code is set, that an old target file still has its bytes, and that the folder holds no
 * extra name. NamesIn lists the folder for that last check, and FillLargeDocument supplies a tree
 * big enough to fail partway. Two tests change process-wide state, a file size limit and a rename
 * hook, and put it back right after the save.
 */
#include "SavedFile.h"

#include "Quillet/XDoc.h"
#include "platform/core/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using QuilletTest::kHeader;
using QuilletTest::ReadBytes;
using QuilletTest::TempFolder;
using QuilletTest::WriteBytes;

namespace
{
// Failures while writing and renaming are expected to report this code too, not just a failed
// open.
const CString kCouldNotOpen = _T("XML_ERROR_FILE_COULD_NOT_BE_OPENED");
const std::string kOldContent = "old content that must survive";

// The iteration order is unspecified, so whole lists are compared just where one name is expected.
std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Large enough that the printed text goes out in several chunks.
void FillLargeDocument(fhXml::XDoc& doc)
{
    fhXml::XElement root = doc.AddChild(_T("Root"));
    // Ids start at 1 because an attribute with the value 0 would be left out. The texts alone come
    // to 5000 * 33 = 165,000 characters.
    for (int i = 0; i < 5000; ++i)
        root.AddChild(_T("Part"), _T("a part with a name of some length")).WithAttribute(_T("Id"), i + 1);
}
} // namespace

TEST(XDocSaveFailure, MissingFolderFailsAndCreatesNothing)
{
    TempFolder folder;
    fhXml::XDoc doc;
    doc.AddChild(_T("Root"));
    EXPECT_FALSE(doc.Save(QuilletTest::ToCString(folder.Path() / "missing" / "out.xml")));
    EXPECT_EQ(doc.GetErrorMsg(), kCouldNotOpen);
    EXPECT_TRUE(NamesIn(folder.Path()).empty());

    // The next good save clears the error.
    EXPECT_TRUE(doc.Save(folder.File("out.xml")));
    EXPECT_EQ(doc.GetErrorMsg(), CString(_T("XML_SUCCESS")));
}

TEST(XDocSaveFailure, FolderOrFileInThePathFails)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "sub");
    WriteBytes(folder.Path() / "plain.txt", kOldContent);
    // The first target is itself a folder; the second uses a plain file as if it were a folder.
    const std::filesystem::path targets[] = {folder.Path() / "sub", folder.Path() / "plain.txt" / "out.xml"};
    for (const auto& target : targets)
    {
        fhXml::XDoc doc;
        doc.AddChild(_T("Root"));
        EXPECT_FALSE(doc.Save(QuilletTest::ToCString(target))) << target;
        EXPECT_EQ(doc.GetErrorMsg(), kCouldNotOpen);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "sub"));
    EXPECT_EQ(ReadBytes(folder.Path() / "plain.txt"), kOldContent);
    EXPECT_EQ(NamesIn(folder.Path()).size(), 2u);
}

TEST(XDocSaveFailure, ReadOnlyFolderKeepsTheOldFile)
{
    TempFolder folder;
    const std::filesystem::path target = folder.Path() / "out.xml";
    WriteBytes(target, kOldContent);
    // Without write permission no entry can be created or renamed in the folder, while out.xml
    // itself stays writable. Read and execute remain because ReadBytes and NamesIn need them
    // below.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(folder.Path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into read-only folders";

    fhXml::XDoc doc;
    doc.AddChild(_T("Root"));
    EXPECT_FALSE(doc.Save(QuilletTest::ToCString(target)));
    EXPECT_EQ(doc.GetErrorMsg(), kCouldNotOpen);
    EXPECT_EQ(ReadBytes(target), kOldContent);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"out.xml"});
}

TEST(XDocSaveFailure, WriteFailingHalfWayKeepsTheOldFileAndLeavesNoTemporary)
{
    TempFolder folder;
    const std::filesystem::path target = folder.Path() / "out.xml";
    WriteBytes(target, kOldContent);
    fhXml::XDoc doc;
    FillLargeDocument(doc);

    // A file size limit makes writing fail after the first bytes, for every user.
    rlimit saved = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // The hard limit is untouched, so an ordinary user may raise the soft limit again afterwards.
    small.rlim_cur = 1000;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write returns an error instead.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedOk = doc.Save(QuilletTest::ToCString(target));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(doc.GetErrorMsg(), kCouldNotOpen);
    EXPECT_EQ(ReadBytes(target), kOldContent);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"out.xml"});

    // Without the limit the same document replaces the old file whole.
    ASSERT_TRUE(doc.Save(QuilletTest::ToCString(target)));
    const std::string bytes = ReadBytes(target);
    EXPECT_EQ(bytes.substr(0, kHeader.size()), kHeader);
    // Nine bytes are the seven of the closing tag plus CR and LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "</Root>\r\n");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"out.xml"});
}

TEST(XDocSaveFailure, FailedReplaceKeepsTheOldFile)
{
    TempFolder folder;
    const std::filesystem::path target = folder.Path() / "out.xml";
    WriteBytes(target, kOldContent);
    fhXml::XDoc doc;
    FillLargeDocument(doc);

    AtomicFileWriter::SetBeforeRenameHookForTesting([](const CString&) { return EIO; });
    const bool savedOk = doc.Save(QuilletTest::ToCString(target));
    // The hook is shared by the whole process; left in place, it would make later saves fail as
    // well.
    AtomicFileWriter::SetBeforeRenameHookForTesting(nullptr);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(doc.GetErrorMsg(), kCouldNotOpen);
    EXPECT_EQ(ReadBytes(target), kOldContent);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"out.xml"});
}
