#pragma once

// Marks the classes that leave the library; the build hides everything else.
// ELF wants the same marking on the building and the using side.
#define QUILLET_API __attribute__((visibility("default")))
