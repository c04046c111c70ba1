#pragma once

#include "preferences/ui/SetupWizard.h"

#include <gtest/gtest.h>

// For test programs whose every test starts the program in fresh user folders, a first start each
// time: its setup wizard is answered with Cancel, so that no test waits on it. The wizard's own
// tests show it. Registered once for the test program by whichever file includes this first.
class CancelledSetupWizard : public ::testing::Environment
{
public:
    void SetUp() override { SetupWizard::ScriptAnswer(IDCANCEL); }
    void TearDown() override { SetupWizard::ScriptAnswer(std::nullopt); }
};

inline ::testing::Environment* const g_cancelledSetupWizard =
    ::testing::AddGlobalTestEnvironment(new CancelledSetupWizard);
