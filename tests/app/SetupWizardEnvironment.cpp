#include "preferences/ui/SetupWizard.h"

#include <gtest/gtest.h>

namespace
{
// Every test here starts the program in fresh user folders, a first start each time: its setup
// wizard is answered with Cancel, so that no test waits on it. The wizard's own tests show it.
class CancelledSetupWizard : public ::testing::Environment
{
public:
    void SetUp() override { SetupWizard::ScriptAnswer(IDCANCEL); }
    void TearDown() override { SetupWizard::ScriptAnswer(std::nullopt); }
};

::testing::Environment* const g_cancelledSetupWizard =
    ::testing::AddGlobalTestEnvironment(new CancelledSetupWizard);
} // namespace
