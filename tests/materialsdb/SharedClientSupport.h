#pragma once

#include "SampleDatabase.h"
#include "Vaultkeep/FileVaultkeep.h"
#include "Vaultkeep/UserCredentials.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"

#include <condition_variable>
#include <mutex>

// The main view: records every state posted to it, from any thread.
class RecordingWindow : public ISharedStateWindow
{
public:
    void PostSharedState(UINT message, WPARAM state, LPARAM stamp) override
    {
        std::lock_guard lock(m_mutex);
        if (message == kSharedStateMessage)
        {
            m_states.push_back(static_cast<int>(state));
            m_stamps.push_back(stamp);
        }
        m_changed.notify_all();
    }
    std::vector<int> States()
    {
        std::lock_guard lock(m_mutex);
        return m_states;
    }
    std::vector<LPARAM> Stamps()
    {
        std::lock_guard lock(m_mutex);
        return m_stamps;
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_states.clear();
        m_stamps.clear();
    }
    // Waits for a post of the state; the limit only keeps a broken build from hanging.
    bool WaitFor(int state)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] {
            return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
        });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_states;
    std::vector<LPARAM> m_stamps;
};

// This PC with sharing on: a local database folder, a shared folder holding the master made
// from the local file, and the settings in a file of their own.
class SharedClientFixture : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        folder.MakeFolder("share");
        shareFolder = folder.File("share/");
        FillSample(*database);
        database->SetDirty(true);
        ASSERT_TRUE(database->Store());
        SharedSettingsFile::GetInstance().SetPath(folder.File("SharedMats.ini"));
        SharedSettingsFile::GetInstance().Load();
        NetworkSettings table = GetNetworkSettings();
        table.SetBool(NetworkSettings::SharingEnabled, true);
        table.SetString(NetworkSettings::NetworkFolder, shareFolder);
        table.SetString(NetworkSettings::Username, L"Pat");
        SharedSettingsFile::GetInstance().Store(table);
        SharedMaterialsMgr::SetMainView(&window);
        SharedMaterialsMgr::SetIdentificationStrings(L"PC-1", L"Shop");
    }
    void TearDown() override
    {
        SharedMaterialsMgr::DestroyInstance();
        SharedMaterialsMgr::SetMainView(nullptr);
        SharedSettingsFile::GetInstance().SetPath(SharedSettingsFile::DefaultPath());
        SharedSettingsFile::GetInstance().Load();
        DatabaseFixture::TearDown();
    }

    // The master made from the local file, then the client.
    SharedMaterialsMgr& StartClient()
    {
        const vaultkeep::FileVaultkeep vault(shareFolder + L"master.pkm", dbFolder + L"Matls.pkm");
        EXPECT_EQ(vault.EstablishMasterFile(), vaultkeep::fsm_masterCreated);
        return SharedMaterialsMgr::GetInstance();
    }
    std::string Master() const { return folder.Native("share/master.pkm"); }
    std::string Local() const { return DbFile("Matls.pkm"); }

    // Another PC of the shop: its own local copy and user.
    struct OtherPc
    {
        explicit OtherPc(SharedClientFixture& f)
            : vault(f.shareFolder + L"master.pkm", f.folder.File("other/Matls.pkm")),
              user(vaultkeep::UserCredentials::FromUsername(L"Sam"))
        {
            f.folder.MakeFolder("other");
        }
        vaultkeep::FileVaultkeep vault;
        vaultkeep::UserCredentials user;
    };

    CString shareFolder;
    RecordingWindow window;
};
