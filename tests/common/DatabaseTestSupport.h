/*
 * Gives each database test its own folders, default materials, command history and scripted
 * prompts, and takes the global settings down again afterwards. SetUp names the source of the
 * default objects before it creates the database, then makes that database the current one;
 * TearDown clears those globals so that the next test starts without them. The log folder
 * environment has to be registered by the test program that wants it.
 */
#pragma once

#include "commands/CmdHistory.h"
#include "foundation/IdentityMapper.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/SimpleBanding.h"
#include "platform/core/Prompt.h"
#include "tests/common/TestFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

// The program's six default materials, as the parts model installs them.
struct DefaultMaterials
{
    std::shared_ptr<CRoughLumber> rough = std::make_shared<CRoughLumber>(L"Not Specified");
    std::shared_ptr<CDimLumber> dim = std::make_shared<CDimLumber>(L"Not Specified");
    std::shared_ptr<CSheetGoodEx> sheet = std::make_shared<CSheetGoodEx>(L"Not Specified");
    std::shared_ptr<IBandingMaterial> banding = std::make_shared<SimpleBanding>(L"Not Specified");
    std::shared_ptr<CNonMilledMaterial> other = std::make_shared<CNonMilledMaterial>(L"Not Specified");
    std::shared_ptr<CLaborMaterial> labor = std::make_shared<CLaborMaterial>(L"Not Specified");

    IdentityMapper::DefaultObjects Objects() const { return {rough, dim, sheet, banding, other, labor}; }
};

// The session log of a test run goes to a folder of its own.
class TestLogFolder : public ::testing::Environment
{
public:
    // The last argument 1 overwrites a value already set, so the data folder of the person running
    // the tests is not used.
    void SetUp() override { ::setenv("XDG_DATA_HOME", m_folder.Native("data").c_str(), 1); }

private:
    TempFolder m_folder;
};

// A fresh program database in a folder of its own, the default materials installed, questions
// answered from a script.
class DatabaseFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda holds this, so TearDown must clear the source before the fixture is
        // destroyed.
        IdentityMapper::SetDefaultObjectsSource([this] { return defaults.Objects(); });
        folder.MakeFolder("db");
        folder.MakeFolder("program");
        // The ending slash is part of the folder's name as the database gets it; DbFile answers
        // native paths in the same folder.
        dbFolder = folder.File("db/");
        CMaterials::SetProgramDatabaseFolder(folder.File("program/"));
        database = new CMaterials(false);
        database->SetFolder(dbFolder);
        SetMaterialsDatabase(database);
        CreateCmdHistory(nullptr);
    }
    void TearDown() override
    {
        SetMaterialsDatabase(nullptr);
        CreateCmdHistory(nullptr);
        CMaterials::SetProgramDatabaseFolder(CString());
        IdentityMapper::SetDefaultObjectsSource(nullptr);
    }

    std::string DbFile(const std::string& name) const { return folder.Native("db/" + name); }

    TempFolder folder;
    DefaultMaterials defaults;
    CString dbFolder;
    CMaterials* database = nullptr;
    CScriptedPromptProvider prompts;
    // Declared after prompts, whose address it takes: members are destroyed in reverse order, so
    // the scope ends while the provider still exists.
    CPromptProviderScope promptScope{&prompts};
};
