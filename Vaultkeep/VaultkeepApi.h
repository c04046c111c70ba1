#pragma once

// The library shows only the classes marked with this; the build hides everything else.
#define VAULTKEEP_API __attribute__((visibility("default")))
