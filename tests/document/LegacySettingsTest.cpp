/*
 * Feeds ProjSettings::SerializeLegacy hand-built bodies of versions 2 to 7 and checks the values,
 * the materials chosen by name, and the errors for bodies that cannot be read. LegacyBody writes
 * the fields a version holds, Read passes them through an archive with a given schema, and a
 * database that looks materials up by name decides whether an existing one is used or a new one
 * added. The options of versions before 7 are read by a program-wide hook, which the fixture
 * installs and removes with the other globals.
 */
#include "document/ProjSettings.h"

#include "commands/CmdHistory.h"
#include "materials/CDimLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IBandingMaterial.h"
#include "platform/core/CException.h"
#include "project/DefaultMaterials.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/FakeDatabase.h"
#include "tests/common/FakeDoc.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
constexpr UINT LegacySchema = 0x80000007;

// The database as the legacy reader asks it: materials by name and kind, a locked-project mode.
class NamedDatabase : public FakeDatabase
{
public:
    std::shared_ptr<CMilledMaterial> FindMilledMaterial(const CString& name, int kind) override
    {
        // Only sheet goods are searched, ignoring case. A miss, or another kind, gives the default
        // milled material rather than null.
        if (kind == MaterialType::SheetGood)
            for (const auto& material : sheetGoods)
                if (material->GetName().CompareNoCase(name) == 0)
                    return material;
        return GetDefaultMilledMaterial();
    }
    bool IsProjectLocked() override { return locked; }

    bool locked = false;
};

struct Names
{
    // With these defaults Birch is already in the fixture's database, Cherry and Oak Edge are not,
    // and Not Specified stands for the default banding.
    const wchar_t* primary = L"Birch";
    unsigned primaryCode = MaterialType::SheetGood;
    const wchar_t* secondary = L"Cherry";
    unsigned secondaryCode = MaterialType::SheetGood;
    const wchar_t* primaryBanding = L"Not Specified";
    const wchar_t* secondaryBanding = L"Oak Edge";
};

// A legacy body of the version, with the old optimization settings as one int (what the test's
// reader of them takes as the objective) and the rotation mode 2 where the version holds one.
Bytes LegacyBody(int version, const Names& names = {})
{
    Builder body;
    body.Int(version)
        .UInt(77)
        .UInt(names.primaryCode)
        .Str(names.primary)
        .UInt(names.secondaryCode)
        .Str(names.secondary)
        .Str(L"Kitchen")
        .Str(L"Two walls");
    if (version >= 3)
    {
        // Version 2 goes straight from the notes to the options. Version 3 adds the banding names
        // and three numbers, versions 4 and 5 a fourth, and version 6 drops all four. The nines
        // are filler no test checks.
        body.Str(names.primaryBanding).Str(names.secondaryBanding);
        if (version < 6)
            body.UInt(9).UInt(9).UInt(9);
        if (version == 4 || version == 5)
            body.UInt(9);
    }
    // Only versions 5 and 6 hold the rotation mode here, so in those the body's 2 must win over
    // the hook's ManualStrict.
    if (version == 5 || version == 6)
        body.UInt(2);
    // Before version 7 the options are whatever the installed hook reads, here one int; version 7
    // spells them out, and its 3 comes back as packingOther.
    if (version < 7)
        body.Int(OptimizationOptions::LeastWaste);
    else
        body.Int(1).UInt(OptimizationOptions::ProRatedCost).UInt(3).UInt(2).UInt(1).Byte(1).Byte(0).UInt(1);
    return body;
}

class LegacySettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrefsBase::SetInstance(new FakePrefs);
        database = new NamedDatabase;
        SetMaterialsDatabase(database);
        CreateCmdHistory(&doc);
        birch = std::make_shared<CSheetGoodEx>(L"Birch");
        database->sheetGoods.push_back(birch);
        // The hook is program-wide, so TearDown clears it. ManualStrict marks options whose
        // rotation mode was not replaced by one from the body.
        ProjSettings::SetLegacyOptionsReader([](ArchiveWrapper& ar) {
            OptimizationOptions options;
            ar.ReadInt(options.primaryObjective);
            options.rotationMode = OptimizationOptions::ManualStrict;
            return options;
        });
    }
    void TearDown() override
    {
        ProjSettings::SetLegacyOptionsReader(nullptr);
        CreateCmdHistory(nullptr);
        SetMaterialsDatabase(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }

    static void Read(const Bytes& bytes, ProjSettings& settings, UINT schema = LegacySchema,
                     bool* allUsed = nullptr)
    {
        Load(
            bytes, schema, [&](ArchiveWrapper& ar) { settings.SerializeLegacy(ar); }, allUsed);
    }

    NamedDatabase* database = nullptr; // owned by the program's database pointer
    FakeDoc doc;
    std::shared_ptr<CSheetGoodEx> birch;
};

// The error an old body fails with, and whether it names the file.
void ExpectBadSchema(const std::function<void()>& read, bool namesFile, const std::string& what)
{
    try
    {
        // An exception of another type is not caught here and reaches gtest, which reports it as a
        // failure.
        read();
        ADD_FAILURE() << "no error for " << what;
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << what;
        EXPECT_EQ(e.m_strFileName, namesFile ? CString(FilePath) : CString()) << what;
    }
}
} // namespace

TEST_F(LegacySettings, VersionSevenTakesTheDatabasesMaterialsAndAddsTheMissingOnes)
{
    ProjSettings settings;
    bool allUsed = false;
    Read(LegacyBody(7), settings, LegacySchema, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(settings.GetReserved(), 77u);
    EXPECT_EQ(settings.GetProjectName(), CString(L"Kitchen"));
    EXPECT_EQ(settings.GetNotes(), CString(L"Two walls"));
    const OptimizationOptions& options = settings.GetOptimizationOptions();
    EXPECT_EQ(options.primaryObjective, OptimizationOptions::ProRatedCost);
    EXPECT_EQ(options.packingOther, 3);
    EXPECT_TRUE(options.useOffCutsFirst);
    EXPECT_EQ(options.rotationMode, OptimizationOptions::ManualStrict);
    EXPECT_FALSE(settings.IncludesImage());

    // Found by name, so the settings point to the same object the database holds; Cherry is
    // missing and is appended behind it as entry 1.
    EXPECT_EQ(settings.GetPrimaryMaterial(), birch);
    ASSERT_EQ(database->sheetGoods.size(), 2u);
    EXPECT_EQ(settings.GetSecondaryMaterial(), database->sheetGoods[1]);
    EXPECT_EQ(settings.GetSecondaryMaterial()->GetName(), CString(L"Cherry"));
    EXPECT_EQ(settings.GetPrimaryBanding(), GetDefaultBanding());
    // Just Oak Edge was added: Not Specified resolves to the default banding without a new entry.
    ASSERT_EQ(database->banding.size(), 1u);
    EXPECT_EQ(settings.GetSecondaryBanding(), database->banding[0]);
    EXPECT_EQ(settings.GetSecondaryBanding()->GetName(), CString(L"Oak Edge"));
    // The added material is no step the user can undo.
    EXPECT_FALSE(GetCmdHistory().CanUndo());

    // A detached record takes the values and leaves the database alone.
    ProjSettings detached(true);
    Read(LegacyBody(7), detached);
    EXPECT_EQ(detached.GetProjectName(), CString(L"Kitchen"));
    // Birch exists in the database, yet a detached record takes the default; the counts stay at 2
    // and 1 from the read above.
    EXPECT_EQ(detached.GetPrimaryMaterial(), GetDefaultMilledMaterial());
    EXPECT_EQ(database->sheetGoods.size(), 2u);
    EXPECT_EQ(database->banding.size(), 1u);
}

TEST_F(LegacySettings, OlderVersionsReadTheirOwnFieldsAndOptions)
{
    struct Case
    {
        int version;
        int rotation;
        bool bandingsEmpty;
    };
    // Versions 2 to 4 keep the hook's rotation mode, 5 and 6 take their own. Version 2 has no
    // banding names, so both bandings stay null rather than default.
    const Case cases[] = {
        {2, OptimizationOptions::ManualStrict, true},
        {3, OptimizationOptions::ManualStrict, false},
        {4, OptimizationOptions::ManualStrict, false},
        {5, OptimizationOptions::ManualIgnoreGrain, false},
        {6, OptimizationOptions::ManualIgnoreGrain, false},
    };
    for (const Case& c : cases)
    {
        ProjSettings settings;
        bool allUsed = false;
        Read(LegacyBody(c.version), settings, LegacySchema, &allUsed);
        EXPECT_TRUE(allUsed) << c.version;
        EXPECT_EQ(settings.GetProjectName(), CString(L"Kitchen")) << c.version;
        EXPECT_EQ(settings.GetOptimizationOptions().primaryObjective, OptimizationOptions::LeastWaste)
            << c.version;
        EXPECT_EQ(settings.GetOptimizationOptions().rotationMode, c.rotation) << c.version;
        EXPECT_EQ(settings.GetPrimaryMaterial(), birch) << c.version;
        EXPECT_EQ(settings.GetPrimaryBanding() == nullptr, c.bandingsEmpty) << c.version;
        EXPECT_EQ(settings.GetSecondaryBanding() == nullptr, c.bandingsEmpty) << c.version;
    }
}

TEST_F(LegacySettings, NamesOfTheDefaultsAndALockedDatabase)
{
    Names names;
    names.primary = L"Not Specified";
    // The kind is lumber, yet the name of the default gives the default sheet good, as does the
    // empty name.
    names.primaryCode = MaterialType::DimLumber;
    names.secondary = L"";
    ProjSettings settings;
    Read(LegacyBody(7, names), settings);
    EXPECT_EQ(settings.GetPrimaryMaterial(), GetDefaultSheetGood());
    EXPECT_EQ(settings.GetSecondaryMaterial(), GetDefaultSheetGood());

    // While a project is locked the record takes private copies and adds nothing.
    database->locked = true;
    ProjSettings locked;
    Read(LegacyBody(7), locked);
    ASSERT_TRUE(locked.GetPrimaryMaterial());
    // A different object with the same name: the locked record holds its own copy, and the sheet
    // goods stay at the one the fixture added.
    EXPECT_NE(locked.GetPrimaryMaterial(), birch);
    EXPECT_EQ(locked.GetPrimaryMaterial()->GetName(), CString(L"Birch"));
    EXPECT_EQ(locked.GetSecondaryMaterial()->GetName(), CString(L"Cherry"));
    EXPECT_EQ(database->sheetGoods.size(), 1u);
}

TEST_F(LegacySettings, BadVersionsUnknownKindsAndDamagedBodiesFail)
{
    ProjSettings settings;
    ExpectBadSchema([&] { Read(LegacyBody(7), settings, LegacySchema - 1); }, true, "old schema");
    ExpectBadSchema([&] { Read(LegacyBody(1), settings); }, true, "version 1");
    // These versions, outside 1 to 7, fail without naming the file, unlike version 1 and the old
    // schema above.
    for (int version : {0, 8, -1})
        ExpectBadSchema([&] { Read(LegacyBody(version), settings); }, false, std::to_string(version));

    // Without the reader of the old optimization settings those bodies cannot be read.
    ProjSettings::SetLegacyOptionsReader(nullptr);
    ExpectBadSchema([&] { Read(LegacyBody(4), settings); }, true, "no options reader");
    // A kind of no milled material is a damaged file.
    Names names;
    names.secondaryCode = MaterialType::Labor;
    ExpectBadSchema([&] { Read(LegacyBody(7, names), settings); }, true, "labor kind");

    const Bytes whole = LegacyBody(7);
    // Every proper prefix, from no bytes to all but the last, must end in an archive error and not
    // in a half-filled record.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        ProjSettings back;
        EXPECT_THROW(Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)), back),
                     CArchiveException)
            << cut;
    }
}

TEST_F(LegacySettings, GarbageFailsWithTheArchiveErrorOrReadsAWholeRecord)
{
    for (int version = 2; version <= 7; ++version)
    {
        const Bytes whole = LegacyBody(version);
        for (size_t at = 0; at < whole.size(); ++at)
            for (BYTE value : {BYTE(0x00), BYTE(0x7F), BYTE(0xFF)})
            {
                // A fresh copy each time keeps the damage to one byte. The value may equal the
                // original, and then the body is intact and reads normally.
                Bytes damaged = whole;
                damaged[at] = value;
                ProjSettings settings;
                try
                {
                    Read(damaged, settings);
                }
                catch (const CArchiveException&)
                {
                    continue;
                }
                // When damaged bytes still read, say a changed letter in a name, both materials
                // must be set; any other exception type fails the test.
                EXPECT_TRUE(settings.GetPrimaryMaterial()) << version << " " << at;
                EXPECT_TRUE(settings.GetSecondaryMaterial()) << version << " " << at;
            }
    }
}
