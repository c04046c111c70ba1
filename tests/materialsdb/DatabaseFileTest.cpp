/*
 * Checks the materials database file down to its bytes, along with the saving, backup and fallback
 * rules around it. Files are built by hand or stored from a sample database, then cut, damaged or
 * moved, and read by a CMaterials through Serialize or Load. Byte comparison works because each
 * store numbers the shared objects afresh in the order it meets them, whatever numbers they were
 * read with. Scripted prompts record what the user was told. The rename hook and the legacy reader
 * are shared by the whole process, so the fixture clears them after each test.
 */
#include "SampleDatabase.h"
#include "foundation/ResourceText.h"
#include "materials/DatabaseTexts.h"
#include "materials/ILegacyMaterialsReader.h"
#include "platform/core/AtomicFileWriter.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include <cerrno>

namespace
{
// This word opens the hand-built files, and the reduced copy is expected to begin with it too.
constexpr uint32_t kSchema = 0x8000000F;

// A file written numbers its shared objects 1, 2, 3 ... as it first meets them, starting with
// the six default objects of the start of the file.
constexpr uint64_t kFirstNumberAfterTheDefaults = IdentityMapper::DefaultObjectCount + 1;

// Writes the count and then the names in the order the file keeps them, which is not the numeric
// order of the ids. The count of 29 must match the ids listed, or the reader would take the bytes
// that follow for names.
Bytes UnitNamesBytes()
{
    const int ids[] = {4574, 4569, 4587, 4581, 4564, 4586, 4563, 4585, 4571, 4577,
                       4578, 4570, 4566, 4582, 4584, 4576, 4583, 4580, 4565, 4588,
                       4589, 4573, 4568, 4591, 4579, 4572, 4590, 4567, 4575};
    Bytes bytes;
    bytes.Word(29);
    for (int id : ids)
        bytes.Str(GetResourceText(id).str());
    return bytes;
}

// The default objects at the start of a file: a file written here numbers them 1 to 6; a file of
// another writer may give them any numbers.
Bytes Preamble(uint64_t firstNumber = 1)
{
    // Preamble(0x6FFFF00) gives the numbers 0x6FFFF00 to 0x6FFFF05, eight bytes each.
    Bytes bytes;
    for (uint64_t i = 0; i < IdentityMapper::DefaultObjectCount; ++i)
        bytes.UInt64(firstNumber + i);
    return bytes;
}

// A file of no materials: the unspecified category and two vendors, one of them unnamed.
std::vector<BYTE> MinimalFile(uint64_t firstDefault, uint64_t categoryId, uint64_t unnamedId, uint64_t acmeId)
{
    // The order of the calls is the order of the file: schema, version 3, default objects, unit
    // names, categories, seven empty lists, vendors. Each list starts with its count, and the
    // category and both vendors carry a false flag and then their object number.
    Bytes bytes;
    bytes.UInt(kSchema).Int(3).Append(Preamble(firstDefault)).Append(UnitNamesBytes());
    bytes.Int(1).Bool(false).UInt64(categoryId).UInt(2).Int(1).Int(1).Bool(false).Str(L"");
    // An empty list is no more than a count of zero.
    for (int list = 0; list < 7; ++list)
        bytes.Int(0);
    bytes.Int(2);
    bytes.Bool(false).UInt64(unnamedId).Int(1).Str(L"");
    bytes.Bool(false).UInt64(acmeId).Int(1).Str(L"Acme");
    return bytes.data;
}

// Built from the whole range, so zero bytes inside the file are kept. The result can be compared
// with file contents, which the fixture reads as strings.
std::string AsString(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Runs the reader over bytes, as the loaders do.
void ReadBytes(CMaterials& database, const std::vector<BYTE>& bytes)
{
    // The path matters for files that are refused: some of those errors carry a file name, which
    // SchemaAndVersionDispatch looks for.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(kTestFilePath);
    CArchive ar(&file, CArchive::load);
    database.Serialize(ar);
}

std::vector<BYTE> StoredBytes(CMaterials& database)
{
    // Stores into memory, so the files in the database folder stay as they are. The archive
    // buffers its output and must be closed before the bytes are taken, or the end of the file
    // could be absent.
    CMemFile file;
    file.SetFilePath(kTestFilePath);
    CArchive ar(&file, CArchive::store);
    database.Serialize(ar);
    ar.Close();
    return file.GetData();
}

// Notes which of the two entry points was called and with what value, and reads nothing from the
// archive. The starting values 0 and -1 mean that neither was called.
class RecordingLegacyReader : public ILegacyMaterialsReader
{
public:
    void ReadSchemaForm(CMaterials&, ArchiveWrapper&, DWORD schemaWord) override { schema = schemaWord; }
    void ReadVersionForm(CMaterials&, ArchiveWrapper&, int v) override { version = v; }
    DWORD schema = 0;
    int version = -1;
};

// Keeps the order in which the questions were asked, so a test can compare the whole sequence with
// one vector.
std::vector<CString> QuestionTexts(const CScriptedPromptProvider& prompts)
{
    std::vector<CString> texts;
    for (const auto& question : prompts.GetQuestions())
        texts.push_back(question.text);
    return texts;
}
} // namespace

class DatabaseFile : public DatabaseFixture
{
protected:
    // Both settings outlive the test that made them. The legacy reader is a local variable of its
    // test, so a pointer left installed would dangle.
    void TearDown() override
    {
        AtomicFileWriter::SetBeforeRenameHookForTesting(nullptr);
        SetLegacyMaterialsReader(nullptr);
        DatabaseFixture::TearDown();
    }
    // The database saved in its folder, and its file's bytes.
    std::string SaveSample()
    {
        // Fills the lists, marks the database modified and stores it. EXPECT is used because a
        // fatal assertion cannot stand in a function that returns a value.
        FillSample(*database);
        database->SetDirty(true);
        EXPECT_TRUE(database->Store());
        return ReadBytes(DbFile("Matls.pkm"));
    }
};

TEST_F(DatabaseFile, HandWrittenFileReadsAndWritesBackTheSameBytes)
{
    // Numbers of another writer, which the file written back renumbers.
    const auto file = MinimalFile(0x6FFFF00, 0x7000001, 0x7000002, 0x7000003);
    WriteBytes(DbFile("Matls.pkm"), AsString(file));
    ASSERT_TRUE(database->Load(false, false, false));
    ASSERT_EQ(database->GetVendorList().size(), 2u);
    EXPECT_TRUE(database->GetVendorList()[0]->GetName().IsEmpty());
    EXPECT_EQ(database->GetVendorList()[1]->GetName(), CString(L"Acme"));
    ASSERT_EQ(database->GetCategoryList().size(), 1u);
    // The category read is the one shared instance and not a new object with the same content.
    EXPECT_EQ(database->GetCategoryList()[0], NMCategoryUnspecified::GetInstance());
    EXPECT_TRUE(database->GetNominalSizeList().empty());
    EXPECT_EQ(database->GetStoredUnitNames().size(), 29u);
    EXPECT_FALSE(database->IsDirty());

    // The defaults become 1 to 6, the category 7, the unnamed vendor 8 and Acme 9. All else must
    // match the file that was read.
    EXPECT_EQ(StoredBytes(*database),
              MinimalFile(1, kFirstNumberAfterTheDefaults, kFirstNumberAfterTheDefaults + 1,
                          kFirstNumberAfterTheDefaults + 2));
}

TEST_F(DatabaseFile, SecondLoadWithoutForceDoesNothing)
{
    SaveSample();
    CMaterials reader(false);
    reader.SetFolder(dbFolder);
    ASSERT_TRUE(reader.Load(false, false, false));
    // Emptying the list leaves a trace: had the second Load read the file, the sheet would be
    // back.
    reader.GetSheetGoodList().clear();
    // False here means that nothing was read, not that the file was bad. The first argument, true
    // in the next Load, forces a new read.
    EXPECT_FALSE(reader.Load(false, false, false));
    EXPECT_TRUE(reader.GetSheetGoodList().empty());
    EXPECT_TRUE(reader.Load(true, false, false));
    EXPECT_EQ(reader.GetSheetGoodList().size(), 1u);
}

TEST_F(DatabaseFile, WriteReadWriteGivesTheSameFileAndSharedObjectsStayShared)
{
    const std::string first = SaveSample();

    // A second database reads the file, so none of the objects compared below can be left over
    // from the one that saved it.
    CMaterials reader(false);
    reader.SetFolder(dbFolder);
    ASSERT_TRUE(reader.Load(false, false, false));
    EXPECT_EQ(reader.GetRoughLumberList()[0]->GetName(), CString(L"Oak"));
    EXPECT_EQ(reader.GetNonMilledList()[0]->GetName(), CString(L"Hinge"));
    EXPECT_EQ(reader.GetLaborList()[0]->GetName(), CString(L"Sanding"));
    EXPECT_EQ(reader.GetBandingList()[0]->GetName(), CString(L"Oak tape"));
    // The vendor met first in a stock row is the vendor of the list.
    const auto acme = reader.GetVendorList()[1];
    EXPECT_EQ(acme->GetName(), CString(L"Acme"));
    EXPECT_EQ(reader.GetSheetGoodList()[0]->GetStockRows()[0]->GetVendor(), acme);
    EXPECT_EQ(reader.GetDimLumberList()[0]->GetStockRows()[0]->GetNominalSize(),
              reader.GetNominalSizeList()[0]);
    EXPECT_EQ(reader.GetCategoryList()[1], NMCategoryUnspecified::GetInstance());

    // The objects read are new objects of the run, with identities of their own: the file is
    // numbered by itself, so it is written back byte for byte.
    EXPECT_EQ(AsString(StoredBytes(reader)), first);
    // Storing the original once more also gives the same bytes, so the numbering does not run on
    // from one store to the next.
    EXPECT_EQ(AsString(StoredBytes(*database)), first);
}

TEST_F(DatabaseFile, SchemaAndVersionDispatch)
{
    RecordingLegacyReader legacy;
    struct Case
    {
        uint32_t schema;
        int version; // -100: none stored
        bool namesFile;
        bool legacyWanted;
    };
    // 0x80000004 and 0x8000000A go to an older reader by the schema word alone. From 0x8000000B
    // on, a version follows, and 0 and 2 go to an older reader by that version. Versions 5 and -1
    // are expected to be refused under the current schema.
    const Case rejected[] = {
        {0x80000003, -100, false, false}, {0x00000010, -100, false, false}, {0x80000004, -100, true, true},
        {0x8000000A, -100, true, true},   {0x8000000B, 0, true, true},      {0x8000000F, 2, true, true},
        {0x8000000F, 5, true, false},     {0x8000000F, -1, true, false},
    };
    // The first read of each case runs with no legacy reader installed, so even the forms that an
    // older reader would take must end in badSchema.
    for (const Case& c : rejected)
    {
        Bytes bytes;
        bytes.UInt(c.schema);
        // With -100 the file ends after the schema word, so the reader has to decide from that
        // word alone.
        if (c.version != -100)
            bytes.Int(c.version);
        try
        {
            ReadBytes(*database, bytes.data);
            ADD_FAILURE() << std::hex << c.schema << " accepted";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << std::hex << c.schema;
            // The two schemas outside the known forms give an error without a file name; the other
            // cases name the file.
            EXPECT_EQ(e.m_strFileName.IsEmpty(), !c.namesFile) << std::hex << c.schema;
        }
        if (!c.legacyWanted)
            continue;
        // With the older readers installed, the same file goes to them.
        SetLegacyMaterialsReader(&legacy);
        // Clears what the case before recorded, so an old value cannot pass for a new call.
        // Assigning to the object keeps its address, which is the one installed.
        legacy = RecordingLegacyReader();
        EXPECT_NO_THROW(ReadBytes(*database, bytes.data));
        if (c.version == -100)
            EXPECT_EQ(legacy.schema, c.schema);
        else
            EXPECT_EQ(legacy.version, c.version);
        SetLegacyMaterialsReader(nullptr);
    }
    // Schema 0x8000000B with version 3 reads as current.
    auto file = MinimalFile(0x70FFF00, 0x7100001, 0x7100002, 0x7100003);
    // The schema word is stored with its low byte first, so this one byte turns 0x8000000F into
    // 0x8000000B.
    file[0] = 0x0B;
    EXPECT_NO_THROW(ReadBytes(*database, file));
    EXPECT_EQ(database->GetVendorList().size(), 2u);
}

TEST_F(DatabaseFile, TruncatedFilesFailWithAnArchiveError)
{
    const std::string bytes = SaveSample();
    // Tries each length from the empty file up to one byte short of the whole, so there is no
    // point in the file where the reader may take its end for a valid one.
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        CMaterials reader(false);
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_THROW(ReadBytes(reader, cut), CArchiveException) << n;
    }
}

// A damaged file either fails with the archive error, or what it reads as is written and read
// back as the same values: the file written from it reads and writes again to the same bytes.
TEST_F(DatabaseFile, DamagedFilesFailWithTheArchiveErrorOrReadAsValuesThatRoundTrip)
{
    const std::string bytes = SaveSample();
    // The fixed seed damages the same bytes on each run. It carries on from round to round, so a
    // failing round depends on those before it and cannot be run alone.
    uint32_t seed = 2024;
    int failed = 0;
    int read = 0;
    for (int round = 0; round < 300; ++round)
    {
        std::vector<BYTE> junk(bytes.begin(), bytes.end());
        // Between one and eight bytes are overwritten: one in round 0, eight in round 7, and one
        // again in round 8.
        for (int flips = 0; flips < 1 + round % 8; ++flips)
        {
            seed = seed * 1103515245u + 12345u;
            // The first eight bytes, schema and version, are spared, since damage there would
            // mostly end at the version check. The position comes from the seed's bits above the
            // lowest eight and the new value from its top byte; the value may equal the old one.
            junk[8 + (seed >> 8) % (junk.size() - 8)] = static_cast<BYTE>(seed >> 24);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        CMaterials reader(false);
        // Only the archive error counts as a proper failure. Any other exception leaves the loop
        // and fails the test.
        try
        {
            ReadBytes(reader, junk);
        }
        catch (const CArchiveException&)
        {
            ++failed;
            continue;
        }
        ++read;
        // The damaged input itself cannot be the yardstick, because storing renumbers the objects.
        // The first file written is compared with the second one instead.
        const std::vector<BYTE> written = StoredBytes(reader);
        CMaterials again(false);
        ASSERT_NO_THROW(ReadBytes(again, written)) << "what a damaged file read as does not read back";
        EXPECT_EQ(StoredBytes(again), written);
    }
    // Both ways are taken, or the damage would not reach the reader's checks.
    EXPECT_GT(failed, 0);
    EXPECT_GT(read, 0);
}

TEST_F(DatabaseFile, UnknownOtherItemCodeIsADamagedFile)
{
    FillSample(*database);
    std::vector<BYTE> bytes = StoredBytes(*database);
    // The other items' list follows the sheet goods: its one item is the code 4 before the item's
    // first reference, which bears the next number of the file.
    std::vector<std::vector<BYTE>::iterator> found;
    // The item's number depends on how many objects come before it, so each number from 7 to 999
    // is tried in turn.
    for (uint64_t number = kFirstNumberAfterTheDefaults; number < 1000; ++number)
    {
        Bytes marker;
        // The marker is the count 1, the code 4, the false flag and the number. Each match is kept
        // at four bytes past its start, which skips the count and points to the low byte of the
        // code.
        marker.Int(1).UInt(4).Bool(false).UInt64(number);
        for (auto at = std::search(bytes.begin(), bytes.end(), marker.data.begin(), marker.data.end());
             at != bytes.end(); at = std::search(at + 1, bytes.end(), marker.data.begin(), marker.data.end()))
            found.push_back(at + sizeof(int32_t));
    }
    // With more than one match, the byte changed next might belong to something else, and the
    // error would prove nothing about item codes.
    ASSERT_EQ(found.size(), 1u);
    *found.front() = 9;
    CMaterials reader(false);
    EXPECT_BAD_SCHEMA(ReadBytes(reader, bytes));
}

TEST_F(DatabaseFile, ReducedFileHoldsSheetGoodsAndVendorsOnly)
{
    FillSample(*database);
    folder.MakeFolder("sprig");
    ASSERT_TRUE(database->StoreReducedCopyTo(folder.File("sprig/")));
    const std::string bytes = ReadBytes(folder.Native("sprig/Matls.pkme"));
    Bytes header;
    // The header differs from that of a full file in its version, 4 in place of 3. The numbers of
    // the six default objects follow as usual.
    header.UInt(kSchema).Int(4).Append(Preamble());
    ASSERT_GE(bytes.size(), header.data.size());
    EXPECT_EQ(bytes.substr(0, header.data.size()), AsString(header.data));

    CMaterials reader(false);
    ReadBytes(reader, std::vector<BYTE>(bytes.begin(), bytes.end()));
    EXPECT_EQ(reader.GetSheetGoodList().size(), 1u);
    EXPECT_EQ(reader.GetVendorList().size(), 2u);
    // The same 13 sizes are expected after a plain load that fails, in the test of a damaged file
    // further down.
    EXPECT_EQ(reader.GetNominalSizeList().size(), 13u);
    EXPECT_EQ(reader.GetCategoryList(), (MaterialsBase::CategoryList{NMCategoryUnspecified::GetInstance()}));
    EXPECT_TRUE(reader.GetRoughLumberList().empty());
    EXPECT_TRUE(reader.GetDimLumberList().empty());
    EXPECT_TRUE(reader.GetNonMilledList().empty());
    EXPECT_TRUE(reader.GetLaborList().empty());
    EXPECT_TRUE(reader.GetBandingList().empty());
    EXPECT_EQ(reader.GetUnitList().GetCount(), 29);
}

TEST_F(DatabaseFile, SavingTwiceKeepsTheFirstSaveAsTheBackup)
{
    const std::string first = SaveSample();
    // The first save found no file to keep, so it made no backup.
    EXPECT_FALSE(Exists(DbFile("MatlsBK.pkm")));
    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Finishing"));
    // Adding to the list directly does not mark the database as modified, and StoreIfDirty goes by
    // that flag.
    database->SetDirty(true);
    ASSERT_TRUE(database->StoreIfDirty());
    EXPECT_FALSE(database->IsDirty());
    EXPECT_EQ(ReadBytes(DbFile("MatlsBK.pkm")), first);
    EXPECT_NE(ReadBytes(DbFile("Matls.pkm")), first);
}

TEST_F(DatabaseFile, AFailedRenameLeavesTheFileAndItsBackupWhole)
{
    const std::string first = SaveSample();
    // A second save comes before the failing one, so that the file and its backup both exist and
    // differ.
    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Finishing"));
    database->SetDirty(true);
    ASSERT_TRUE(database->Store());
    const std::string second = ReadBytes(DbFile("Matls.pkm"));

    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Glazing"));
    database->SetDirty(true);
    // The hook makes the step before the rename report an I/O error: the new file has been written
    // by then but must not take the old one's place.
    AtomicFileWriter::SetBeforeRenameHookForTesting([](const CString&) { return EIO; });
    EXPECT_FALSE(database->Store());
    // The change is not on disk, so the flag has to stay set for a later save.
    EXPECT_TRUE(database->IsDirty());
    EXPECT_EQ(ReadBytes(DbFile("Matls.pkm")), second);
    // The backup became a copy of the file that is still in place: both are whole files.
    const std::string backup = ReadBytes(DbFile("MatlsBK.pkm"));
    EXPECT_TRUE(backup == first || backup == second);
    EXPECT_EQ(prompts.GetQuestions().size(), 1u); // the file error was reported
}

TEST_F(DatabaseFile, AnUnwritableFolderReportsAndKeepsTheModifiedFlag)
{
    // The folder was not created, so there is nowhere to write the file. The failure is reported
    // once, and the change still counts as unsaved.
    database->SetFolder(folder.File("missing/"));
    database->SetDirty(true);
    EXPECT_FALSE(database->Store());
    EXPECT_TRUE(database->IsDirty());
    EXPECT_EQ(prompts.GetQuestions().size(), 1u);
}

TEST_F(DatabaseFile, PlainLoadOfADamagedFileKeepsNoMaterialsAndIsRemembered)
{
    std::string bytes = SaveSample();
    WriteBytes(DbFile("Matls.pkm"), bytes.substr(0, bytes.size() / 2));
    // The damaged bytes are kept to show later that a refused save left the file alone.
    const std::string damaged = ReadBytes(DbFile("Matls.pkm"));
    CMaterials reader(false);
    reader.SetFolder(dbFolder);
    EXPECT_FALSE(reader.Load(false, false, false));
    EXPECT_EQ(QuestionTexts(prompts),
              std::vector<CString>{GetResourceText(DatabaseText::DatabaseUnavailable)});
    EXPECT_TRUE(reader.GetRoughLumberList().empty());
    EXPECT_TRUE(reader.GetDimLumberList().empty());
    EXPECT_TRUE(reader.GetSheetGoodList().empty());
    EXPECT_TRUE(reader.GetBandingList().empty());
    EXPECT_TRUE(reader.GetNonMilledList().empty());
    EXPECT_EQ(reader.GetNominalSizeList().size(), 13u);
    EXPECT_TRUE(reader.HasFailedLoad());

    // An edit and a save ask first; No keeps the damaged file and the backup as they are.
    reader.SetDirty(true);
    // The answer is queued before the call, because the question is asked while StoreIfDirty runs.
    prompts.AddAnswer(IDNO);
    EXPECT_FALSE(reader.StoreIfDirty());
    EXPECT_EQ(ReadBytes(DbFile("Matls.pkm")), damaged);
    EXPECT_TRUE(reader.IsDirty());
    // Yes replaces it, and the damaged file never becomes the backup.
    prompts.AddAnswer(IDYES);
    // The flag was still set after the No, so the same call asks again. Storing then forgets the
    // failed load, and later saves need no question.
    EXPECT_TRUE(reader.StoreIfDirty());
    EXPECT_FALSE(reader.HasFailedLoad());
    EXPECT_NE(ReadBytes(DbFile("Matls.pkm")), damaged);
    EXPECT_FALSE(Exists(DbFile("MatlsBK.pkm")));
}

TEST_F(DatabaseFile, MissingFileForAPlainLoad)
{
    // Nothing has been saved in the folder, and with the last argument false no other file is
    // tried. The user is told once, and the unit names are there all the same.
    EXPECT_FALSE(database->Load(false, false, false));
    EXPECT_EQ(QuestionTexts(prompts),
              std::vector<CString>{GetResourceText(DatabaseText::DatabaseUnavailable)});
    EXPECT_EQ(database->GetUnitList().GetCount(), 29);
}

TEST_F(DatabaseFile, FallbacksAreTriedInOrderAndTellTheUser)
{
    const std::string good = SaveSample();
    // 40 bytes hold the schema, the version and four of the six default numbers (4 + 4 + 4 × 8),
    // so reading stops inside the preamble.
    const std::string damaged = good.substr(0, 40);
    std::string reduced;
    {
        ASSERT_TRUE(database->StoreReducedCopyTo(dbFolder));
        reduced = ReadBytes(DbFile("Matls.pkme"));
    }
    struct Case
    {
        const char* name;
        // A null pointer for any of the four files means that the file does not exist in that
        // case.
        const std::string* main;
        const std::string* pkme;
        const std::string* backup;
        const std::string* defaults;
        int notice; // 0: none
        bool result;
        size_t roughLumber;
    };
    // Where a later source is good as well, the earlier one must win: the reduced copy is used
    // although backup and defaults are whole. The count of rough lumber tells the sources apart,
    // since the reduced copy holds none and the sample holds one.
    const Case cases[] = {
        {"main", &good, &damaged, &damaged, &damaged, 0, true, 1},
        {"reduced", &damaged, &reduced, &good, &good, DatabaseText::ReducedCopyUsed, true, 0},
        {"backup", nullptr, &damaged, &good, &good, DatabaseText::BackupUsed, true, 1},
        {"defaults", &damaged, nullptr, &damaged, &good, DatabaseText::DefaultsUsed, true, 1},
        {"nothing", &damaged, &damaged, nullptr, nullptr, DatabaseText::NoDatabaseFiles, false, 0},
    };
    for (const Case& c : cases)
    {
        // The old file is removed first, so a null pointer really leaves the place empty and
        // nothing stays from the case before.
        auto place = [](const std::string& path, const std::string* bytes) {
            ::unlink(path.c_str());
            if (bytes)
                WriteBytes(path, *bytes);
        };
        place(DbFile("Matls.pkm"), c.main);
        place(DbFile("Matls.pkme"), c.pkme);
        place(DbFile("MatlsBK.pkm"), c.backup);
        place(folder.Native("program/DefMats.pkm"), c.defaults);
        // Each case gets a provider of its own, so the questions compared below are those of this
        // load alone.
        CScriptedPromptProvider answers;
        CPromptProviderScope scope(&answers);
        CMaterials reader(false);
        reader.SetFolder(dbFolder);
        EXPECT_EQ(reader.Load(false, false, true), c.result) << c.name;
        const std::vector<CString> expected =
            c.notice ? std::vector<CString>{GetResourceText(c.notice)} : std::vector<CString>{};
        EXPECT_EQ(QuestionTexts(answers), expected) << c.name;
        EXPECT_EQ(reader.GetRoughLumberList().size(), c.roughLumber) << c.name;
        // A load that ends with any of the fallbacks counts as a success. Only when all four
        // sources fail is the failure remembered.
        EXPECT_EQ(reader.HasFailedLoad(), !c.result) << c.name;
    }
}

TEST_F(DatabaseFile, FailedReloadRestoresEveryListAndTheVendors)
{
    SaveSample();
    // These copies hold the same shared objects as the database. Equality later means that the
    // very same objects are back, not others with equal values.
    const auto vendors = database->GetVendorList();
    const auto sheets = database->GetSheetGoodList();
    const CString vendorChoices = database->GetVendorChoices();
    // The flag is set to show that a failed reload leaves unsaved changes marked as such.
    database->SetDirty(true);
    const std::string bytes = ReadBytes(DbFile("Matls.pkm"));
    // Cut inside the vendor list, the last one in the file.
    WriteBytes(DbFile("Matls.pkm"), bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(database->Reload());
    EXPECT_EQ(database->GetVendorList(), vendors);
    EXPECT_EQ(database->GetSheetGoodList(), sheets);
    EXPECT_EQ(database->GetVendorChoices(), vendorChoices);
    EXPECT_TRUE(database->IsDirty());
    // The old materials are in place again, so this does not count as a failed load, which would
    // make the next save ask first.
    EXPECT_FALSE(database->HasFailedLoad());
}

TEST_F(DatabaseFile, ReloadWithFallbacksKeepsItsCopyOnSuccess)
{
    SaveSample();
    EXPECT_TRUE(database->ReloadWithFallbacks());
    EXPECT_EQ(database->GetSheetGoodList().size(), 1u);
    // What is in memory now matches the file, so nothing is left to save.
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(DatabaseFile, LoadFromAnEmptyFolderChangesNothing)
{
    FillSample(*database);
    const auto sheets = database->GetSheetGoodList();
    folder.MakeFolder("empty");
    EXPECT_FALSE(database->HasDatabaseIn(folder.File("empty/"), true));
    // With no file to read, the call returns false before it touches a list, and no failed load is
    // remembered.
    EXPECT_FALSE(database->LoadFromFolder(folder.File("empty/"), false));
    EXPECT_EQ(database->GetSheetGoodList(), sheets);
    EXPECT_FALSE(database->HasFailedLoad());
}

TEST_F(DatabaseFile, BackupCopyGoesToAnotherFolderAfterSavingTheOwnFile)
{
    FillSample(*database);
    database->SetDirty(true);
    folder.MakeFolder("backup");
    const CString backupFolder = folder.File("backup/");
    // A file already in the target folder is not lost: it becomes the backup of that folder.
    WriteBytes(folder.Native("backup/Matls.pkm"), "older backup");
    ASSERT_TRUE(database->HasDatabaseIn(backupFolder, false));
    // The database's own file is stored as well, which clears the modified flag. It did not exist
    // before this call, and afterwards both files hold the same bytes.
    ASSERT_TRUE(database->StoreCopyTo(backupFolder));
    EXPECT_FALSE(database->IsDirty());
    EXPECT_TRUE(database->HasDatabaseFile());
    EXPECT_EQ(ReadBytes(folder.Native("backup/MatlsBK.pkm")), "older backup");
    EXPECT_EQ(ReadBytes(folder.Native("backup/Matls.pkm")), ReadBytes(DbFile("Matls.pkm")));

    // Restoring reads it back.
    database->GetSheetGoodList().clear();
    EXPECT_TRUE(database->LoadFromFolder(backupFolder, true));
    EXPECT_EQ(database->GetSheetGoodList().size(), 1u);
}

TEST_F(DatabaseFile, FirstRunCopyNeverOverwrites)
{
    // The contents need not be a valid database, because the copy does not read them as one.
    WriteBytes(folder.Native("program/DefMats.pkm"), "defaults");
    EXPECT_TRUE(CMaterials::CopyDefaultDatabase(dbFolder));
    EXPECT_EQ(ReadBytes(DbFile("Matls.pkm")), "defaults");
    WriteBytes(folder.Native("program/MatlsBK.pkm"), "backup first");
    // The main file exists now, so the call returns false and leaves it alone, although a second
    // source has appeared.
    EXPECT_FALSE(CMaterials::CopyDefaultDatabase(dbFolder));
    EXPECT_EQ(ReadBytes(DbFile("Matls.pkm")), "defaults");
    ::unlink(DbFile("Matls.pkm").c_str());
    // With the main file gone and both sources present, the backup in the program folder is
    // preferred to the defaults.
    EXPECT_TRUE(CMaterials::CopyDefaultDatabase(dbFolder));
    EXPECT_EQ(ReadBytes(DbFile("Matls.pkm")), "backup first");
}
