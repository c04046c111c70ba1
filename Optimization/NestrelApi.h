#pragma once

// The engine shows only what carries this mark; the build hides everything else.
#define NESTREL_API __attribute__((visibility("default")))
