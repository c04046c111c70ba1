/*
 * Exercises parts import formats at three levels: the archive form of one format, the folder that
 * stores formats by name, and the service that picks a built-in format by file extension. The
 * archive tests write through CArchive into a CMemFile, pull out the raw bytes and load them into
 * a fresh format, so truncated or altered copies go down the same path as good ones. The storage
 * test works in a temporary folder with scripted prompts, which lets it count the messages a user
 * would have seen.
 */
#include "import/ImportFormatName.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/IntegratedImportSvc.h"
#include "import/PartsTargetFields.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/Prompt.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// The length sizes the buffer before the seek. The rewind is needed because storing leaves the
// file position at the end, where a read would return nothing.
std::vector<BYTE> Bytes(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Takes the bytes by value because CMemFile works on a writable buffer, so the caller's copy stays
// intact for the next variation. Only an archive exception counts as a refused load; another
// exception type escapes and fails the test.
bool Load(std::vector<BYTE> bytes, PartsImportFormat& format)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        format.Load(ar);
        return true;
    }
    catch (const CArchiveException&)
    {
        return false;
    }
}
} // namespace

TEST(PartsImportFormat, StoredFormatReadsBackTheSame)
{
    PartsImportFormat format(BuildMilledTargetFields());
    ImportOptions options{L";", true, L"name", L"path", true};
    PartsImportAdvancedOptions advanced;
    advanced.combineWithCurrent = advanced.bandingInFourColumns = advanced.extractThickness = true;
    advanced.dxfAllowed = advanced.includeDxfIfAvailable = true;
    format.SetOptions(options);
    format.SetAdvancedOptions(advanced);
    format.GetFieldMap().at(PartsTargetField::Width)->SetColumn(3);
    format.GetFieldMap().at(PartsTargetField::Width)->SetUseDefault(false);
    format.GetFieldMap().at(PartsTargetField::Notes)->SetDefaultText(L"none");

    // The archive has its own scope so that it is closed, and its buffered data is in the memory
    // file, before the bytes are taken out.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        format.Store(ar);
    }
    const std::vector<BYTE> bytes = Bytes(file);
    PartsImportFormat loaded(BuildMilledTargetFields());
    ASSERT_TRUE(Load(bytes, loaded));
    EXPECT_EQ(loaded.GetOptions().delimiter, L";");
    EXPECT_TRUE(loaded.GetOptions().headerRow && loaded.GetOptions().stripAfterAt);
    // Both DXF flags were set before storing but must come back false, while the other three
    // advanced options survive the round trip.
    PartsImportAdvancedOptions expected = advanced;
    expected.dxfAllowed = expected.includeDxfIfAvailable = false;
    EXPECT_EQ(loaded.GetAdvancedOptions(), expected);
    EXPECT_EQ(loaded.GetFieldMap().at(PartsTargetField::Width)->GetColumn(), 3u);
    EXPECT_FALSE(loaded.GetFieldMap().at(PartsTargetField::Width)->UsesDefault());
    EXPECT_EQ(loaded.GetFieldMap().at(PartsTargetField::Notes)->GetDefaultText(), L"none");
    // Nothing here switches these fields directly. With bandingInFourColumns stored as true, the
    // loaded format must have the single banding field off and the front one on.
    EXPECT_FALSE(loaded.GetFieldMap().at(PartsTargetField::Banding)->IsEnabled());
    EXPECT_TRUE(loaded.GetFieldMap().at(PartsTargetField::BandingFront)->IsEnabled());

    // Tries each proper prefix, from no bytes up to one byte short. Every one must end in an
    // archive exception, so the loader may not accept a partly filled format, even when just the
    // last byte is gone.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        PartsImportFormat truncated(BuildMilledTargetFields());
        EXPECT_FALSE(
            Load(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(size)), truncated));
    }
    // Changes the first byte alone, so the refusal can come from nothing else: the same bytes
    // loaded successfully above.
    std::vector<BYTE> future = bytes;
    future[0] = 9;
    PartsImportFormat newer(BuildMilledTargetFields());
    EXPECT_FALSE(Load(future, newer));
}

TEST(PartsImportFormat, VersionZeroFillsItsThirteenFieldsInTheOldOrder)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Builds the old layout by hand: version 0, the delimiter, 1 for the header row, then
        // thirteen records of four values each.
        ar << 0 << CString(L",") << 1;
        // Each record's column equals its own index, so the column found in a field tells which
        // record filled it. Record 3, for example, must land in field 2, because records 1 and 2
        // are dropped. Thirteen records less three leave the ten pairs checked below.
        for (unsigned column = 0; column < 13; ++column)
            ar << 0 << column << 0 << CString();
    }
    PartsImportFormat format(BuildMilledTargetFields());
    ASSERT_TRUE(Load(Bytes(file), format));
    EXPECT_TRUE(format.GetOptions().headerRow);
    // Fields 1, 2, 5, 6 and 8 to 13 in order, the obsolete records at 1, 2 and 6 dropped.
    const std::pair<int, unsigned> expected[] = {{1, 0}, {2, 3},  {5, 4},   {6, 5},   {8, 7},
                                                 {9, 8}, {10, 9}, {11, 10}, {12, 11}, {13, 12}};
    for (auto [id, column] : expected)
        EXPECT_EQ(format.GetFieldMap().at(id)->GetColumn(), column) << id;
}

TEST(ImportFormatStorage, FormatNamesNeverLeaveTheFolder)
{
    // Covers empty and dot names, both kinds of path separator, a drive colon, a trailing dot, a
    // leading space and a wildcard. A dot inside a name stays legal, as "a.b" shows.
    for (const wchar_t* bad :
         {L"", L"..", L".", L"../x", L"a/b", L"a\\b", L"c:x", L"name.", L" name", L"a*b"})
        EXPECT_FALSE(IsUsableImportFormatName(bad)) << bad;
    for (const wchar_t* good : {L"Shop", L"Cut list 2", L"a.b", L"Kitchen (metric)"})
        EXPECT_TRUE(IsUsableImportFormatName(good)) << good;

    TempFolder folder;
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    ImportFormatStorageSvc storage(folder.Folder("Filters"));
    auto format = storage.NewPartsFormat(L"\t");
    ImportOptions options = format->GetOptions();
    options.name = L"../escaped";
    format->SetOptions(options);
    EXPECT_FALSE(storage.SavePartsFormatAs(*format));
    // Joined to the Filters folder, "../escaped" would end up one level higher, so that is where a
    // stray file would appear.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escaped.pkf"));

    options.name = L"Shop";
    format->SetOptions(options);
    ASSERT_TRUE(storage.SavePartsFormatAs(*format));
    // A directory carrying the format extension must not be listed as a stored format.
    std::filesystem::create_directories(folder.Path() / "Filters" / "folder.pkf");
    EXPECT_EQ(storage.ListPartsFormats(), std::vector<CString>{L"Shop"});
    const auto loaded = storage.LoadPartsFormat(L"Shop", true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetOptions().delimiter, L"\t");
    EXPECT_EQ(loaded->GetOptions().name, L"Shop");
    EXPECT_FALSE(storage.LoadPartsFormat(L"Missing", false));
    EXPECT_EQ(prompts.GetQuestions().size(), 1u); // only the refused name was reported

    // Both failed loads pass false, yet they differ in what the user sees: the missing format
    // added no prompt, while the unreadable file raises the count from 1 to 2.
    WriteBytes(folder.Path() / "Filters" / "Broken.pkf", "garbage");
    EXPECT_FALSE(storage.LoadPartsFormat(L"Broken", false));
    EXPECT_EQ(prompts.GetQuestions().size(), 2u);
}

TEST(IntegratedImportSvc, RecognisesKnownExtensionsInAnyCase)
{
    IntegratedImportSvc service(nullptr, BuildKnownFormats());
    EXPECT_TRUE(service.IsKnownFormatFile(L"/jobs/Kitchen.CWX"));
    EXPECT_TRUE(service.IsKnownFormatFile(L"a.sl3x"));
    // In "dir.cwx/file" the known extension belongs to the folder, so looking for the last dot in
    // the whole path would give the wrong answer.
    for (const wchar_t* path : {L"plain", L".", L"dir.cwx/file", L"list.csv"})
        EXPECT_FALSE(service.IsKnownFormatFile(path)) << path;
    // The leading separator is part of the result, so the text can follow another pattern
    // directly.
    EXPECT_EQ(service.GetExtensionPatterns(), L"; *.cwx; *.sl3x; *.cspkr");

    const auto boxwright = service.GetKnownFormatForFile(L"job.cspkr");
    ASSERT_TRUE(boxwright);
    EXPECT_TRUE(boxwright->GetAdvancedOptions().dxfAllowed);
    EXPECT_EQ(boxwright->GetFieldMap().at(PartsTargetField::DxfFilename)->GetColumn(), 14u);
    const auto draftwood = service.GetKnownFormatForFile(L"job.sl3x");
    EXPECT_EQ(draftwood->GetFieldMap().at(PartsTargetField::Copies)->GetDefaultText(), L"1");
    EXPECT_TRUE(draftwood->GetFieldMap().at(PartsTargetField::FirstCustom + 4)->UsesDefault());
}
