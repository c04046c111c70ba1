#pragma once

// How long a test waits for another thread before it gives up: long enough for the slowest run
// under the sanitizers, so that only a real hang fails it.
inline constexpr unsigned int generous_ms = 20000;
