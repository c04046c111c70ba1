/*
 * Changes the raw materials folder through an undoable settings command and checks that the open
 * database, its file on disk and the stored preferences all follow, then that one undo brings
 * folder and preferences back.
 */
#include "tests/app/RunningProgram.h"

#include "app/MaterialsFolderHost.h"
#include "commands/CmdHistory.h"
#include "document/GeneralSettings.h"
#include "document/GeneralSettingsEditCmd.h"
#include "materials/MaterialsBase.h"
#include "shell/CommandIds.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
constexpr const char* DatabaseFile = "Matls.pkm";
} // namespace

TEST(MaterialsFolderHost, ANewRawMaterialsFolderTakesTheDatabaseAndUndoGoesBack)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_TRUE(program.State(CmdId::Preferences).m_bEnabled);
    EXPECT_TRUE(program.State(CmdId::SetupWizard).m_bEnabled);
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);
    const CString before = database->GetFolder();
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(before.str()) / DatabaseFile));

    TempFolder target;
    const CString folder = target.Folder("");
    GeneralSettings settings;
    // Starting from the stored preferences makes the folder the only setting that the command
    // changes.
    settings.ReadFromPrefs();
    settings.Set(GeneralSettings::MaterialsFolder, folder);
    MaterialsFolderHost host(&program.Document()->GetProject());
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(settings, &host));

    // The same database object is asked before and after: it moves to the new folder rather than
    // being replaced.
    EXPECT_EQ(database->GetFolder(), folder);
    EXPECT_TRUE(std::filesystem::exists(target.Path() / DatabaseFile)) << "the database was written there";
    EXPECT_FALSE(database->GetSheetGoodList().empty());
    GeneralSettings stored;
    stored.ReadFromPrefs();
    EXPECT_EQ(stored.GetText(GeneralSettings::MaterialsFolder), folder);

    // The undo is also the clean-up, because the temporary folder must not stay in the
    // preferences.
    GetCmdHistory().Undo();
    EXPECT_EQ(database->GetFolder(), before);
    stored.ReadFromPrefs();
    EXPECT_EQ(stored.GetText(GeneralSettings::MaterialsFolder), before);
}
