/*
 * Runs the backup, reduced copy and restore commands against a scripted user: a folder prompt with
 * a fixed answer, a project that may refuse to close, and queued replies to questions. SetUp
 * stores a sample database, makes an empty backup folder and puts one step in the command history;
 * a test then checks the files, the texts shown or whether that step can still be undone. The
 * history must survive a restore that is declined and be empty after one that succeeds.
 */
#include "materials/MaterialsBackup.h"

#include "SharedClientSupport.h"
#include "foundation/ResourceText.h"
#include "materials/DatabaseTexts.h"
#include "materials/EditNetworkSettingCmd.h"

namespace
{
// Records what the command asked for and gives the fixed reply. On refusal the folder argument
// stays untouched, so the caller must go by the return value. The asked counter lets a test show
// that a command stopped before choosing a folder.
class FolderPrompt : public IMaterialsBackupFolderPrompt
{
public:
    FolderPrompt(const CString& chosen, bool ok) : m_chosen(chosen), m_ok(ok) {}
    bool ChooseFolder(bool save, bool reduced, CString& folder) override
    {
        ++asked;
        saveMode = save;
        reducedCopy = reduced;
        if (m_ok)
            folder = m_chosen;
        return m_ok;
    }
    int asked = 0;
    bool saveMode = false;
    bool reducedCopy = false;

private:
    CString m_chosen;
    bool m_ok;
};

class Project : public IOpenProject
{
public:
    bool open = false;
    bool closes = true;
    bool HasProject() override { return open; }
    bool CloseProject() override
    {
        if (closes)
            open = false;
        return closes;
    }
};

std::vector<CString> Texts(const CScriptedPromptProvider& prompts)
{
    std::vector<CString> texts;
    for (const auto& q : prompts.GetQuestions())
        texts.push_back(q.text);
    return texts;
}
} // namespace

class MaterialsBackupCommands : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        SharedSettingsFile::GetInstance().SetPath(folder.File("SharedMats.ini"));
        SharedSettingsFile::GetInstance().Load();
        FillSample(*database);
        database->SetDirty(true);
        ASSERT_TRUE(database->Store());
        folder.MakeFolder("backup");
        backup = folder.File("backup/");
        // Something to undo, so that a cleared history shows.
        GetCmdHistory().Execute(std::make_shared<EditNetworkSettingCmd>(GetNetworkSettings()));
    }
    void TearDown() override
    {
        // The manager goes first; then the settings return to their default path and are loaded
        // again, so that sharing turned on by a test does not carry over to the next.
        SharedMaterialsMgr::DestroyInstance();
        SharedSettingsFile::GetInstance().SetPath(SharedSettingsFile::DefaultPath());
        SharedSettingsFile::GetInstance().Load();
        DatabaseFixture::TearDown();
    }
    CString backup;
    Project project;
};

TEST_F(MaterialsBackupCommands, BackupAsksBeforeReplacingAndKeepsTheReplacedFile)
{
    WriteBytes(folder.Native("backup/Matls.pkm"), "older");
    FolderPrompt prompt(backup, true);
    prompts.AddAnswer(IDOK);
    MaterialsBackup::BackupDatabase(prompt);
    EXPECT_TRUE(prompt.saveMode);
    EXPECT_EQ(Texts(prompts), (std::vector<CString>{GetResourceText(4458), GetResourceText(4457)}));
    // The replaced file is kept: "older" moves to MatlsBK.pkm, and the new copy equals the stored
    // database byte for byte.
    EXPECT_EQ(ReadBytes(folder.Native("backup/MatlsBK.pkm")), "older");
    EXPECT_EQ(ReadBytes(folder.Native("backup/Matls.pkm")), ReadBytes(DbFile("Matls.pkm")));
}

TEST_F(MaterialsBackupCommands, CancellingChangesNothing)
{
    FolderPrompt prompt(backup, false);
    MaterialsBackup::BackupDatabase(prompt);
    EXPECT_FALSE(Exists(folder.Native("backup/Matls.pkm")));
    EXPECT_TRUE(prompts.GetQuestions().empty());
    EXPECT_FALSE(MaterialsBackup::RestoreDatabase(prompt, project));
    EXPECT_TRUE(GetCmdHistory().CanUndo());
}

TEST_F(MaterialsBackupCommands, ReducedCopyOverwritesAfterTheQuestionWithoutABackup)
{
    WriteBytes(folder.Native("backup/Matls.pkme"), "older");
    FolderPrompt prompt(backup, true);
    prompts.AddAnswer(IDOK);
    MaterialsBackup::SaveReducedCopy(prompt);
    EXPECT_TRUE(prompt.reducedCopy);
    EXPECT_NE(ReadBytes(folder.Native("backup/Matls.pkme")), "older");
    EXPECT_FALSE(Exists(folder.Native("backup/MatlsBK.pkm")));
    EXPECT_EQ(Texts(prompts).back(), GetResourceText(4457));
}

TEST_F(MaterialsBackupCommands, RestoringFromAnEmptyFolderKeepsTheDatabaseAndTheHistory)
{
    // A copy of the list, whose entries are shared pointers; the later comparison proves that the
    // same objects are still there, not a reloaded set with equal content.
    const auto sheets = database->GetSheetGoodList();
    FolderPrompt prompt(backup, true);
    EXPECT_FALSE(MaterialsBackup::RestoreDatabase(prompt, project));
    EXPECT_EQ(Texts(prompts), std::vector<CString>{GetResourceText(4463)});
    EXPECT_EQ(database->GetSheetGoodList(), sheets);
    EXPECT_TRUE(GetCmdHistory().CanUndo());
}

TEST_F(MaterialsBackupCommands, AReducedDatabaseReplacesAFullOneOnlyWhenTheUserSaysSo)
{
    ASSERT_TRUE(database->StoreReducedCopyTo(backup));
    FolderPrompt prompt(backup, true);
    prompts.AddAnswer(IDNO);
    EXPECT_FALSE(MaterialsBackup::RestoreDatabase(prompt, project));
    EXPECT_EQ(Texts(prompts), std::vector<CString>{GetResourceText(DatabaseText::RestoreReducedOverFull)});
    EXPECT_EQ(database->GetRoughLumberList().size(), 1u);
    EXPECT_TRUE(GetCmdHistory().CanUndo());

    prompts.AddAnswer(IDYES);
    EXPECT_TRUE(MaterialsBackup::RestoreDatabase(prompt, project));
    // The reduced copy carries no rough lumber, so the count of 1 that survived the No drops to 0
    // after the Yes, while the one sheet good stays.
    EXPECT_TRUE(database->GetRoughLumberList().empty());
    EXPECT_EQ(database->GetSheetGoodList().size(), 1u);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    // Saved as the user's database.
    CMaterials reader(false);
    reader.SetFolder(dbFolder);
    ASSERT_TRUE(reader.Load(false, false, false));
    EXPECT_TRUE(reader.GetRoughLumberList().empty());
    EXPECT_EQ(reader.GetSheetGoodList().size(), 1u);
}

TEST_F(MaterialsBackupCommands, RestoreClosesAnOpenProjectFirst)
{
    ASSERT_TRUE(database->StoreCopyTo(backup));
    // Cleared in memory after the copy is made, so that finding 1 sheet good later can come from
    // the restore alone.
    database->GetSheetGoodList().clear();
    project.open = true;
    project.closes = false;
    FolderPrompt prompt(backup, true);
    prompts.AddAnswer(IDOK);
    EXPECT_FALSE(MaterialsBackup::RestoreDatabase(prompt, project));
    // The project is dealt with before the folder prompt: when it refuses to close, no folder is
    // asked for.
    EXPECT_EQ(prompt.asked, 0);
    project.closes = true;
    prompts.AddAnswer(IDOK);
    EXPECT_TRUE(MaterialsBackup::RestoreDatabase(prompt, project));
    EXPECT_EQ(database->GetSheetGoodList().size(), 1u);
    EXPECT_EQ(Texts(prompts).back(), GetResourceText(4459));
}

TEST_F(MaterialsBackupCommands, WithSharingOnlyCheckedOutOrOfflineMayRestore)
{
    NetworkSettings table = GetNetworkSettings();
    table.SetBool(NetworkSettings::SharingEnabled, true);
    table.SetString(NetworkSettings::NetworkFolder, folder.File("nowhere/"));
    table.SetString(NetworkSettings::Username, L"Pat");
    // Stored before the first GetInstance, since the manager is created there and meets the
    // settings then in force.
    SharedSettingsFile::GetInstance().Store(table);
    SharedMaterialsMgr::GetInstance(); // the folder is missing: state 5
    FolderPrompt prompt(backup, true);
    EXPECT_FALSE(MaterialsBackup::RestoreDatabase(prompt, project));
    EXPECT_EQ(Texts(prompts), std::vector<CString>{GetResourceText(401)});
    EXPECT_EQ(prompt.asked, 0);

    ASSERT_TRUE(database->StoreCopyTo(backup));
    // Sharing stays enabled here; the change of state to offline is what lets the restore past the
    // earlier refusal.
    SharedMaterialsMgr::GetInstance().GoOffline();
    EXPECT_TRUE(MaterialsBackup::RestoreDatabase(prompt, project));
}
