/*
 * Registers the UI test environment during static initialisation; GoogleTest owns it.
 */
#include "UiTestEnvironment.h"

namespace
{
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new UiTestEnvironment);
}
