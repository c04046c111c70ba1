#pragma once

#include <cstddef>

using errno_t = int;

// A 32-bit number from the system's cryptographic random source. Answers 0 on success; on
// failure an error number, and *value is left 0, so a caller that treats 0 as "not set" sees
// nothing was drawn.
errno_t rand_s(unsigned int* value);

// Fills the buffer from the system's cryptographic random source; false when it cannot.
bool FillSecureRandom(void* buffer, std::size_t size);
