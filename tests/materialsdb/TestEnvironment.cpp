/*
 * Registers a global googletest environment during static initialization, before any test runs.
 */
#include "tests/common/DatabaseTestSupport.h"

namespace
{
const auto* const g_logFolder = ::testing::AddGlobalTestEnvironment(new TestLogFolder);
}
