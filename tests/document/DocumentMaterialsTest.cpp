/*
 * Checks how a document keeps its materials in step with the database and how an import turns into
 * a new project. A scripted database and a recording session stand in for the real ones; each logs
 * its calls, so a test can compare both the outcome and the order of the steps. The fixture
 * installs preferences and database as program-wide instances before the document is built, and
 * removes them after it is gone.
 */
#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SimpleBanding.h"
#include "project/DefaultMaterials.h"
#include "tests/common/FakeDatabase.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/RecordingProjectSession.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// A database whose folder change the test scripts, recording what the document asked of it.
class ScriptedDatabase : public FakeDatabase
{
public:
    bool HasDatabaseFile() override { return hasFile; }
    bool ReloadWithFallbacks() override
    {
        // Each logged word ends in a space, so several calls join into one string such as "reload
        // discard ".
        calls += "reload ";
        return reloads;
    }
    void DiscardSavedCopy() override { calls += "discard "; }
    bool Store() override
    {
        calls += "store ";
        return stores;
    }
    std::shared_ptr<IBandingMaterial> FindBandingByName(const CString& name) override
    {
        for (const auto& item : banding)
            if (item->GetName().CompareNoCase(name) == 0)
                return item;
        return nullptr;
    }

    bool hasFile = false;
    bool reloads = true;
    bool stores = true;
    std::string calls;
};

// An import that adds one labor entry when told to, naming a custom column.
class FakeImport : public IPartsImport
{
public:
    explicit FakeImport(CPKRDoc& doc) : m_doc(doc) {}
    bool Run(const CString& path, std::map<int, CString>& captions) override
    {
        // The path is recorded before the imports switch is looked at, so a refused import still
        // shows what it was given.
        ranWith = path;
        if (!imports)
            return false;
        m_doc.AppendLaborPart(new CLaborPart());
        captions[CustomColumnSet::ColumnOf(CustomColumnSet::CustomText1)] = L"Finish";
        return true;
    }

    bool imports = true;
    CString ranWith;

private:
    CPKRDoc& m_doc;
};

class DocumentMaterials : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrefsBase::SetInstance(new FakePrefs);
        database = new ScriptedDatabase;
        SetMaterialsDatabase(database);
        doc = std::make_unique<CPKRDoc>(session.Services());
    }
    void TearDown() override
    {
        // The document goes first, while the database and preferences it was built with are still
        // installed.
        doc.reset();
        SetMaterialsDatabase(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }

    ScriptedDatabase* database = nullptr; // owned by the program's database pointer
    RecordingProjectSession session;
    std::unique_ptr<CPKRDoc> doc;
};
} // namespace

// hasFile decides the branch: true reloads from the new folder, false stores the current database
// there. A reload that fails returns false after the edits were closed, and neither discards the
// saved copy nor posts a hint; storing closes no edits and posts no hint either.
TEST_F(DocumentMaterials, FolderChangeReadsTheNewFoldersDatabaseOrSavesThisOneThere)
{
    struct Case
    {
        bool hasFile, reloads, stores;
        bool result;
        const char* calls;
        bool editsClosed, hinted;
    };
    const Case cases[] = {
        {true, true, true, true, "reload discard ", true, true},
        {true, false, true, false, "reload ", true, false},
        {false, true, true, true, "store ", false, false},
        // A database that could not be written there is no folder change.
        {false, true, false, false, "store ", false, false},
    };
    for (const Case& c : cases)
    {
        database->hasFile = c.hasFile;
        database->reloads = c.reloads;
        database->stores = c.stores;
        database->calls.clear();
        // The document is shared by all rows, so the pending hint left by the row before must go;
        // flushing ahead of the next line also keeps anything the session records meanwhile out of
        // this row.
        doc->FlushUpdateHint();
        session.calls.clear();

        EXPECT_EQ(doc->ChangeMaterialsFolder(), c.result) << c.calls;
        EXPECT_EQ(database->calls, c.calls);
        EXPECT_EQ(session.calls == std::vector<std::string>{"close edits"}, c.editsClosed) << c.calls;
        const UpdateHint& hint = doc->GetPendingHint();
        EXPECT_EQ(hint.GetExtraFlags() & ExtraHintFlags::DatabaseReplaced,
                  c.hinted ? ExtraHintFlags::DatabaseReplaced : 0u)
            << c.calls;
        EXPECT_EQ(hint.GetFlags() == HintFlags::FullRefresh, c.hinted) << c.calls;
    }
}

TEST_F(DocumentMaterials, UnlockingGivesTheSettingsTheDatabasesMaterialsAgain)
{
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    database->sheetGoods.push_back(birch);
    auto edge = std::make_shared<SimpleBanding>(L"Birch Edge");
    database->banding.push_back(edge);
    ProjSettings settings = doc->GetProjSettings();
    settings.SetPrimaryMaterial(birch);
    settings.SetBandings(edge, GetDefaultBanding());
    doc->SetProjSettings(settings);

    ASSERT_TRUE(doc->Lock());
    // The comparisons are between pointers: locking swaps in other objects, and unlocking must
    // bring back the very ones the database holds.
    EXPECT_NE(doc->GetProjSettings().GetPrimaryMaterial(), birch);
    EXPECT_NE(doc->GetProjSettings().GetPrimaryBanding(), edge);
    doc->Unlock();
    EXPECT_EQ(doc->GetProjSettings().GetPrimaryMaterial(), birch);
    EXPECT_EQ(doc->GetProjSettings().GetPrimaryBanding(), edge);
    EXPECT_EQ(doc->GetProjSettings().GetSecondaryBanding(), GetDefaultBanding());
    EXPECT_EQ(doc->GetProjSettings().GetSecondaryMaterial(), GetDefaultMilledMaterial());
    // Still one sheet good, so going back to the database's materials added no duplicate.
    EXPECT_EQ(database->sheetGoods.size(), 1u);
}

TEST_F(DocumentMaterials, ImportedPartsMakeAModifiedProjectNamedAfterTheFile)
{
    TempFolder folder;
    const CString source = folder.File("kitchen.csv");
    FakeImport import(*doc);
    const auto named = doc->NewProjectFromImport(source, import);
    EXPECT_EQ(import.ranWith, source);
    EXPECT_TRUE(named.applies);
    EXPECT_EQ(named.title, CString(L"kitchen.pkd"));
    EXPECT_EQ(named.path, folder.File("kitchen.pkd"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetLaborParts().GetParts().size(), 1u);
    const auto& column =
        doc->GetCustomColumns().GetEntries().at(CustomColumnSet::ColumnOf(CustomColumnSet::CustomText1));
    EXPECT_EQ(column.caption, CString(L"Finish"));
    EXPECT_TRUE(column.used);
    // Although the project counts as modified, the import leaves no step to undo.
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(DocumentMaterials, AnImportNeverNamesAnExistingProjectFile)
{
    TempFolder folder;
    WriteBytes(folder.Path() / "kitchen.pkd", "a project");
    FakeImport import(*doc);
    const auto named = doc->NewProjectFromImport(folder.File("kitchen.csv"), import);
    EXPECT_TRUE(named.applies);
    EXPECT_EQ(named.title, CString(L"kitchen.pkd"));
    // With kitchen.pkd already on disk the title is kept, but the path stays empty.
    EXPECT_TRUE(named.path.IsEmpty());

    // Nothing imported: nothing named, nothing modified.
    CPKRDoc fresh;
    FakeImport none(fresh);
    none.imports = false;
    const auto unnamed = fresh.NewProjectFromImport(folder.File("empty.csv"), none);
    EXPECT_FALSE(unnamed.applies);
    EXPECT_FALSE(fresh.IsModified());
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}
