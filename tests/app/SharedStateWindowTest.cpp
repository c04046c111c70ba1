// A new state of the shared materials file, posted by the shared-materials client, reaches the
// raw-materials window of the running program.
#include "tests/app/RunningProgram.h"

#include "app/SharedStateWindow.h"
#include "materials/NetworkSettings.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials/SharedSettingsFile.h"

#include <gtest/gtest.h>

namespace
{
int StoredState()
{
    return GetNetworkSettings().GetInt(NetworkSettings::State);
}

void Store(int state)
{
    NetworkSettings copy = GetNetworkSettings();
    copy.SetInt(NetworkSettings::State, state);
    SharedSettingsFile::GetInstance().Store(copy);
}
} // namespace

TEST(SharedStateWindow, AStatePostedByTheClientIsStoredByTheRawMaterialsWindow)
{
    const int before = StoredState();
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        const int posted =
            before == SharedState::WorkingOffline ? SharedState::Current : SharedState::WorkingOffline;
        // As the client's watch posts it, from whatever thread.
        SharedStateWindow::Instance().PostSharedState(kSharedStateMessage, static_cast<WPARAM>(posted), 0);
        EXPECT_EQ(StoredState(), before) << "only posted, not yet delivered";
        DeliverPostedMessages();
        EXPECT_EQ(StoredState(), posted);
    }
    Store(before);
    // The raw-materials window made the client to store the state; the next test starts without.
    SharedMaterialsMgr::DestroyInstance();
}

TEST(SharedStateWindow, AStatePostedWithoutAViewGoesNowhere)
{
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
    }
    const int before = StoredState();
    SharedStateWindow::Instance().PostSharedState(kSharedStateMessage,
                                                  static_cast<WPARAM>(SharedState::NetworkUnavailable), 0);
    DeliverPostedMessages();
    EXPECT_EQ(StoredState(), before);
}
